#include "platform/window/win32/DockBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
END_MESSAGE_MAP()

bool CDockBar::Create(CWnd* parent, DWORD style, UINT id)
{
    m_dwStyle = style & 0xFFFF;
    const char* className =
        RegisterWindowClass(0, LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const DWORD windowStyle = (style & 0xFFFF0000) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CWnd::Create(className, "", windowStyle, RECT{0, 0, 0, 0}, parent, id);
}

bool CDockBar::Contains(const CControlBar* bar) const
{
    return FindBar(bar) >= 0;
}

int CDockBar::FindBar(const CControlBar* bar) const
{
    for (size_t index = 1; index < m_arrBars.size(); ++index)
    {
        if (bar && m_arrBars[index].bar == bar)
            return static_cast<int>(index);
    }
    return -1;
}

int CDockBar::FindPlaceholder(UINT id) const
{
    for (size_t index = 1; index < m_arrBars.size(); ++index)
    {
        if (id && m_arrBars[index].placeholder == id)
            return static_cast<int>(index);
    }
    return -1;
}

std::vector<CControlBar*> CDockBar::GetBars() const
{
    std::vector<CControlBar*> bars;
    for (const Entry& entry : m_arrBars)
    {
        if (entry.bar)
            bars.push_back(entry.bar);
    }
    return bars;
}

void CDockBar::DockControlBar(CControlBar* bar, const RECT* rect)
{
    RemoveControlBar(bar);
    // Dropped somewhere, the bar's old place here waits for it no more.
    RemovePlaceholder(static_cast<UINT>(bar->GetDlgCtrlID()));
    // The row whose top (left) lies nearest above the rectangle, by the bars' present places.
    size_t insertAt = m_arrBars.size();
    if (rect && m_arrBars.size() > 1)
    {
        const bool horizontal = IsHorizontalBar();
        const LONG wanted = horizontal ? rect->top : rect->left;
        for (size_t index = 1; index < m_arrBars.size(); ++index)
        {
            CControlBar* docked = m_arrBars[index].bar;
            if (!docked)
                continue;
            RECT place = docked->GetWindowRect();
            MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
            const LONG start = horizontal ? place.top : place.left;
            const LONG end = horizontal ? place.bottom : place.right;
            if (wanted >= start && wanted < end)
            {
                // Within its row, before the first bar that starts right of (below) the point.
                size_t row = index;
                while (row < m_arrBars.size() && !m_arrBars[row].IsRowEnd())
                {
                    if (CControlBar* other = m_arrBars[row].bar)
                    {
                        RECT otherPlace = other->GetWindowRect();
                        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&otherPlace), 2);
                        if ((horizontal ? otherPlace.left : otherPlace.top) > (horizontal ? rect->left : rect->top))
                            break;
                    }
                    ++row;
                }
                insertAt = row;
                break;
            }
        }
    }
    if (insertAt == m_arrBars.size())
    {
        if (!m_arrBars.back().IsRowEnd())
            m_arrBars.push_back(Entry{});
        m_arrBars.push_back(Entry{bar});
        m_arrBars.push_back(Entry{});
    }
    else
    {
        m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(insertAt), Entry{bar});
    }
    Adopt(bar, rect);
}

void CDockBar::ReDockControlBar(CControlBar* bar, const RECT* rect)
{
    const int kept = FindPlaceholder(static_cast<UINT>(bar->GetDlgCtrlID()));
    if (kept < 0 || FindBar(bar) >= 0)
    {
        DockControlBar(bar, rect);
        return;
    }
    m_arrBars[static_cast<size_t>(kept)] = Entry{bar};
    Adopt(bar, rect);
}

void CDockBar::Adopt(CControlBar* bar, const RECT* rect)
{
    DWORD barStyle = (bar->GetBarStyle() & ~CBRS_ALIGN_ANY) | (m_dwStyle & CBRS_ALIGN_ANY);
    barStyle = m_bFloating ? barStyle | CBRS_FLOATING : barStyle & ~CBRS_FLOATING;
    bar->SetBarStyle(barStyle);
    ::SetParent(bar->m_hWnd, m_hWnd);
    bar->m_pDockBar = this;
    // Where it was dropped; the row layout keeps it there when there is room.
    if (rect && !m_bFloating)
        ::SetWindowPos(bar->m_hWnd, nullptr, rect->left, rect->top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A floating frame is titled after its bar.
    if (m_bFloating)
    {
        char title[261] = {};
        GetWindowTextA(bar->m_hWnd, title, sizeof title);
        SetWindowTextA(m_hWnd, title);
    }
}

void CDockBar::DropEmptyRows()
{
    std::vector<Entry> rows;
    for (const Entry& entry : m_arrBars)
    {
        if (entry.IsRowEnd() && !rows.empty() && rows.back().IsRowEnd())
            continue;
        rows.push_back(entry);
    }
    if (rows.empty() || !rows.front().IsRowEnd())
        rows.insert(rows.begin(), Entry{});
    m_arrBars = std::move(rows);
}

bool CDockBar::RemoveControlBar(CControlBar* bar, bool keepPlaceholder)
{
    const int index = FindBar(bar);
    if (index < 0)
        return false;
    const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
    if (keepPlaceholder && !m_bFloating && id)
        m_arrBars[static_cast<size_t>(index)] = Entry{nullptr, id};
    else
        m_arrBars.erase(m_arrBars.begin() + index);
    DropEmptyRows();
    if (bar->m_pDockBar == this)
        bar->m_pDockBar = nullptr;
    return true;
}

bool CDockBar::RemovePlaceholder(UINT id)
{
    const int index = FindPlaceholder(id);
    if (index < 0)
        return false;
    m_arrBars.erase(m_arrBars.begin() + index);
    DropEmptyRows();
    return true;
}

int CDockBar::GetDockedVisibleCount() const
{
    return static_cast<int>(std::ranges::count_if(
        m_arrBars, [](const Entry& entry) { return entry.bar && (entry.bar->GetStyle() & WS_VISIBLE); }));
}

SIZE CDockBar::LayoutRows(int length, bool move)
{
    const bool horizontal = IsHorizontalBar();
    const RECT margins = GetInsideMargins();
    // Along the rows (x for a horizontal bar) and across them, in client coordinates: the margins are the
    // non-client area.
    int along = 0;
    int across = 0;
    int thickness = 0;
    int longest = 0;
    bool wrapped = false;
    const int room = length - (horizontal ? margins.left + margins.right : margins.top + margins.bottom);
    for (size_t index = 1; index < m_arrBars.size(); ++index)
    {
        const Entry& entry = m_arrBars[index];
        if (entry.IsRowEnd())
        {
            if (thickness)
                across += thickness;
            along = 0;
            thickness = 0;
            continue;
        }
        // A placeholder takes no room.
        CControlBar* bar = entry.bar;
        if (!bar)
            continue;
        if (!(bar->GetStyle() & WS_VISIBLE))
            continue;
        DWORD mode = LM_VERTDOCK;
        if (m_bFloating && (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC))
            mode = LM_HORZ | LM_MRUWIDTH;
        else if (bar->GetBarStyle() & CBRS_ORIENT_HORZ)
            mode = LM_HORZ | LM_HORZDOCK;
        const SIZE size = bar->CalcDynamicLayout(-1, mode);
        const int barAlong = horizontal ? size.cx : size.cy;
        const int barAcross = horizontal ? size.cy : size.cx;
        int start = along;
        if (!m_bFloating && !wrapped)
        {
            // A bar placed further along keeps its place while the row has room for it.
            RECT place = bar->GetWindowRect();
            MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
            start = std::max<int>(start, horizontal ? place.left : place.top);
            if (start + barAlong > room)
                start = std::max(room - barAlong, along);
        }
        wrapped = false;
        // A bar that would start beyond the room, after another bar, begins a row of its own.
        if (along > 0 && along + barAlong > room && !m_bFloating)
        {
            m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(index), Entry{});
            --index;
            wrapped = true;
            continue;
        }
        const RECT placed = horizontal ? RECT{start, across, start + size.cx, across + size.cy}
                                       : RECT{across, start, across + size.cx, start + size.cy};
        if (move)
        {
            RECT now = bar->GetWindowRect();
            MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&now), 2);
            if (!EqualRect(&now, &placed))
                ::SetWindowPos(bar->m_hWnd, nullptr, placed.left, placed.top, size.cx, size.cy,
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Edge to edge: the next bar starts where this one ends.
        along = start + barAlong;
        longest = std::max(longest, along);
        thickness = std::max(thickness, barAcross);
    }
    across += thickness;
    if (across == 0)
        return {0, 0};
    const int width = margins.left + margins.right + (horizontal ? longest : across);
    const int height = margins.top + margins.bottom + (horizontal ? across : longest);
    return {width, height};
}

LRESULT CDockBar::OnNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    RECT* client =
        wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    const RECT margins = GetInsideMargins();
    client->left = std::min(client->left + margins.left, client->right);
    client->top = std::min(client->top + margins.top, client->bottom);
    client->right = std::max(client->right - margins.right, client->left);
    client->bottom = std::max(client->bottom - margins.bottom, client->top);
    return result;
}

SIZE CDockBar::CalcFixedLayout(bool, bool horizontal)
{
    const SIZE size = LayoutRows(32767, false);
    return horizontal == IsHorizontalBar() ? size : SIZE{size.cy, size.cx};
}

void CDockBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler)
{
    for (CControlBar* bar : GetBars())
    {
        if (bar->GetStyle() & WS_VISIBLE)
            bar->OnUpdateCmdUI(target, disableIfNoHandler);
    }
}

LRESULT CDockBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<CSizeParent*>(lParam);
    RECT& room = layout->rect;
    const bool horizontal = IsHorizontalBar();
    const int length = horizontal ? room.right - room.left : room.bottom - room.top;
    const SIZE size = LayoutRows(length, true);
    RECT place = room;
    if (m_dwStyle & CBRS_ALIGN_TOP)
        room.top = place.bottom = place.top + size.cy;
    else if (m_dwStyle & CBRS_ALIGN_BOTTOM)
        room.bottom = place.top = place.bottom - size.cy;
    else if (m_dwStyle & CBRS_ALIGN_LEFT)
        room.left = place.right = place.left + size.cx;
    else if (m_dwStyle & CBRS_ALIGN_RIGHT)
        room.right = place.left = place.right - size.cx;
    const bool empty = size.cx == 0 && size.cy == 0;
    layout->deferred = DeferWindowPos(
        layout->deferred, m_hWnd, nullptr, place.left, place.top, place.right - place.left,
        place.bottom - place.top, SWP_NOACTIVATE | SWP_NOZORDER | (empty ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    return 0;
}
