#include "ui/docking/MyMiniDockFrameWnd.h"

#include "ui/docking/MyControlBar.h"
#include "ui/docking/MyDockContext.h"
#include "ui/docking/MyMDIFrameWnd.h"
#include "ui/toolbar/TessaryToolBar.h"

namespace
{
bool IsSizingBorder(WPARAM hitTest)
{
    return hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT;
}
} // namespace

BEGIN_MESSAGE_MAP(CMyMiniDockFrameWnd, CMiniDockFrameWnd)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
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

CMyControlBar* CMyMiniDockFrameWnd::GetFirstBar() const
{
    for (CControlBar* bar : m_wndDockBar.m_arrBars)
    {
        if (bar)
            return dynamic_cast<CMyControlBar*>(bar);
    }
    return nullptr;
}

// The frame goes with its owner before the owner itself hears of it: its bars go back to the owner, hidden,
// so that they are not destroyed under the objects that hold them.
void CMyMiniDockFrameWnd::OnDestroy()
{
    for (CControlBar* bar : std::vector<CControlBar*>(m_wndDockBar.m_arrBars))
    {
        if (!bar)
            continue;
        m_wndDockBar.RemoveControlBar(bar);
        ::ShowWindow(bar->m_hWnd, SW_HIDE);
        ::SetParent(bar->m_hWnd, m_dockSite->m_hWnd);
    }
    CMiniDockFrameWnd::OnDestroy();
}

void CMyMiniDockFrameWnd::ActivateTopParent()
{
    const HWND foreground = GetForegroundWindow();
    for (HWND window = m_hWnd; window; window = ::GetParent(window))
    {
        if (window == foreground)
            return;
    }
    HWND target = GetAncestor(m_dockSite->m_hWnd, GA_ROOT);
    if (auto* toolbar = dynamic_cast<CTessaryToolBar*>(GetFirstBar()))
    {
        if (CWnd* sheet = toolbar->GetCustomizeSheet(); sheet && sheet->m_hWnd)
            target = sheet->m_hWnd;
    }
    SetForegroundWindow(target);
}

LRESULT CMyMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    CMyControlBar* bar = GetFirstBar();
    if (wParam != HTCAPTION)
        return DefWindowProc(WM_NCLBUTTONDBLCLK, wParam, lParam);
    ActivateTopParent();
    if (m_wndDockBar.GetBarStyle() & CBRS_FLOAT_MULTI)
        return DefWindowProc(WM_NCLBUTTONDBLCLK, wParam, lParam);
    // Docking the bar may destroy this frame.
    if (bar && bar->GetDockContext())
        bar->GetDockContext()->ToggleDocking();
    else if (bar)
        m_dockSite->ReDockControlBar(bar);
    return 0;
}

LRESULT CMyMiniDockFrameWnd::OnNcLButtonDown(WPARAM wParam, LPARAM lParam)
{
    CMyControlBar* bar = GetFirstBar();
    CMyDockContext* context = bar ? bar->GetDockContext() : nullptr;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (wParam == HTCAPTION || IsSizingBorder(wParam))
        ActivateTopParent();
    if (context && wParam == HTCAPTION && !(m_wndDockBar.GetBarStyle() & CBRS_FLOAT_MULTI))
    {
        context->StartDrag(point);
        return 0;
    }
    if (context && IsSizingBorder(wParam))
    {
        context->StartResize(static_cast<int>(wParam), point);
        return 0;
    }
    return DefWindowProc(WM_NCLBUTTONDOWN, wParam, lParam);
}

LRESULT CMyMiniDockFrameWnd::OnMouseActivate(WPARAM wParam, LPARAM lParam)
{
    if (IsSizingBorder(LOWORD(lParam)))
        return MA_NOACTIVATE;
    return DefWindowProc(WM_MOUSEACTIVATE, wParam, lParam);
}
