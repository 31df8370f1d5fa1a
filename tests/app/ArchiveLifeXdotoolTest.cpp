// Two archives through the real program's life, driven by the real keyboard and pointer: opened, one changed and
// closed (asking whether to save), the other closed with File > Close, the toolbar turned off and on, and after a
// restart found again in File's recent list, with the main window's title naming the one that was opened.

#include "framework/registry/RegistryValue.h"
#include "platform/os/Registry.h"
#include "resources/strings/settings.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/window/Screenshot.h"

#include <dlgs.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int kHeaderId = 101;
constexpr int kToolBarId = 0xE800;
// The list's rows with its default font; on the icon a click selects without renaming.
constexpr int kLineHeight = 18;
constexpr int kIconX = 12;

// The text as UTF-8, whichever code page the program runs in.
std::string TextOf(HWND window)
{
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, nullptr);
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

POINT CentreOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The shown top-level windows of the program that hold all the controls.
HWND FindDialog(DWORD process, std::vector<int> controls)
{
    struct Search
    {
        DWORD process;
        std::vector<int> controls;
        HWND found = nullptr;
        static BOOL CALLBACK Each(HWND window, LPARAM data)
        {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != search->process || !IsWindowVisible(window))
                return TRUE;
            for (const int control : search->controls)
            {
                if (!GetDlgItem(window, control) && !FindDescendant(window, control))
                    return TRUE;
            }
            search->found = window;
            return FALSE;
        }
    } search{process, std::move(controls)};
    EnumWindows(&Search::Each, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The message box's text: that of its static controls.
std::string MessageOf(HWND box)
{
    std::string text;
    for (HWND item = GetWindow(box, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT))
    {
        char className[32] = {};
        GetClassNameA(item, className, sizeof className);
        if (std::string(className) == "Static")
            text += TextOf(item);
    }
    return text;
}

struct Language
{
    const char* name;
    // "Save changes to %1?" with the name in place.
    std::string (*saveQuestion)(const std::string& name);
};

const Language kEnglish{"English", [](const std::string& name) { return "Save changes to " + name + "?"; }};
const Language kJapanese{"Japanese",
                         [](const std::string& name) { return name + " への変更を保存しますか?"; }};

class ArchiveLifeXdotool : public CProgramTest
{
protected:
    ArchiveLifeXdotool()
    {
        GetCursorPos(&m_pointer);
        SetSetting("ConfirmDeletes", std::nullopt);
        SetSetting("OpenSubarchives", MakeRegistryValue(std::uint32_t{2}));
        // The archive windows open as they are, neither maximised nor minimised.
        SetSetting("NewConfiguration", MakeRegistryValue(std::uint32_t{0}));
        const CString key =
            MakeProgramKeyPath(LoadResourceString(IDS_REGISTRY_MAKER), LoadResourceString(IDS_REGISTRY_PRODUCT));
        os::OpenKey(os::kCurrentUser, key + "Recent File List", true, m_recent);
        for (const char* name : kRecentNames)
        {
            if (os::RegistryValue value; os::QueryValue(m_recent.get(), name, value) == os::kSuccess)
                m_savedRecent[name] = value;
            os::DeleteValue(m_recent.get(), name);
        }
        m_directory.MustRun("echo one >a.txt && echo two >b.txt && echo three >c.txt && "
                            "zip -q first.zip a.txt b.txt && zip -q second.zip c.txt");
    }
    ~ArchiveLifeXdotool() override
    {
        for (const char* name : kRecentNames)
            os::DeleteValue(m_recent.get(), name);
        for (const auto& [name, value] : m_savedRecent)
            os::SetValue(m_recent.get(), name.c_str(), value);
        m_directory.Run(FormatText("xdotool mousemove %ld %ld", m_pointer.x, m_pointer.y).GetString());
    }

    void Xdotool(const std::string& arguments) { m_directory.MustRun("xdotool " + arguments); }
    void Key(const std::string& keys) { Xdotool("key --clearmodifiers " + keys); }
    void Click(POINT at) { Xdotool(FormatText("mousemove %ld %ld sleep 0.05 click 1", at.x, at.y).GetString()); }
    static bool WaitIdle(HWND window)
    {
        return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, nullptr) != 0;
    }
    void SaveScreen(const std::string& name) { SaveScreenContents(GetDesktopWindow(), m_prefix + name); }

    static HWND ChildTitled(HWND main, const std::string& name)
    {
        const HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
        for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        {
            if (GetWindow(child, GW_OWNER) == nullptr && TextOf(child).rfind(name, 0) == 0)
                return child;
        }
        return nullptr;
    }
    static bool HasChild(CWindowProgram& program, const std::string& name)
    {
        for (const std::string& title : program.GetChildTitles())
        {
            if (title.rfind(name, 0) == 0)
                return true;
        }
        return false;
    }
    std::string RecentEntry(const char* name)
    {
        os::RegistryValue value;
        return os::QueryValue(m_recent.get(), name, value) == os::kSuccess ? value.bytes.c_str() : "";
    }

    // The save question of the archive's close, once it shows.
    HWND WaitForSaveQuestion(CWindowProgram& program)
    {
        HWND box = nullptr;
        Poll([&] { return (box = FindDialog(program.GetProcessId(), {IDYES, IDNO, IDCANCEL})) != nullptr; });
        return box;
    }

    void Run(const Language& language);

    static constexpr const char* kRecentNames[] = {"File1", "File2", "File3", "File4"};
    os::KeyHandle m_recent;
    std::map<std::string, os::RegistryValue> m_savedRecent;
    POINT m_pointer{};
    std::string m_prefix;
};

void ArchiveLifeXdotool::Run(const Language& language)
{
    m_prefix = std::string("ArchiveLifeXdotool.") + language.name + ".";
    const std::string before = m_directory.Read("first.zip");
    {
        // The second archive from the command line, the first through File > Open.
        CWindowProgram program("second.zip", m_directory.Path());
        const HWND main = program.WaitForMainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(Poll([&] { return HasChild(program, "second.zip"); }));
        WaitIdle(main);
        SetForegroundWindow(main);
        Key("ctrl+o");
        const HWND open = [&] {
            HWND found = nullptr;
            Poll([&] { return (found = FindDialog(program.GetProcessId(), {IDOK, cmb13})) != nullptr; });
            return found;
        }();
        ASSERT_TRUE(open);
        SaveScreen("OpenDialog");
        Xdotool("type --delay 10 '" + std::string(m_directory.Path("first.zip").GetString()) + "'");
        Key("Return");
        ASSERT_TRUE(Poll([&] { return HasChild(program, "first.zip"); }));
        const HWND first = ChildTitled(main, "first.zip");
        ASSERT_TRUE(first);
        ASSERT_TRUE(Poll([&] { return FindDescendant(first, kHeaderId) != nullptr; }));
        WaitIdle(main);
        // The active archive names the main window.
        EXPECT_TRUE(Poll([&] { return TextOf(main) == "Quorlen - first.zip"; }, 5000)) << TextOf(main);
        SaveScreen("TwoArchives");

        // A member of the first deleted: the click selects the list's first row, Delete asks, Enter answers.
        const HWND list = GetDlgItem(GetParent(FindDescendant(first, kHeaderId)), 0);
        ASSERT_TRUE(list);
        RECT rows{};
        GetWindowRect(list, &rows);
        Click({rows.left + kIconX, rows.top + kLineHeight / 2});
        WaitIdle(list);
        Key("Delete");
        HWND question = nullptr;
        ASSERT_TRUE(Poll([&] { return (question = FindDialog(program.GetProcessId(), {IDYES})) != nullptr; }));
        Key("Return");
        ASSERT_TRUE(Poll([&] { return !IsWindow(question); }));
        WaitIdle(list);
        SaveScreen("MemberDeleted");

        // Closing the changed archive asks; Cancel keeps its window.
        Key("ctrl+F4");
        HWND save = WaitForSaveQuestion(program);
        ASSERT_TRUE(save);
        EXPECT_EQ(MessageOf(save), language.saveQuestion("first.zip"));
        SaveScreen("SaveQuestion");
        Click(CentreOf(GetDlgItem(save, IDCANCEL)));
        ASSERT_TRUE(Poll([&] { return !IsWindow(save); }));
        WaitIdle(main);
        EXPECT_TRUE(HasChild(program, "first.zip"));
        SaveScreen("KeptAfterCancel");

        // No closes it without writing anything.
        SetForegroundWindow(main);
        Key("ctrl+F4");
        save = WaitForSaveQuestion(program);
        ASSERT_TRUE(save);
        Click(CentreOf(GetDlgItem(save, IDNO)));
        ASSERT_TRUE(Poll([&] { return !HasChild(program, "first.zip"); }));
        EXPECT_EQ(m_directory.Read("first.zip"), before);
        EXPECT_EQ(m_directory.MustRun("unzip -Z1 first.zip"), "a.txt\nb.txt\n");
        EXPECT_TRUE(Poll([&] { return TextOf(main) == "Quorlen - second.zip"; }, 5000)) << TextOf(main);

        // File > Close closes the other, which has no changes, without a question.
        WaitIdle(main);
        Key("alt+f");
        Key("c");
        ASSERT_TRUE(Poll([&] { return program.GetChildTitles().empty(); }));
        EXPECT_TRUE(Poll([&] { return TextOf(main) == "Quorlen"; }, 5000)) << TextOf(main);
        EXPECT_FALSE(FindDialog(program.GetProcessId(), {IDNO}));

        // Options > Toolbar hides the toolbar and shows it again. A run before may have left it hidden.
        const HWND toolBar = FindDescendant(main, kToolBarId, false);
        ASSERT_TRUE(toolBar);
        if (!IsWindowVisible(toolBar))
        {
            Key("alt+o");
            Key("t");
            ASSERT_TRUE(Poll([&] { return IsWindowVisible(toolBar) != 0; }, 5000));
        }
        Key("alt+o");
        Key("t");
        EXPECT_TRUE(Poll([&] { return !IsWindowVisible(toolBar); }, 5000));
        WaitIdle(main);
        SaveScreen("ToolbarOff");
        Key("alt+o");
        Key("t");
        EXPECT_TRUE(Poll([&] { return IsWindowVisible(toolBar) != 0; }, 5000));
        WaitIdle(main);
        SaveScreen("ToolbarOn");

        Key("alt+f");
        Key("x");
        EXPECT_EQ(program.Close(), 0);
    }
    // Newest first.
    EXPECT_EQ(RecentEntry("File1"), std::string(m_directory.Path("first.zip").GetString()));
    EXPECT_EQ(RecentEntry("File2"), std::string(m_directory.Path("second.zip").GetString()));

    // After a restart the File menu lists both; its second entry opens the second archive.
    CWindowProgram program("", m_directory.Path());
    const HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    WaitIdle(main);
    SetForegroundWindow(main);
    Key("alt+f");
    Sleep(300);
    WaitIdle(main);
    SaveScreen("RecentFiles");
    Key("2");
    ASSERT_TRUE(Poll([&] { return HasChild(program, "second.zip"); }));
    WaitIdle(main);
    EXPECT_TRUE(Poll([&] { return TextOf(main) == "Quorlen - second.zip"; }, 5000)) << TextOf(main);
    SaveScreen("OpenedFromRecentFiles");
    EXPECT_EQ(program.Close(), 0);
    EXPECT_TRUE(program.CloseMessageBoxes().empty());
}

TEST_F(ArchiveLifeXdotool, AsksBeforeLosingChangesAndRemembersTheArchives)
{
    Run(kEnglish);
}

using JapaneseArchiveLifeXdotool = ArchiveLifeXdotool;

TEST_F(JapaneseArchiveLifeXdotool, AsksBeforeLosingChangesAndRemembersTheArchives)
{
    Run(kJapanese);
}

} // namespace
