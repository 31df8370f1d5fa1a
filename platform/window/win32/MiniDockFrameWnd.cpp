/*
 * Makes a small tool window whose client area holds a dock bar, and derives the size of the window
 * from the layout of that bar. Create and RecalcLayout both raise m_bInRecalcLayout, so a layout
 * that is asked for while either runs returns at once.
 */
#include "platform/window/win32/MiniDockFrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

DWORD CMiniDockFrameWnd::GetFrameStyle(DWORD) const
{
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
}

bool CMiniDockFrameWnd::Create(CWnd* parent, DWORD barStyle)
{
    // Creating the windows sends messages that can ask for a layout before the dock bar exists.
    m_bInRecalcLayout = true;
    DWORD style = GetFrameStyle(barStyle);
    // GetFrameStyle above already gives WS_THICKFRAME; this serves overrides that answer with MFS_
    // styles.
    if (style & (MFS_4THICKFRAME | MFS_THICKFRAME))
        style |= WS_THICKFRAME;
    // Where no bar covers it, the frame shows the bars' face colour.
    const char* className = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const bool made =
        CFrameWnd::Create(className, "", style, RECT{0, 0, 40, 40}, parent, nullptr, WS_EX_TOOLWINDOW);
    // Left and right both become left, for columns; everything else becomes top, for rows.
    const DWORD side = barStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    const bool docked = made && m_wndDockBar.Create(this, WS_VISIBLE | side, AFX_IDW_DOCKBAR_FLOAT);
    m_bInRecalcLayout = false;
    return docked;
}

void CMiniDockFrameWnd::RecalcLayout()
{
    if (m_bInRecalcLayout || !m_hWnd || !m_wndDockBar.m_hWnd)
        return;
    m_bInRecalcLayout = true;
    const SIZE size = m_wndDockBar.LayoutRows(32767, true);
    RECT frame{0, 0, std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)};
    // Grows the client size by caption and borders. Left and top turn negative, hence the
    // subtractions below.
    AdjustWindowRectEx(&frame, GetStyle(), FALSE, static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)));
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_wndDockBar.m_hWnd, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_bInRecalcLayout = false;
}
