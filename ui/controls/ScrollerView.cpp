/*
 * Both scroll bars share one routine: the scroll code becomes a position, the bar clamps it, and
 * the child window moves to the negative of the result. Without a child the bar still moves.
 */
#include "ui/controls/ScrollerView.h"

#include "platform/window/win32/MessageMap.h"
#include "platform/window/win32/ScrollCode.h"

BEGIN_MESSAGE_MAP(CScrollerView, CWnd)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_MESSAGE(WM_HSCROLL, OnHScroll)
END_MESSAGE_MAP()

LRESULT CScrollerView::OnVScroll(WPARAM wParam, LPARAM)
{
    Scroll(SB_VERT, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    return 0;
}

LRESULT CScrollerView::OnHScroll(WPARAM wParam, LPARAM)
{
    Scroll(SB_HORZ, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    return 0;
}

void CScrollerView::Scroll(int bar, int code, int thumb)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_hWnd, bar, &info);
    int position = 0;
    if (!ScrollCodePosition(code, info.nPos, {kLine, static_cast<int>(info.nPage), info.nMax, thumb}, position))
        return;
    // The scroll bar keeps the position within its range; the child follows where it ends up.
    SetScrollPos(m_hWnd, bar, position, TRUE);
    position = GetScrollPos(m_hWnd, bar);
    if (!m_child || !m_child->m_hWnd)
        return;
    // The rectangle comes in screen coordinates, but SetWindowPos places a child in its parent's
    // client coordinates.
    RECT rect = m_child->GetWindowRect();
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    // At position 30 the child's edge on the scrolled axis lies at -30; the other axis keeps its
    // present coordinate.
    const int x = bar == SB_HORZ ? -position : rect.left;
    const int y = bar == SB_VERT ? -position : rect.top;
    SetWindowPos(m_child->m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
