#pragma once

#include "platform/Object.h"
#include "ui/docking/TsControlBarInfo.h"

#include <functional>
#include <memory>
#include <vector>

// The docking, positions and visibility of a frame's control bars, kept under a key of the program's
// registry key, with positions scaled when the screen's size has changed since they were saved.
class CTessaryDockState : public CObject
{
public:
    static constexpr int kVersion = 2;

    CTessaryDockState();

    void LoadState(const CString& name);
    // Also removes the subkeys of records that an earlier save wrote and this one does not.
    void SaveState(const CString& name) const;
    void Clear() { m_bars.clear(); }

    SIZE GetScreenSize() const { return m_savedScreen; }
    // Scaling is on when it differs from the present screen.
    void SetScreenSize(SIZE size);
    void ScalePoint(POINT& point) const;
    void ScaleRectPos(RECT& rect) const;
    int GetVersion() const { return kVersion; }

    // Forgets the bars that do not exist, with their places in the dock bars, and the floating dock bars that
    // are left without a bar, so that applying the state makes no empty frame.
    void RemoveMissingBars(const std::function<bool(UINT barId)>& exists);

    std::vector<std::unique_ptr<CTsControlBarInfo>> m_bars;

private:
    bool m_scaling = false;
    RECT m_screen{};
    RECT m_clip{};
    SIZE m_savedScreen{};
};
