/*
 * Scrolls a picture larger than the window, with the scroll bars themselves as the one place where
 * the position is stored. SetScrollSizes and size changes refit the bars, scroll messages are
 * turned into a target position, and ScrollToPosition limits it and shifts the pixels already
 * drawn. OnPrepareDC then moves the origin by the same position, so newly painted strips join the
 * shifted ones.
 */
#include "platform/window/win32/ScrollView.h"

#include "platform/window/win32/DC.h"
#include "platform/window/win32/ScrollCode.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
END_MESSAGE_MAP()

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line)
{
    m_mapMode = mapMode;
    m_total = total;
    // A total of 2000 by 1000 with page and line left at 0 gives pages of 200 and 100 and lines of
    // 20 and 10.
    m_page = SIZE{page.cx ? page.cx : total.cx / 10, page.cy ? page.cy : total.cy / 10};
    m_line = SIZE{line.cx ? line.cx : m_page.cx / 10, line.cy ? line.cy : m_page.cy / 10};
    // Without a window the sizes are just kept; OnSize fits the bars later.
    if (m_hWnd)
        UpdateBars();
}

POINT CScrollView::GetScrollPosition() const
{
    return POINT{GetScrollPos(m_hWnd, SB_HORZ), GetScrollPos(m_hWnd, SB_VERT)};
}

int CScrollView::Limit(int bar) const
{
    const RECT client = GetClientRect();
    const int total = bar == SB_HORZ ? m_total.cx : m_total.cy;
    const int shown = bar == SB_HORZ ? client.right : client.bottom;
    return std::max(total - shown, 0);
}

void CScrollView::ScrollToPosition(POINT position)
{
    const POINT old = GetScrollPosition();
    const POINT wanted{std::clamp<int>(position.x, 0, Limit(SB_HORZ)),
                       std::clamp<int>(position.y, 0, Limit(SB_VERT))};
    SetScrollPos(m_hWnd, SB_HORZ, wanted.x, TRUE);
    SetScrollPos(m_hWnd, SB_VERT, wanted.y, TRUE);
    // The position is read back because the bars may hold less than was asked, and the pixels must
    // move by what really changed. Going from 0 to 40 moves them by -40.
    const POINT now = GetScrollPosition();
    if (now.x != old.x || now.y != old.y)
        ScrollWindow(m_hWnd, old.x - now.x, old.y - now.y, nullptr, nullptr);
}

void CScrollView::UpdateBars()
{
    const POINT position = GetScrollPosition();
    // Showing one bar takes room from the other's direction: the second pass sees the final client area.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const int bar : {SB_HORZ, SB_VERT})
        {
            const RECT client = GetClientRect();
            const int total = bar == SB_HORZ ? m_total.cx : m_total.cy;
            const int shown = bar == SB_HORZ ? client.right : client.bottom;
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            // nMax is inclusive: a total of 1000 with 300 shown gives 999, and the system's last
            // position is 999 - 300 + 1 = 700, as in Limit. A range of 0 to 0 hides the bar.
            info.nMax = total > shown ? total - 1 : 0;
            info.nPage = total > shown ? static_cast<UINT>(shown) : 0;
            info.nPos = std::min<int>(bar == SB_HORZ ? position.x : position.y, Limit(bar));
            SetScrollInfo(m_hWnd, bar, &info, TRUE);
        }
    }
    const POINT now = GetScrollPosition();
    // A window that grew near the end pulls the position back without moving any pixels, so the
    // whole view is repainted.
    if (now.x != position.x || now.y != position.y)
        Invalidate();
}

void CScrollView::OnSize(UINT type, int width, int height)
{
    CView::OnSize(type, width, height);
    UpdateBars();
}

void CScrollView::Scroll(int bar, UINT code)
{
    POINT position = GetScrollPosition();
    LONG& value = bar == SB_HORZ ? position.x : position.y;
    const int line = bar == SB_HORZ ? m_line.cx : m_line.cy;
    const int page = bar == SB_HORZ ? m_page.cx : m_page.cy;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    // The message carries 16 bits of the thumb's position; the bar gives all 32.
    GetScrollInfo(m_hWnd, bar, &info);
    int target = 0;
    if (!ScrollCodePosition(code, value, {line, page, Limit(bar), info.nTrackPos}, target))
        return;
    value = target;
    ScrollToPosition(position);
}

LRESULT CScrollView::OnHScroll(WPARAM wParam, LPARAM lParam)
{
    // A scroll bar control of its own is the control's business.
    if (lParam)
        return Default();
    Scroll(SB_HORZ, LOWORD(wParam));
    return 0;
}

LRESULT CScrollView::OnVScroll(WPARAM wParam, LPARAM lParam)
{
    if (lParam)
        return Default();
    Scroll(SB_VERT, LOWORD(wParam));
    return 0;
}

void CScrollView::OnPrepareDC(CDC* dc)
{
    dc->SetMapMode(m_mapMode);
    const POINT position = GetScrollPosition();
    // At position 40, document coordinate 40 lands on client coordinate 0.
    dc->SetViewportOrg(-position.x, -position.y);
}
