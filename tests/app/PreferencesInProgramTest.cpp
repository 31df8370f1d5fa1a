/*
 * Opens the preferences in the running program, changes settings on two pages and checks that they
 * reach the toolbar, the registry and the next new archive. Windows are found by control ids: the
 * sheet among the top-level windows of the program's process, a page by controls that it contains.
 * Since setting a control by message does not notify its page, the helpers send the notification
 * themselves. The fixture first brings the settings to known values, so that each change made in
 * the dialog can be told from the starting state.
 */
#include "framework/registry/RegistryValue.h"
#include "framework/settings/Configuration.h"
#include "platform/os/Registry.h"
#include "resources/strings/settings.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/newpage_ids.h"
#include "resources/windows/operations_ids.h"
#include "resources/windows/sheets_ids.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/window/Screenshot.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace
{

// Positions of the pages' tabs, counted from 0, as ShowPage expects them.
constexpr int kGeneralPage = 0;
constexpr int kNewPage = 2;
// The toolbars' own id among the frame's windows.
constexpr int kToolbarId = 0xE800;

// Every value that the General and New pages write; each gets its old value back after the test.
constexpr const char* kWrittenValues[] = {
    "ConfirmDeletes", "ConfirmReplace", "BeepAfterOps", "LowercaseNames", "StartupOptions", "ExpertMode",
    "DragDropCompress", "VerifySave", "OpenSubarchives", "EnableIEAutoLoad", "EnableNetscapeAutoLoad",
    "AutoLoadDirectory", "AutoDetectASCII", "AssociateFiles", "ChunkSettings", "EnableExplorer", "ShowExtensions",
    "ViewerSettings", "LargeToolbar", "AddOnNew", "NewConfiguration", "NewDetail", "NewViewOptions", "FontName",
    "FontSize"};

struct ChildSearch
{
    std::vector<int> ids;
    HWND found = nullptr;
};

// With a single id the window itself must have that id; with several, it must have them all among
// its direct children, since GetDlgItem looks no deeper. An empty list would match the first
// window met.
BOOL CALLBACK MatchChild(HWND child, LPARAM parameter)
{
    auto* wanted = reinterpret_cast<ChildSearch*>(parameter);
    bool all = true;
    for (int id : wanted->ids)
        all = all && (wanted->ids.size() == 1 ? GetDlgCtrlID(child) == id : GetDlgItem(child, id) != nullptr);
    if (!all)
        return TRUE;
    wanted->found = child;
    return FALSE;
}

// The child (at any depth) that has every one of the ids among its own children, or, for a single id, the child
// of that id.
HWND FindChildWith(HWND parent, std::vector<int> ids)
{
    ChildSearch search{std::move(ids)};
    // The enumeration visits descendants at any depth and stops at the first match; without one,
    // found stays null.
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct SheetSearch
{
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchSheet(HWND window, LPARAM parameter)
{
    auto* wanted = reinterpret_cast<SheetSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The process id keeps out windows of other programs, and the tab control tells the sheet from
    // the program's other windows.
    if (owner != wanted->processId || !IsWindowVisible(window) || !GetDlgItem(window, IDC_SHEET_TAB))
        return TRUE;
    wanted->found = window;
    return FALSE;
}

HWND FindSheet(DWORD processId)
{
    SheetSearch search{processId, nullptr};
    EnumWindows(MatchSheet, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// As the user does it with the keyboard, so that the sheet hears of each change of tab.
void ShowPage(HWND sheet, int index)
{
    const HWND tab = GetDlgItem(sheet, IDC_SHEET_TAB);
    // Each pass sends one arrow key and reads the selection anew: from tab 0 to tab 2 that is two
    // keys to the right, and the third pass breaks off. The limit ends the loop even if the
    // selection does not move.
    for (int step = 0; step < 8; ++step)
    {
        const int current = static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
        if (current == index)
            break;
        const WPARAM key = current < index ? VK_RIGHT : VK_LEFT;
        SendMessageA(tab, WM_KEYDOWN, key, 0);
        SendMessageA(tab, WM_KEYUP, key, 0);
    }
    PumpMessages(300);
}

void Choose(HWND page, int id, int item)
{
    SendDlgItemMessageA(page, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // CB_SETCURSEL changes the selection without telling the parent, so the page would not know of
    // the choice without this message.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

void Toggle(HWND page, int id)
{
    const bool checked = IsDlgButtonChecked(page, id) == BST_CHECKED;
    CheckDlgButton(page, id, checked ? BST_UNCHECKED : BST_CHECKED);
    // CheckDlgButton sends no BN_CLICKED either, so the click is reported by hand after the new
    // state is set.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

int HeightOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

class PreferencesInProgram : public CProgramTest
{
protected:
    PreferencesInProgram()
    {
        const CString key =
            MakeProgramKeyPath(LoadResourceString(IDS_REGISTRY_MAKER), LoadResourceString(IDS_REGISTRY_PRODUCT));
        // The reg tool wants the root's name in the path, while os::OpenKey takes the root as a
        // separate argument.
        m_settingsKey = std::string("HKCU\\") + key.GetString() + CConfiguration::kSection;
        os::OpenKey(os::kCurrentUser, key + CConfiguration::kSection, true, m_settings);
        // Passes each setting through SetSetting with its present value, or with std::nullopt if
        // it has none. This has to come before the fixed values below, which would otherwise be
        // read as the old ones.
        for (const char* name : kWrittenValues)
        {
            os::RegistryValue value;
            if (os::QueryValue(m_settings.get(), name, value) == os::kSuccess)
                SetSetting(name, value);
            else
                SetSetting(name, std::nullopt);
        }
        // Nothing to wait for at the start, and nothing written for the browsers.
        SetSetting("StartupOptions", MakeRegistryValue(std::uint32_t{0}));
        SetSetting("EnableIEAutoLoad", MakeRegistryValue(std::uint32_t{0}));
        SetSetting("EnableNetscapeAutoLoad", MakeRegistryValue(std::uint32_t{0}));
        // The test turns these three round: AddOnNew and LargeToolbar go from 1 to 0,
        // NewConfiguration from 0 to 1.
        SetSetting("AddOnNew", MakeRegistryValue(std::uint32_t{1}));
        SetSetting("NewConfiguration", MakeRegistryValue(std::uint32_t{0}));
        SetSetting("LargeToolbar", MakeRegistryValue(std::uint32_t{1}));
    }

    // Opens the preferences from the program's menu command, as the user does.
    HWND OpenPreferences(CWindowProgram& program)
    {
        // Posted, since a sent message would return only once the program had handled the command,
        // which for a modal sheet is after it closes. The result is null if no sheet appears in
        // time, so callers check it.
        PostMessageA(program.GetMainWindow(), WM_COMMAND, ID_OPTION_PREFERENCES, 0);
        HWND sheet = nullptr;
        WaitFor([&] { return (sheet = FindSheet(program.GetProcessId())) != nullptr; });
        return sheet;
    }

    std::string QuerySettings() { return m_directory.MustRun("wine reg query '" + m_settingsKey + "' | tr -d '\\r'"); }

    std::string m_settingsKey;
    os::KeyHandle m_settings;
};

TEST_F(PreferencesInProgram, TheNewPagesDefaultsGoToTheNextNewArchiveAndTheToolbarFollowsItsSize)
{
    CWindowProgram program("", m_directory.Path());
    const HWND main = program.WaitForMainWindow();
    ASSERT_TRUE(main);
    const HWND toolbar = FindChildWith(main, {kToolbarId});
    ASSERT_TRUE(toolbar);
    // Measured while LargeToolbar is still 1, as the height that the small buttons must fall
    // below.
    const int largeHeight = HeightOf(toolbar);

    const HWND sheet = OpenPreferences(program);
    ASSERT_TRUE(sheet);
    ShowPage(sheet, kGeneralPage);
    // Two ids from the same page pick out that page among the sheet's descendants.
    const HWND general = FindChildWith(sheet, {IDC_GENERAL_LARGE_TOOLBAR, IDC_GENERAL_DESKTOP});
    ASSERT_TRUE(general);
    // Shows that the page has read the stored setting; Toggle then clears it.
    EXPECT_EQ(IsDlgButtonChecked(general, IDC_GENERAL_LARGE_TOOLBAR), BST_CHECKED);
    Toggle(general, IDC_GENERAL_LARGE_TOOLBAR);
    SaveScreenshot(sheet, "program_preferences_general");

    ShowPage(sheet, kNewPage);
    const HWND page = FindChildWith(sheet, {IDC_NEW_COLUMNS, IDC_NEW_SAMPLE_BOX});
    ASSERT_TRUE(page);
    // FindChildWith also finds hidden windows, so being found does not yet mean that the page is
    // shown.
    EXPECT_TRUE(IsWindowVisible(page));
    Choose(page, IDC_NEW_CONFIGURATION, 1);
    Choose(page, IDC_NEW_DETAIL, 1);
    Choose(page, IDC_NEW_VIEW_OPTIONS, 1);
    Toggle(page, IDC_NEW_ADD_ON_NEW);
    SaveScreenshot(sheet, "program_preferences_new");
    PostMessageA(sheet, WM_COMMAND, IDOK, 0);
    // Waiting for the sheet to go makes sure that OK has been dealt with before the registry is
    // read.
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(sheet); }));

    // The toolbar took its small buttons at once.
    EXPECT_TRUE(WaitFor([&] { return HeightOf(toolbar) < largeHeight; }, 5000))
        << HeightOf(toolbar) << " " << largeHeight;
    const std::string listed = QuerySettings();
    // The strings copy the layout of reg's output, with four spaces between name, type and data.
    for (const char* value : {"LargeToolbar    REG_DWORD    0x0", "NewConfiguration    REG_DWORD    0x1",
                              "NewDetail    REG_DWORD    0x1", "NewViewOptions    REG_DWORD    0x1",
                              "AddOnNew    REG_DWORD    0x0"})
        EXPECT_NE(listed.find(value), std::string::npos) << value << "\n" << listed;

    // A new Zip archive opens maximised, without the Add dialog.
    PostMessageA(main, WM_COMMAND, ID_FILE_NEW_TYPE_FIRST, 0);
    ASSERT_TRUE(program.WaitForChildTitles({"Archive1.zip"}));
    const HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    // The first child of the MDI client is the topmost one, here the archive just created.
    const HWND archive = GetWindow(client, GW_CHILD);
    EXPECT_TRUE(WaitFor([&] { return IsZoomed(archive) != FALSE; }, 5000));
    SaveScreenshot(main, "program_new_archive_with_the_new_defaults");
    EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{});
    EXPECT_EQ(program.Close(), 0);
}

using JapanesePreferencesInProgram = PreferencesInProgram;

// The alias gives the test a suite name of its own, by which a run can select it, with the same
// fixture behind it. The page is recognised by control ids, which do not depend on the language of
// its texts; the screenshot records those.
TEST_F(JapanesePreferencesInProgram, ShowsTheNewPageInJapanese)
{
    CWindowProgram program("", m_directory.Path());
    ASSERT_TRUE(program.WaitForMainWindow());
    const HWND sheet = OpenPreferences(program);
    ASSERT_TRUE(sheet);
    ShowPage(sheet, kNewPage);
    EXPECT_TRUE(FindChildWith(sheet, {IDC_NEW_COLUMNS, IDC_NEW_SAMPLE_BOX}));
    SaveScreenshot(sheet, "program_preferences_new_japanese");
    // Cancel closes the sheet without taking over any settings, as this test only looks at the
    // page.
    PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(sheet); }));
    EXPECT_EQ(program.Close(), 0);
}

} // namespace
