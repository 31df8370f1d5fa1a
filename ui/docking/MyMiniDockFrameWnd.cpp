/*
 * Runs a floating frame whose caption shows the activity of the window it follows, and whose mouse
 * actions act on the bar inside it. WM_FLOATSTATUS sets m_bActiveCaption and WM_NCACTIVATE draws
 * from it, so the caption shows what the frame was last told. Clicks on the caption and edges go
 * to the first bar's dock context where there is one; the rest falls to DefWindowProc. The dock
 * site must outlive the frame, because closing, destroying and redocking all use it.
 */
#include "ui/docking/MyMiniDockFrameWnd.h"

#include "ui/docking/MyControlBar.h"
#include "ui/docking/MyDockContext.h"
#include "ui/docking/MyMDIFrameWnd.h"
#include "ui/toolbar/TessaryToolBar.h"

namespace
{
// The eight codes for edges and corners are consecutive, 10 to 17, so a range test covers them;
// HTCAPTION, 2, lies outside.
bool IsSizingBorder(WPARAM hitTest)
{
    return hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT;
}
} // namespace

BEGIN_MESSAGE_MAP(CMyMiniDockFrameWnd, CMiniDockFrameWnd)
ON_MESSAGE(WM_NCCREATE, OnNcCreate)
ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

DWORD CMyMiniDockFrameWnd::GetFrameStyle(DWORD barStyle) const
{
    // The edges of a bar of dynamic size resize it rather than move it.
    const DWORD move = (barStyle & CBRS_SIZE_DYNAMIC) ? 0 : MFS_MOVEFRAME;
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_BLOCKSYSMENU |
           MFS_SNAPTOPARENT | move;
}

HWND CMyMiniDockFrameWnd::GetWindowToFollow() const
{
    if (CWnd* sheet = m_dockSite->GetCustomizeSheet())
        return sheet->m_hWnd;
    return GetAncestor(m_dockSite->m_hWnd, GA_ROOT);
}

LRESULT CMyMiniDockFrameWnd::OnNcCreate(WPARAM wParam, LPARAM lParam)
{
    // The default handling goes first: when it refuses the window, or the frame does not follow
    // its owner, its answer is returned as it is.
    const LRESULT made = DefWindowProc(WM_NCCREATE, wParam, lParam);
    if (!made || !(GetStyle() & MFS_SYNCACTIVE))
        return made;
    // Born while its frame is active, its caption is drawn active from the start.
    const HWND follow = GetWindowToFollow();
    const HWND foreground = GetForegroundWindow();
    // Active in two cases: the followed window is itself in the foreground, or the foreground
    // belongs to its last active popup and that popup answers FS_SYNCACTIVE with a nonzero value,
    // as another frame of this class does.
    const bool active = foreground && (foreground == follow || (foreground == GetLastActivePopup(follow) &&
                                                                ::SendMessageA(foreground, WM_FLOATSTATUS,
                                                                               FS_SYNCACTIVE, 0) != 0));
    // Sent as a message so that OnFloatStatus both stores the state and draws it.
    SendMessage(WM_FLOATSTATUS, active ? FS_ACTIVATE : FS_DEACTIVATE, 0);
    return made;
}

LRESULT CMyMiniDockFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    const bool sync = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if (sync && (wParam & (FS_ACTIVATE | FS_DEACTIVATE)))
    {
        // FS_ACTIVATE wins when both flags arrive together.
        m_bActiveCaption = (wParam & FS_ACTIVATE) != 0;
        DefWindowProc(WM_NCACTIVATE, m_bActiveCaption, 0);
    }
    return sync && (wParam & FS_SYNCACTIVE) ? 1 : 0;
}

LRESULT CMyMiniDockFrameWnd::OnNcActivate(WPARAM wParam, LPARAM lParam)
{
    // A frame that follows its owner draws its caption as the owner's, whatever the system says of it.
    if (GetStyle() & MFS_SYNCACTIVE)
        wParam = m_bActiveCaption;
    return DefWindowProc(WM_NCACTIVATE, wParam, lParam);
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
        // When the text cannot be loaded, the item keeps the system's wording. The command stays
        // SC_CLOSE either way, so it still ends in OnClose.
        if (hide.LoadString(kHideText))
            ModifyMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, hide);
    }
    return true;
}

void CMyMiniDockFrameWnd::RecalcLayout()
{
    CMiniDockFrameWnd::RecalcLayout();
    // The title is left alone while a layout is still under way. It travels from the first bar to
    // the dock bar's window and from there to the frame, so a frame without bars shows whatever
    // the dock bar was last called.
    if (m_hWnd && m_wndDockBar.m_hWnd && !m_bInRecalcLayout)
    {
        // The first bar's name, also when it was renamed while it floated.
        if (const std::vector<CControlBar*> bars = m_wndDockBar.GetBars(); !bars.empty())
            SetWindowTextA(m_wndDockBar.m_hWnd, bars.front()->GetWindowText());
        // Room for 260 characters and the closing null; a longer title is cut.
        char title[261] = {};
        GetWindowTextA(m_wndDockBar.m_hWnd, title, sizeof title);
        SetWindowTextA(m_hWnd, title);
    }
}

void CMyMiniDockFrameWnd::OnClose()
{
    // The frame is not destroyed here. ShowControlBar hides it once no bar in it is visible, so
    // showing a bar later brings it back in the same place.
    for (CControlBar* bar : m_wndDockBar.GetBars())
    {
        if (bar)
            m_dockSite->ShowControlBar(bar, false);
    }
}

CMyControlBar* CMyMiniDockFrameWnd::GetFirstBar() const
{
    const std::vector<CControlBar*> bars = m_wndDockBar.GetBars();
    return bars.empty() ? nullptr : dynamic_cast<CMyControlBar*>(bars.front());
}

// The frame goes with its owner before the owner itself hears of it: its bars go back to the owner, hidden,
// so that they are not destroyed under the objects that hold them.
void CMyMiniDockFrameWnd::OnDestroy()
{
    for (CControlBar* bar : m_wndDockBar.GetBars())
    {
        if (!bar)
            continue;
        m_wndDockBar.RemoveControlBar(bar);
        ::ShowWindow(bar->m_hWnd, SW_HIDE);
        ::SetParent(bar->m_hWnd, m_dockSite->m_hWnd);
    }
    // Runs last, when the bars have already left the dock bar.
    CMiniDockFrameWnd::OnDestroy();
}

void CMyMiniDockFrameWnd::ActivateTopParent()
{
    const HWND foreground = GetForegroundWindow();
    // For a popup, GetParent gives the owner, so the climb reaches the main frame from here. If a
    // window on that path has the foreground, taking it again is needless.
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
    // A frame meant for several bars has no single one to dock, so the double click gets the
    // default treatment.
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
    // Extracted as signed values: on a monitor to the left of the primary one, the screen
    // coordinates are negative.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Done by hand because a click that starts a drag or a resize returns below without reaching
    // DefWindowProc.
    if (wParam == HTCAPTION || IsSizingBorder(wParam))
        ActivateTopParent();
    if (context && wParam == HTCAPTION && !(m_wndDockBar.GetBarStyle() & CBRS_FLOAT_MULTI))
    {
        context->StartDrag(point);
        return 0;
    }
    // Unlike the drag above, this also holds for a frame of several bars; the resize then goes
    // through the first one.
    if (context && IsSizingBorder(wParam))
    {
        context->StartResize(static_cast<int>(wParam), point);
        return 0;
    }
    return DefWindowProc(WM_NCLBUTTONDOWN, wParam, lParam);
}

LRESULT CMyMiniDockFrameWnd::OnMouseActivate(WPARAM wParam, LPARAM lParam)
{
    // The hit code is in the low word of lParam for this message, while the button messages above
    // have it in wParam.
    if (IsSizingBorder(LOWORD(lParam)))
        return MA_NOACTIVATE;
    return DefWindowProc(WM_MOUSEACTIVATE, wParam, lParam);
}
