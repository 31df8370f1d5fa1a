/*
 * Runs the whole preferences sheet and checks that choices on its general, directories and virus
 * pages reach what they control: registry values, the desktop shortcut, the browsers' type tables
 * and the temporary store. A test seeds settings, hands the sheet a script that works the controls
 * and presses a button, and compares the stored state once DoModal returns. The script reaches its
 * sheet through a pointer that is set after construction and before DoModal. A separate check
 * measures the labels and boxes of every page against their controls to find texts that do not
 * fit.
 */
#include "dialogs/preferences/PreferencesPropertySheet.h"
#include "dialogs/shell/ChildProcess.h"
#include "dialogs/shell/ShellFunctions.h"
#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "framework/temp/TempFileSystem.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/Files.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using CDrivenSheet = CDriven<CPreferencesPropertySheet>;

constexpr int kOK = 3;
// Apply stores the pages and leaves the sheet open, so a script can go on after it. OK and Cancel
// end the sheet.
constexpr int kApply = 4;
constexpr int kCancel = 5;

// What `reg query` lists of a key, so that the values are where other programs look.
std::string QueryWithReg(const std::string& key)
{
    // The query runs in a process of its own, so the answer does not depend on the program's
    // registry classes. The string is built with the output's length and needs no terminating
    // zero.
    CChildProcess reg;
    reg.Run(CString(("reg.exe query \"" + key + "\"").c_str()), "");
    return {reinterpret_cast<const char*>(reg.GetOutput()), static_cast<std::size_t>(reg.GetOutputLength())};
}

std::string SettingsKey()
{
    // The root is joined to "Settings" without a separator, so it has to end with a backslash
    // itself.
    return std::string("HKCU\\") + g_registry.GetRoot().GetString() + "Settings";
}

// CheckDlgButton alone changes the mark but sends the page no notification; Click follows so that
// the page takes part in the change.
void SetCheck(HWND page, int id, bool checked)
{
    CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED);
    Click(page, id);
}

// The labels and boxes of a page whose text does not fit the control in the control's own font, each with its
// text: the system cuts such a text or hides its last line.
std::vector<std::string> CutTexts(HWND page)
{
    std::vector<std::string> cut;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        // A control also counts as invisible while its page is hidden, so the page has to be the
        // active one or the result is empty.
        if (!IsWindowVisible(child))
            continue;
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        // The low style bits mean different things in different classes. Type 0 is SS_LEFT for a
        // static control but a push button for a button, which is why the class name is compared
        // as well.
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        const LONG type = style & 0x1F;
        const bool label = lstrcmpiA(className, "Static") == 0 && (type == SS_LEFT || type == SS_CENTER ||
                                                                    type == SS_RIGHT || type == SS_LEFTNOWORDWRAP);
        const LONG button = style & BS_TYPEMASK;
        // Push buttons and group boxes are left out; only check boxes and radio buttons are
        // measured.
        const bool box = lstrcmpiA(className, "Button") == 0 &&
                         (button == BS_CHECKBOX || button == BS_AUTOCHECKBOX || button == BS_RADIOBUTTON ||
                          button == BS_AUTORADIOBUTTON || button == BS_3STATE || button == BS_AUTO3STATE);
        if (!label && !box)
            continue;
        char text[256] = {};
        GetWindowTextA(child, text, sizeof text);
        RECT client{};
        GetClientRect(child, &client);
        const HDC dc = GetDC(child);
        // A fresh device context has the system font, so the control's own font must be selected
        // before measuring. WM_GETFONT gives null for a control that uses the system font.
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)));
        RECT needed = client;
        if (label && type != SS_LEFTNOWORDWRAP)
        {
            // With word breaks, DT_CALCRECT keeps the given width and extends the bottom, so the
            // rectangle starts as the client area and the height decides. Three lines of 13 pixels
            // need 39 and are cut in a control 26 high.
            DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
            if (needed.bottom > client.bottom)
                cut.emplace_back(text);
        }
        else
        {
            DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_SINGLELINE);
            // A box loses the width of its check mark and a gap of 4. With a client width of 120
            // and a mark of 15, 101 pixels remain, so a text of 105 is cut.
            const int room = box ? client.right - GetSystemMetrics(SM_CXMENUCHECK) - 4 : client.right;
            if (needed.right - needed.left > room)
                cut.emplace_back(text);
        }
        // The control's font is taken out of the device context before the context is released.
        SelectObject(dc, old);
        ReleaseDC(child, dc);
    }
    return cut;
}

// Every page of the sheet, in the language of the test; each is photographed as `name` and its number.
std::vector<std::string> CutTextsOfEveryPage(const std::string& name)
{
    std::vector<std::string> cut;
    CDrivenSheet* driven = nullptr;
    CDrivenSheet sheet([&](HWND) {
        for (int index = 0; index < driven->GetPageCount(); ++index)
        {
            // Activating the page makes its controls visible, which CutTexts requires.
            driven->SetActivePage(index);
            const HWND page = driven->GetActivePage()->GetSafeHwnd();
            SaveScreenshot(driven->m_hWnd, name + std::to_string(index));
            // The page index goes in front of the text, so a failed comparison tells where to
            // look.
            for (const std::string& text : CutTexts(page))
                cut.push_back(FormatText("page %d: ", index).GetString() + text);
        }
        driven->PressButton(kCancel);
    });
    driven = &sheet;
    sheet.DoModal();
    return cut;
}

class Preferences : public testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so each one gets its own registry
    // object.
    CTestRegistry registry;
};

TEST_F(Preferences, TheGeneralPageShowsTheSettingsAndWritesThemBack)
{
    // Seeded before the sheet is built, so the page has to read them. The values come back below
    // as an unchecked box and as item 2.
    g_registry.WriteInt("Settings", "ConfirmDeletes", 0);
    g_registry.WriteInt("Settings", "StartupOptions", 2);
    // The MIME type test leaves these two unset, and there OK after a change writes the browsers'
    // keys.
    g_registry.WriteInt("Settings", "EnableIEAutoLoad", 0);
    g_registry.WriteInt("Settings", "EnableNetscapeAutoLoad", 0);
    CDrivenSheet* driven = nullptr;
    CDrivenSheet sheet([&](HWND window) {
        const HWND page = driven->m_general.GetSafeHwnd();
        ASSERT_TRUE(page);
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_GENERAL_CONFIRM_DELETES), BST_UNCHECKED);
        // ConfirmReplace was not stored, so the checked box is the default.
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_GENERAL_CONFIRM_REPLACE), BST_CHECKED);
        EXPECT_EQ(SendDlgItemMessageA(page, IDC_GENERAL_STARTUP, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(ComboItems(page, IDC_GENERAL_VIEWER),
                  (std::vector<std::string>{"Internal Viewer", "Associated Program", "Quickview", "Prompt Always"}));
        SaveScreenshot(window, "PreferencesGeneral");
        SetCheck(page, IDC_GENERAL_BEEP, false);
        SelectComboItem(page, IDC_GENERAL_VIEWER, 3);
        SelectComboItem(page, IDC_GENERAL_EXTENSIONS, 0);
        driven->PressButton(kOK);
    });
    driven = &sheet;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const std::string listed = QueryWithReg(SettingsKey());
    // The searched text follows the layout of reg.exe, with four spaces between name, type and
    // value. The viewer's 0x3 is the item chosen above. ConfirmReplace appears although it was
    // neither stored nor touched, so OK writes untouched settings too.
    for (const char* value : {"BeepAfterOps    REG_DWORD    0x0", "ViewerSettings    REG_DWORD    0x3",
                              "ConfirmDeletes    REG_DWORD    0x0", "StartupOptions    REG_DWORD    0x2",
                              "ShowExtensions    REG_DWORD    0x0", "ConfirmReplace    REG_DWORD    0x1"})
        EXPECT_NE(listed.find(value), std::string::npos) << value << "\n" << listed;
}

// The desktop lies outside the registry, so a shortcut left there is deleted first, and the second
// sheet removes the one made here.
TEST_F(Preferences, EveryApplyPutsTheDesktopShortcutAsTheBoxSays)
{
    DeleteDesktopShortcut(CPreferencesGeneralPage::kShortcutName);
    g_registry.WriteInt("Settings", "EnableIEAutoLoad", 0);
    g_registry.WriteInt("Settings", "EnableNetscapeAutoLoad", 0);
    // Collects the state after the first Apply, after the second, and after OK once DoModal has
    // returned, hence true, false, true.
    std::vector<bool> exists;
    CDrivenSheet* driven = nullptr;
    CDrivenSheet sheet([&](HWND) {
        const HWND page = driven->m_general.GetSafeHwnd();
        SetCheck(page, IDC_GENERAL_DESKTOP, true);
        driven->PressButton(kApply);
        exists.push_back(DesktopShortcutExists(CPreferencesGeneralPage::kShortcutName));
        SetCheck(page, IDC_GENERAL_DESKTOP, false);
        driven->PressButton(kApply);
        exists.push_back(DesktopShortcutExists(CPreferencesGeneralPage::kShortcutName));
        SetCheck(page, IDC_GENERAL_DESKTOP, true);
        driven->PressButton(kOK);
    });
    driven = &sheet;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    exists.push_back(DesktopShortcutExists(CPreferencesGeneralPage::kShortcutName));
    EXPECT_EQ(exists, (std::vector<bool>{true, false, true}));

    // The next opening finds the shortcut, and unchecking removes it.
    CDrivenSheet* again = nullptr;
    CDrivenSheet second([&](HWND) {
        const HWND page = again->m_general.GetSafeHwnd();
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_GENERAL_DESKTOP), BST_CHECKED);
        SetCheck(page, IDC_GENERAL_DESKTOP, false);
        again->PressButton(kOK);
    });
    again = &second;
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_FALSE(DesktopShortcutExists(CPreferencesGeneralPage::kShortcutName));
}

TEST_F(Preferences, TheBrowsersMimeTypesGoIntoOneKeyEachAndOnlyWhenThePageChanged)
{
    const char* const kContentTypes = "MIME\\Database\\Content Type";
    // Removed first, so that finding the key later proves that this run wrote it. The result is
    // ignored because the key may not exist.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "MIME\\Database\\Content Type\\application/x-stuffit");
    // An OK without a change writes nothing.
    CDrivenSheet* driven = nullptr;
    CDrivenSheet unchanged([&](HWND) { driven->PressButton(kOK); });
    driven = &unchanged;
    EXPECT_EQ(unchanged.DoModal(), IDOK);
    CString extension;
    // ReadKeyString gives 0 when the value was read, so a nonzero result here means that the key
    // or value is absent.
    EXPECT_NE(CRegistry::ReadKeyString(HKEY_CLASSES_ROOT, "MIME\\Database\\Content Type\\application/x-stuffit",
                                       "Extension", extension),
              0);

    CDrivenSheet changed([&](HWND) {
        // The verify box has no link with MIME types; it merely changes the page, and that is
        // enough for OK to write them.
        SetCheck(driven->m_general.GetSafeHwnd(), IDC_GENERAL_VERIFY, true);
        driven->PressButton(kOK);
    });
    // Both scripts share this pointer, so it must be turned to the second sheet before that one
    // runs.
    driven = &changed;
    EXPECT_EQ(changed.DoModal(), IDOK);
    const std::string listed = QueryWithReg("HKCR\\MIME\\Database\\Content Type\\application/x-stuffit");
    EXPECT_NE(listed.find("Extension    REG_SZ    .sit"), std::string::npos) << listed;
    // Nothing went into the key of all types itself.
    CString stray;
    // A type must be a subkey with an Extension value. A value named after the type in the parent
    // key would be the wrong shape.
    EXPECT_NE(CRegistry::ReadKeyString(HKEY_CLASSES_ROOT, kContentTypes, "application/x-stuffit", stray), 0);
    EXPECT_EQ(CRegistry::ReadKeyString(HKEY_CLASSES_ROOT, "MIME\\Database\\Content Type\\application/zip",
                                       "Extension", extension),
              0);
    EXPECT_EQ(extension, ".zip");
    CString suffixes;
    // This list names its suffixes without dots and separated by commas, unlike the Extension
    // values above, which start with a dot.
    EXPECT_EQ(CRegistry::ReadKeyString(HKEY_CURRENT_USER, "Software\\Netscape\\Netscape Navigator\\Suffixes",
                                       "application/x-winzip", suffixes),
              0);
    EXPECT_EQ(suffixes, "zip,gz,tar,taz,tgz,Z,arj,arc,b64,bhx,hqx,lzh,uu,uue,xxe,tar.Z");
}

TEST_F(Preferences, TheTemporaryStoreMovesWithWhatItHolds)
{
    // Created before the temporary file is made and kept until the last GetConfiguration call
    // below.
    CreateConfiguration();
    const CTestDirectory dir;
    // Held across both moves of the store: its contents must be readable after Apply and again
    // after OK.
    const CRefPtr<CTessaryFile> held = TempFile("a document's data", "held");
    CDrivenSheet* driven = nullptr;
    CDrivenSheet sheet([&](HWND) {
        driven->SetActivePage(1);
        const HWND page = driven->m_directories.GetSafeHwnd();
        ASSERT_TRUE(page);
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_DIR_TEMP_DEFAULT), BST_CHECKED);
        // Typing a folder chooses "Directory:".
        SetFocus(GetDlgItem(page, IDC_DIR_OPEN_FOLDER));
        Type(page, IDC_DIR_OPEN_FOLDER, dir.Path());
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_DIR_OPEN_FIXED), BST_CHECKED);
        SetFocus(GetDlgItem(page, IDC_DIR_TEMP_FOLDER));
        Type(page, IDC_DIR_TEMP_FOLDER, dir.Path());
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_DIR_TEMP_FIXED), BST_CHECKED);
        SaveScreenshot(GetParent(page), "PreferencesDirectories");
        driven->PressButton(kApply);
        // Apply alone has to move the store: the chosen folder now has files in it, and the held
        // file still reads the same.
        EXPECT_FALSE(dir.List().empty());
        EXPECT_EQ(ReadAll(held), "a document's data");

        // Checks the default button and clears the other one in the range, but sends no
        // notification, so Click follows.
        CheckRadioButton(page, IDC_DIR_TEMP_DEFAULT, IDC_DIR_TEMP_FIXED, IDC_DIR_TEMP_DEFAULT);
        Click(page, IDC_DIR_TEMP_DEFAULT);
        driven->PressButton(kOK);
    });
    driven = &sheet;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Going back to the default store must leave nothing behind in the folder. The choice for
    // opening, made on the same page, stays fixed.
    EXPECT_EQ(dir.List(), std::vector<std::string>{});
    EXPECT_EQ(ReadAll(held), "a document's data");
    EXPECT_EQ(GetConfiguration()->GetOpenDirectoryController()->GetMode(), DirectoryMode::Fixed);
    EXPECT_EQ(GetConfiguration()->GetOpenDirectoryController()->GetDirectory(), dir.Path());
    const TempDirectorySetting temp = CConfiguration::GetTempDirectory();
    EXPECT_EQ(temp.option, 0);
    DestroyConfiguration();
}

TEST_F(Preferences, TheVirusPageOffersTheKnownScannersWithTheirOptions)
{
    // A name outside the list: the box shows it as text with no item selected, and the options
    // field starts with "*.* /P".
    g_registry.WriteString("Settings", "VirusName", "MYSCAN.EXE");
    CDrivenSheet* driven = nullptr;
    CDrivenSheet sheet([&](HWND) {
        driven->SetActivePage(3);
        const HWND page = driven->m_virus.GetSafeHwnd();
        ASSERT_TRUE(page);
        EXPECT_EQ(ItemText(page, IDC_VIRUS_NAME), "MYSCAN.EXE");
        EXPECT_EQ(SendDlgItemMessageA(page, IDC_VIRUS_NAME, CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(ItemText(page, IDC_VIRUS_OPTIONS), "*.* /P");
        // Choosing a listed scanner replaces the options with its own; OK then stores both the
        // name and those options.
        SelectComboItem(page, IDC_VIRUS_NAME, 2);
        EXPECT_EQ(ItemText(page, IDC_VIRUS_OPTIONS), "%f /m- /s");
        SetCheck(page, IDC_VIRUS_MINIMIZED, false);
        SaveScreenshot(GetParent(page), "PreferencesVirus");
        driven->PressButton(kOK);
    });
    driven = &sheet;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(CConfiguration::GetVirusName(), "NAV.EXE");
    EXPECT_EQ(CConfiguration::GetVirusCommandLine(), "%f /m- /s");
    EXPECT_FALSE(CConfiguration::GetVirusMinimized());
}

TEST_F(Preferences, ACancelledSheetWritesNothingButKeepsItsTab)
{
    CDrivenSheet* driven = nullptr;
    CDrivenSheet sheet([&](HWND) {
        driven->SetActivePage(3);
        SetCheck(driven->m_virus.GetSafeHwnd(), IDC_VIRUS_MINIMIZED, false);
        driven->PressButton(kCancel);
    });
    driven = &sheet;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Nothing was stored before, so true is the default, and a false here would mean that Cancel
    // had written the page.
    EXPECT_TRUE(CConfiguration::GetVirusMinimized());
    CDataBuffer state;
    // The sheet's own state is stored even on Cancel. The second sheet proves it by opening at
    // index 3 without a call to SetActivePage.
    EXPECT_TRUE(g_registry.GetBinary("DialogSettings", "Preferences", state));

    CDrivenSheet* reopened = nullptr;
    CDrivenSheet again([&](HWND) {
        EXPECT_EQ(reopened->GetActiveIndex(), 3);
        reopened->PressButton(kCancel);
    });
    reopened = &again;
    again.DoModal();
}

TEST_F(Preferences, EveryLabelAndBoxShowsAllItsText)
{
    // Comparing with an empty list, not just testing for emptiness, makes a failure print each cut
    // text with its page.
    EXPECT_EQ(CutTextsOfEveryPage("PreferencesPage"), std::vector<std::string>{});
}

// The same measurement with the Japanese texts and fonts, whose widths differ. The body sets no
// language, so Japanese must already be in effect.
TEST(JapanesePreferences, EveryLabelAndBoxShowsAllItsText)
{
    const CTestRegistry registry;
    EXPECT_EQ(CutTextsOfEveryPage("JapanesePreferencesPage"), std::vector<std::string>{});
}

// Asserts only that the sheet opens and can be cancelled; the texts themselves are left to the
// screenshot.
TEST(JapanesePreferences, ThePagesSpeakJapanese)
{
    const CTestRegistry registry;
    CDrivenSheet* driven = nullptr;
    CDrivenSheet sheet([&](HWND window) {
        SaveScreenshot(window, "JapanesePreferencesGeneral");
        driven->PressButton(kCancel);
    });
    driven = &sheet;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

} // namespace
