#include "ui/controls/MyCheckListBox.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr UINT kListId = 31;

// The window that holds the list and keeps what it was told.
class CRecordingParent : public CWnd
{
public:
    std::vector<NMCHECKLISTBOX> m_changes;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == kCheckListNotifyChanged)
        {
            EXPECT_EQ(wParam, kListId);
            m_changes.push_back(*reinterpret_cast<const NMCHECKLISTBOX*>(lParam));
            return true;
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

class CheckListBox : public testing::Test
{
protected:
    void MakeList(DWORD style = LBS_HASSTRINGS | LBS_NOTIFY)
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Check list", WS_POPUP | WS_VISIBLE, {40, 40, 300, 220}, nullptr, 0));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, {10, 10, 250, 170}, &m_parent, kListId));
        m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
        if (style & LBS_HASSTRINGS)
            for (const char* name : {"ZIP archives", "LHarc archives", "Tar archives", "Unix compress"})
                m_list.AddString(name);
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // A press of the left button at a column's box of an item.
    void Click(int item, int column, bool doubleClick = false)
    {
        RECT rect{};
        m_list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        const int width = CMyCheckListBox::GetCheckImageSize().cx + 2;
        const LPARAM point = MAKELPARAM(column * width + width / 2, (rect.top + rect.bottom) / 2);
        m_list.SendMessage(doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, point);
        m_list.SendMessage(WM_LBUTTONUP, 0, point);
    }
    void Space() { m_list.SendMessage(WM_KEYDOWN, VK_SPACE, 0); }

    CRecordingParent m_parent;
    CMyCheckListBox m_list;
};

TEST_F(CheckListBox, EachColumnHasABoxOfItsOwn)
{
    MakeList();
    m_list.SetColumnCount(2);
    m_list.SetCheck(0, 1, 0);
    m_list.SetCheck(2, 2, 1);
    Click(1, 1);
    EXPECT_EQ(m_list.GetCheck(1, 0), 0);
    EXPECT_EQ(m_list.GetCheck(1, 1), 1);
    ASSERT_EQ(m_parent.m_changes.size(), 1u);
    const NMCHECKLISTBOX& change = m_parent.m_changes[0];
    EXPECT_EQ(change.header.hwndFrom, m_list.m_hWnd);
    EXPECT_EQ(change.header.idFrom, kListId);
    EXPECT_EQ(change.item, 1);
    EXPECT_EQ(change.column, 1);
    EXPECT_EQ(change.state, 1);
    // The press also selects, as in a plain list.
    EXPECT_EQ(m_list.GetCurSel(), 1);
    // Right of the boxes is no column.
    Click(3, 5);
    EXPECT_EQ(m_parent.m_changes.size(), 1u);
    EXPECT_EQ(m_list.GetCurSel(), 3);
    SaveScreenshot(m_parent.m_hWnd, "CheckListBox.TwoColumns");

    m_list.CheckAll();
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ(m_list.GetCheck(item, 0) + m_list.GetCheck(item, 1), 2) << item;
    m_list.UncheckAll();
    EXPECT_EQ(m_list.GetCheck(2, 1), 0);
}

TEST_F(CheckListBox, ClicksFollowTheCheckStyle)
{
    struct Case
    {
        UINT style;
        int before;
        int after;
        bool notified;
    };
    const Case cases[] = {
        {0, 0, 1, true},
        {0, 1, 0, true},
        {0, 2, 0, true}, // an indeterminate state that the program set
        {BS_AUTOCHECKBOX, 1, 0, true},
        {BS_AUTO3STATE, 0, 1, true},
        {BS_AUTO3STATE, 1, 2, true},
        {BS_AUTO3STATE, 2, 0, true},
        {BS_CHECKBOX, 1, 1, false},
        {BS_3STATE, 2, 2, false},
    };
    MakeList();
    for (const Case& test : cases)
    {
        m_parent.m_changes.clear();
        m_list.SetCheckStyle(0);
        m_list.SetCheck(0, test.before);
        m_list.SetCheckStyle(test.style);
        Click(0, 0);
        EXPECT_EQ(m_list.GetCheck(0), test.after) << test.style << " from " << test.before;
        EXPECT_EQ(m_parent.m_changes.size(), test.notified ? 1u : 0u) << test.style << " from " << test.before;
    }
    // A double click on a box is one more press.
    m_list.SetCheckStyle(0);
    m_list.SetCheck(0, 0);
    Click(0, 0, true);
    EXPECT_EQ(m_list.GetCheck(0), 1);

    // The styles that refuse the indeterminate state refuse it from the program too.
    for (UINT style : {BS_CHECKBOX, BS_AUTOCHECKBOX})
    {
        m_list.SetCheckStyle(style);
        m_list.SetCheck(1, 1);
        m_list.SetCheck(1, 2);
        EXPECT_EQ(m_list.GetCheck(1), 1) << style;
    }
}

TEST_F(CheckListBox, DisabledItemsIgnoreTheMouseAndTheSpaceBar)
{
    MakeList();
    m_list.Enable(2, false);
    EXPECT_FALSE(m_list.IsEnabled(2));
    EXPECT_TRUE(m_list.IsEnabled(1));
    m_list.SetCurSel(0);
    Click(2, 0);
    Click(2, 3);
    EXPECT_EQ(m_list.GetCheck(2), 0);
    EXPECT_EQ(m_list.GetCurSel(), 0);
    EXPECT_TRUE(m_parent.m_changes.empty());
    SaveScreenshot(m_parent.m_hWnd, "CheckListBox.Disabled");

    // The space bar advances the caret item's first box; on a disabled one it takes the selection away.
    m_list.SetCurSel(1);
    Space();
    EXPECT_EQ(m_list.GetCheck(1), 1);
    ASSERT_EQ(m_parent.m_changes.size(), 1u);
    EXPECT_EQ(m_parent.m_changes[0].item, 1);
    m_list.SetCurSel(2);
    Space();
    EXPECT_EQ(m_list.GetCheck(2), 0);
    EXPECT_EQ(m_list.GetCurSel(), -1);
}

TEST_F(CheckListBox, SpaceInAMultipleSelectionListChecksSelectedItemsAndTogglesTheSelection)
{
    MakeList(LBS_HASSTRINGS | LBS_NOTIFY | LBS_MULTIPLESEL);
    m_list.SendMessage(LB_SETCARETINDEX, 1);
    Space();
    // Not selected before: only selected now.
    EXPECT_EQ(m_list.GetCheck(1), 0);
    EXPECT_GT(m_list.GetSel(1), 0);
    Space();
    EXPECT_EQ(m_list.GetCheck(1), 1);
    EXPECT_EQ(m_list.GetSel(1), 0);
    EXPECT_EQ(m_parent.m_changes.size(), 1u);
}

TEST_F(CheckListBox, TheCallersItemDataStaysItsOwn)
{
    MakeList();
    m_list.SetItemData(1, 0x1234);
    m_list.SetCheck(1, 1);
    EXPECT_EQ(m_list.GetItemData(1), 0x1234);
    EXPECT_EQ(m_list.GetItemData(0), 0);
    EXPECT_EQ(m_list.GetItemData(9), LB_ERR);
    // A check set on an item that had no record keeps it enabled.
    m_list.SetCheck(3, 1);
    EXPECT_TRUE(m_list.IsEnabled(3));
    m_list.DeleteString(0);
    EXPECT_EQ(m_list.GetItemData(0), 0x1234);
    EXPECT_EQ(m_list.GetCheck(0), 1);

    // The item height never drops below the boxes'.
    m_list.SendMessage(LB_SETITEMHEIGHT, 0, 2);
    EXPECT_GE(m_list.SendMessage(LB_GETITEMHEIGHT), CMyCheckListBox::GetCheckImageSize().cy + 1);
}

TEST_F(CheckListBox, ListsWithoutStringsFindTheirItemsByTheCallersData)
{
    MakeList(LBS_NOTIFY);
    for (LPARAM data : {100, 200, 300, 200})
        m_list.SendMessage(LB_ADDSTRING, 0, data);
    EXPECT_EQ(m_list.GetCount(), 4);
    EXPECT_EQ(m_list.GetItemData(2), 300);
    EXPECT_EQ(m_list.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 200), 1);
    EXPECT_EQ(m_list.SendMessage(LB_FINDSTRING, 2, 200), 3);
    EXPECT_EQ(m_list.SendMessage(LB_FINDSTRINGEXACT, 0, 999), LB_ERR);
    EXPECT_EQ(m_list.SendMessage(LB_SELECTSTRING, 0, 300), 2);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    m_list.ResetContent();
    EXPECT_EQ(m_list.GetCount(), 0);
}

} // namespace

namespace
{

// Beneath the list's own procedure: takes, right after the list box has deleted an item, a block of the size of
// the list's record of an item (checks, a flag, the caller's data: 12 bytes). The heap hands out the block freed
// last, so a record freed in there and once more on the way out frees this block under its owner.
WNDPROC g_listBoxProcedure = nullptr;
unsigned char* g_takenAfterDelete = nullptr;

LRESULT CALLBACK TakingAfterDelete(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CallWindowProcA(g_listBoxProcedure, window, message, wParam, lParam);
    if (message == LB_DELETESTRING && !g_takenAfterDelete)
        g_takenAfterDelete = new unsigned char[12];
    return result;
}

// Wine's list box empties itself with a reset of its own when its last item goes; the item's record must still be
// freed once only (renaming the only bar in the Toolbars page did this, and the heap broke later).
TEST_F(CheckListBox, DeletingTheLastItemFreesItsRecordOnce)
{
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Check list", WS_POPUP | WS_VISIBLE, {40, 40, 300, 220}, nullptr, 0));
    const HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                      10, 10, 240, 160, m_parent.m_hWnd, reinterpret_cast<HMENU>(kListId),
                                      GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    g_listBoxProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TakingAfterDelete)));
    ASSERT_TRUE(m_list.SubclassWindow(list));
    m_list.AddString("Only");
    m_list.SetCheck(0, 1);
    g_takenAfterDelete = nullptr;
    ASSERT_EQ(m_list.DeleteString(0), 0);
    EXPECT_EQ(m_list.GetCount(), 0);
    ASSERT_NE(g_takenAfterDelete, nullptr);
    // Were the block freed under it, the next one of its size would be the same.
    auto* next = new unsigned char[12];
    EXPECT_NE(next, g_takenAfterDelete);
    delete[] next;
    if (next != g_takenAfterDelete)
        delete[] g_takenAfterDelete;
    g_takenAfterDelete = nullptr;
}

} // namespace
