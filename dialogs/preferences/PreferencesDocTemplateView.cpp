#include "dialogs/preferences/PreferencesDocTemplateView.h"

#include "app/documents/UpdateHints.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "platform/window/win32/Document.h"

BEGIN_MESSAGE_MAP(CPreferencesDocTemplateView, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

bool CPreferencesDocTemplateView::CreateSample(CWnd* parent, const RECT& rect, CArcDocTemplate* sampleTemplate)
{
    m_template = sampleTemplate;
    return Create(nullptr, "T", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, rect, parent);
}

int CPreferencesDocTemplateView::OnCreate(CREATESTRUCTA* create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1)
        return -1;
    // The sample takes its default size from the client, which has none yet.
    const RECT client = GetClientRect();
    ::SetWindowPos(m_hWndMDIClient, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    // Without a sample the page still works; it only shows nothing.
    MakeSample();
    return 0;
}

bool CPreferencesDocTemplateView::MakeSample()
{
    if (!m_template)
        return false;
    m_template->ResetUntitledCount();
    m_document = m_template->OpenDocumentFile(nullptr, true, 0, nullptr, false, this);
    if (!m_document)
        return false;
    for (CView* view : m_document->GetViews())
    {
        if (auto* right = dynamic_cast<CBiView*>(view))
            m_rightView = m_rightView ? m_rightView : right;
        else if (auto* tree = dynamic_cast<CDirectoryView*>(view))
            m_treeView = m_treeView ? m_treeView : tree;
    }
    m_document->UpdateAllViews(nullptr, HINT_SAMPLE_CREATED);
    return m_rightView != nullptr;
}
