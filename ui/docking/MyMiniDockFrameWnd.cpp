#include "ui/docking/MyMiniDockFrameWnd.h"

#include "ui/docking/MyMDIFrameWnd.h"

BEGIN_MESSAGE_MAP(CMyMiniDockFrameWnd, CMiniDockFrameWnd)
ON_WM_CLOSE()
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
END_MESSAGE_MAP()

DWORD CMyMiniDockFrameWnd::GetFrameStyle(DWORD) const
{
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
}

void CMyMiniDockFrameWnd::OnClose()
{
    for (CControlBar* bar : std::vector<CControlBar*>(m_wndDockBar.m_arrBars))
    {
        if (bar)
            m_dockSite->ShowControlBar(bar, false);
    }
}

LRESULT CMyMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    if (wParam != HTCAPTION)
        return DefWindowProc(WM_NCLBUTTONDBLCLK, wParam, lParam);
    for (CControlBar* bar : m_wndDockBar.m_arrBars)
    {
        if (bar)
        {
            // Docking the bar may destroy this frame.
            m_dockSite->ReDockControlBar(bar);
            break;
        }
    }
    return 0;
}
