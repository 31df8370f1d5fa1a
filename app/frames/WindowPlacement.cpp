#include "app/frames/WindowPlacement.h"

#include <cstdio>

SavedPlacement DescribePlacement(const WINDOWPLACEMENT& placement)
{
    SavedPlacement saved;
    const RECT& normal = placement.rcNormalPosition;
    saved.rect = FormatText("%04d %04d %04d %04d", static_cast<int>(normal.left), static_cast<int>(normal.top),
                            static_cast<int>(normal.right), static_cast<int>(normal.bottom));
    switch (placement.showCmd)
    {
    case SW_SHOWMAXIMIZED:
        saved.max = 1;
        break;
    case SW_SHOWMINIMIZED:
        saved.icon = 1;
        saved.max = placement.flags != 0 ? 1 : 0;
        break;
    default:
        break;
    }
    return saved;
}

bool ChoosePlacement(const SavedPlacement& saved, int& showState, WINDOWPLACEMENT& placement)
{
    if (saved.rect.GetLength() < 2)
        return false;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (std::sscanf(saved.rect, "%d %d %d %d", &left, &top, &right, &bottom) != 4)
        return false;
    placement = {};
    placement.length = sizeof placement;
    int chosen = showState;
    if (showState == SW_SHOWNORMAL)
    {
        chosen = saved.icon ? SW_SHOWMINNOACTIVE : saved.max ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        placement.flags = saved.max ? WPF_RESTORETOMAXIMIZED : 0;
    }
    placement.showCmd = static_cast<UINT>(chosen);
    placement.ptMinPosition = POINT{0, 0};
    placement.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER)};
    placement.rcNormalPosition = RECT{left, top, right, bottom};
    showState = chosen;
    return true;
}
