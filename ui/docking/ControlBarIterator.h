#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

class CControlBar;
class CTessaryToolBar;

// The toolbars among a frame's control bars, one after another. The frame's list is copied, so bars that
// are made or destroyed while iterating do not disturb it.
class CControlBarIterator : public CObject
{
public:
    explicit CControlBarIterator(std::vector<CControlBar*> bars) : m_bars(std::move(bars)) {}

    // The first call moves to the first toolbar. False once there is none.
    bool Next();
    CTessaryToolBar* GetToolBar() const { return m_toolBar; }

private:
    std::vector<CControlBar*> m_bars;
    std::size_t m_next = 0;
    CTessaryToolBar* m_toolBar = nullptr;
};
