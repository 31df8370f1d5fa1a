/*
 * Keeps a list of bar records under a registry key, along with the screen size they were saved at,
 * so that positions can be fitted to a screen of another size. LoadState sets that size before it
 * loads a record, since each record is handed this object to load with. RemoveMissingBars then
 * cuts the list down to the bars that exist.
 */
#include "ui/docking/TessaryDockState.h"

#include "framework/registry/Registry.h"
#include "framework/registry/RegistryNew.h"

#include <algorithm>

namespace
{

// The name "Main" with index 2 gives "Main\Bar2".
CString RecordKey(const CString& name, int index)
{
    return FormatText("%s\\Bar%d", name.GetString(), index);
}

} // namespace

CTessaryDockState::CTessaryDockState()
{
    m_screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Stops one icon's size short of the right and bottom edges, so that a corner moved to this
    // limit still leaves part of its window on the screen. A width of 1920 with icons of 32 gives
    // 1888.
    m_clip = {0, 0, m_screen.right - GetSystemMetrics(SM_CXICON),
              m_screen.bottom - GetSystemMetrics(SM_CYICON)};
    m_savedScreen = {m_screen.right, m_screen.bottom};
}

void CTessaryDockState::SetScreenSize(SIZE size)
{
    m_savedScreen = size;
    m_scaling = size.cx != m_screen.right || size.cy != m_screen.bottom;
}

void CTessaryDockState::ScalePoint(POINT& point) const
{
    // A position of 300 saved on a width of 1000 becomes 600 on a width of 2000. A saved size of
    // 0, which LoadState sets when the value is absent, skips the scaling, as MulDiv cannot divide
    // by it.
    if (m_scaling && m_savedScreen.cx && m_savedScreen.cy)
    {
        point.x = MulDiv(point.x, m_screen.right, m_savedScreen.cx);
        point.y = MulDiv(point.y, m_screen.bottom, m_savedScreen.cy);
    }
    point.x = std::min(point.x, m_clip.right);
    point.y = std::min(point.y, m_clip.bottom);
}

// Moves the rectangle without resizing it: with the widths above, 300 to 400 becomes 600 to 700.
void CTessaryDockState::ScaleRectPos(RECT& rect) const
{
    POINT corner{rect.left, rect.top};
    if (m_scaling && m_savedScreen.cx && m_savedScreen.cy)
    {
        corner.x = MulDiv(corner.x, m_screen.right, m_savedScreen.cx);
        corner.y = MulDiv(corner.y, m_screen.bottom, m_savedScreen.cy);
    }
    OffsetRect(&rect, corner.x - rect.left, corner.y - rect.top);
    if (rect.left > m_clip.right)
        OffsetRect(&rect, m_clip.right - rect.left, 0);
    if (rect.top > m_clip.bottom)
        OffsetRect(&rect, 0, m_clip.bottom - rect.top);
}

void CTessaryDockState::LoadState(const CString& name)
{
    Clear();
    const CRefPtr<CRegistryDirectory> key =
        CRegistryNew::OpenDirectory(RegistryRoot::UserProgram, name, false);
    if (!key)
        return;
    const int count = static_cast<int>(key->GetDword("Summary", 0));
    SetScreenSize(
        {static_cast<LONG>(key->GetDword("ScreenCX", 0)), static_cast<LONG>(key->GetDword("ScreenCY", 0))});
    for (int index = 0; index < count; ++index)
    {
        auto info = std::make_unique<CTsControlBarInfo>();
        info->LoadState(name, index, *this);
        m_bars.push_back(std::move(info));
    }
}

void CTessaryDockState::SaveState(const CString& name) const
{
    const CRefPtr<CRegistryDirectory> key =
        CRegistryNew::OpenDirectory(RegistryRoot::UserProgram, name, true);
    if (!key)
        return;
    const int previous = static_cast<int>(key->GetDword("Summary", 0));
    int written = 0;
    for (const auto& info : m_bars)
    {
        // The index advances only after a record is written, so the numbering has no gaps: if the
        // second of three fails, the others become Bar0 and Bar1.
        if (info->SaveState(name, written))
            ++written;
    }
    // The records of bars that are gone would otherwise wait there for a save that writes as many again.
    for (int index = written; index < previous; ++index)
        CRegistry::DeleteEntryIfUnchanged(os::kCurrentUser, g_registry.GetRoot() + RecordKey(name, index), "",
                                          "");
    key->SetDword("Summary", static_cast<std::uint32_t>(written));
    key->SetDword("ScreenCX", static_cast<std::uint32_t>(m_screen.right));
    key->SetDword("ScreenCY", static_cast<std::uint32_t>(m_screen.bottom));
}

// Missing bars go from the list and from the dock bars' rows. Edge records stay even when empty;
// floating ones are tested last, on their trimmed rows.
void CTessaryDockState::RemoveMissingBars(const std::function<bool(UINT barId)>& exists)
{
    std::erase_if(m_bars, [&](const auto& info) { return !info->dockBar && !exists(info->barId); });
    for (const auto& info : m_bars)
    {
        if (!info->dockBar)
            continue;
        std::erase_if(info->barIds, [&](UINT_PTR id) { return id != 0 && !exists(static_cast<UINT>(id)); });
        // Row ends that end no row any more; the list's leading 0 stays.
        std::vector<UINT_PTR> rows;
        for (const UINT_PTR id : info->barIds)
        {
            // Without bar 10, the ids 0, 10, 0, 11, 0 shrink to 0, 0, 11, 0 and then to 0, 11, 0.
            if (id != 0 || rows.empty() || rows.back() != 0)
                rows.push_back(id);
        }
        info->barIds = std::move(rows);
    }
    std::erase_if(m_bars, [](const auto& info) {
        return info->dockBar && info->floating &&
               std::ranges::none_of(info->barIds, [](UINT_PTR id) { return id != 0; });
    });
}
