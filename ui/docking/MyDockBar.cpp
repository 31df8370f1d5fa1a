/*
 * Reserves thin margins around a dock bar and paints border lines in them. GetInsideMargins sets
 * the margin widths, and OnNcPaint uses the same widths to cut the client area out of its drawing,
 * so the two must stay in step.
 */
#include "ui/docking/MyDockBar.h"

BEGIN_MESSAGE_MAP(CMyDockBar, CDockBar)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
END_MESSAGE_MAP()

RECT CMyDockBar::GetInsideMargins() const
{
    // A side without its border bit takes no room, so the client area reaches the window's edge
    // there.
    return {(m_dwStyle & CBRS_BORDER_LEFT) ? 2 : 0, (m_dwStyle & CBRS_BORDER_TOP) ? 1 : 0,
            (m_dwStyle & CBRS_BORDER_RIGHT) ? 2 : 0, (m_dwStyle & CBRS_BORDER_BOTTOM) ? 2 : 0};
}

LRESULT CMyDockBar::OnNcPaint(WPARAM, LPARAM)
{
    RECT window = GetWindowRect();
    // A window DC has its origin at the window's top-left corner, so the rectangle is moved to
    // start at 0,0.
    OffsetRect(&window, -window.left, -window.top);
    const RECT margins = GetInsideMargins();
    const RECT client{window.left + margins.left, window.top + margins.top, window.right - margins.right,
                      window.bottom - margins.bottom};
    if (IsRectEmpty(&window))
        return 0;
    const HDC dc = GetWindowDC(m_hWnd);
    // Keeps the fills off the client area. A left shadow line is 4 pixels wide, but with a margin
    // of 2 just columns 0 and 1 show.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    // The lines reach past the margins; only the margins show them.
    IntersectClipRect(dc, window.left, window.top, window.right, window.bottom);
    const HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    const HBRUSH highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    const bool raised = (m_dwStyle & CBRS_BORDER_3D) != 0;
    // The upright lines stop short of the top and bottom borders, which run the full width and so
    // own the corners.
    const int strip = (m_dwStyle & CBRS_BORDER_TOP) ? 2 : 0;
    const int bottomStrip = (m_dwStyle & CBRS_BORDER_BOTTOM) ? 2 : 0;
    const auto fill = [dc](int left, int top, int right, int bottom, HBRUSH brush) {
        const RECT rect{left, top, right, bottom};
        FillRect(dc, &rect, brush);
    };
    const int inset = raised ? 4 : 0;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        fill(window.left, window.top + strip, window.left + 4, window.bottom - bottomStrip, shadow);
    if (m_dwStyle & CBRS_BORDER_TOP)
        fill(window.left, window.top, window.right, window.top + 4, shadow);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        fill(window.right - 4 - inset, window.top + strip, window.right - inset, window.bottom - bottomStrip, shadow);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        fill(window.left, window.bottom - 4 - inset, window.right, window.bottom - inset, shadow);
    if (raised)
    {
        // Drawn after the shadow, so it replaces part of it: on the left, column 0 stays shadow
        // and column 1 becomes highlight.
        if (m_dwStyle & CBRS_BORDER_LEFT)
            fill(window.left + 1, window.top + strip, window.left + 2, window.bottom - bottomStrip, highlight);
        if (m_dwStyle & CBRS_BORDER_TOP)
            fill(window.left, window.top + 1, window.right, window.top + 2, highlight);
        if (m_dwStyle & CBRS_BORDER_RIGHT)
            fill(window.right - 1, window.top + strip, window.right, window.bottom - bottomStrip, highlight);
        if (m_dwStyle & CBRS_BORDER_BOTTOM)
            fill(window.left, window.bottom - 1, window.right, window.bottom, highlight);
    }
    ReleaseDC(m_hWnd, dc);
    return 0;
}
