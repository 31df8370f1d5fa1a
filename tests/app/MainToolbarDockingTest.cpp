/*
 * Starts the program, drags and double-clicks its toolbar with xdotool, and judges the outcome
 * from window handles and rectangles. The toolbar counts as floating when its root window is not
 * the main window, so a step is a pointer action, then a wait for that state to change. The
 * fixture clears the bars' registry state before and after the test. Within the test, a first run
 * of the program leaves the toolbar floating and a second run must find it at the same place.
 */
#include "framework/registry/RegistryValue.h"
#include "platform/os/Registry.h"
#include "resources/strings/settings.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/window/Screenshot.h"

namespace
{

constexpr int kMainToolbarId = 0xE800;

// The real program's "Main" toolbar, moved by the real pointer. The bars' saved state is emptied before
// and after, so that other runs start with the toolbar docked.
class MainToolbarDocking : public CProgramTest
{
protected:
    MainToolbarDocking()
    {
        // ForgetBars builds its key names from m_key, so the path has to be set before the first
        // call.
        m_key = MakeProgramKeyPath(LoadResourceString(IDS_REGISTRY_MAKER),
                                   LoadResourceString(IDS_REGISTRY_PRODUCT)) +
                "Window size";
        ForgetBars();
        GetCursorPos(&m_pointer);
    }
    // The fixture is destroyed after the test body, also when an ASSERT has left the body early,
    // so the cleanup happens either way.
    ~MainToolbarDocking() override
    {
        ForgetBars();
        m_directory.Run(FormatText("xdotool mousemove %ld %ld", m_pointer.x, m_pointer.y).GetString());
    }

    // Deletes the subkeys Bar0 to Bar15, then three values of the key itself. The results of the
    // deletions are ignored, so it does not matter which of them exist.
    void ForgetBars()
    {
        for (int index = 0; index < 16; ++index)
            os::DeleteKey(os::kCurrentUser, m_key + FormatText("\\Bar%d", index));
        os::KeyHandle key;
        if (os::OpenKey(os::kCurrentUser, m_key, false, key) == os::kSuccess)
        {
            for (const char* name : {"Summary", "ScreenCX", "ScreenCY"})
                os::DeleteValue(key.get(), name);
        }
    }

    // Looks through the main window's descendants first and then through the windows it owns, so
    // the same call finds the toolbar docked or floating. Returns null if neither search meets the
    // id, which lets callers poll it while the program starts.
    static HWND FindToolbar(HWND main)
    {
        struct Search
        {
            HWND found = nullptr;
            static BOOL CALLBACK Each(HWND window, LPARAM data)
            {
                if (GetDlgCtrlID(window) == kMainToolbarId)
                {
                    reinterpret_cast<Search*>(data)->found = window;
                    return FALSE;
                }
                EnumChildWindows(window, &Each, data);
                // Stopping the inner enumeration does not stop the outer one, so the outer one
                // ends by seeing that found is set.
                return reinterpret_cast<Search*>(data)->found == nullptr;
            }
        } search;
        EnumChildWindows(main, &Search::Each, reinterpret_cast<LPARAM>(&search));
        // A floating toolbar lives in a frame of its own, which the main window owns.
        if (!search.found)
        {
            struct Owned
            {
                HWND main;
                Search* search;
                static BOOL CALLBACK Each(HWND window, LPARAM data)
                {
                    auto* owned = reinterpret_cast<Owned*>(data);
                    if (GetWindow(window, GW_OWNER) == owned->main)
                        EnumChildWindows(window, &Search::Each, reinterpret_cast<LPARAM>(owned->search));
                    return owned->search->found == nullptr;
                }
            } owned{main, &search};
            DWORD process = 0;
            // EnumThreadWindows lists top-level windows, so the frame must belong to the same
            // thread as the main window to be seen.
            const DWORD thread = GetWindowThreadProcessId(main, &process);
            EnumThreadWindows(thread, &Owned::Each, reinterpret_cast<LPARAM>(&owned));
        }
        return search.found;
    }
    // GA_ROOT follows parents but not owners: a floating toolbar's root is its own frame, even
    // though the main window owns that frame.
    static bool IsFloating(HWND main, HWND toolbar) { return GetAncestor(toolbar, GA_ROOT) != main; }

    // Moves by way of the halfway point, so that the program sees motion with the button down
    // before the release. From (100, 200) to (250, 420) the pointer stops at (175, 310). The
    // pauses give the program time to handle each event.
    void Drag(POINT from, POINT to)
    {
        m_directory.MustRun(
            FormatText(
                "xdotool mousemove %ld %ld sleep 0.3 mousedown 1 sleep 0.3 mousemove %ld %ld sleep 0.3 "
                "mousemove %ld %ld sleep 0.3 mouseup 1 sleep 0.5",
                from.x, from.y, (from.x + to.x) / 2, (from.y + to.y) / 2, to.x, to.y)
                .GetString());
    }

    // The two clicks come 120 ms apart, which has to stay below the system's double-click time.
    void DoubleClick(POINT at)
    {
        m_directory.MustRun(
            FormatText("xdotool mousemove %ld %ld sleep 0.3 click --repeat 2 --delay 120 1 sleep 0.5", at.x,
                       at.y)
                .GetString());
    }

    CString m_key;
    POINT m_pointer{};
};

// The rectangle is in screen coordinates, as xdotool's positions are, so points taken from it can
// go straight to Drag and DoubleClick.
RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

TEST_F(MainToolbarDocking, TheMouseFloatsAndDocksTheMainToolbarAndARestartKeepsItFloating)
{
    // Declared outside the block because the second run compares its frame with it, while the
    // first program object ends with the block.
    RECT floatingFrame{};
    {
        CWindowProgram program("", m_directory.Path());
        const HWND main = program.WaitForMainWindow();
        ASSERT_TRUE(main);
        SetForegroundWindow(main);
        HWND toolbar = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (toolbar = FindToolbar(main)) != nullptr; }));
        ASSERT_FALSE(IsFloating(main, toolbar));
        const RECT docked = WindowRect(toolbar);

        // The gripper at its left end has no button: pressing there drags the bar off.
        const POINT grip{docked.left + 4, (docked.top + docked.bottom) / 2};
        Drag(grip, {grip.x + 150, grip.y + 220});
        ASSERT_TRUE(WaitFor([&] { return IsFloating(main, toolbar); }, 5000));
        const HWND frame = GetAncestor(toolbar, GA_ROOT);
        EXPECT_EQ(GetWindow(frame, GW_OWNER), main);
        char title[64] = {};
        GetWindowTextA(frame, title, sizeof title);
        EXPECT_STREQ(title, "Main");
        SaveScreenshot(GetDesktopWindow(), "MainToolbarDocking.Floated");


        // Its caption drags it back: an outline crossing the top of the frame's client area docks it there.
        RECT caption = WindowRect(frame);
        POINT clientTop{0, 0};
        ClientToScreen(main, &clientTop);
        Drag({caption.left + 12, caption.top + GetSystemMetrics(SM_CYFRAME) + 4},
             {clientTop.x + 120, clientTop.y - 2});
        ASSERT_TRUE(WaitFor([&] { return !IsFloating(main, toolbar); }, 5000));
        // The toolbar's handle outlives the move, but the frame that held it must be destroyed
        // once it is empty.
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(frame); }, 5000));
        SaveScreenshot(main, "MainToolbarDocking.DockedAgain");

        // Floated again, it stays floating when the program ends.
        const RECT again = WindowRect(toolbar);
        Drag({again.left + 4, (again.top + again.bottom) / 2}, {again.left + 250, again.top + 260});
        ASSERT_TRUE(WaitFor([&] { return IsFloating(main, toolbar); }, 5000));
        // Taken before Close, since the frame has no rectangle once the program has ended.
        floatingFrame = WindowRect(GetAncestor(toolbar, GA_ROOT));
        EXPECT_EQ(program.Close(), 0);
    }

    CWindowProgram program("", m_directory.Path());
    const HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    HWND toolbar = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (toolbar = FindToolbar(main)) != nullptr; }));
    ASSERT_TRUE(IsFloating(main, toolbar));
    const HWND frame = GetAncestor(toolbar, GA_ROOT);
    EXPECT_EQ(WindowRect(frame).left, floatingFrame.left);
    EXPECT_EQ(WindowRect(frame).top, floatingFrame.top);
    EXPECT_TRUE(IsWindowVisible(frame));
    char title[64] = {};
    GetWindowTextA(frame, title, sizeof title);
    EXPECT_STREQ(title, "Main");
    SaveScreenshot(GetDesktopWindow(), "MainToolbarDocking.Restored");

    // A double click on the caption docks it where it was docked before.
    SendMessageA(frame, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsFloating(main, toolbar); }, 5000));

    // The real pointer's double clicks: on the gripper the bar floats where it floated last, on the
    // floating frame's caption it docks in its place again.
    const RECT docked = WindowRect(toolbar);
    DoubleClick({docked.left + 4, (docked.top + docked.bottom) / 2});
    ASSERT_TRUE(WaitFor([&] { return IsFloating(main, toolbar); }, 5000));
    // Looked up afresh, because floating again may have made a new frame.
    const HWND again = GetAncestor(toolbar, GA_ROOT);
    EXPECT_EQ(WindowRect(again).left, floatingFrame.left);
    EXPECT_EQ(WindowRect(again).top, floatingFrame.top);
    SaveScreenshot(GetDesktopWindow(), "MainToolbarDocking.FloatedByDoubleClick");
    const RECT caption = WindowRect(again);
    DoubleClick({caption.left + 12, caption.top + GetSystemMetrics(SM_CYFRAME) + 4});
    ASSERT_TRUE(WaitFor([&] { return !IsFloating(main, toolbar); }, 5000));
    EXPECT_EQ(WindowRect(toolbar).left, docked.left);
    EXPECT_EQ(WindowRect(toolbar).top, docked.top);
    SaveScreenshot(main, "MainToolbarDocking.DockedByDoubleClick");
    EXPECT_EQ(program.Close(), 0);
}

} // namespace
