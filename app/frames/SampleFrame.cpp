#include "app/frames/SampleFrame.h"

#include "app/frames/ArchivePanes.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "framework/settings/Configuration.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/MDIFrameWnd.h"
#include "platform/window/win32/SplitterWnd.h"

IMPLEMENT_DYNCREATE(CSampleFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CSampleFrame, CMDIChildWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

bool CSampleFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    CString title;
    if (title.LoadString(resourceId) && title.Find('\n') >= 0)
        title = title.Left(title.Find('\n'));
    // The MDI client chooses the place; the size is the one archive windows keep, when there is one.
    const WindowSize size = CConfiguration::GetWindowSize();
    if (size.width != WindowSize::kDefault && size.height != WindowSize::kDefault && size.width > 0 &&
        size.height > 0)
        m_requestedSize = SIZE{size.width, size.height};
    return Create(nullptr, title, style | WS_CHILD, rectDefault, dynamic_cast<CMDIFrameWnd*>(parent), context);
}

int CSampleFrame::OnCreate(CREATESTRUCTA* create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    if (m_requestedSize.cx > 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_requestedSize.cx, m_requestedSize.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CreatePanes(ContextOf(create)) ? 0 : -1;
}

bool CSampleFrame::CreatePanes(CCreateContext* context)
{
    ArchivePanes panes;
    const bool made = CreateArchivePanes(this, context, panes);
    m_splitter = panes.splitter;
    m_leftView = panes.tree;
    m_rightPane = panes.right;
    if (!made)
        return false;
    m_rightPane->SetSampleMode(true);
    m_leftView->SetSampleMode(true);
    SetActiveView(m_leftView, false);
    return true;
}

bool CSampleFrame::IsFixedPart(UINT hitTest)
{
    switch (hitTest)
    {
    case HTCAPTION:
    case HTSYSMENU:
    case HTMENU:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTLEFT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return true;
    default:
        return false;
    }
}

LRESULT CSampleFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        if (IsFixedPart(static_cast<UINT>(wParam)))
        {
            MessageBeep(MB_OK);
            return 0;
        }
        break;
    case WM_SETTEXT:
        // The MDI child's own handling would put the title into the frame around it.
        return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    default:
        break;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

bool CSampleFrame::OnCmdMsg(UINT id, int code, void* extra)
{
    CView* active = GetActiveView();
    if (active && active->OnCmdMsg(id, code, extra))
        return true;
    for (CView* pane : {static_cast<CView*>(m_leftView), static_cast<CView*>(m_rightPane)})
    {
        if (pane && pane != active && pane->OnCmdMsg(id, code, extra))
            return true;
    }
    if (CWnd::OnCmdMsg(id, code, extra))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra);
}
