#include "dialogs/preferences/PreferencesDocTemplateView.h"

#include "dialogs/preferences/NewDocumentSample.h"

BEGIN_MESSAGE_MAP(CPreferencesDocTemplateView, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

bool CPreferencesDocTemplateView::CreateSample(CWnd* parent, const RECT& rect, CNewDocumentSample* sample)
{
    m_sample = sample;
    return Create(nullptr, "T", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, rect, parent);
}

CDocument* CPreferencesDocTemplateView::GetDocument() const
{
    return m_sample ? m_sample->GetDocument() : nullptr;
}

int CPreferencesDocTemplateView::OnCreate(CREATESTRUCTA* create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1)
        return -1;
    // The sample takes its default size from the client, which has none yet.
    const RECT client = GetClientRect();
    ::SetWindowPos(m_hWndMDIClient, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    // Without a sample the page still works; it only shows nothing.
    if (m_sample)
        m_sample->Open(this);
    return 0;
}
