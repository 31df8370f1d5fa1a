#include "platform/window/win32/CommonControls.h"
#include "platform/window/win32/StandardControls.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

namespace
{

class Controls : public testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX classes{sizeof classes,
                                     ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&classes);
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      RECT{30, 30, 530, 330}, nullptr, 0));
    }
    // While the test's controls still exist.
    void Shoot()
    {
        SaveScreenshot(m_parent.m_hWnd, std::string("Controls.") +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    CWnd m_parent;
};

TEST_F(Controls, StandardControlsKeepWhatTheyAreGiven)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, RECT{10, 10, 150, 120}, &m_parent, 10));
    for (const char* name : {"alpha.zip", "beta.lzh", "gamma.arj"})
        list.AddString(name);
    list.SetItemData(1, 42);
    list.SetCurSel(1);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetText(1), "beta.lzh");
    EXPECT_EQ(list.GetItemData(1), 42);
    EXPECT_EQ(list.FindStringExact(-1, "gamma.arj"), 2);
    EXPECT_EQ(list.GetText(7), "");

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, RECT{160, 10, 300, 150}, &m_parent, 11));
    combo.AddString("Store");
    combo.AddString("Deflate");
    combo.SetCurSel(1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetLBText(1), "Deflate");

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, RECT{10, 130, 300, 154}, &m_parent, 12));
    edit.SetWindowText("archive");
    edit.SetSel(0, -1);
    edit.ReplaceSel("backup");
    EXPECT_EQ(edit.GetWindowText(), "backup");
    EXPECT_TRUE(edit.GetModify());

    CButton check;
    ASSERT_TRUE(
        check.Create("&Recurse", WS_VISIBLE | BS_AUTOCHECKBOX, RECT{10, 160, 150, 180}, &m_parent, 13));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_parent.GetDlgItem(13)->GetWindowText(), "&Recurse");
    Shoot();
}

TEST_F(Controls, CommonControlsKeepWhatTheyAreGiven)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, RECT{10, 10, 250, 200}, &m_parent, 20));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 80), 1);
    EXPECT_EQ(list.InsertItem(0, "readme.txt"), 0);
    EXPECT_EQ(list.InsertItem(1, "setup.exe"), 1);
    EXPECT_TRUE(list.SetItemText(1, 1, "23,552"));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 1), "23,552");
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                            RECT{260, 10, 480, 200}, &m_parent, 21));
    const HTREEITEM root = tree.InsertItem("archive.zip");
    const HTREEITEM docs = tree.InsertItem("docs", root);
    tree.InsertItem("src", root);
    tree.Expand(root, TVE_EXPAND);
    EXPECT_TRUE(tree.SelectItem(docs));
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetParentItem(docs), root);
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(docs)), "src");
    EXPECT_EQ(tree.GetSelectedItem(), docs);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, RECT{10, 210, 480, 230}, &m_parent, 22));
    progress.SetRange32(0, 200);
    progress.SetPos(150);
    EXPECT_EQ(progress.GetPos(), 150);
    Shoot();
}

} // namespace
