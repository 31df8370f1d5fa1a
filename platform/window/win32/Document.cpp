#include "platform/window/win32/Document.h"

#include "platform/window/win32/DocTemplate.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/View.h"
#include "platform/Messages.h"
#include "resources/strings/commands.h"
#include "resources/strings/interface.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title;
    std::set<CFrameWnd*> frames;
    for (CView* view : m_viewList)
    {
        if (CFrameWnd* frame = view->GetParentFrame())
            frames.insert(frame);
    }
    for (CFrameWnd* frame : frames)
        frame->OnUpdateFrameTitle(true);
}

void CDocument::SetPathName(const char* path)
{
    m_strPathName = path;
    const int slash = std::max(m_strPathName.ReverseFind('\\'), m_strPathName.ReverseFind('/'));
    SetTitle(m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* view)
{
    m_viewList.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    m_viewList.remove(view);
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.empty() && m_bAutoDelete && !m_closing)
    {
        OnCloseDocument();
        return;
    }
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A view's update may close other views; work on a copy.
    const std::list<CView*> views = m_viewList;
    for (CView* view : views)
    {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

int CDocument::CountFramesOf() const
{
    std::set<CFrameWnd*> frames;
    for (CView* view : m_viewList)
    {
        if (CFrameWnd* frame = view->GetParentFrame())
            frames.insert(frame);
    }
    return static_cast<int>(frames.size());
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const char*)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const char*)
{
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    if (m_closing)
        return;
    m_closing = true;
    const bool autoDelete = m_bAutoDelete;
    // Destroying a frame destroys its views, which leave the list.
    while (!m_viewList.empty())
    {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame)
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view);
    }
    DeleteContents();
    m_closing = false;
    if (autoDelete)
        delete this;
}

bool CDocument::CanCloseFrame(CFrameWnd* frame)
{
    for (CView* view : m_viewList)
    {
        if (view->GetParentFrame() != frame)
            return true;
    }
    return SaveModified();
}

bool CDocument::OnCmdMsg(UINT id, int code, void* extra)
{
    return CCmdTarget::OnCmdMsg(id, code, extra) ||
           (m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra));
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    // The file's own name, as the user knows it from the window's title.
    CString name = m_strPathName.Mid(std::max(m_strPathName.ReverseFind('\\'), m_strPathName.ReverseFind('/')) + 1);
    if (name.IsEmpty())
        name = m_strTitle;
    switch (AfxMessageBox(FormatResourceString(IDS_ASK_TO_SAVE, name), MB_YESNOCANCEL | MB_ICONEXCLAMATION,
                          IDS_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    default:
        return true;
    }
}

bool CDocument::DoFileSave()
{
    return !m_strPathName.IsEmpty() && OnSaveDocument(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (SaveModified())
        OnCloseDocument();
}
