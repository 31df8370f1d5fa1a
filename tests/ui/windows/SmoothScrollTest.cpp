#include "ui/windows/SmoothScroll.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

std::vector<POINT> g_steps;

int CALLBACK RecordStep(HWND, int dx, int dy, const RECT*, const RECT*, HRGN, RECT* update, UINT)
{
    g_steps.push_back({dx, dy});
    *update = RECT{0, 0, std::abs(dx), std::abs(dy) + 1};
    return 1;
}

int CALLBACK FailThirdStep(HWND, int dx, int dy, const RECT*, const RECT*, HRGN, RECT*, UINT)
{
    g_steps.push_back({dx, dy});
    return g_steps.size() < 3;
}

std::vector<int> Sizes()
{
    std::vector<int> sizes;
    for (const POINT step : g_steps)
        sizes.push_back(step.x ? step.x : step.y);
    return sizes;
}

TEST(SmoothScroll, TakesStepsOfTheMinimumOrAFiftieth)
{
    struct Case
    {
        int dx;
        int dy;
        UINT mask;
        int minimum;
        UINT flags;
        std::vector<int> steps;
    };
    const auto repeat = [](int count, int size, std::vector<int> tail = {}) {
        std::vector<int> steps(static_cast<size_t>(count), size);
        steps.insert(steps.end(), tail.begin(), tail.end());
        return steps;
    };
    const Case cases[] = {
        {100, 0, 0x03, -1, 0, repeat(12, 8, {4})},
        {0, 100, 0x03, -1, 0, repeat(12, 8, {4})},
        {100, 0, 0x01, 0, 0, repeat(50, 2)},
        {-100, 0, 0x01, 0, 0, repeat(50, -2)},
        {30, 0, 0x01, 0, 0, repeat(30, 1)},
        {20, 0, 0x01, 6, kSmoothScrollFixedSteps, repeat(3, 6, {2})},
        {100, 0, 0x01, 0, kSmoothScrollImmediate, {100}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.dx * 1000 + test.dy);
        g_steps.clear();
        SmoothScrollInfo info;
        info.fMask = test.mask;
        info.dx = test.dx;
        info.dy = test.dy;
        info.cxMinScroll = info.cyMinScroll = test.minimum;
        info.fuScroll = test.flags;
        info.pfnScrollProc = &RecordStep;
        RECT update{};
        info.lprcUpdate = &update;
        // With the time limit valid too the callback still counts; mask 0x03 asks both.
        EXPECT_EQ(SmoothScrollWindow(nullptr, info), test.flags & kSmoothScrollImmediate ? 1 : 2);
        EXPECT_EQ(Sizes(), test.steps);
    }
}

TEST(SmoothScroll, StopsAtAFailedStepAndRefusesAWrongRecord)
{
    g_steps.clear();
    SmoothScrollInfo info;
    info.fMask = kSmoothScrollProcValid;
    info.dx = 100;
    info.pfnScrollProc = &FailThirdStep;
    EXPECT_EQ(SmoothScrollWindow(nullptr, info), 0);
    EXPECT_EQ(g_steps.size(), 3u);

    g_steps.clear();
    info.cbSize = 52;
    EXPECT_EQ(SmoothScrollWindow(nullptr, info), 0);
    EXPECT_TRUE(g_steps.empty());
}

} // namespace
