/*
 * Runs pop-up menus modally: a view is built for the first menu, shown, and a private message loop
 * turns until something sets m_done. The open menus form a stack in m_open, outermost first, and
 * keys go to its last entry while a thread mouse hook watches for presses elsewhere. Entry points
 * set the button mask and mode, tell the owner that a menu loop begins, and then call Run. Run
 * finishes through Close, which removes the hooks, sends the owner the closing messages and takes
 * the menus down from the innermost outwards.
 */
#include "ui/menus/MenuTrackManager.h"

#include "platform/window/win32/Wnd.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/menus/MenuItemView.h"
#include "ui/menus/MyMenu.h"

#include <algorithm>

namespace
{
// The tracker whose loop is running, needed because the hook procedures are static. Run saves the
// previous value and puts it back, so one tracking can nest inside another.
CMenuTrackManager* g_running = nullptr;

RECT WorkArea()
{
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// What the click outside covered repaints before the click is handled.
void DispatchPendingPaints()
{
    // PM_REMOVE does not take WM_PAINT off the queue; the loop ends because dispatching lets each
    // window validate its area.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
}
} // namespace

CMenuTrackManager::CMenuTrackManager(CMenuTrackInterface* first, CWnd* owner, CAcceleratorTable* accelerators)
    : m_owner(owner), m_accelerators(accelerators)
{
    // A given first menu, such as a menu bar, becomes the bottom of the stack. One that is no CWnd
    // gets a null window, and OnMouse can then recognise it only through ContainsWindow.
    if (first)
    {
        HWND window = nullptr;
        if (auto* wnd = dynamic_cast<CWnd*>(first))
            window = wnd->m_hWnd;
        m_open.push_back(COpenMenu{first, window});
    }
}

CMenuTrackManager::~CMenuTrackManager()
{
    Close();
}

CMenuTrackManager* CMenuTrackManager::GetRunningTracker()
{
    return g_running;
}

int CMenuTrackManager::IndexOf(const CMenuTrackInterface* menu) const
{
    for (size_t index = 0; index < m_open.size(); ++index)
        if (m_open[index].menu == menu)
            return static_cast<int>(index);
    return -1;
}

CMenuItemView* CMenuTrackManager::MakeView(CMyMenu* menu)
{
    const CRuntimeClass* viewClass =
        menu->GetViewClass() ? menu->GetViewClass() : RUNTIME_CLASS(CMenuItemView);
    CMenuItemView* view = CreateObjectAs<CMenuItemView>(viewClass);
    if (!view)
        view = new CMenuItemView;
    if (!view->CreateView())
    {
        delete view;
        return nullptr;
    }
    view->SetTracker(this);
    view->SetMenu(menu);
    // Commands are updated before the layout because an update can change a cell's text. The
    // layout must be finished on return: callers read the window rectangle at once to place the
    // menu.
    UpdateMenuCmdUI(view, m_owner, true, m_accelerators);
    LayoutMenuView(view);
    return view;
}

void CMenuTrackManager::TrackPopup(CMyMenu* menu, UINT flags, int x, int y)
{
    TrackPopupEx(menu, flags, x, y, nullptr);
}

void CMenuTrackManager::TrackPopupEx(CMyMenu* menu, UINT flags, int x, int y, const RECT* exclude)
{
    // With the right button flag the mask is 3, otherwise 1. The call returns only when tracking
    // is over, and the view keeps a bare pointer, so the menu must stay alive until then.
    m_buttonMask = (flags & kRightButton) ? 3 : 1;
    StartPopup(menu, flags, x, y, exclude);
    Run();
}

void CMenuTrackManager::StartPopup(CMyMenu* menu, UINT, int x, int y, const RECT* exclude)
{
    m_barMode = false;
    HideCaret(nullptr);
    if (m_owner)
    {
        SetFocus(m_owner->m_hWnd);
        m_owner->SendMessage(WM_ENTERMENULOOP, FALSE);
        m_owner->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_owner->m_hWnd),
                             MAKELPARAM(HTCAPTION, 0));
    }
    const RECT area = WorkArea();
    CMenuItemView* view = MakeView(menu);
    if (view)
    {
        const RECT bounds = view->GetWindowRect();
        const int cx = bounds.right - bounds.left;
        const int cy = bounds.bottom - bounds.top;
        int left = x;
        int top = y;
        // A menu too wide is pushed left, one too tall opens upwards from y. With a work area
        // ending at 1040, y = 1000 and a height of 200, the top becomes 800.
        if (left + cx > area.right)
            left = area.right - cx;
        if (top + cy > area.bottom)
            top = y - cy;
        if (exclude)
        {
            RECT menuRect{left, top, left + cx, top + cy};
            RECT overlap{};
            if (IntersectRect(&overlap, &menuRect, exclude))
                top = exclude->bottom;
        }
        view->ShowSliding(m_slideMode, left, top, left + cx, top + cy);
        m_open.push_back(COpenMenu{view, view->m_hWnd});
    }
    m_menuLoop = true;
}

void CMenuTrackManager::TrackFromBar(AFX_TBBUTTONX* cell, UINT flags)
{
    m_buttonMask = (flags & kRightButton) ? 3 : 1;
    m_barMode = true;
    HideCaret(nullptr);
    if (m_owner)
    {
        SetFocus(m_owner->m_hWnd);
        m_owner->SendMessage(WM_ENTERMENULOOP, FALSE);
        m_owner->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_owner->m_hWnd),
                             MAKELPARAM(HTCAPTION, 0));
    }
    m_menuLoop = true;
    // The front entry is the bar passed to the constructor; without it no submenu is opened here.
    if (!m_open.empty())
        OpenSubmenu(m_open.front().menu, cell, true);
    Run();
}

void CMenuTrackManager::Run()
{
    CMenuTrackManager* outer = g_running;
    g_running = this;
    m_mouseHook = SetWindowsHookExA(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId());
    m_callHook = SetWindowsHookExA(WH_CALLWNDPROC, CallWindowHook, nullptr, GetCurrentThreadId());
    m_done = false;
    while (!m_done)
    {
        MSG message{};
        // The message is taken off the queue before it is handled: the one that ends the tracking must not
        // reach the application's loop a second time.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            WaitMessage();
            continue;
        }
        if (message.message == WM_QUIT)
        {
            // The quit message was taken off the queue, so it is posted again for the
            // application's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        // Focus stays with the owner, so keyboard messages arrive addressed to its window and are
        // redirected to the innermost menu. A character made by TranslateMessage comes round as a
        // message of its own and is redirected the same way. Without an open menu window the key
        // is dropped.
        if (message.message >= 0x0100 && message.message <= 0x0108)
        {
            if (m_open.empty() || !m_open.back().window)
                continue;
            message.hwnd = m_open.back().window;
        }
        DispatchMessageA(&message);
    }
    g_running = outer;
    Close();
}

LRESULT CALLBACK CMenuTrackManager::MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Handling a mouse message can close windows and dispatch paints, which may bring the hook in
    // again; the flag keeps OnMouse from nesting. Exceptions are stopped here because they must
    // not cross the system's callback.
    if (code >= 0 && g_running && !g_running->m_inMouseHook)
    {
        g_running->m_inMouseHook = true;
        try
        {
            g_running->OnMouse(static_cast<UINT>(wParam), *reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam));
        }
        catch (...)
        {
            ReportCallbackException();
        }
        if (g_running)
            g_running->m_inMouseHook = false;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CMenuTrackManager::CallWindowHook(int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CMenuTrackManager::OnMouse(UINT message, const MOUSEHOOKSTRUCT& info)
{
    const HWND under = WindowFromPoint(info.pt);
    const bool ours = std::any_of(m_open.begin(), m_open.end(), [&](const COpenMenu& open) {
        return open.window && (open.window == under || IsChild(open.window, under));
    });
    if (!ours)
    {
        const bool contained = std::any_of(m_open.begin(), m_open.end(), [&](const COpenMenu& open) {
            return open.menu->ContainsWindow(under);
        });
        if (contained)
            return;
        // Moves and releases outside leave the menus open, since the release of the press that
        // opened a menu may land there. Other messages, such as WM_LBUTTONDOWN, end the tracking.
        switch (message)
        {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONUP:
        case WM_NCMBUTTONUP:
            return;
        default:
            m_done = true;
        }
    }
    if (m_done)
    {
        // The menus go before the hook returns, hence before the click is delivered. Run calls
        // Close again later.
        Close();
        DispatchPendingPaints();
    }
}

void CMenuTrackManager::OpenSubmenu(CMenuTrackInterface* parent, AFX_TBBUTTONX* cell, bool slide)
{
    CRefPtr<CMyMenu> submenu = cell->GetSubmenu();
    if (!submenu)
        return;
    CMenuItemView* view = MakeView(submenu);
    if (!view)
        return;
    const RECT bounds = view->GetWindowRect();
    const int cx = bounds.right - bounds.left;
    const int cy = bounds.bottom - bounds.top;
    POINT position{};
    parent->GetPopupPosition(cell, cx, cy, &position);
    view->ShowSliding(slide ? m_slideMode : 0, position.x, position.y, position.x + cx, position.y + cy);
    parent->SetExpandedCell(cell);
    parent->SetHotCell(cell, AFX_TBBUTTONX::kStateExpanded);
    m_open.push_back(COpenMenu{view, view->m_hWnd});
    // The submenu's cells belong to the menu that the cell holds; the clone lives as long as the cell.
}

void CMenuTrackManager::OpenSubmenuFrom(CMenuTrackInterface* parent, AFX_TBBUTTONX* cell, bool noSlide)
{
    // Repeated requests for the cell already expanded must not rebuild its menu.
    if (parent->GetExpandedCell() == cell)
        return;
    HideMenusAbove(parent);
    OpenSubmenu(parent, cell, !noSlide);
}

void CMenuTrackManager::HideMenusAbove(CMenuTrackInterface* menu)
{
    const int index = IndexOf(menu);
    if (index < 0)
        return;
    // Entries stay in m_open here; CloseMenusAbove and Close are what remove them.
    for (int above = static_cast<int>(m_open.size()) - 1; above > index; --above)
        m_open[static_cast<size_t>(above)].menu->HideMenu();
    menu->SetExpandedCell(nullptr);
}

void CMenuTrackManager::CloseMenusAbove(CMenuTrackInterface* menu)
{
    const int index = IndexOf(menu);
    if (index < 0)
        return;
    while (static_cast<int>(m_open.size()) > index + 1)
    {
        CMenuTrackInterface* closing = m_open.back().menu;
        // The entry leaves the stack before its menu closes, so calls made during closing no
        // longer find it.
        m_open.pop_back();
        closing->CloseMenu();
    }
    int state = 0;
    if (AFX_TBBUTTONX* hot = menu->GetHotCell(&state))
        menu->SetHotCell(hot, AFX_TBBUTTONX::kStateHot);
    menu->SetExpandedCell(nullptr);
}

void CMenuTrackManager::OnKeyLeft()
{
    if (m_open.size() >= 2)
        CloseMenusAbove(m_open[m_open.size() - 2].menu);
}

void CMenuTrackManager::OnKeyEscape()
{
    // In bar mode the bar itself is entry 0, so two entries mean a single pop-up and Escape ends
    // everything; with three, just the innermost closes.
    if (m_open.size() >= 2 && !(m_barMode && m_open.size() == 2))
        CloseMenusAbove(m_open[m_open.size() - 2].menu);
    else
        m_done = true;
}

void CMenuTrackManager::Stop()
{
    if (m_mouseHook)
        UnhookWindowsHookEx(m_mouseHook);
    if (m_callHook)
        UnhookWindowsHookEx(m_callHook);
    m_mouseHook = nullptr;
    m_callHook = nullptr;
    if (m_owner && IsWindow(m_owner->m_hWnd))
        KillTimer(m_owner->m_hWnd, CMenuItemView::kOpenTimer);
    if (m_menuLoop)
    {
        // Cleared before sending, so the owner gets the exit messages once however often Stop
        // runs.
        m_menuLoop = false;
        if (m_owner && IsWindow(m_owner->m_hWnd))
        {
            m_owner->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
            m_owner->SendMessage(WM_EXITMENULOOP, FALSE);
        }
    }
}

void CMenuTrackManager::HideAll()
{
    for (size_t index = m_barMode ? 1 : 0; index < m_open.size(); ++index)
        m_open[index].menu->HideMenu();
}

void CMenuTrackManager::Execute(CMenuTrackInterface*, AFX_TBBUTTONX* cell)
{
    // Hooks and menus are out of the way before the command runs, as it may open a dialog with its
    // own loop. The views are merely hidden; Run closes them after the command returns. A null or
    // disabled cell still ends the tracking.
    Stop();
    HideAll();
    m_done = true;
    if (!cell || cell->IsDisabled())
        return;
    cell->Execute(m_owner);
}

void CMenuTrackManager::Close()
{
    Stop();
    if (m_open.empty())
        return;
    while (m_open.size() > 1)
    {
        CMenuTrackInterface* closing = m_open.back().menu;
        m_open.pop_back();
        closing->CloseMenu();
    }
    m_open.front().menu->SetHotCell(nullptr, AFX_TBBUTTONX::kStateNormal);
    // A menu bar stays: its cell's menu is closed, and must open again at the next press.
    m_open.front().menu->SetExpandedCell(nullptr);
    if (!m_barMode)
    {
        CMenuTrackInterface* first = m_open.front().menu;
        // Emptied before the last menu closes, so a further Close, as from the destructor, finds
        // nothing to do.
        m_open.clear();
        first->CloseMenu();
    }
}
