/*
 * Opens an empty document inside a given frame and works its views for a preferences page. Open
 * has to come first: it finds the views, and until then the calls that need one do nothing, or
 * answer null or false.
 */
#include "app/frames/ArchiveWindowSample.h"

#include "app/documents/UpdateHints.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/MDIFrameWnd.h"

bool CArchiveWindowSample::Open(CMDIFrameWnd* frame)
{
    if (!m_template)
        return false;
    m_template->ResetUntitledCount();
    m_document = m_template->OpenDocumentFile(nullptr, true, 0, nullptr, false, frame);
    if (!m_document)
        return false;
    // The first view of each kind is kept, and later ones are passed over.
    for (CView* view : m_document->GetViews())
    {
        if (auto* right = dynamic_cast<CBiView*>(view))
            m_rightView = m_rightView ? m_rightView : right;
        else if (auto* tree = dynamic_cast<CDirectoryView*>(view))
            m_treeView = m_treeView ? m_treeView : tree;
    }
    m_document->UpdateAllViews(nullptr, HINT_SAMPLE_CREATED);
    // The tree may be missing, as its users test for it; without the right view the opening counts
    // as failed.
    return m_rightView != nullptr;
}

CWnd* CArchiveWindowSample::GetListPane() const
{
    return m_rightView;
}

void CArchiveWindowSample::SetNotifyWindow(CWnd* window)
{
    if (m_rightView)
        m_rightView->SetNotifyWindow(window);
}

UINT CArchiveWindowSample::GetColumnClickMessage() const
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::GetColumnClickMessage();
}

UINT CArchiveWindowSample::GetPaneResizedMessage() const
{
    return ::GetPaneResizedMessage();
}

bool CArchiveWindowSample::IsColumnHidden(int column) const
{
    return m_rightView && m_rightView->IsColumnHidden(column);
}

void CArchiveWindowSample::ShowColumn(int column, bool show)
{
    if (m_rightView)
        m_rightView->ShowColumn(column, show);
}

void CArchiveWindowSample::SetViewFont(CFont* font)
{
    if (m_treeView)
        m_treeView->SetViewFont(font);
    if (m_rightView)
        m_rightView->SetViewFont(font);
}

void CArchiveWindowSample::RememberSizes()
{
    if (m_rightView)
        m_sizes = m_rightView->GetFileView()->GetWindowSizes();
}

bool CArchiveWindowSample::SizesChanged() const
{
    // m_sizes is empty until RememberSizes has run, and an empty optional differs from every
    // value, so that call belongs before this one.
    return m_rightView && m_rightView->GetFileView()->GetWindowSizes() != m_sizes;
}

void CArchiveWindowSample::SaveLayout()
{
    if (m_treeView)
        m_treeView->SaveLayout();
    if (m_rightView)
        m_rightView->SaveSettings();
}
