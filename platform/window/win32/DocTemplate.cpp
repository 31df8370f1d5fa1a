/*
 * Creates documents of one type together with their frame and view, and keeps the list of those
 * that are open. Opening runs in a fixed order: the document, then its frame with the view, then
 * the contents, then the title, and last the first update of the views. A failure at any step
 * undoes the earlier ones and gives null. Each document in the list points back to its template,
 * and AddDocument and RemoveDocument keep the two sides in step.
 */
#include "platform/window/win32/DocTemplate.h"

#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(documentClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass)
{
    m_strDocStrings.LoadString(resourceId);
    m_hMenuShared = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId));
}

CDocTemplate::~CDocTemplate()
{
    // Documents that are still open outlive the template, so their pointers back to it are
    // cleared. They are not deleted here.
    for (CDocument* document : m_documents)
        document->m_pDocTemplate = nullptr;
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

// The parts are separated by line feeds and counted from 0. In "A\nB\nC", part 1 skips the feed at
// 1 and starts at 2, the next feed is at 3, and the result is "B". A missing part gives an empty
// string.
CString CDocTemplate::GetDocString(DocStringIndex index) const
{
    int start = 0;
    for (int part = 0; part < index; ++part)
    {
        start = m_strDocStrings.Find('\n', start);
        if (start < 0)
            return CString();
        ++start;
    }
    const int end = m_strDocStrings.Find('\n', start);
    // The last part has no line feed after it and runs to the end of the string.
    return m_strDocStrings.Mid(start, end < 0 ? m_strDocStrings.GetLength() - start : end - start);
}

int CDocTemplate::MatchDocType(const char* path) const
{
    const CString extension = GetDocString(filterExt);
    const CString name(path);
    // Compares the end of the name without regard to case: with ".txt" as the extension, "a.TXT"
    // gives 2 and "a.doc" gives 1. The length test keeps a name shorter than the extension from
    // matching. A type without an extension always gives 1.
    if (!extension.IsEmpty() && name.GetLength() >= extension.GetLength() &&
        name.Right(extension.GetLength()).CompareNoCase(extension) == 0)
        return 2;
    return 1;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* document = dynamic_cast<CDocument*>(object);
    if (!document)
    {
        // An object of a class that is not a document is dropped here; deleting null does nothing
        // when none was made.
        delete object;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    // Lives on the stack, so it must be read during LoadFrame and its address not kept.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame)
    {
        delete object;
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    // A frame that fails deletes itself with its window.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                          app ? app->m_pMainWnd : nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::AddDocument(CDocument* document)
{
    m_documents.push_back(document);
    document->m_pDocTemplate = this;
}

// Only unlinks the document; deleting it is left to the caller.
void CDocTemplate::RemoveDocument(CDocument* document)
{
    m_documents.remove(document);
    document->m_pDocTemplate = nullptr;
}

bool CDocTemplate::SaveAllModified()
{
    // A save may change the list.
    const std::list<CDocument*> documents = m_documents;
    for (CDocument* document : documents)
    {
        // The first document that refuses stops the rest, and the caller must then not close.
        if (!document->SaveModified())
            return false;
    }
    return true;
}

void CDocTemplate::CloseAllDocuments(bool)
{
    // Closing removes the document from the list.
    while (!m_documents.empty())
    {
        CDocument* document = m_documents.front();
        document->OnCloseDocument();
        // OnCloseDocument may have deleted the document, so its address is only compared. If it is
        // still at the front it is taken off here, or the loop would never end.
        if (!m_documents.empty() && m_documents.front() == document)
            RemoveDocument(document);
    }
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                                     const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, documentClass, frameClass, viewClass)
{
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* path, bool makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    // The document must not go with a frame that fails half-way.
    const bool autoDelete = document->m_bAutoDelete;
    // Switched off only while the frame is made, so that the delete below is the only one when
    // that fails. The old value is back before the contents are loaded, because the later failure
    // path relies on it.
    document->m_bAutoDelete = false;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = autoDelete;
    if (!frame)
    {
        delete document;
        return nullptr;
    }
    // Only a null path means a new document.
    const bool opened = path ? document->OnOpenDocument(path) : document->OnNewDocument();
    if (!opened)
    {
        // Destroying the frame takes the document with its last view.
        frame->DestroyWindow();
        return nullptr;
    }
    if (path)
        document->SetPathName(path);
    else
        SetDefaultTitle(document);
    // Comes last, so that the views first update with the contents and title in place.
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString title = GetDocString(docName);
    if (title.IsEmpty())
        title = "Untitled";
    // The count goes up before use and belongs to this template: with no name in the string, the
    // first new documents are "Untitled1" and "Untitled2". A new document that failed earlier uses
    // up no number.
    title += FormatText("%d", ++m_nUntitledCount);
    document->SetTitle(title);
}
