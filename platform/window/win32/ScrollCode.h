#pragma once

#include <windows.h>

// Where a scroll bar's code (SB_LINEUP ... SB_THUMBTRACK) asks the position to go from `position`; false for
// the codes that move nothing (SB_ENDSCROLL). The caller keeps the result within its range.
struct ScrollSteps
{
    int line;
    int page;
    int last;  // where SB_BOTTOM goes
    int thumb; // where the thumb is being dragged
};

inline bool ScrollCodePosition(UINT code, int position, const ScrollSteps& steps, int& result)
{
    switch (code)
    {
    case SB_LINEUP:
        result = position - steps.line;
        return true;
    case SB_LINEDOWN:
        result = position + steps.line;
        return true;
    case SB_PAGEUP:
        result = position - steps.page;
        return true;
    case SB_PAGEDOWN:
        result = position + steps.page;
        return true;
    case SB_TOP:
        result = 0;
        return true;
    case SB_BOTTOM:
        result = steps.last;
        return true;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        result = steps.thumb;
        return true;
    default:
        return false;
    }
}
