#include "platform/os/MessageQueue.h"
#include "platform/window/win32/Wnd.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

int g_reports = 0;
int g_ticks = 0;

LRESULT CountReport(UINT) noexcept
{
    ++g_reports;
    return 0;
}

void FailingTick()
{
    ++g_ticks;
    throw std::runtime_error("the tick failed");
}

// A timer's function runs inside the system's dispatch of WM_TIMER: what it throws is reported as a window
// procedure's exception is, and the timer keeps running.
TEST(CallbackExceptions, AThreadTimerReportsWhatItsFunctionThrowsAndGoesOn)
{
    const WindowExceptionReporter saved = GetWindowExceptionReporter();
    SetWindowExceptionReporter(&CountReport);
    g_reports = 0;
    g_ticks = 0;
    os::CThreadTimer timer;
    timer.Start(10, &FailingTick);
    for (int round = 0; round < 100 && g_ticks < 2; ++round)
        PumpMessages(20);
    timer.Stop();
    SetWindowExceptionReporter(saved);
    EXPECT_GE(g_ticks, 2);
    EXPECT_EQ(g_reports, g_ticks);
}

} // namespace
