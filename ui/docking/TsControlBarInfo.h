#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

#include <vector>

class CTessaryDockState;

// What is remembered of one control bar, or of one dock bar and the bars in it, between runs.
struct CTsControlBarInfo
{
    static constexpr int kDefaultMruWidth = 32767;
    // The ids of the dock bars: top, left, right, bottom and the floating frames' one.
    static constexpr UINT kFirstDockBarId = 0xE81B;
    static constexpr UINT kLastDockBarId = 0xE81F;

    UINT barId = 0;
    bool visible = true;
    bool floating = false;
    bool horizontal = true;
    // A dock bar's record; a floating record is always one: a floating bar is listed by its frame's dock bar.
    bool dockBar = false;
    POINT position{-1, -1};
    int mruWidth = kDefaultMruWidth;
    // A floating bar that remembers where it was docked.
    bool docking = false;
    UINT mruDockId = 0;
    RECT mruDockRect{};
    DWORD mruFloatStyle = 0;
    POINT mruFloatPosition{};
    // Of a dock bar: the ids of its bars in order, 0 ending a row.
    std::vector<UINT_PTR> barIds;
    void* bar = nullptr; // while the state is applied

    // From the subkey "NAME\BarINDEX" of the program's key; positions are scaled for the present screen.
    void LoadState(const CString& name, int index, const CTessaryDockState& state);
    // Replaces that subkey. False, and nothing written, for a dock bar with nothing to remember.
    bool SaveState(const CString& name, int index) const;
};
