/*
 * Checks the application's message loop with a frame that counts its commands, its greyed commands
 * and the keys it sees. Posted key presses pass through PreTranslateMessage, where the accelerator
 * table turns them into commands. One test runs the whole loop until a timer closes the frame; the
 * other pumps single messages and looks at the counters while the frame still exists.
 */
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/FrameWnd.h"

#include <gtest/gtest.h>

namespace
{

constexpr UINT kCount = 40101;
constexpr UINT kGreyed = 40102;

class CCountingFrame : public CFrameWnd
{
public:
    int m_counted = 0;
    int m_greyedRuns = 0;
    int m_keysSeen = 0;

    bool PreTranslateMessage(MSG* message) override
    {
        // Counts before the base class gets the message, which may consume it as an accelerator.
        if (message->message == WM_KEYDOWN)
            ++m_keysSeen;
        return CFrameWnd::PreTranslateMessage(message);
    }

private:
    void OnCount() { ++m_counted; }
    void OnGreyed() { ++m_greyedRuns; }
    void OnUpdateGreyed(CCmdUI* cmdUI) { cmdUI->Enable(false); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingFrame, CFrameWnd)
ON_COMMAND(kCount, OnCount)
ON_COMMAND(kGreyed, OnGreyed)
ON_UPDATE_COMMAND_UI(kGreyed, OnUpdateGreyed)
END_MESSAGE_MAP()

class CLoopApp : public CWinApp
{
public:
    int m_idleCalls = 0;
    int RunLoop() { return Run(); }
    bool OnIdle(long count) override
    {
        ++m_idleCalls;
        return CWinApp::OnIdle(count);
    }

protected:
    bool InitInstance() override { return true; }
    int ProcessUnhandledException() noexcept override { return 1; }
};

HWND g_frameToClose = nullptr;

// A timer callback gets no pointer of the caller's choice, so the window comes from
// g_frameToClose, which must be set before the timer starts.
void CALLBACK CloseFrame(HWND, UINT, UINT_PTR, DWORD)
{
    PostMessageA(g_frameToClose, WM_CLOSE, 0, 0);
}

LPARAM KeyData(UINT key)
{
    // Builds the lParam of a key press: the scan code from bit 16 up and a repeat count of 1 in
    // the low word.
    return static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16 | 1);
}

TEST(MessageLoop, RunsIdleUntilTheMainWindowCloses)
{
    CLoopApp app;
    auto* frame = new CCountingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Loop", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{10, 10, 300, 200}));
    app.m_pMainWnd = frame;
    // F7 counts, F8 would run a command that its update greys.
    ACCEL keys[] = {{FVIRTKEY, VK_F7, static_cast<WORD>(kCount)},
                    {FVIRTKEY, VK_F8, static_cast<WORD>(kGreyed)}};
    frame->m_hAccelTable = CreateAcceleratorTableA(keys, 2);

    for (const UINT key : {VK_F7, VK_F8, VK_F7})
        frame->PostMessage(WM_KEYDOWN, key, KeyData(key));
    // The frame closes once the queue has been empty for a while.
    g_frameToClose = frame->m_hWnd;
    // A timer without a window gets its identifier from the system, so the returned value is the
    // one to kill.
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, &CloseFrame);
    EXPECT_EQ(app.RunLoop(), 0);
    KillTimer(nullptr, timer);

    // The frame deleted itself with its window.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_GT(app.m_idleCalls, 0);
}

TEST(MessageLoop, AnAcceleratorRunsOnlyAnEnabledCommand)
{
    CLoopApp app;
    CCountingFrame* frame = new CCountingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{10, 10, 300, 200}));
    app.m_pMainWnd = frame;
    ACCEL keys[] = {{FVIRTKEY, VK_F7, static_cast<WORD>(kCount)},
                    {FVIRTKEY, VK_F8, static_cast<WORD>(kGreyed)}};
    frame->m_hAccelTable = CreateAcceleratorTableA(keys, 2);
    for (const UINT key : {VK_F7, VK_F8, VK_F7})
        frame->PostMessage(WM_KEYDOWN, key, KeyData(key));
    // One message for each posted key; a longer count could wait for a message that does not come.
    for (int message = 0; message < 3; ++message)
        ASSERT_TRUE(app.PumpMessage());
    EXPECT_EQ(frame->m_keysSeen, 3);
    // F7 was pressed twice and F8 once; the F8 press is seen above but must not reach OnGreyed.
    EXPECT_EQ(frame->m_counted, 2);
    EXPECT_EQ(frame->m_greyedRuns, 0);
    DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->DestroyWindow();
    // Empties the thread's queue, a WM_QUIT included, so that leftovers do not reach the loop of a
    // later test.
    MSG rest{};
    while (PeekMessageA(&rest, nullptr, 0, 0, PM_REMOVE))
    {
    }
}

} // namespace
