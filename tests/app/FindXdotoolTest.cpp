// The Find File window of the real program, driven by the real pointer and keyboard: shown, searched,
// stopped, made taller, closed and shown again, with its result list checked from outside at each step.
#include "framework/registry/RegistryValue.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/operations_ids.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/window/Screenshot.h"

#include <commctrl.h>

#include <chrono>
#include <string>

namespace
{

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

POINT CentreOf(HWND window)
{
    const RECT rect = WindowRect(window);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The rectangle in the coordinates of the window's client area.
RECT RectIn(HWND window, HWND child)
{
    RECT rect = WindowRect(child);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

class FindXdotool : public CProgramTest
{
protected:
    FindXdotool()
    {
        GetCursorPos(&m_pointer);
        SetSetting("NewDetail", MakeRegistryValue(std::uint32_t{1}));
    }
    ~FindXdotool() override
    {
        m_directory.Run(FormatText("xdotool mousemove %ld %ld", m_pointer.x, m_pointer.y).GetString());
    }

    void Xdotool(const std::string& arguments) { m_directory.MustRun("xdotool " + arguments); }
    void Click(POINT at)
    {
        Xdotool(FormatText("mousemove %ld %ld sleep 0.05 click 1", at.x, at.y).GetString());
    }
    bool WaitIdle(HWND window)
    {
        return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, nullptr);
    }
    static void SaveScreen(const std::string& name) { SaveScreenContents(GetDesktopWindow(), name); }

    // The program's Find File window, once it shows: its top-level window with the criteria's tabs.
    static HWND FindWindowOf(const CWindowProgram& program)
    {
        struct Search
        {
            DWORD process;
            HWND found = nullptr;
            static BOOL CALLBACK Each(HWND window, LPARAM data)
            {
                auto* search = reinterpret_cast<Search*>(data);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                if (process == search->process && IsWindowVisible(window) &&
                    GetDlgItem(window, IDC_FIND_TABS))
                {
                    search->found = window;
                    return FALSE;
                }
                return TRUE;
            }
        } search{program.GetProcessId()};
        Poll(
            [&] {
                EnumWindows(&Search::Each, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            10000);
        return search.found;
    }

    void SearchStopGrowAndShowAgain(const std::string& prefix);

    POINT m_pointer{};
};

void FindXdotool::SearchStopGrowAndShowAgain(const std::string& prefix)
{
    CWindowProgram program("", m_directory.Path());
    const HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(WaitIdle(main));
    // No menu, key or button of the main window carries the command: it comes as another program sends it.
    PostMessageA(main, WM_COMMAND, ID_APP_FIND, 0);
    const HWND find = FindWindowOf(program);
    ASSERT_TRUE(find);
    ASSERT_TRUE(WaitIdle(find));
    SetForegroundWindow(find);
    EXPECT_FALSE(GetDlgItem(find, IDC_FIND_RESULTS));
    SaveScreen(prefix + ".Shown");

    // Find Now: the result list comes below the criteria, down to the status bar, and the criteria are off.
    const int heightBefore = WindowRect(find).bottom - WindowRect(find).top;
    Click(CentreOf(GetDlgItem(find, IDC_FIND_NOW)));
    ASSERT_TRUE(Poll([&] { return GetDlgItem(find, IDC_FIND_RESULTS) != nullptr; }, 10000));
    ASSERT_TRUE(WaitIdle(find));
    const HWND list = GetDlgItem(find, IDC_FIND_RESULTS);
    const HWND status = GetDlgItem(find, IDC_FIND_STATUS);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_TRUE(IsWindowVisible(status));
    // The program's own list, not the system's list view that stood there before.
    EXPECT_NE(ClassOf(list), WC_LISTVIEWA);
    EXPECT_EQ(WindowRect(find).bottom - WindowRect(find).top, heightBefore + 50);
    RECT client{};
    GetClientRect(find, &client);
    EXPECT_EQ(RectIn(find, list).left, 0);
    EXPECT_EQ(RectIn(find, list).right, client.right);
    EXPECT_EQ(RectIn(find, list).bottom, RectIn(find, status).top);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(find, IDC_FIND_STOP)));
    SaveScreen(prefix + ".Searching");

    // Taller by the bottom edge: the list takes the height it gains.
    const int listHeight = RectIn(find, list).bottom - RectIn(find, list).top;
    const RECT frame = WindowRect(find);
    const int middle = (frame.left + frame.right) / 2;
    Xdotool(
        FormatText("mousemove %d %ld sleep 0.1 mousedown 1 sleep 0.1 mousemove %d %ld sleep 0.1 mousemove %d "
                   "%ld sleep 0.1 mouseup 1",
                   middle, frame.bottom - 2, middle, frame.bottom + 40, middle, frame.bottom + 80)
            .GetString());
    ASSERT_TRUE(WaitIdle(find));
    Poll([&] { return RectIn(find, list).bottom - RectIn(find, list).top > listHeight; }, 3000);
    const int grown = RectIn(find, list).bottom - RectIn(find, list).top;
    EXPECT_GT(grown, listHeight);
    EXPECT_EQ(RectIn(find, list).bottom, RectIn(find, status).top);
    SaveScreen(prefix + ".Taller");

    // Stop, then Escape hides the window; the next Find shows it as it was, list and all.
    Click(CentreOf(GetDlgItem(find, IDC_FIND_STOP)));
    ASSERT_TRUE(Poll([&] { return !IsWindowEnabled(GetDlgItem(find, IDC_FIND_STOP)); }, 5000));
    SaveScreen(prefix + ".Stopped");
    Xdotool("key --clearmodifiers Escape");
    ASSERT_TRUE(Poll([&] { return !IsWindowVisible(find); }, 5000));
    PostMessageA(main, WM_COMMAND, ID_APP_FIND, 0);
    ASSERT_EQ(FindWindowOf(program), find);
    ASSERT_TRUE(WaitIdle(find));
    EXPECT_EQ(GetDlgItem(find, IDC_FIND_RESULTS), list);
    EXPECT_EQ(RectIn(find, list).bottom - RectIn(find, list).top, grown);
    SaveScreen(prefix + ".ShownAgain");

    EXPECT_EQ(program.Close(), 0);
}

TEST_F(FindXdotool, SearchesStopsGrowsAndComesBackAsItWasLeft)
{
    SearchStopGrowAndShowAgain("FindXdotool");
}

class JapaneseFindXdotool : public FindXdotool
{
};

TEST_F(JapaneseFindXdotool, SearchesStopsGrowsAndComesBackAsItWasLeft)
{
    SearchStopGrowAndShowAgain("JapaneseFindXdotool");
}

} // namespace
