/*
 * Drives the tip, about and viewer selection dialogs through scripts that run inside DoModal, then
 * checks what they return and store. CTestRegistry is set up before any dialog, since the dialogs
 * take their starting state from stored settings and write their results back there. The tip tests
 * follow one stored position from opening to closing, while the viewer tests follow a choice from
 * the buttons to the configuration and into the next dialog. Refusal messages are recorded in a
 * global list instead of being shown.
 */
#include "dialogs/shell/ChildProcess.h"
#include "dialogs/tips/AboutDialog.h"
#include "dialogs/tips/SelectViewerDialog.h"
#include "dialogs/tips/TipOfDayDialog.h"
#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/ScopeExit.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/Files.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

class TipOfDay : public testing::Test
{
protected:
    // The dialog's key as the program opens it, in the test's own program key.
    CRefPtr<CRegistryDirectory> Key() const { return OpenTipOfDayKey(); }

    // FromHandlePermanent finds the C++ object already attached to the window, which the cast
    // needs in order to recognise its real class. Without such a view the text "no view" makes the
    // comparison fail readably instead of crashing.
    CString ShownTip(HWND window) const
    {
        const auto* view = dynamic_cast<CTipOfDayView*>(CWnd::FromHandlePermanent(GetDlgItem(window, IDC_TIP_TEXT)));
        return view ? view->GetTip() : CString("no view");
    }

    // What `reg query` sees of the key, so that the values are where other programs look.
    std::string QueryWithReg() const
    {
        CChildProcess reg;
        reg.Run("reg.exe query \"HKCU\\" + g_registry.GetRoot() + "TipOfDay\"", "");
        // The string is built from pointer and length, so it does not depend on a terminating zero
        // in the captured output.
        return {reinterpret_cast<const char*>(reg.GetOutput()), static_cast<std::size_t>(reg.GetOutputLength())};
    }

    CTestRegistry registry;
};

TEST_F(TipOfDay, AFirstOpeningShowsTheFirstTipAndStoresTheNext)
{
    CDriven<CTipOfDayDialog> dialog(
        [&](HWND window) {
            EXPECT_EQ(ShownTip(window), LoadResourceString(IDS_TIP_FIRST));
            EXPECT_EQ(SendDlgItemMessageA(window, IDC_TIP_STARTUP, CB_GETCURSEL, 0, 0), 1);
            SaveScreenshot(window, "TipOfDay");
            Press(window, IDOK);
        },
        0, Key(), IDS_TIP_FIRST, IDS_TIP_LAST);
    // With nothing stored, the startup choice is already kUnlessOpening before the window exists;
    // the combo box then shows it as row 1.
    EXPECT_EQ(dialog.GetShowTips(), CTipOfDayDialog::kUnlessOpening);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The fallback 99 is no value the dialog is expected to store, so a missing value cannot pass
    // for a correct one.
    EXPECT_EQ(Key()->GetDword("CurrentTip", 99), 1u);
    EXPECT_EQ(Key()->GetDword("ShowTips", 99), 1u);
    const std::string listed = QueryWithReg();
    EXPECT_NE(listed.find("CurrentTip    REG_DWORD    0x1"), std::string::npos) << listed;
    EXPECT_NE(listed.find("ShowTips    REG_DWORD    0x1"), std::string::npos) << listed;
}

TEST_F(TipOfDay, NextTipShowsEveryTipAndComesBackToTheFirst)
{
    std::set<std::string> seen;
    CDriven<CTipOfDayDialog> dialog(
        [&](HWND window) {
            const CString first = ShownTip(window);
            // Each tip is noted before the click that leaves it. With 15 tips the fifteenth click
            // leads from the last one back to the first.
            for (UINT step = IDS_TIP_FIRST; step <= IDS_TIP_LAST; ++step)
            {
                seen.insert(ShownTip(window).GetString());
                Click(window, IDC_TIP_NEXT);
            }
            EXPECT_EQ(ShownTip(window), first);
            Press(window, IDOK);
        },
        0, Key(), IDS_TIP_FIRST, IDS_TIP_LAST);
    dialog.DoModal();
    // A set drops repeats, so its size equals the number of tips just when every one was shown and
    // all their texts differ.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(IDS_TIP_LAST - IDS_TIP_FIRST + 1));
    EXPECT_TRUE(seen.count(LoadResourceString(IDS_TIP_LAST).GetString()));
    // What is stored is the position after the tip last shown: the round ended on tip 0, so 1 is
    // expected.
    EXPECT_EQ(Key()->GetDword("CurrentTip", 99), 1u);
}

TEST_F(TipOfDay, AStoredPositionShowsItsTipAndWraps)
{
    // Positions count from 0 and there are 15 tips, so 14 is the last and is followed by 0. Larger
    // values wrap by the unsigned remainder: 20 gives 5, with 6 next, and 0xFFFFFFFF is a multiple
    // of 15 and gives 0, with 1 next. Read as a signed -1 it would leave the range.
    const struct
    {
        std::uint32_t stored;
        UINT shown;
        std::uint32_t next;
    } cases[] = {
        {13, IDS_TIP_FIRST + 13, 14},
        {14, IDS_TIP_LAST, 0},
        {20, IDS_TIP_FIRST + 5, 6},
        {0xFFFFFFFF, IDS_TIP_FIRST, 1},
    };
    for (const auto& testCase : cases)
    {
        // The position is written before the dialog is built and run, and each pass overwrites
        // what the previous dialog stored.
        Key()->SetDword("CurrentTip", testCase.stored);
        CDriven<CTipOfDayDialog> dialog(
            [&](HWND window) {
                EXPECT_EQ(ShownTip(window), LoadResourceString(testCase.shown)) << testCase.stored;
                Press(window, IDOK);
            },
            0, Key(), IDS_TIP_FIRST, IDS_TIP_LAST);
        dialog.DoModal();
        EXPECT_EQ(Key()->GetDword("CurrentTip", 99), testCase.next) << testCase.stored;
    }
}

TEST_F(TipOfDay, CloseTakesTheStartupChoiceAndEscapeKeepsTheStoredOne)
{
    // The stored choice is put back to kNever for each button, so the second pass does not start
    // from the first one's result.
    for (const int button : {IDCANCEL, IDOK})
    {
        WriteShowTips(Key(), CTipOfDayDialog::kNever);
        CDriven<CTipOfDayDialog> dialog(
            [&](HWND window) {
                EXPECT_EQ(SendDlgItemMessageA(window, IDC_TIP_STARTUP, CB_GETCURSEL, 0, 0), 2);
                // CB_SETCURSEL sends the dialog no selection notice, so the new row has to be
                // picked up from the box itself. Row 0 is stored as 0 after IDOK, while IDCANCEL
                // leaves the 2 from before.
                SendDlgItemMessageA(window, IDC_TIP_STARTUP, CB_SETCURSEL, 0, 0);
                Press(window, button);
            },
            0, Key(), IDS_TIP_FIRST, IDS_TIP_LAST);
        dialog.DoModal();
        EXPECT_EQ(Key()->GetDword("ShowTips", 99), button == IDOK ? 0u : 2u);
    }
}

// The script checks no wording; it saves a picture of the dialog, and the test itself requires a
// normal close. Having no fixture, it creates its own registry before the key is opened.
TEST(JapaneseTipOfDay, TheTipsSpeakJapanese)
{
    const CTestRegistry registry;
    CDriven<CTipOfDayDialog> dialog(
        [](HWND window) {
            SaveScreenshot(window, "JapaneseTipOfDay");
            Press(window, IDOK);
        },
        0, OpenTipOfDayKey(), IDS_TIP_FIRST, IDS_TIP_LAST);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(AboutBox, TakesTheVersionFromTheProgramFile)
{
    const VersionStrings program = CAboutDialog::GetVersionStrings(PROGRAM_PATH);
    EXPECT_EQ(program.productName, "Quorlen32");
    EXPECT_EQ(program.version, "1.0");
    EXPECT_EQ(program.legalNotice, "Copyright (C) VORN");

    const CTestDirectory dir;
    // Two letters make a file without a version resource, so each of the three strings must fall
    // back on its own.
    dir.Write("plain.exe", "MZ");
    const VersionStrings none = CAboutDialog::GetVersionStrings(dir.Path("plain.exe"));
    EXPECT_EQ(none.productName, "Unavailable");
    EXPECT_EQ(none.version, "Unavailable");
    EXPECT_EQ(none.legalNotice, "Unavailable");

    CDriven<CAboutDialog> dialog([](HWND window) {
        EXPECT_EQ(ItemText(window, IDC_ABOUT_LINK), LoadResourceString(IDS_ABOUT_ADDRESS));
        SaveScreenshot(window, "About");
        Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The unnamed namespace keeps this list and its handler apart from others of the same name
// elsewhere in the program.
std::vector<std::string> g_messages;

int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

class ViewerChoice : public testing::Test
{
protected:
    // Returns the position of the checked button in the array, which the tests compare with the
    // dialog's choice constants, so the order of the array matters. With no button checked the
    // result is -1.
    int CheckedChoice(HWND window) const
    {
        const int buttons[] = {IDC_VIEWER_BUILT_IN, IDC_VIEWER_ASSOCIATED, IDC_VIEWER_QUICK_VIEW, IDC_VIEWER_PROGRAM};
        for (int index = 0; index < 4; ++index)
            if (IsDlgButtonChecked(window, buttons[index]) == BST_CHECKED)
                return index;
        return -1;
    }

    CTestRegistry registry;
    CTestDirectory dir;
};

TEST_F(ViewerChoice, ANamedProgramIsCheckedStoredAndPreselected)
{
    // The handler must be in place before DoModal, or the refusal would open a real message box
    // and wait for a user. The scope exit puts the former handler back even if an assertion ends
    // the test early.
    const MessageBoxHandler previous = SetMessageBoxHandler(&RecordMessage);
    const CScopeExit restore([&] { SetMessageBoxHandler(previous); });
    dir.Write("notes.qzqz", "");
    dir.Write("viewer.exe", "MZ");
    const CRefPtr<CTessaryFile> entry = DiskFile(dir, "notes.qzqz");
    CDriven<CSelectViewerDialog> dialog([&](HWND window) {
        EXPECT_EQ(ItemText(window, IDC_VIEWER_TITLE), "Open notes with");
        // Nothing opens the type, and the prefix has no Quick View.
        EXPECT_EQ(ItemText(window, IDC_VIEWER_ASSOCIATED), "No associated program");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_VIEWER_ASSOCIATED)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_VIEWER_QUICK_VIEW)));
        EXPECT_EQ(CheckedChoice(window), CSelectViewerDialog::kBuiltIn);
        SaveScreenshot(window, "SelectViewer");
        // Checks the last button and clears the others whose identifiers lie between the two
        // bounds.
        CheckRadioButton(window, IDC_VIEWER_BUILT_IN, IDC_VIEWER_PROGRAM, IDC_VIEWER_PROGRAM);
        // The program named first does not exist, so OK must report it and leave the dialog open;
        // the same window then accepts the existing file.
        Type(window, IDC_VIEWER_PROGRAM_TEXT, dir.Path("missing.exe"));
        g_messages.clear();
        Click(window, IDOK);
        EXPECT_EQ(g_messages, std::vector<std::string>{"Can't find the application '" +
                                                       std::string(dir.Path("missing.exe")) + "'."});
        EXPECT_TRUE(IsWindow(window));
        Type(window, IDC_VIEWER_PROGRAM_TEXT, dir.Path("viewer.exe"));
        Press(window, IDOK);
    });
    dialog.SetEntries({entry});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetChoice(), CSelectViewerDialog::kNamedProgram);
    // The stored 4 is outside the 0 to 3 that CheckedChoice can return. The next dialog must still
    // turn it into the program button and fill in the path.
    EXPECT_EQ(CConfiguration::GetViewDlgSelection(), 4);
    EXPECT_EQ(CConfiguration::GetViewDlgName(), dir.Path("viewer.exe"));

    CDriven<CSelectViewerDialog> again([&](HWND window) {
        EXPECT_EQ(CheckedChoice(window), CSelectViewerDialog::kProgram);
        EXPECT_EQ(ItemText(window, IDC_VIEWER_PROGRAM_TEXT), dir.Path("viewer.exe"));
        Press(window, IDCANCEL);
    });
    again.SetEntries({entry, entry});
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(ViewerChoice, WithoutAnAssociatedProgramItsChoiceBecomesQuickView)
{
    // The stored choice has to be set before the dialog opens. Nothing is associated with .qzqz,
    // so the dialog preselects Quick View instead, and OK stores that replacement as 2.
    CConfiguration::SetViewDlgSelection(CSelectViewerDialog::kAssociated);
    dir.Write("notes.qzqz", "");
    const CRefPtr<CTessaryFile> entry = DiskFile(dir, "notes.qzqz");
    CDriven<CSelectViewerDialog> dialog([&](HWND window) {
        EXPECT_EQ(CheckedChoice(window), CSelectViewerDialog::kQuickView);
        // Two entries are given, so the title names the first without its extension and marks the
        // rest with dots.
        EXPECT_EQ(ItemText(window, IDC_VIEWER_TITLE), "Open notes,... with");
        Press(window, IDOK);
    });
    dialog.SetEntries({entry, entry});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetChoice(), CSelectViewerDialog::kQuickView);
    EXPECT_EQ(CConfiguration::GetViewDlgSelection(), 2);
}

} // namespace
