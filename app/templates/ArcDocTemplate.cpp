#include "app/templates/ArcDocTemplate.h"

#include "app/documents/ArchiverDocument.h"
#include "app/frames/ArchiveFrame.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/errors/TessaryException.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/ScopeExit.h"
#include "platform/app/win32/WinApp.h"
#include "platform/os/Registry.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/FrameWnd.h"
#include "resources/strings/frames.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CArcDocTemplate, CMultiDocTemplate)

namespace
{

// The style of every document frame: an overlapped window whose title names its document.
constexpr DWORD kFrameStyle = 0xCF8000;

// The hourglass for as long as the object lives.
class CBusyCursor
{
public:
    CBusyCursor() : m_previous(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;
    ~CBusyCursor() { SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};

void ShowCreationFailure()
{
    AfxMessageBox(LoadResourceString(IDS_FAILED_TO_CREATE_DOCUMENT));
}

} // namespace

CArcDocTemplate::CArcDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                                 const CRuntimeClass* frameClass, const CRuntimeClass* viewClass,
                                 const CRuntimeClass* archiverClass, int commandIndex)
    : CMultiDocTemplate(resourceId, documentClass, frameClass, viewClass), m_archiverClass(archiverClass),
      m_commandIndex(commandIndex)
{
}

CDocument* CArcDocTemplate::CreateNewDocument()
{
    CDocument* document = CDocTemplate::CreateNewDocument();
    if (!document || !m_archiverClass)
        return document;
    const CRefPtr<CArchiver> archiver = CreateArchiver();
    auto* archiveDocument = dynamic_cast<CArchiverDocument*>(document);
    if (!archiver || !archiveDocument)
    {
        RemoveDocument(document);
        delete document;
        return nullptr;
    }
    archiveDocument->SetArchiver(archiver.Get());
    archiver->SetDocument(archiveDocument);
    archiver->SetDocTemplate(this);
    return document;
}

CRefPtr<CArchiver> CArcDocTemplate::CreateArchiver() const
{
    if (!m_archiverClass)
        return {};
    return CRefPtr<CArchiver>(CreateObjectAs<CArchiver>(m_archiverClass));
}

CDocument* CArcDocTemplate::OpenDocumentFile(const char* path, bool makeVisible)
{
    if (!path)
        return OpenDocumentFileDefault(nullptr, makeVisible);
    const CRefPtr<CTessaryFile> file = g_dosFileSystem.FindByPath(path);
    return OpenDocumentFileDefault(file.Get(), makeVisible);
}

CDocument* CArcDocTemplate::OpenDocumentFileDefault(CTessaryFile* file, bool makeVisible)
{
    return OpenDocumentFile(file, makeVisible, 0, nullptr, true, nullptr);
}

CDocument* CArcDocTemplate::OpenDocumentFile(CTessaryFile* file, bool makeVisible, FileSize offset,
                                             CProgressManager* progress, bool addFilesOnNew, CWnd* parent)
{
    CDocument* document = CreateNewDocument();
    if (!document)
    {
        ShowCreationFailure();
        return nullptr;
    }
    // The document must not go with a frame that fails half-way.
    const bool autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = false;
    CFrameWnd* frame = CreateFrameForDocument(document, nullptr, parent);
    document->m_bAutoDelete = autoDelete;
    if (!frame)
    {
        ShowCreationFailure();
        delete document;
        return nullptr;
    }
    // The window takes the state that "NewConfiguration" asks for.
    const auto showFrame = [&] {
        InitialUpdateFrame(frame, document, makeVisible);
        if (auto* archiveFrame = dynamic_cast<CArchiveFrame*>(frame); archiveFrame && makeVisible)
            archiveFrame->ActivateFrame();
    };
    if (file)
    {
        const CBusyCursor busy;
        const CString path = file->GetPath('\\');
        document->SetPathName(path);
        auto* archiveDocument = dynamic_cast<CArchiverDocument*>(document);
        bool opened = true;
        try
        {
            opened = !archiveDocument || archiveDocument->OpenArchive(path, offset, progress);
        }
        catch (...)
        {
            // Whatever stopped the reading, no window of the archive stays behind.
            frame->DestroyWindow();
            throw;
        }
        if (!opened)
        {
            // Destroying the frame takes the document with its last view.
            frame->DestroyWindow();
            return nullptr;
        }
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
        // Only now: reading sends the views no hint for each entry, so they take the whole tree at their first
        // update.
        showFrame();
        return document;
    }
    showFrame();

    document->SetTitle(MakeNewTitle());
    if (makeVisible && !document->OnNewDocument())
    {
        frame->DestroyWindow();
        return nullptr;
    }
    ++m_untitledCount;
    auto* archiveDocument = dynamic_cast<CArchiverDocument*>(document);
    if (archiveDocument && addFilesOnNew && CConfiguration::GetAddOnNew())
        AddFirstFiles(archiveDocument);
    return document;
}

// A new archive starts with the Add dialog; what goes wrong there leaves the empty archive open.
void CArcDocTemplate::AddFirstFiles(CArchiverDocument* document)
{
    try
    {
        document->AddFiles(document->GetRootFolder());
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        exception->ShowError(IDS_FAILED_TO_ADD);
    }
}

CString CArcDocTemplate::MakeNewTitle() const
{
    const CString name = GetDocString(docName);
    if (name.IsEmpty())
        return LoadResourceString(IDS_UNTITLED_DOCUMENT);
    int dot = name.ReverseFind('.');
    if (dot < 0)
        dot = name.GetLength();
    return FormatText("%s%d%s", static_cast<const char*>(name.Left(dot)), m_untitledCount + 1,
                      static_cast<const char*>(name.Mid(dot)));
}

CFrameWnd* CArcDocTemplate::CreateFrameForDocument(CDocument* document, CFrameWnd* other, CWnd* parent)
{
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = m_pFrameClass ? CreateObjectAs<CFrameWnd>(m_pFrameClass) : nullptr;
    if (!frame)
        return nullptr;
    if (!parent && AfxGetApp())
        parent = AfxGetApp()->m_pMainWnd;
    // A frame that fails deletes itself with its window.
    if (!frame->LoadFrame(m_nIDResource, kFrameStyle, parent, &context))
        return nullptr;
    return frame;
}

CDocument* CArcDocTemplate::FindOpenDocument(const CString& path) const
{
    for (CDocument* document : m_documents)
    {
        if (document->GetPathName() == path)
            return document;
    }
    return nullptr;
}

CCompressMethodArray* CArcDocTemplate::GetCompressMethods()
{
    if (!m_compressMethods)
    {
        if (const CRefPtr<CArchiver> archiver = CreateArchiver())
            m_compressMethods = archiver->GetCompressMethods();
    }
    return m_compressMethods;
}

CString CArcDocTemplate::GetDefaultExtension() const
{
    CDocTypeIterator extensions = CreateExtensionIterator();
    return extensions.Next() ? extensions.GetExtension() : CString();
}

CString CArcDocTemplate::GetExtensionList() const
{
    CString text;
    CDocTypeIterator extensions = CreateExtensionIterator();
    while (extensions.Next())
        text += (text.IsEmpty() ? "" : ", ") + extensions.GetExtension();
    return text;
}

bool CArcDocTemplate::IsClaimedByOtherType() const
{
    const CString typeId = GetDocString(regFileTypeId);
    if (typeId.IsEmpty())
        return false;
    for (CDocTypeIterator extensions = CreateExtensionIterator(); extensions.Next();)
    {
        os::KeyHandle key;
        os::RegistryValue value;
        if (os::OpenKey(os::kClassesRoot, extensions.GetExtension(), false, key) != 0 ||
            os::QueryValue(key.get(), "", value) != 0 || value.type != os::ValueType::String ||
            value.bytes.size() > 1999)
            continue;
        if (typeId.CompareNoCase(value.bytes.c_str()) != 0)
            return true;
    }
    return false;
}

bool CompareTemplates(const CArcDocTemplate* first, const CArcDocTemplate* second)
{
    if (first->GetSortRank() != second->GetSortRank())
        return first->GetSortRank() > second->GetSortRank();
    return std::strcmp(first->GetDocString(CDocTemplate::fileNewName), second->GetDocString(CDocTemplate::fileNewName)) > 0;
}
