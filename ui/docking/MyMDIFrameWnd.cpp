/*
 * Keeps a frame's control bars docked along four edges or floating in small frames of their own,
 * and turns that arrangement into a saved record and back. Docking, redocking and floating share
 * one pattern: register the bar, remember its place at an edge, take it out of the old dock bar,
 * put it into the new one, destroy a floating frame left empty, lay the frame out. An edge can
 * hold a placeholder, the id of a bar that is elsewhere, and a redock looks for that first. Sides
 * must be enabled before bars can dock there, and bars registered before a state is applied, since
 * records find them by id.
 */
#include "ui/docking/MyMDIFrameWnd.h"

#include "platform/Exception.h"
#include "platform/window/win32/CmdUI.h"
#include "ui/docking/ControlBarIterator.h"
#include "ui/docking/MyDockBar.h"
#include "ui/docking/MyMiniDockFrameWnd.h"
#include "ui/docking/TessaryDockState.h"
#include "ui/toolbar/TessaryToolBar.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CMyMDIFrameWnd, CMDIFrameWnd)
ON_COMMAND_EX(AFX_IDW_TOOLBAR, OnBarCheck)
ON_COMMAND_EX(AFX_IDW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(AFX_IDW_TOOLBAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(AFX_IDW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

namespace
{

// The sides in the order the frame lays them out: top, bottom, left, right.
struct DockSide
{
    // A side's index in kSides is also its index in m_dockBars, so the two must keep the same
    // order and length.
    UINT id;
    DWORD style;
};
// Each with a border on the side that faces the frame's middle.
constexpr std::array<DockSide, 4> kSides = {{{AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
                                             {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
                                             {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
                                             {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT}}};

// Relies on a floating dock bar being the direct child of its frame, so the window's parent is the
// frame. Gives null for no dock bar and for one at an edge, which lets callers pass a bar's dock
// bar without testing it first.
CMiniDockFrameWnd* FloatingFrameOf(const CDockBar* dockBar)
{
    if (!dockBar || !dockBar->m_bFloating)
        return nullptr;
    return dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(dockBar->m_hWnd)));
}

// The window's rectangle in the parent's client coordinates, which stay right when the frame
// itself moves; a screen rectangle would not.
RECT RectIn(const CWnd& window, const CWnd& parent)
{
    RECT rect = window.GetWindowRect();
    MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

void CMyMDIFrameWnd::EnableDocking(DWORD style)
{
    // Can run more than once: a side that has its dock bar is passed over, so a later call only
    // adds sides. Enabling top and left fills slots 0 and 2 and leaves 1 and 3 null, which is why
    // the loops over m_dockBars test for null.
    for (size_t side = 0; side < kSides.size(); ++side)
    {
        // The mask matters because the table's styles also carry border bits; only a shared
        // alignment bit may enable a side.
        if (!(style & kSides[side].style & CBRS_ALIGN_ANY) || m_dockBars[side])
            continue;
        auto* dockBar = new CMyDockBar;
        dockBar->m_bAutoDelete = true;
        if (!dockBar->Create(this, WS_VISIBLE | kSides[side].style, kSides[side].id))
        {
            delete dockBar;
            throw new CResourceException;
        }
        // Stored only once the window exists, so after a failed Create the slot is still null and
        // the sides made before it stay in place.
        m_dockBars[side] = dockBar;
    }
}

CDockBar* CMyMDIFrameWnd::GetDockBar(UINT id) const
{
    for (CDockBar* dockBar : m_dockBars)
    {
        if (dockBar && dockBar->GetDlgCtrlID() == id)
            return dockBar;
    }
    return nullptr;
}

// Searches registered bars only: one that was never docked, floated or added is not found. Ids
// have to be unique among the bars, since the first match is taken and both commands and saved
// records know a bar by its id alone.
CControlBar* CMyMDIFrameWnd::GetControlBar(UINT id) const
{
    const auto found =
        std::ranges::find_if(m_bars, [id](const CControlBar* bar) { return bar->GetDlgCtrlID() == id; });
    return found == m_bars.end() ? nullptr : *found;
}

bool CMyMDIFrameWnd::IsFloating(const CControlBar* bar) const
{
    return bar->m_pDockBar && bar->m_pDockBar->m_bFloating;
}

// The first side touched in the order of kSides wins, so a rectangle over the top left corner
// docks at the top when both sides are allowed. The caller's pointer, when given, is set on
// failure too, to null.
DWORD CMyMDIFrameWnd::CanDock(const RECT& rect, DWORD style, CDockBar** found) const
{
    // The caller's rectangle and the dock bars' are in screen coordinates, so the client area is
    // brought there before it is compared.
    RECT frameClient = GetClientRect();
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&frameClient), 2);
    for (size_t side = 0; side < kSides.size(); ++side)
    {
        CDockBar* dockBar = m_dockBars[side];
        const DWORD alignment = kSides[side].style & CBRS_ALIGN_ANY;
        if (!dockBar || !(style & alignment))
            continue;
        RECT area = dockBar->GetWindowRect();
        if (!::IsWindowVisible(dockBar->m_hWnd) || IsRectEmpty(&area))
        {
            // An empty dock bar is the line along its edge: the outline must cross it.
            area = frameClient;
            // One pixel thick, because IntersectRect finds no overlap with an empty rectangle. A
            // client area that runs from 100 to 700 down the screen gives 100 to 101 for the top
            // and 699 to 700 for the bottom.
            if (alignment == CBRS_ALIGN_TOP)
                area.bottom = area.top + 1;
            else if (alignment == CBRS_ALIGN_BOTTOM)
                area.top = area.bottom - 1;
            else if (alignment == CBRS_ALIGN_LEFT)
                area.right = area.left + 1;
            else
                area.left = area.right - 1;
        }
        RECT overlap{};
        if (IntersectRect(&overlap, &area, &rect))
        {
            if (found)
                *found = dockBar;
            return alignment;
        }
    }
    if (found)
        *found = nullptr;
    return 0;
}

CControlBarIterator* CMyMDIFrameWnd::GetToolBarIterator() const
{
    return new CControlBarIterator(m_bars);
}

// Asks the toolbars in the order they were registered. A sheet object without a window counts as
// closed, and bars of other classes drop out at the cast.
CWnd* CMyMDIFrameWnd::GetCustomizeSheet() const
{
    for (CControlBar* bar : m_bars)
    {
        auto* toolbar = dynamic_cast<CTessaryToolBar*>(bar);
        CWnd* sheet = toolbar ? toolbar->GetCustomizeSheet() : nullptr;
        if (sheet && sheet->m_hWnd)
            return sheet;
    }
    return nullptr;
}

// Each bar is held once, in the order of first registration, however often it is docked or
// floated. The list only points at the bars and deletes none.
void CMyMDIFrameWnd::Register(CControlBar* bar)
{
    if (std::ranges::find(m_bars, bar) == m_bars.end())
        m_bars.push_back(bar);
}

void CMyMDIFrameWnd::RemoveControlBar(CControlBar* bar)
{
    // Detach comes first because it may write the bar's place into m_lastDocks; erased before
    // that, the entry would come back under a pointer about to go stale. It also measures and
    // reparents the bar, so the bar's window must still exist.
    Detach(bar);
    DropPlaceholders(bar, nullptr);
    std::erase(m_bars, bar);
    m_lastDocks.erase(bar);
}

void CMyMDIFrameWnd::DropPlaceholders(const CControlBar* bar, CDockBar* except)
{
    for (CDockBar* dockBar : m_dockBars)
    {
        if (dockBar && dockBar != except)
            dockBar->RemovePlaceholder(static_cast<UINT>(bar->GetDlgCtrlID()));
    }
}

CDockBar* CMyMDIFrameWnd::FindPlaceholder(const CControlBar* bar) const
{
    for (CDockBar* dockBar : m_dockBars)
    {
        // Position 0 of a dock bar's list is its leading row end, so a kept place is found above
        // 0.
        if (dockBar && dockBar->FindPlaceholder(static_cast<UINT>(bar->GetDlgCtrlID())) > 0)
            return dockBar;
    }
    return nullptr;
}

// Only a place at an edge is recorded. A bar that moves from one floating frame to another keeps
// its earlier edge record, and so can still go back there. Call it while the bar is in its dock
// bar, since the rectangle is measured against that window.
void CMyMDIFrameWnd::RememberDock(CControlBar* bar)
{
    CDockBar* dockBar = bar->m_pDockBar;
    if (dockBar && !dockBar->m_bFloating)
        m_lastDocks[bar] = {dockBar->GetDlgCtrlID(), RectIn(*bar, *dockBar)};
}

// Does nothing for null or for a dock bar at an edge. The dock bar is a member of the floating
// frame and may go with it, so callers make this their last use of the pointer.
void CMyMDIFrameWnd::DestroyIfEmpty(CDockBar* dockBar)
{
    CMiniDockFrameWnd* frame = FloatingFrameOf(dockBar);
    if (frame && dockBar->GetBars().empty())
        frame->DestroyWindow();
}

void CMyMDIFrameWnd::Detach(CControlBar* bar)
{
    CDockBar* old = bar->m_pDockBar;
    if (!old)
        return;
    // Must precede the removal: it reads the bar's dock bar and its position in it.
    RememberDock(bar);
    old->RemoveControlBar(bar);
    // The bar must have another parent before its floating frame goes.
    ::SetParent(bar->m_hWnd, m_hWnd);
    DestroyIfEmpty(old);
}

void CMyMDIFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect)
{
    if (!dockBar)
    {
        const DWORD alignment = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        // Stops at the first enabled side that shares an alignment bit. A bar that allows left and
        // right goes left when both are enabled, and right when only that side is.
        for (size_t side = 0; side < kSides.size() && !dockBar; ++side)
        {
            if (m_dockBars[side] && (alignment & kSides[side].style & CBRS_ALIGN_ANY))
                dockBar = m_dockBars[side];
        }
    }
    // No enabled side suits the bar. Nothing has changed up to here; the bar is not even
    // registered.
    if (!dockBar)
        return;
    Register(bar);
    CDockBar* old = bar->m_pDockBar;
    // A move inside one dock bar is not a departure, so it leaves the remembered place alone.
    if (old && old != dockBar)
        RememberDock(bar);
    // Done even when the dock bar stays the same, so that the bar is not listed there twice.
    if (old)
        old->RemoveControlBar(bar);
    // Docked anywhere, it waits nowhere else.
    DropPlaceholders(bar, nullptr);
    dockBar->DockControlBar(bar, rect);
    // Waits until the bar sits in its new dock bar; destroyed sooner, the floating frame could
    // take the bar's window with it.
    if (old && old != dockBar)
        DestroyIfEmpty(old);
    RecalcLayout();
}

void CMyMDIFrameWnd::DockControlBarById(CControlBar* bar, UINT dockBarId, const RECT* rect)
{
    // An id of 0 leaves the choice of side to DockControlBar, and so does an id that no dock bar
    // has, since GetDockBar then gives null.
    DockControlBar(bar, dockBarId ? GetDockBar(dockBarId) : nullptr, rect);
}

void CMyMDIFrameWnd::ReDockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect)
{
    // Three choices in turn: the dock bar that holds a placeholder for the bar, the side that
    // equals its alignment, and last whatever DockControlBar picks.
    if (!dockBar)
        dockBar = FindPlaceholder(bar);
    if (!dockBar)
    {
        // The last side of the bar's own alignment; a bar of several takes the first that it names.
        const DWORD alignment = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        for (size_t side = 0; side < kSides.size(); ++side)
        {
            // Equality, not a shared bit: for a bar that allows top and left, neither side equals
            // the whole mask, the loop finds nothing, and DockControlBar below takes the first
            // enabled one.
            if (m_dockBars[side] && alignment == (kSides[side].style & CBRS_ALIGN_ANY))
                dockBar = m_dockBars[side];
        }
    }
    if (!dockBar)
    {
        DockControlBar(bar, nullptr, rect);
        return;
    }
    // Back where it was last docked in that dock bar, unless told otherwise.
    const auto last = m_lastDocks.find(bar);
    const bool wasThere = last != m_lastDocks.end() && last->second.dockBarId == dockBar->GetDlgCtrlID();
    // Copied here because RememberDock below can overwrite the same map entry. The caller's
    // rectangle comes before the remembered one; with neither, the dock bar is handed null instead
    // of an empty rectangle.
    const RECT place = rect ? *rect : wasThere ? last->second.rect : RECT{};
    Register(bar);
    CDockBar* old = bar->m_pDockBar;
    if (old && old != dockBar)
    {
        RememberDock(bar);
        old->RemoveControlBar(bar);
    }
    // The target's own placeholder is spared, as the call below can still put the bar in that
    // place.
    DropPlaceholders(bar, dockBar);
    dockBar->ReDockControlBar(bar, rect || wasThere ? &place : nullptr);
    if (old && old != dockBar)
        DestroyIfEmpty(old);
    RecalcLayout();
}

void CMyMDIFrameWnd::FloatControlBar(CControlBar* bar, POINT point, DWORD style)
{
    Register(bar);
    CDockBar* old = bar->m_pDockBar;
    CMiniDockFrameWnd* frame = FloatingFrameOf(old);
    // A bar that already floats alone in a frame of a matching direction only needs that frame
    // moved. The count is 0 when the bar is hidden, hence the test for at most 1. A frame made for
    // the top, asked for at the left, shares no alignment bit, so a new frame is made.
    if (frame && old->GetDockedVisibleCount() <= 1 &&
        ((old->GetBarStyle() & CBRS_ALIGN_ANY) & (style & CBRS_ALIGN_ANY)))
    {
        ::SetWindowPos(frame->m_hWnd, nullptr, point.x, point.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->RecalcLayout();
        frame->UpdateWindow();
        return;
    }
    // A bar of dynamic size floats in rows, whatever side it came from.
    if (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC)
    {
        style |= CBRS_SIZE_DYNAMIC;
        // CBRS_ALIGN_LEFT, for example, leaves here as CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC.
        if (style & CBRS_ORIENT_VERT)
            style = (style & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    }
    auto* floating = new CMyMiniDockFrameWnd(this);
    // The frame is made before the bar is touched, so on failure the bar stays where it was.
    if (!floating->Create(this, style))
    {
        delete floating;
        return;
    }
    ::SetWindowPos(floating->m_hWnd, nullptr, point.x, point.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (old)
    {
        RememberDock(bar);
        // Its dock bar keeps its place for it.
        old->RemoveControlBar(bar, true);
    }
    floating->m_wndDockBar.DockControlBar(bar);
    if (old)
        DestroyIfEmpty(old);
    floating->RecalcLayout();
    // The frame of a hidden bar stays hidden too, until ShowControlBar shows the bar. SW_SHOWNA
    // leaves the activation where it is.
    if (bar->GetStyle() & WS_VISIBLE)
        floating->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

void CMyMDIFrameWnd::ShowControlBar(CControlBar* bar, bool show)
{
    // The bar changes first, because a floating frame's own visibility follows from its count of
    // visible bars: hiding the last one hides the frame, showing one brings it back. The frame is
    // kept meanwhile, and with it the bar's place on the screen.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    if (CMiniDockFrameWnd* frame = FloatingFrameOf(bar->m_pDockBar))
    {
        frame->RecalcLayout();
        frame->ShowWindow(frame->m_wndDockBar.GetDockedVisibleCount() ? SW_SHOWNA : SW_HIDE);
    }
    RecalcLayout();
}

bool CMyMDIFrameWnd::OnBarCheck(UINT id)
{
    CControlBar* bar = GetControlBar(id);
    // False lets the command travel on to other handlers.
    if (!bar || !bar->m_hWnd)
        return false;
    // Tests the bar's own style bit rather than IsWindowVisible, which would also call a bar
    // hidden when only a window above it is.
    ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0);
    return true;
}

// A frame without the bar leaves the command to whoever else has it, and greys it when nobody does.
void CMyMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI)
{
    CControlBar* bar = GetControlBar(cmdUI->m_nID);
    if (!bar || !bar->m_hWnd)
    {
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
}

void CMyMDIFrameWnd::GetDockState(CTessaryDockState& state) const
{
    state.Clear();
    // One id for each entry, in order: the bar's own, the one a placeholder waits for, or 0 for a
    // row end. A row of bars 10 and 11 above a row of bar 12 gives 0, 10, 11, 0, 12, 0.
    const auto idsOf = [](const CDockBar& dockBar) {
        std::vector<UINT_PTR> ids;
        for (const CDockBar::Entry& entry : dockBar.m_arrBars)
            ids.push_back(entry.bar ? entry.bar->GetDlgCtrlID() : entry.placeholder);
        return ids;
    };
    for (const CDockBar* dockBar : m_dockBars)
    {
        if (!dockBar)
            continue;
        auto info = std::make_unique<CTsControlBarInfo>();
        info->barId = dockBar->GetDlgCtrlID();
        info->dockBar = true;
        info->horizontal = dockBar->IsHorizontalBar();
        info->barIds = idsOf(*dockBar);
        state.m_bars.push_back(std::move(info));
    }
    // Floating dock bars are not in m_dockBars, so they are reached through the bars they hold,
    // and each one's record goes in just before its bar's.
    for (const CControlBar* bar : m_bars)
    {
        const bool floating = IsFloating(bar);
        const RECT frame = floating ? FloatingFrameOf(bar->m_pDockBar)->GetWindowRect() : RECT{-1, -1, 0, 0};
        if (floating)
        {
            auto dock = std::make_unique<CTsControlBarInfo>();
            dock->barId = AFX_IDW_DOCKBAR_FLOAT;
            dock->dockBar = true;
            dock->floating = true;
            dock->horizontal = bar->m_pDockBar->IsHorizontalBar();
            dock->position = {frame.left, frame.top};
            dock->barIds = idsOf(*bar->m_pDockBar);
            state.m_bars.push_back(std::move(dock));
        }
        auto info = std::make_unique<CTsControlBarInfo>();
        info->barId = bar->GetDlgCtrlID();
        info->visible = (bar->GetStyle() & WS_VISIBLE) != 0;
        info->mruWidth = bar->m_nMRUWidth;
        info->horizontal = (bar->GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
        const auto last = m_lastDocks.find(bar);
        // Only a floating bar needs its last edge written down; a docked one is already named in
        // the list of its dock bar.
        if (floating && last != m_lastDocks.end())
        {
            info->docking = true;
            info->mruDockId = last->second.dockBarId;
            info->mruDockRect = last->second.rect;
            info->mruFloatStyle = bar->m_pDockBar->GetBarStyle() & CBRS_ALIGN_ANY;
            info->mruFloatPosition = {frame.left, frame.top};
        }
        state.m_bars.push_back(std::move(info));
    }
}

// Works in passes whose order matters: make or find the window for each record, collect the ids
// that float, rebuild the dock bars' lists, set each bar's visibility, then settle the floating
// frames by what they ended up holding. The caller's state is changed on the way: records of
// missing bars go, and the rest get their bar pointers.
void CMyMDIFrameWnd::SetDockState(CTessaryDockState& state)
{
    // Bars of an earlier run that this one has not made, and floating frames that would hold nothing else.
    state.RemoveMissingBars([this](UINT id) { return GetControlBar(id) != nullptr; });
    std::vector<CMiniDockFrameWnd*> frames;
    for (const auto& info : state.m_bars)
    {
        if (info->dockBar && info->floating)
        {
            auto* frame = new CMyMiniDockFrameWnd(this);
            if (!frame->Create(this, info->horizontal ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT))
            {
                delete frame;
                // The record is left without a bar pointer, and the later passes skip it.
                continue;
            }
            ::SetWindowPos(frame->m_hWnd, nullptr, info->position.x, info->position.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            info->bar = &frame->m_wndDockBar;
            frames.push_back(frame);
        }
        else if (info->dockBar)
        {
            info->bar = GetDockBar(info->barId);
        }
        else
        {
            info->bar = GetControlBar(info->barId);
        }
    }
    // The bars that float: where an edge's record names one of them, the edge keeps a place for it.
    std::vector<UINT_PTR> floatingIds;
    for (const auto& info : state.m_bars)
    {
        // A frame that could not be made does not count, so an edge that names its bars takes the
        // bars themselves instead of keeping places for them.
        if (info->dockBar && info->floating && info->bar)
            floatingIds.insert(floatingIds.end(), info->barIds.begin(), info->barIds.end());
    }
    // The dock bars' rows, in the order they were saved.
    for (const auto& info : state.m_bars)
    {
        // The record's flag is what makes this cast valid: the first pass gave such records dock
        // bars only. An edge that is not enabled has null here and is skipped.
        auto* dockBar = info->dockBar ? static_cast<CDockBar*>(info->bar) : nullptr;
        if (!dockBar)
            continue;
        std::vector<CDockBar::Entry> rows{CDockBar::Entry{}};
        std::vector<const CControlBar*> named;
        const auto endRow = [&rows] {
            if (!rows.back().IsRowEnd())
                rows.push_back(CDockBar::Entry{});
        };
        // Starts at 1 because rows already begins with the leading row end. Ids 0, 10, 11, 0, 12
        // become row end, 10, 11, row end, 12, and the endRow after the loop closes the last row.
        for (size_t entry = 1; entry < info->barIds.size(); ++entry)
        {
            const UINT id = static_cast<UINT>(info->barIds[entry]);
            CControlBar* bar = id ? GetControlBar(id) : nullptr;
            if (!bar)
            {
                endRow();
                continue;
            }
            named.push_back(bar);
            if (!dockBar->m_bFloating && std::ranges::find(floatingIds, id) != floatingIds.end())
            {
                // ReDockControlBar finds this entry through FindPlaceholder, which is how a bar
                // restored as floating can return to its row.
                rows.push_back(CDockBar::Entry{nullptr, id});
                continue;
            }
            if (bar->m_pDockBar && bar->m_pDockBar != dockBar)
                Detach(bar);
            dockBar->RemoveControlBar(bar);
            rows.push_back(CDockBar::Entry{bar});
            // As docking it there would: the dock bar's side, and the floating mark in a floating frame.
            const DWORD style = (bar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) |
                                (dockBar->GetBarStyle() & CBRS_ALIGN_ANY);
            bar->SetBarStyle(dockBar->m_bFloating ? style | CBRS_FLOATING : style);
            ::SetParent(bar->m_hWnd, dockBar->m_hWnd);
            bar->m_pDockBar = dockBar;
        }
        // Bars the record does not name keep a row of their own at the end.
        for (CControlBar* bar : dockBar->GetBars())
        {
            if (std::ranges::find(named, bar) == named.end())
            {
                endRow();
                rows.push_back(CDockBar::Entry{bar});
            }
        }
        endRow();
        // The old list has to last until here, because the loop above reads it for the bars that
        // the record does not name.
        dockBar->m_arrBars = std::move(rows);
        // A floating frame is titled after its first bar.
        if (const std::vector<CControlBar*> bars = dockBar->GetBars(); dockBar->m_bFloating && !bars.empty())
            SetWindowTextA(dockBar->m_hWnd, bars.front()->GetWindowText());
    }
    for (const auto& info : state.m_bars)
    {
        auto* bar = info->dockBar ? nullptr : static_cast<CControlBar*>(info->bar);
        if (!bar)
            continue;
        bar->ShowWindow(info->visible ? SW_SHOWNA : SW_HIDE);
        bar->m_nMRUWidth = info->mruWidth;
        // Comes after the lists are rebuilt, since Detach may have recorded another place for the
        // bar there; the saved one is to win.
        if (info->docking)
            m_lastDocks[bar] = {info->mruDockId, info->mruDockRect};
    }
    for (CMiniDockFrameWnd* frame : frames)
    {
        // A frame with a visible bar is shown, one with hidden bars only stays hidden for
        // ShowControlBar to bring back, and one without bars goes.
        if (frame->m_wndDockBar.GetDockedVisibleCount() > 0)
        {
            frame->RecalcLayout();
            frame->ShowWindow(SW_SHOWNA);
        }
        else if (frame->m_wndDockBar.GetBars().empty())
        {
            frame->DestroyWindow();
        }
    }
    RecalcLayout();
}

void CMyMDIFrameWnd::LoadBarState(const CString& key)
{
    CTessaryDockState state;
    // With nothing saved under the key the state stays empty, and applying it only lays the frame
    // out again.
    state.LoadState(key);
    SetDockState(state);
}

void CMyMDIFrameWnd::SaveBarState(const CString& key) const
{
    CTessaryDockState state;
    GetDockState(state);
    state.SaveState(key);
}
