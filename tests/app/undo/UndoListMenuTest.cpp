/*
 * Tests the drop-down list that picks how many commands to undo or redo. The fixture creates a
 * real window for each test, and the tests send it mouse and scroll messages directly, then read
 * its selection, summary text and scroll position. Rows count from 0 while the summary counts from
 * 1, and the scroll position is added to the row under the pointer.
 */
#include "app/undo/UndoListMenu.h"
#include "resources/strings/panecommands.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

namespace
{

// The drop-down as the menu tracker makes it: from its run-time class, created, laid out and shown.
class UndoListMenu : public testing::Test
{
protected:
    void SetUp() override
    {
        menu = static_cast<CUndoListMenu*>(RUNTIME_CLASS(CUndoListMenu)->CreateObject());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->CreateView());
        LayoutMenuView(menu);
        ::SetWindowPos(menu->m_hWnd, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        menu->ShowWindow(SW_SHOWNOACTIVATE);
        menu->UpdateWindow();
    }
    // The window deletes its object.
    void TearDown() override { menu->DestroyWindow(); }

    // A point in the list's row, a little inside it.
    LPARAM RowPoint(int row) const
    {
        // The rows start 2 pixels down, and half a row is added to hit the middle. With rows 16
        // high, row 2 gives 2 + 32 + 8 = 42.
        return MAKELPARAM(10, 2 + row * menu->GetRowHeight() + menu->GetRowHeight() / 2);
    }

    // Not to be deleted by a test: destroying the window frees the object.
    CUndoListMenu* menu = nullptr;
};

TEST_F(UndoListMenu, ShowsSixRowsOfTwentyWithAScrollBar)
{
    EXPECT_EQ(menu->GetCommandCount(), 20);
    EXPECT_EQ(menu->GetVisibleRows(), 6);
    EXPECT_EQ(menu->GetExtraAreaSize().cx, CUndoListMenu::kListWidth);
    // The area is 28 pixels taller than its six rows; rows of 16 would give 96 + 28 = 124.
    EXPECT_EQ(menu->GetExtraAreaSize().cy, menu->GetRowHeight() * 6 + 28);
    ASSERT_NE(menu->GetScrollBar(), nullptr);
    EXPECT_TRUE(IsWindowVisible(menu->GetScrollBar()));
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(menu->GetScrollBar(), SB_CTL, &info);
    EXPECT_EQ(info.nMin, 0);
    // The range runs over command indexes, so twenty commands end at 19.
    EXPECT_EQ(info.nMax, 19);
    EXPECT_EQ(info.nPage, 6u);
    RECT bar{};
    GetWindowRect(menu->GetScrollBar(), &bar);
    EXPECT_EQ(bar.right - bar.left, CUndoListMenu::kScrollBarWidth);
}

TEST_F(UndoListMenu, ThePointerChoosesHowManyAndTheSummarySaysIt)
{
    struct Case
    {
        int row;
        bool redo;
        UINT id;
        const char* count;
    };
    // GetSelectedCount gives the zero-based row, so row 2 reads 2 there but "3" in the summary.
    // Row 0 uses the separate text for a single action.
    for (const Case& test : {Case{0, false, IDS_UNDO_ONE_ACTION, "1"}, Case{2, false, IDS_UNDO_ACTIONS, "3"},
                             Case{5, true, IDS_REDO_ACTIONS, "6"}, Case{0, true, IDS_REDO_ONE_ACTION, "1"}})
    {
        menu->SetRedo(test.redo);
        menu->SendMessage(WM_MOUSEMOVE, 0, RowPoint(test.row));
        EXPECT_EQ(menu->GetSelectedCount(), test.row);
        EXPECT_EQ(menu->GetSummaryText(), FormatResourceString(test.id, test.count)) << test.row;
    }
    menu->SetRedo(false);
    menu->SendMessage(WM_MOUSEMOVE, 0, RowPoint(2));
    menu->UpdateWindow();
    SaveScreenshot(menu->m_hWnd, "UndoListMenu");

    // Sideways out of the window the summary offers to cancel; back in, it counts again.
    const RECT client = menu->GetClientRect();
    // Mouse positions are relative to the client area, so this one lies 5 pixels beyond its right
    // edge.
    menu->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.right + 5, 20));
    EXPECT_EQ(menu->GetSummaryText(), LoadResourceString(IDS_UNDO_LIST_CANCEL));
    menu->SendMessage(WM_MOUSEMOVE, 0, RowPoint(1));
    EXPECT_EQ(menu->GetSummaryText(), FormatResourceString(IDS_UNDO_ACTIONS, "2"));
}

TEST_F(UndoListMenu, ScrollsByLinesAndPagesWithinTheCommands)
{
    struct Case
    {
        WPARAM request;
        int position;
    };
    // Each request starts from where the previous one ended, so the order matters: 0 + 1 = 1, a
    // page of 6 gives 7, a line back gives 6. The bottom is the last command, 19, not the last
    // full page, and a page up from there gives 13. A line up at 0 stays at 0. Thumb tracking
    // carries its position in the high word.
    for (const Case& test : {Case{SB_LINEDOWN, 1}, Case{SB_PAGEDOWN, 7}, Case{SB_LINEUP, 6}, Case{SB_BOTTOM, 19},
                             Case{SB_PAGEUP, 13}, Case{SB_TOP, 0}, Case{SB_LINEUP, 0},
                             Case{MAKEWPARAM(SB_THUMBTRACK, 4), 4}})
    {
        menu->SendMessage(WM_VSCROLL, test.request, reinterpret_cast<LPARAM>(menu->GetScrollBar()));
        EXPECT_EQ(menu->GetScrollPosition(), test.position) << test.request;
    }
    // Pointing at the top row of the scrolled list chooses the commands above it too.
    menu->SendMessage(WM_MOUSEMOVE, 0, RowPoint(0));
    // The list is still scrolled to 4 by the last request, so row 0 means command 4.
    EXPECT_EQ(menu->GetSelectedCount(), 4);
}

} // namespace
