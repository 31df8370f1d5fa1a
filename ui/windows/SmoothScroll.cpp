/*
 * Scrolls a window's content in a series of small steps, or in a single call when immediate
 * scrolling is asked for. The distance is cut into units, a step takes as many units as the
 * minimum step size needs, and the last step takes what remains. Each step goes through the
 * caller's scroll function or the system's, has the uncovered area erased, and shrinks the source
 * and clip rectangles for the next. The update rectangle gathers the union of the steps.
 */
#include "ui/windows/SmoothScroll.h"

#include <algorithm>
#include <cstdlib>

static_assert(sizeof(void*) != 4 || sizeof(SmoothScrollInfo) == 56);

namespace
{

constexpr int kDefaultMinimumStep = 8;
constexpr int kUnits = 50;
constexpr int kSuccess = 2;

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// The unit in one direction: a fiftieth of the distance, at least a pixel.
int UnitOf(int distance)
{
    const int unit = distance / kUnits;
    return unit ? unit : Sign(distance);
}

// Moves the edge that the content leaves.
void MoveRect(RECT& rect, int dx, int dy)
{
    (dx > 0 ? rect.left : rect.right) += dx;
    (dy > 0 ? rect.top : rect.bottom) += dy;
}

} // namespace

int SmoothScrollWindow(HWND window, const SmoothScrollInfo& info)
{
    if (info.cbSize != sizeof(SmoothScrollInfo))
        return 0;
    RECT localUpdate{};
    RECT& update = info.lprcUpdate ? *info.lprcUpdate : localUpdate;
    SetRectEmpty(&update);

    const bool both = (info.fMask & (kSmoothScrollProcValid | kSmoothScrollTimeValid)) ==
                      (kSmoothScrollProcValid | kSmoothScrollTimeValid);
    const bool neither = !(info.fMask & (kSmoothScrollProcValid | kSmoothScrollTimeValid));
    const int minimumX = both || info.cxMinScroll == -1 ? kDefaultMinimumStep : info.cxMinScroll;
    const int minimumY = neither || info.cyMinScroll == -1 ? kDefaultMinimumStep : info.cyMinScroll;
    const UINT systemFlags = info.fuScroll & 0xFFFF;
    const bool useCallback = (info.fMask & kSmoothScrollProcValid) && info.pfnScrollProc;
    const auto scroll = [&](int dx, int dy, const RECT* source, const RECT* clip, HRGN region,
                            RECT* stepRect) {
        if (useCallback)
            return info.pfnScrollProc(window, dx, dy, source, clip, region, stepRect, systemFlags) != 0;
        // ScrollWindowEx returns the kind of update region; an empty one is also a success, so
        // only ERROR counts as failure.
        return ScrollWindowEx(window, dx, dy, source, clip, region, stepRect, systemFlags) != ERROR;
    };

    if (info.fuScroll & kSmoothScrollImmediate)
    {
        if (useCallback)
            return info.pfnScrollProc(window, info.dx, info.dy, info.lprcSrc, info.lprcClip, info.hrgnUpdate,
                                      &update, systemFlags);
        return ScrollWindowEx(window, info.dx, info.dy, info.lprcSrc, info.lprcClip, info.hrgnUpdate, &update,
                              systemFlags);
    }

    RECT source{};
    RECT clip{};
    if (info.lprcSrc)
        source = *info.lprcSrc;
    if (info.lprcClip)
        clip = *info.lprcClip;
    // RedrawWindow takes a null region as the whole client area, so the steps need a real one to
    // limit the erasing. One made here is deleted at the end; the caller's is kept.
    const HRGN region = info.hrgnUpdate ? info.hrgnUpdate : CreateRectRgn(0, 0, 0, 0);
    const bool fixed = (info.fuScroll & kSmoothScrollFixedSteps) != 0;
    const int unitX = fixed ? minimumX * Sign(info.dx) : UnitOf(info.dx);
    const int unitY = fixed ? minimumY * Sign(info.dy) : UnitOf(info.dy);
    // How many units a step takes so that it moves at least the minimum in each direction that moves.
    int unitsPerStep = 1;
    // Rounded up: a distance of 120 has units of 2, so a minimum of 8 takes 4 units, 8 pixels a
    // step. Twelve steps cover 96, and the thirteenth, which would pass 50 units, takes the
    // remaining 24.
    if (!fixed)
    {
        if (unitX)
            unitsPerStep = std::max(unitsPerStep, (minimumX + std::abs(unitX) - 1) / std::abs(unitX));
        if (unitY)
            unitsPerStep = std::max(unitsPerStep, (minimumY + std::abs(unitY) - 1) / std::abs(unitY));
    }

    int restX = info.dx;
    int restY = info.dy;
    int unitsSpent = 0;
    int result = kSuccess;
    while (restX || restY)
    {
        int stepX = 0;
        int stepY = 0;
        const bool last = !fixed && unitsSpent + unitsPerStep >= kUnits;
        const auto take = [&](int unit, int rest) {
            const int step = fixed ? unit : unit * unitsPerStep;
            // A step larger than the rest is cut to the rest, so the scroll does not overshoot; a
            // zero step takes it all, or the loop would not end.
            return last || std::abs(rest) < std::abs(step) || !step ? rest : step;
        };
        stepX = take(unitX, restX);
        stepY = take(unitY, restY);
        unitsSpent += unitsPerStep;
        RECT stepRect{};
        if (!scroll(stepX, stepY, info.lprcSrc ? &source : nullptr, info.lprcClip ? &clip : nullptr, region,
                    &stepRect))
        {
            result = 0;
            break;
        }
        // Erases at once, so the uncovered strip shows background before the next step; the
        // painting itself waits for WM_PAINT.
        RedrawWindow(window, nullptr, region, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
        UnionRect(&update, &update, &stepRect);
        // After a step of 8 to the right the left edge moves in by 8, so the next step leaves the
        // uncovered strip out.
        MoveRect(source, stepX, stepY);
        MoveRect(clip, stepX, stepY);
        restX -= stepX;
        restY -= stepY;
    }
    if (!info.hrgnUpdate)
        DeleteObject(region);
    if (result && (info.fuScroll & 0x0001))
        InvalidateRect(window, &update, TRUE);
    return result;
}
