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

bool CMyMiniDockFrameWnd::Create(CWnd* parent, DWORD barStyle)
{
    if (!CMiniDockFrameWnd::Create(parent, barStyle))
        return false;
    // The frame follows its bars' size, and closing it only hides them.
    if (const HMENU menu = GetSystemMenu(m_hWnd, FALSE))
    {
        DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
        constexpr UINT kHideText = 61457;
        CString hide;
        if (hide.LoadString(kHideText))
            ModifyMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, hide);
    }
    return true;
}

void CMyMiniDockFrameWnd::RecalcLayout()
{
    CMiniDockFrameWnd::RecalcLayout();
    if (m_hWnd && m_wndDockBar.m_hWnd && !m_bInRecalcLayout)
    {
        char title[261] = {};
        GetWindowTextA(m_wndDockBar.m_hWnd, title, sizeof title);
        SetWindowTextA(m_hWnd, title);
    }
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
