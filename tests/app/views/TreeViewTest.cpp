/*
 * Tests the tree view in a real window, through its methods and through simulated keys and mouse.
 * Each test gets a new CTestTreeView with the focus, inside a frame that the suite shares. Rows()
 * turns the shown rows into one string, so a check covers order, level and expansion together.
 * LabelOf and ButtonOf turn an item into a point to click, and several tests also save a
 * screenshot.
 */
#include "platform/window/win32/DC.h"
#include "tests/app/views/ViewTestSupport.h"
#include "tests/window/Screenshot.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/views/FloatingEdit.h"
#include "ui/views/NTreeView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Replaces the hooks that the tree calls: it counts drags and selection changes, and can refuse
// every selection while refuseSelection is set.
class CTestTreeView : public CNTreeView
{
public:
    int drags = 0;
    int selectionChanges = 0;
    bool refuseSelection = false;

protected:
    void BeginDrag() override { ++drags; }
    void OnSelChanged(CTreeViewItem*) override { ++selectionChanges; }
    bool CanSelect(CTreeViewItem*) override { return !refuseSelection; }
};

// Builds the tree anew for each test, so no items, selection or expansion carry over; only the
// frame is shared.
class TreeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = s_frame.get();
        view = new CTestTreeView;
        // The fixed points that the mouse test uses, such as (40, 200) and (250, y), must stay
        // inside this 280 by 220 area. If the window can't be created, the test body is skipped.
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                 RECT{0, 0, 280, 220}, &m_frame->Wnd(), 1));
        ::SetFocus(view->m_hWnd);
    }

    void TearDown() override { view->DestroyWindow(); }

    // Closing a top-level window takes Wine a while: the suite shares one.
    static void SetUpTestSuite() { s_frame = std::make_unique<CTestFrame>("Tree", SIZE{300, 260}); }
    // Destroys the frame while the suite ends, not later among the static objects of the program.
    static void TearDownTestSuite() { s_frame.reset(); }
    static inline std::unique_ptr<CTestFrame> s_frame;

    // The shown rows as "text/level" separated by blanks.
    std::string Rows() const
    {
        std::string rows;
        // Children of a collapsed item have no row, and neither has the root; top-level items are
        // therefore at level 0.
        for (int row = 0; row < view->GetRowCount(); ++row)
        {
            if (!rows.empty())
                rows += ' ';
            rows += std::string(view->GetRow(row).item->GetText()) + "/" + std::to_string(view->GetRow(row).level);
        }
        return rows;
    }
    CTreeViewItem* Add(CTreeViewItem* parent, const char* text) { return view->NewItem(parent, nullptr, text, nullptr); }
    // A point a little inside the label, halfway down. The item must be among the shown rows when
    // this is called, and the point is out of date once rows above it open or close.
    POINT LabelOf(CTreeViewItem* item)
    {
        const RECT label = view->GetRowRects(view->FindRow(item)).label;
        return POINT{label.left + 4, (label.top + label.bottom) / 2};
    }
    // The same for the expand button, with the same condition on the row.
    POINT ButtonOf(CTreeViewItem* item)
    {
        const RECT button = view->GetRowRects(view->FindRow(item)).button;
        return POINT{button.left + 4, button.top + 4};
    }

    CTestFrame* m_frame = nullptr;
    CTestTreeView* view = nullptr;
};

// The items are added out of order, so the sorted rows can only come from the insertion itself.
TEST_F(TreeViewTest, InsertsSiblingsInNameOrderAndEqualNamesAfterTheirTwin)
{
    CTreeViewItem* root = view->GetRootItem();
    Add(root, "d");
    Add(root, "b");
    Add(root, "c");
    Add(root, "a");
    EXPECT_EQ(Rows(), "a/0 b/0 c/0 d/0");
    CNamedItem marker("b", 0);
    // The marker tells the second "b" from the first; the new item lands in row 2, behind the
    // older one in row 1.
    CTreeViewItem* twin = view->NewItem(root, nullptr, "b", &marker);
    EXPECT_EQ(Rows(), "a/0 b/0 b/0 c/0 d/0");
    EXPECT_EQ(view->GetRow(2).item, twin);
    EXPECT_EQ(view->GetItemCount(), 5);
    // The first item of an empty tree became the selection.
    EXPECT_STREQ(view->GetSelectedItem()->GetText(), "d");
}

// Follows one tree through a chain of changes, each check starting from the state that the last
// one left.
TEST_F(TreeViewTest, RowsFollowExpandingCollapsingAndDeleting)
{
    CTreeViewItem* root = view->GetRootItem();
    CTreeViewItem* alpha = Add(root, "alpha");
    Add(alpha, "one");
    Add(alpha, "two");
    CTreeViewItem* gamma = Add(root, "gamma");
    EXPECT_EQ(Rows(), "alpha/0 gamma/0");
    view->Expand(alpha, CNTreeView::kExpand);
    EXPECT_EQ(Rows(), "alpha/0 one/1 two/1 gamma/0");
    EXPECT_TRUE(alpha->IsListedOnce());

    // A new folder after an expanded sibling goes after the sibling's children, and stays when it collapses.
    Add(root, "beta");
    // The new row must be placed behind the open children of alpha: beta sorts second among its
    // siblings but lands in row 3, as rows 1 and 2 belong to "one" and "two".
    EXPECT_EQ(Rows(), "alpha/0 one/1 two/1 beta/0 gamma/0");
    view->Expand(alpha, CNTreeView::kCollapse);
    EXPECT_EQ(Rows(), "alpha/0 beta/0 gamma/0");
    view->Expand(alpha, CNTreeView::kToggle);
    EXPECT_EQ(Rows(), "alpha/0 one/1 two/1 beta/0 gamma/0");

    // The only child of an expanded item takes the item's button with it.
    CTreeViewItem* only = Add(gamma, "only");
    view->Expand(gamma, CNTreeView::kExpand);
    // Selected so that the deletion takes away the selected item; the selection then has to move
    // to its parent.
    view->SelectItem(only);
    EXPECT_EQ(view->GetSelectedItem(), only);
    view->DeleteItem(only);
    EXPECT_FALSE(gamma->IsExpanded());
    EXPECT_EQ(view->GetSelectedItem(), gamma);
    // Tests the very place where the button was: the row is still there, but no longer answers as
    // a button.
    EXPECT_EQ(view->HitTest(ButtonOf(gamma)).flags & CNTreeView::kOnButton, 0u);
    // Counts alpha, its two children, beta and gamma; collapsed items count, the root does not.
    EXPECT_EQ(view->GetItemCount(), 5);
    EXPECT_EQ(Rows(), "alpha/0 one/1 two/1 beta/0 gamma/0");

    view->ExpandBranch(root->GetChild(0));
    SaveScreenshot(m_frame->Wnd().m_hWnd, "TreeViewRows");
}

TEST_F(TreeViewTest, NavigatesByCodes)
{
    CTreeViewItem* root = view->GetRootItem();
    CTreeViewItem* a = Add(root, "a");
    CTreeViewItem* a1 = Add(a, "a1");
    CTreeViewItem* a2 = Add(a, "a2");
    CTreeViewItem* b = Add(root, "b");
    // Without this a1 and a2 would have no rows, and the codes that walk the visible rows would
    // step from a straight to b.
    view->Expand(a, CNTreeView::kExpand);
    struct Case
    {
        CTreeViewItem* from;
        int code;
        CTreeViewItem* expected;
    };
    // The tree is a with children a1 and a2, then b. A null start is used for codes that need no
    // item; a is the selected one because it was added first. The parent of a top-level item is
    // reported as null, not as the root.
    const Case cases[] = {
        {nullptr, CNTreeView::kNextSelected, a},   {a, CNTreeView::kNextChild, a1},
        {b, CNTreeView::kNextChild, nullptr},      {nullptr, CNTreeView::kFirstVisible, a},
        {a1, CNTreeView::kNextSibling, a2},        {a2, CNTreeView::kNextSibling, nullptr},
        {a2, CNTreeView::kNextVisible, b},         {b, CNTreeView::kNextVisible, nullptr},
        {a1, CNTreeView::kParent, a},              {a, CNTreeView::kParent, nullptr},
        {b, CNTreeView::kPreviousSibling, a},      {a1, CNTreeView::kPreviousVisible, a},
        {nullptr, CNTreeView::kRoot, root},
    };
    for (const Case& test : cases)
        EXPECT_EQ(view->GetNextItem(test.from, test.code), test.expected) << test.code;
}

// Each key acts on the state that the key before it left, so the cases can't be reordered or run
// alone.
TEST_F(TreeViewTest, KeysExpandCollapseAndWalkTheRows)
{
    CTreeViewItem* root = view->GetRootItem();
    CTreeViewItem* a = Add(root, "a");
    CTreeViewItem* a1 = Add(a, "a1");
    CTreeViewItem* b = Add(root, "b");
    // The first item added, a, would otherwise be selected, and the first Left would not start
    // from b.
    view->SelectItem(b);
    struct Case
    {
        UINT key;
        CTreeViewItem* selected;
        const char* rows;
    };
    // Right opens a closed item, and on an open one goes to its first child. Left does the
    // reverse: from a1 to its parent a, then it closes a. Down on the last row stays there, and
    // Return toggles.
    const Case cases[] = {
        // Left on a collapsed top-level item goes to the invisible root: its first row.
        {VK_LEFT, a, "a/0 b/0"},
        {VK_RIGHT, a, "a/0 a1/1 b/0"},
        {VK_RIGHT, a1, "a/0 a1/1 b/0"},
        {VK_DOWN, b, "a/0 a1/1 b/0"},
        {VK_DOWN, b, "a/0 a1/1 b/0"},
        {VK_UP, a1, "a/0 a1/1 b/0"},
        {VK_LEFT, a, "a/0 a1/1 b/0"},
        {VK_LEFT, a, "a/0 b/0"},
        {VK_RETURN, a, "a/0 a1/1 b/0"},
        {VK_RETURN, a, "a/0 b/0"},
    };
    for (const Case& test : cases)
    {
        PressKey(*view, test.key);
        EXPECT_EQ(view->GetSelectedItem(), test.selected) << test.key;
        EXPECT_EQ(Rows(), test.rows) << test.key;
    }
    // A refused selection stays where it was.
    view->refuseSelection = true;
    // The table ends with a selected and closed, so an accepted Down would have moved to b.
    PressKey(*view, VK_DOWN);
    EXPECT_EQ(view->GetSelectedItem(), a);
}

TEST_F(TreeViewTest, MouseTogglesOnTheButtonSelectsOnTheLabelAndKeepsTheSelectionElsewhere)
{
    CTreeViewItem* root = view->GetRootItem();
    CTreeViewItem* a = Add(root, "a");
    Add(a, "a1");
    CTreeViewItem* b = Add(root, "b");
    Click(*view, ButtonOf(a));
    EXPECT_EQ(Rows(), "a/0 a1/1 b/0");
    Click(*view, LabelOf(b));
    EXPECT_EQ(view->GetSelectedItem(), b);
    // Below the last row, and right of a label: nothing changes.
    Click(*view, POINT{40, 200});
    Click(*view, POINT{250, LabelOf(b).y});
    EXPECT_EQ(view->GetSelectedItem(), b);
    // Comparing with the whole mask demands all bits of kNowhere, not just one of them.
    EXPECT_EQ(view->HitTest(POINT{40, 200}).flags & CNTreeView::kNowhere, CNTreeView::kNowhere);
    // The click on the button opened a, so the double click on its label closes it again.
    DoubleClick(*view, LabelOf(a));
    EXPECT_EQ(Rows(), "a/0 b/0");
    // Starts on a label and moves far enough to count as a drag; BeginDrag must be called once for
    // the whole movement.
    Drag(*view, LabelOf(b), POINT{150, 150});
    EXPECT_EQ(view->drags, 1);
    SaveScreenshot(m_frame->Wnd().m_hWnd, "TreeViewMouse");
}

// Draws one row into a bitmap and counts pixels by colour, as the row lies far outside the 280
// pixel wide window and could not be checked on the screen.
TEST_F(TreeViewTest, DrawsDeepAndLongRowsInFull)
{
    // Deep enough that the label starts right of x 400.
    CTreeViewItem* item = view->GetRootItem();
    for (int level = 0; level < 30; ++level)
    {
        // Each item becomes the parent of the next, so the last one sits at level 29.
        item = Add(item, "Folder with a long name");
    }
    // Must come before FindRow: the parents are still collapsed, and the item has no row until
    // they are opened.
    view->EnsureVisible(item);
    const int row = view->FindRow(item);
    const TreeRowRects rects = view->GetRowRects(row);
    ASSERT_GT(rects.label.left, 400);
    view->SelectItem(item);

    CClientDC screen(view);
    CDC dc;
    dc.CreateCompatibleDC(screen);
    CBitmap bitmap;
    const int width = rects.label.right + 20;
    const int top = rects.label.top - 4;
    // Made to match the screen, not dc: a new memory context holds a monochrome bitmap, and one
    // made to match that would have no colours. It starts at (0, 0) and reaches past the row, so
    // the row's own coordinates can be used unchanged.
    bitmap.CreateCompatibleBitmap(screen, width, top + 40);
    const HGDIOBJ old = dc.SelectObject(&bitmap);
    // A loud colour under the row keeps pixels that were not drawn from being counted as highlight
    // or text.
    dc.FillSolidRect(RECT{0, 0, width, top + 40}, RGB(255, 0, 255));
    view->DrawRow(dc, row, true);
    // The label of a selected row in a focused view is filled with the highlight colour, and its text is drawn.
    const COLORREF highlight = CTessaryEnvironment::Get().GetHighlightColor();
    int highlighted = 0;
    int text = 0;
    // The outermost pixel on each side is left out, so that a frame around the label does not
    // count.
    for (int x = rects.label.left + 1; x < rects.label.right - 1; ++x)
    {
        for (int y = rects.label.top + 1; y < rects.label.bottom - 1; ++y)
        {
            const COLORREF pixel = dc.GetPixel(x, y);
            highlighted += pixel == highlight;
            text += pixel == CTessaryEnvironment::Get().GetHighlightTextColor();
        }
    }
    // Loose limits, as the font decides the exact numbers. A label of 100 by 16 pixels has 98 by
    // 14, or 1372, counted ones.
    EXPECT_GT(highlighted, 100);
    EXPECT_GT(text, 20);
    // The bitmap has to be out of the context before it is destroyed, since GDI does not delete a
    // selected bitmap.
    dc.SelectObject(old);
    // The scroll range has to reach past the end of the longest label, or its text could not be
    // scrolled into view.
    EXPECT_GT(view->GetTotalSize().cx, rects.label.right);
}

// The item is opened and selected first, to show that a rename which moves it keeps its child, its
// open state and the selection.
TEST_F(TreeViewTest, RenamingInPlaceMovesTheItemToItsNewPlace)
{
    CTreeViewItem* root = view->GetRootItem();
    CTreeViewItem* a = Add(root, "apple");
    Add(a, "seed");
    Add(root, "banana");
    view->Expand(a, CNTreeView::kExpand);
    view->SelectItem(a);
    view->EditLabel(a);
    CNTreeFloatingEdit* edit = view->GetLabelEditor();
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("cherry");
    SaveScreenshot(m_frame->Wnd().m_hWnd, "TreeViewRename");
    // SendMessage returns after the editor has handled the key, so the result can be checked at
    // once.
    SendMessageA(edit->m_hWnd, WM_CHAR, VK_RETURN, 1);
    EXPECT_EQ(view->GetLabelEditor(), nullptr);
    // "cherry" sorts after "banana", so the item moves down a place and takes its open child
    // along.
    EXPECT_EQ(Rows(), "banana/0 cherry/0 seed/1");
    EXPECT_EQ(view->GetSelectedItem(), a);

    // Escape and an empty name leave the name alone.
    for (const WPARAM end : {WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}})
    {
        view->EditLabel(a);
        // Escape is tried with a usable name, so only the key can be what rejects it: accepted,
        // "date" would show in the rows. Return is tried with an empty text. The editor is fetched
        // again because each edit ended the one before.
        view->GetLabelEditor()->SetWindowText(end == VK_ESCAPE ? "date" : "");
        SendMessageA(view->GetLabelEditor()->m_hWnd, WM_CHAR, end, 1);
        EXPECT_EQ(Rows(), "banana/0 cherry/0 seed/1");
    }
}

// Carries the view through the void pointer of WaitFor, whose callback is a lambda that can't
// capture.
struct TreeSlowClick
{
    CNTreeView* view;
};

// The first item added is selected already, so the single click below is the second one on its
// label.
TEST_F(TreeViewTest, SlowSecondClickOnTheSelectedLabelRenames)
{
    CTreeViewItem* a = Add(view->GetRootItem(), "a");
    view->OnActivateView(true, view, nullptr);
    Click(*view, LabelOf(a));
    TreeSlowClick state{view};
    // The rename can't start until the double click time has passed, as a second click might still
    // come. The limit is that time plus two seconds: 2500 ms if the double click time is 500.
    EXPECT_TRUE(WaitFor(static_cast<int>(GetDoubleClickTime()) + 2000,
                        [](void* context) {
                            return static_cast<TreeSlowClick*>(context)->view->GetLabelEditor() != nullptr;
                        },
                        &state));
    // Ends the edit before the view is deactivated and TearDown destroys its window.
    view->EndEditLabel(true);
    view->OnActivateView(false, nullptr, view);
}

} // namespace
