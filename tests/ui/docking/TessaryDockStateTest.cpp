/*
 * Checks that dock bar records survive a trip through the registry, that saved positions are
 * fitted to a screen of another size, and that records of vanished bars are dropped. The saving
 * tests fill m_bars through Add, save under kKey, look at the raw values with Read and Exists,
 * then load into a fresh state so that nothing carries over in memory. The scaling and forgetting
 * tests call the state directly and neither save nor load.
 */
#include "ui/docking/TessaryDockState.h"
#include "framework/registry/Registry.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kKey = "Window size";

class DockState : public testing::Test
{
protected:
    // ReadKeyDword returns nonzero on failure, so an absent value comes back as `missing`. The
    // default 0xDEAD differs from the values stored here, which tells an absent value from a
    // stored 0.
    static std::uint32_t Read(const CString& subkey, const char* name, std::uint32_t missing = 0xDEAD)
    {
        std::uint32_t value = 0;
        return CRegistry::ReadKeyDword(os::kCurrentUser, g_registry.GetRoot() + subkey, name, value) ? missing
                                                                                                     : value;
    }
    static bool Exists(const CString& subkey)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(os::kCurrentUser, g_registry.GetRoot() + subkey, 0, KEY_READ, &key))
            return false;
        RegCloseKey(key);
        return true;
    }
    // The record lives on the heap behind its unique_ptr, so the returned reference stays valid
    // when later calls make the vector grow.
    static CTsControlBarInfo& Add(CTessaryDockState& state, UINT id)
    {
        state.m_bars.push_back(std::make_unique<CTsControlBarInfo>());
        state.m_bars.back()->barId = id;
        return *state.m_bars.back();
    }

private:
    CTestRegistry m_settings;
};

TEST_F(DockState, WritesOnlyWhatDiffersFromTheDefaultsAndReadsItBack)
{
    CTessaryDockState state;
    CTsControlBarInfo& floating = Add(state, 200);
    floating.floating = true;
    floating.horizontal = false;
    floating.position = {300, 200};
    floating.mruWidth = 120;
    floating.docking = true;
    floating.mruDockId = 59419;
    floating.mruDockRect = {10, 2, 110, 26};
    floating.mruFloatStyle = 0x2000;
    floating.mruFloatPosition = {40, 50};
    // Only visibility differs from the defaults here, so Bar1 must hold Visible while Floating,
    // XPos and MRUDockID stay unwritten.
    Add(state, 201).visible = false;
    // A dock bar with nothing to remember is left out, and the next record takes its place.
    CTsControlBarInfo& empty = Add(state, 59420);
    empty.dockBar = true;
    empty.barIds = {0};
    CTsControlBarInfo& top = Add(state, 59419);
    top.dockBar = true;
    top.barIds = {0, 201, 0, 202, 0};
    state.SaveState(kKey);

    // Four records were added and the empty dock bar was skipped, so 3 are counted and the top
    // dock bar becomes Bar2 rather than Bar3.
    EXPECT_EQ(Read(kKey, "Summary"), 3u);
    EXPECT_EQ(Read(kKey, "ScreenCX"), static_cast<std::uint32_t>(GetSystemMetrics(SM_CXSCREEN)));
    const CString first = CString(kKey) + "\\Bar0";
    EXPECT_EQ(Read(first, "BarID"), 200u);
    EXPECT_EQ(Read(first, "Horz"), 0u);
    EXPECT_EQ(Read(first, "MRUDockRightPos"), 110u);
    EXPECT_EQ(Read(first, "Visible"), 0xDEADu);
    EXPECT_EQ(Read(first, "Bars"), 0xDEADu);
    const CString second = CString(kKey) + "\\Bar1";
    EXPECT_EQ(Read(second, "Visible"), 0u);
    EXPECT_EQ(Read(second, "Floating"), 0xDEADu);
    EXPECT_EQ(Read(second, "XPos"), 0xDEADu);
    EXPECT_EQ(Read(second, "MRUDockID"), 0xDEADu);
    const CString third = CString(kKey) + "\\Bar2";
    EXPECT_EQ(Read(third, "BarID"), 59419u);
    EXPECT_EQ(Read(third, "Bars"), 5u);
    EXPECT_EQ(Read(third, "Bar#3"), 202u);
    // A stored 0, not an absent value, which would read as 0xDEAD: zeros in barIds are entries and
    // count towards the 5.
    EXPECT_EQ(Read(third, "Bar#4"), 0u);

    CTessaryDockState loaded;
    loaded.LoadState(kKey);
    ASSERT_EQ(loaded.m_bars.size(), 3u);
    const CTsControlBarInfo& back = *loaded.m_bars[0];
    EXPECT_EQ(back.barId, 200u);
    EXPECT_TRUE(back.floating);
    EXPECT_FALSE(back.horizontal);
    EXPECT_EQ(back.position.x, 300);
    EXPECT_EQ(back.mruWidth, 120);
    EXPECT_TRUE(back.docking);
    EXPECT_EQ(back.mruDockId, 59419u);
    EXPECT_EQ(back.mruDockRect.bottom, 26);
    EXPECT_EQ(back.mruFloatStyle, 0x2000u);
    EXPECT_EQ(back.mruFloatPosition.y, 50);
    EXPECT_FALSE(loaded.m_bars[1]->visible);
    EXPECT_EQ(loaded.m_bars[1]->position.x, -1);
    EXPECT_EQ(loaded.m_bars[1]->mruWidth, CTsControlBarInfo::kDefaultMruWidth);
    EXPECT_EQ(loaded.m_bars[2]->barIds, (std::vector<UINT_PTR>{0, 201, 0, 202, 0}));
}

TEST_F(DockState, ASaveLeavesNothingOfAnEarlierOne)
{
    CTessaryDockState state;
    for (UINT id = 300; id < 303; ++id)
        Add(state, id).visible = false;
    state.SaveState(kKey);
    ASSERT_TRUE(Exists(CString(kKey) + "\\Bar2"));

    // The first bar shows again, and the others are gone.
    state.m_bars.resize(1);
    // Visible is now at its default and so is not written. A 0 left from the first save would hide
    // the bar on the next load, so the old value has to be gone.
    state.m_bars[0]->visible = true;
    state.SaveState(kKey);
    EXPECT_EQ(Read(kKey, "Summary"), 1u);
    EXPECT_EQ(Read(CString(kKey) + "\\Bar0", "Visible"), 0xDEADu);
    EXPECT_FALSE(Exists(CString(kKey) + "\\Bar1"));
    EXPECT_FALSE(Exists(CString(kKey) + "\\Bar2"));

    CTessaryDockState loaded;
    loaded.LoadState(kKey);
    ASSERT_EQ(loaded.m_bars.size(), 1u);
    EXPECT_TRUE(loaded.m_bars[0]->visible);

    CTessaryDockState nothing;
    nothing.LoadState("No such key");
    EXPECT_TRUE(nothing.m_bars.empty());
}

TEST_F(DockState, ScalesPositionsToThePresentScreen)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // The largest x allowed: one icon's width stays on the screen.
    const int right = width - GetSystemMetrics(SM_CXICON);
    CTessaryDockState state;
    POINT same{1200, 5000};
    state.ScalePoint(same);
    // Unscaled, still kept on the screen.
    EXPECT_EQ(same.x, std::min(1200, right));
    EXPECT_EQ(same.y, height - GetSystemMetrics(SM_CYICON));

    state.SetScreenSize({2 * width, 2 * height});
    POINT half{600, 100};
    state.ScalePoint(half);
    EXPECT_EQ(half.x, 300);
    EXPECT_EQ(half.y, 50);
    // Halving gives width - 5, which is past the limit because an icon is wider than 5 pixels.
    POINT outside{2 * width - 10, 0};
    state.ScalePoint(outside);
    EXPECT_EQ(outside.x, right);

    RECT rect{400, 200, 500, 230};
    state.ScaleRectPos(rect);
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.top, 100);
    EXPECT_EQ(rect.right - rect.left, 100);
    // Only the position is scaled: left halves to width - 1 and is held at `right`, and the right
    // edge follows to keep the width of 100.
    RECT beyond{2 * width - 2, 0, 2 * width + 98, 30};
    state.ScaleRectPos(beyond);
    EXPECT_EQ(beyond.left, right);
    EXPECT_EQ(beyond.right, right + 100);
}

TEST_F(DockState, ForgetsBarsThatNoLongerExist)
{
    CTessaryDockState state;
    Add(state, 100);
    CTsControlBarInfo& floatingDock = Add(state, 59423);
    floatingDock.dockBar = true;
    floatingDock.floating = true;
    floatingDock.barIds = {0, 100};
    // A custom toolbar of the last run floated on its own.
    Add(state, 200);
    // Same id as the other floating dock bar, and the predicate accepts it: this record goes
    // because its sole bar, 200, is gone.
    CTsControlBarInfo& customDock = Add(state, 59423);
    customDock.dockBar = true;
    customDock.floating = true;
    customDock.barIds = {0, 200, 0};
    CTsControlBarInfo& top = Add(state, 59419);
    top.dockBar = true;
    top.barIds = {0, 300, 0, 200, 0, 301, 0};
    Add(state, 300);
    Add(state, 301);

    state.RemoveMissingBars([](UINT id) { return id != 200; });
    std::vector<UINT> ids;
    for (const auto& info : state.m_bars)
        ids.push_back(info->barId);
    EXPECT_EQ(ids, (std::vector<UINT>{100, 59423, 59419, 300, 301}));
    // Bar 200 leaves with one of the zeros beside it, so 300 and 301 are still parted by a single
    // 0.
    EXPECT_EQ(state.m_bars[2]->barIds, (std::vector<UINT_PTR>{0, 300, 0, 301, 0}));
}

} // namespace
