/*
 * Takes the modeless Find window through its idle, searching, stopped and hidden states and checks
 * which controls, sizes and focus each one allows. ShowFindDialog makes the window, or shows the
 * existing one again, and the tests act on it by sending messages and looking at the child windows
 * of its pages. Since the program has a single such window, each test destroys and deletes it at
 * the end, so that the next starts with a new one.
 */
#include "dialogs/find/FindDialog.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace
{

// Sends what the system sends while a border is dragged. The window corrects the rectangle through
// the pointer, so the copy returned holds the size it allows and the caller's own rectangle stays
// as it was.
RECT Sized(HWND window, UINT edge, RECT rect)
{
    SendMessageA(window, WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// One window for the whole program, so one test that walks through its life.
TEST(FindDialog, SwitchesBetweenIdleAndSearchingAndComesBackAsItWas)
{
    CFindDialog* dialog = ShowFindDialog();
    ASSERT_TRUE(dialog);
    const HWND window = dialog->GetSafeHwnd();
    PumpMessages(100);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_FIND_STOP)));
    EXPECT_EQ(dialog->GetShownPage(), 0);
    EXPECT_TRUE(GetMenu(window));

    // The date rule: the previous months enable only their edit.
    const HWND dates = dialog->m_modified.GetSafeHwnd();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dates, IDC_FIND_BETWEEN)));
    // This only moves the mark within the group and tells the page nothing; the click that follows
    // makes the page apply its rule.
    CheckRadioButton(dates, IDC_FIND_ALL_FILES, IDC_FIND_BY_DATE, IDC_FIND_BY_DATE);
    Click(dates, IDC_FIND_BY_DATE);
    CheckRadioButton(dates, IDC_FIND_DAYS_CHOICE, IDC_FIND_BETWEEN, IDC_FIND_MONTHS_CHOICE);
    Click(dates, IDC_FIND_MONTHS_CHOICE);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dates, IDC_FIND_MONTHS)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dates, IDC_FIND_DAYS)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dates, IDC_FIND_FROM)));
    SendDlgItemMessageA(window, IDC_FIND_TABS, TCM_SETCURSEL, 1, 0);
    // Selecting a tab by message raises no notification, so the test sends the one a user's click
    // would cause.
    NMHDR change{GetDlgItem(window, IDC_FIND_TABS), IDC_FIND_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(window, WM_NOTIFY, IDC_FIND_TABS, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(dialog->GetShownPage(), 1);
    EXPECT_TRUE(IsWindowVisible(dates));

    // Before a search the height is fixed.
    const RECT start = dialog->GetWindowRect();
    RECT taller = start;
    taller.bottom += 80;
    // The 80 pixels asked for are taken back entirely.
    EXPECT_EQ(Height(Sized(window, WMSZ_BOTTOM, taller)), dialog->GetMinimumSize().cy);
    RECT narrower = start;
    narrower.left += 60;
    // Dragging the left border 60 pixels inwards is undone at that same border, so the width
    // cannot fall below the starting one.
    EXPECT_EQ(Sized(window, WMSZ_LEFT, narrower).left, start.left);
    SaveScreenshot(window, "FindFile");

    Click(window, IDC_FIND_NOW);
    EXPECT_TRUE(dialog->IsShowingResults());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_FIND_STOP)));
    // One control from each of the three pages stands for its page, the hidden pages included.
    for (const auto& [page, id] : {std::pair{dialog->m_name.GetSafeHwnd(), IDC_FIND_NAMED},
                                   std::pair{dates, IDC_FIND_ALL_FILES},
                                   std::pair{dialog->m_advanced.GetSafeHwnd(), IDC_FIND_CONTAINING}})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
    EXPECT_TRUE(GetDlgItem(window, IDC_FIND_RESULTS));
    // Now it may grow taller, but not below its smallest height.
    taller = dialog->GetWindowRect();
    // Measured afresh, since the results may have changed the window's height; this time the 80
    // pixels are granted in full.
    taller.bottom += 80;
    EXPECT_EQ(Height(Sized(window, WMSZ_BOTTOM, taller)), Height(dialog->GetWindowRect()) + 80);
    SaveScreenshot(window, "FindFileSearching");

    Click(window, IDC_FIND_STOP);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_FIND_STOP)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog->m_name.GetSafeHwnd(), IDC_FIND_NAMED)));
    // Ending the search must bring back the date rule and not enable everything: the months are
    // still chosen, so the days stay disabled.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dates, IDC_FIND_MONTHS)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dates, IDC_FIND_DAYS)));

    // Closing hides; the next Find shows the same window as it was.
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(ShowFindDialog(), dialog);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(dialog->GetShownPage(), 1);
    EXPECT_TRUE(dialog->IsShowingResults());
    EXPECT_EQ(IsDlgButtonChecked(dates, IDC_FIND_MONTHS_CHOICE), BST_CHECKED);

    // Closing only hides the window, so it has to be destroyed and its object deleted here. The
    // null pointer afterwards shows that the program has forgotten it and that the next call will
    // make a new one.
    dialog->DestroyWindow();
    delete dialog;
    EXPECT_EQ(GetFindDialog(), nullptr);
}

// A modeless window has no dialog loop: the program's loop hands it the keys, as it does here.
TEST(FindDialog, KeepsTheKeyboardWorking)
{
    CFindDialog* dialog = ShowFindDialog();
    ASSERT_TRUE(dialog);
    const HWND window = dialog->GetSafeHwnd();
    PumpMessages(50);
    const HWND named = GetDlgItem(dialog->m_name.GetSafeHwnd(), IDC_FIND_NAMED);
    // The focus leaves the controls that a search or its end disables.
    SetFocus(named);
    Click(window, IDC_FIND_NOW);
    // Find Now disables the name field that had the focus, and Stop in turn disables itself. Focus
    // left on a disabled control would make the keyboard dead, so it moves to the button that can
    // be used next.
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_FIND_STOP));
    Click(window, IDC_FIND_STOP);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_FIND_NOW));
    SetFocus(named);
    MSG other{named, WM_MOUSEMOVE, 0, 0, 0, {}};
    // False leaves the message to the caller's loop; a window that claimed mouse moves would
    // swallow them.
    EXPECT_FALSE(dialog->PreTranslateMessage(&other));
    // The last number is a key message's detail: a repeat count of 1 in the low word and scan code
    // 1, the Escape key, above it.
    MSG escape{named, WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
    EXPECT_TRUE(dialog->PreTranslateMessage(&escape));
    // Gives a close that is posted rather than carried out at once the time to take effect.
    PumpMessages(50);
    EXPECT_FALSE(IsWindowVisible(window));
    dialog->DestroyWindow();
    delete dialog;
}

} // namespace
