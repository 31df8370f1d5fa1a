/*
 * Runs a CNListView subclass in a real window, with simulated mouse and keys as well as direct
 * calls, and checks its layout, hit testing, selection, sorting and label editing. The subclass
 * supplies comparison and text for simple named items and counts the renames, opens and drags that
 * the list asks for, while a fake column layout supplies widths and records what the list reports
 * back. The fixture makes a new view with eight items for each test, inside a frame that the suite
 * shares. The view works on raw pointers to the fixture's items and columns, so they have to
 * outlive its window.
 */
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/EditView.h"
#include "tests/app/views/ViewTestSupport.h"
#include "tests/window/Screenshot.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/views/FloatingEdit.h"
#include "ui/views/ListColumnLayout.h"
#include "ui/views/NListView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

class CTestColumns : public CListColumnLayout
{
public:
    int order[kColumnCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Only the name and size columns have a width, 180 pixels together. In details mode the 340
    // pixel wide view is therefore empty towards its right edge, where the rubber band test starts
    // its drags.
    int widths[kColumnCount] = {120, 60, 0, 0, 0, 0, 0, 0, 0};
    // Stays -1 until the list reports a sort.
    int sortColumn = -1;
    bool sortDescending = false;
    bool headerShown = false;

    void GetColumnOrder(int out[kColumnCount]) const override { std::copy(order, order + kColumnCount, out); }
    int GetColumnWidth(int column) const override { return widths[column]; }
    void SetSortColumn(int column, bool descending) override
    {
        sortColumn = column;
        sortDescending = descending;
    }
    void ShowHeader(bool show) override { headerShown = show; }
};

// Items sort by name (column 0) and by size (column 1); renaming can be refused.
class CTestListView : public CNListView
{
public:
    std::vector<std::string> renames;
    bool refuseRename = false;
    int opened = 0;
    int drags = 0;
    HWND stealFocusTo = nullptr;

protected:
    // Compares in ascending order; the list applies the direction itself. Columns other than 1
    // fall back to the name, so they cannot separate two items of equal name. The subtraction
    // cannot overflow with the fixture's sizes of 100 to 800.
    int CompareItems(CObject* a, CObject* b, int column) override
    {
        const auto* first = static_cast<CNamedItem*>(a);
        const auto* second = static_cast<CNamedItem*>(b);
        if (column == 1)
            return first->m_size - second->m_size;
        return std::strcmp(first->m_name, second->m_name);
    }
    ListCellText GetItemText(const FileListEntry& entry, int column) override
    {
        const auto* item = static_cast<CNamedItem*>(entry.item);
        if (column == 1)
            return {FormatText("%d", item->m_size), ListCellText::kRight};
        return {item->m_name, ListCellText::kLeft};
    }
    // Notes the request before answering, so a refused name counts as an attempt too. The item is
    // left alone here: its name changes in OnItemNameChanged, which a refusal keeps from being
    // reached.
    bool EndLabelEdit(const CString& text, CObject*) override
    {
        renames.emplace_back(text);
        // As a message box of a refused name would.
        if (stealFocusTo)
            ::SetFocus(stealFocusTo);
        return !refuseRename;
    }
    void OnItemNameChanged(CObject* item, const CString& text) override
    {
        static_cast<CNamedItem*>(item)->m_name = text;
    }
    void OpenItem() override { ++opened; }
    // Counts the request and starts no drag and drop.
    void BeginDrag() override { ++drags; }
};

class ListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The names are out of order and the sizes fall from 800 for delta to 100 for hotel, so
        // sorting by name and by size give different results. An index into m_items is the order
        // of creation, not the row shown: m_items[0] is delta, while row 0 of the sorted list is
        // alpha.
        const char* names[] = {"delta", "alpha", "echo", "charlie", "bravo", "foxtrot", "golf", "hotel"};
        int size = 800;
        for (const char* name : names)
        {
            m_items.push_back(std::make_unique<CNamedItem>(name, size));
            size -= 100;
        }
        m_frame = s_frame.get();
        view = new CTestListView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                 RECT{0, 0, 340, 100}, &m_frame->Wnd(), 1));
        view->SetBiView(&columns);
        std::vector<CObject*> objects;
        for (auto& item : m_items)
            objects.push_back(item.get());
        view->AddItems(objects);
        ::SetFocus(view->m_hWnd);
    }

    // The window goes while the items and columns it points to still exist; they are freed with
    // the fixture, after this call.
    void TearDown() override { view->DestroyWindow(); }

    // Closing a top-level window takes Wine a while: the suite shares one.
    static void SetUpTestSuite() { s_frame = std::make_unique<CTestFrame>("List"); }
    // Closes the shared window while the test program is still running, not during the destruction
    // of statics.
    static void TearDownTestSuite() { s_frame.reset(); }
    static inline std::unique_ptr<CTestFrame> s_frame;

    // Names in the order shown.
    std::string Order() const
    {
        // Takes the first letter of each name. The fixture's names begin with a to h, so the list
        // in name order reads "abcdefgh".
        std::string order;
        for (int index = 0; index < view->GetItemCount(); ++index)
            order += std::string(static_cast<CNamedItem*>(view->GetItemObject(index))->m_name).substr(0, 1);
        return order;
    }
    std::string Selection() const
    {
        // One digit for each row in the order shown, 1 for selected: rows 1, 2 and 5 give
        // "01100100".
        std::string selection;
        for (int index = 0; index < view->GetItemCount(); ++index)
            selection += view->GetEntry(index).state & FileListEntry::kSelected ? '1' : '0';
        return selection;
    }
    POINT LabelOf(int index) const
    {
        // Item rectangles are in the coordinates of the whole content, mouse messages in those of
        // the visible part, so the scroll position is taken off. A label at x 121 in a list
        // scrolled by 100 is clicked at 121 + 6 - 100 = 27.
        const RECT label = view->GetItemRect(index).label;
        const POINT scroll = view->GetScrollPosition();
        return POINT{label.left + 6 - scroll.x, (label.top + label.bottom) / 2 - scroll.y};
    }

    std::vector<std::unique_ptr<CNamedItem>> m_items;
    CTestFrame* m_frame = nullptr;
    CTestColumns columns;
    CTestListView* view = nullptr;
};

TEST_F(ListViewTest, LaysOutNamesInColumnsAndFindsWhatAPointHits)
{
    ASSERT_EQ(Order(), "abcdefgh");
    const int line = view->GetLineHeight();
    EXPECT_EQ(line, 18);
    const RECT client = view->GetClientRect();
    // A margin of 2 pixels above and below leaves the rest for whole rows: a client height of 100
    // gives 96 / 18 = 5.
    EXPECT_EQ(view->GetRowsPerColumn(), (client.bottom - 4) / line);
    const int rows = view->GetRowsPerColumn();
    // Items run down a column before the next one starts, so index rows + 1 is the second row of
    // the second column. Columns are 100 pixels wide here, and the label starts 19 pixels after
    // the icon.
    const ListItemRects second = view->GetItemRect(rows + 1);
    EXPECT_EQ(second.row.left, 2 + 100);
    EXPECT_EQ(second.row.top, 2 + line);
    EXPECT_EQ(second.icon.left, 102);
    EXPECT_EQ(second.label.left, 102 + 19);

    struct Case
    {
        POINT point;
        int index;
        UINT flags;
    };
    const ListItemRects first = view->GetItemRect(0);
    // A point right of the label but within its row still yields the index, with no flags. For the
    // empty slot, five rows put the last of eight items in column (8 - 1) / 5 = 1, which holds
    // three, and the point (107, 79) falls in its fifth row. This needs a row count that does not
    // divide 8.
    const Case cases[] = {
        {{first.icon.left + 3, first.icon.top + 3}, 0, CNListView::kOnItem | CNListView::kOnIcon},
        {{first.label.left + 3, first.label.top + 3}, 0, CNListView::kOnItem | CNListView::kOnLabel},
        {{second.icon.left + 3, second.icon.top + 3}, rows + 1, CNListView::kOnItem | CNListView::kOnIcon},
        {{first.label.right + 5, first.label.top + 3}, 0, 0},
        // The last column holds fewer items than there are rows.
        {{2 + 100 * ((8 - 1) / rows) + 5, 2 + line * (rows - 1) + 5}, -1, CNListView::kNowhere},
        {{300, 5}, -1, CNListView::kNowhere},
    };
    for (const Case& test : cases)
    {
        const ListHit hit = view->HitTest(test.point);
        EXPECT_EQ(hit.index, test.index) << test.point.x << "," << test.point.y;
        EXPECT_EQ(hit.flags, test.flags) << test.point.x << "," << test.point.y;
    }
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ListViewColumns");

    // Too low for a single row, the list still has one.
    view->MoveWindow(RECT{0, 0, 340, 8});
    EXPECT_EQ(view->GetRowsPerColumn(), 1);
}

TEST_F(ListViewTest, DetailsRowsFollowTheNameColumnWhereverTheHeaderPutsIt)
{
    // Puts the 60 pixel size column before the name, so the item part of a row starts at 60 + 2. A
    // point at x 20 then lies in the size column.
    columns.order[0] = 1;
    columns.order[1] = 0;
    view->SetViewMode(CNListView::kModeDetails);
    EXPECT_TRUE(columns.headerShown);
    const int line = view->GetLineHeight();
    const ListItemRects third = view->GetItemRect(2);
    EXPECT_EQ(third.row.left, 60 + 2);
    EXPECT_EQ(third.row.top, 2 + 2 * line);
    // Left of the moved Name column: the row is known, but the point is not on its item.
    const ListHit left = view->HitTest(POINT{20, third.row.top + 5});
    EXPECT_EQ(left.index, 2);
    EXPECT_EQ(left.flags, CNListView::kLeftOfItem);
    // Just under the last of eight rows, at 2 + 8 * 18 + 3 = 149. That is below the 100 pixel high
    // window, but the hit test works on coordinates and does not need the point to be visible.
    const ListHit below = view->HitTest(POINT{80, 2 + 8 * line + 3});
    EXPECT_EQ(below.flags & CNListView::kNowhere, CNListView::kNowhere);
    view->SelectItem(2, true);
    // Lets the pending paint messages run, so the picture shows the new selection.
    PumpMessages(50);
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ListViewDetails");
    view->SetViewMode(CNListView::kModeList);
    EXPECT_FALSE(columns.headerShown);
}

TEST_F(ListViewTest, EmptyListPaintsOnlyTheWindowColour)
{
    view->RemoveAllItems();
    view->UpdateWindow();
    PumpMessages(50);
    CClientDC dc(view);
    const COLORREF window = CTessaryEnvironment::Get().GetWindowColor();
    const RECT client = view->GetClientRect();
    // The first two points lie in the margin, the third where the first item was drawn before, and
    // the last is the corner pixel of the client area.
    for (const POINT point : {POINT{0, 0}, POINT{1, 1}, POINT{50, 10}, POINT{client.right - 1, client.bottom - 1}})
        EXPECT_EQ(dc.GetPixel(point.x, point.y), window) << point.x << "," << point.y;
    EXPECT_EQ(view->HitTest(POINT{20, 10}).flags & CNListView::kNowhere, CNListView::kNowhere);
}

TEST_F(ListViewTest, MouseSelectsTogglesAndExtends)
{
    // Shift with neither focus nor anchor counts from the first item.
    Click(*view, LabelOf(3), MK_SHIFT);
    EXPECT_EQ(Selection(), "11110000");
    EXPECT_EQ(view->GetFocusIndex(), 3);

    // A plain click replaces the selection and moves the anchor as well as the focus.
    Click(*view, LabelOf(5));
    EXPECT_EQ(Selection(), "00000100");
    EXPECT_EQ(view->GetAnchorIndex(), 5);
    Click(*view, LabelOf(1), MK_CONTROL);
    Click(*view, LabelOf(2), MK_CONTROL);
    EXPECT_EQ(Selection(), "01100100");
    // Ctrl takes row 1 out of the selection but still makes it focus and anchor. The Shift click
    // on row 6 therefore selects rows 1 to 6, including the one just deselected, and drops what
    // was selected before.
    Click(*view, LabelOf(1), MK_CONTROL);
    EXPECT_EQ(Selection(), "00100100");
    EXPECT_EQ(view->GetFocusIndex(), 1);
    Click(*view, LabelOf(6), MK_SHIFT);
    EXPECT_EQ(Selection(), "01111110") << "from the anchor that the last Ctrl click set";

    // Empty space deselects everything; a double click opens.
    const RECT client = view->GetClientRect();
    Click(*view, POINT{client.right - 10, client.bottom - 10});
    EXPECT_EQ(Selection(), "00000000");
    DoubleClick(*view, LabelOf(4));
    EXPECT_EQ(view->opened, 1);
    EXPECT_EQ(Selection(), "00001000");
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ListViewSelection");
}

TEST_F(ListViewTest, RubberBandSelectsWhatItCoversAndCtrlFlipsIt)
{
    view->SetViewMode(CNListView::kModeDetails);
    const int line = view->GetLineHeight();
    // x 300 is right of both columns, so the press hits no item and starts a band instead of a
    // drag.
    const POINT empty{300, 2 + line + 5};
    // From right of row 1 up and left into row 3's label.
    Drag(*view, empty, POINT{140 - 100, 2 + 3 * line + 5});
    EXPECT_EQ(view->drags, 0);
    EXPECT_EQ(Selection(), "01110000");

    // The band covers rows 2 to 4 and flips them: 2 and 3 were selected and go off, 4 comes on,
    // and row 1 outside the band keeps its state.
    Drag(*view, POINT{300, 2 + 2 * line + 5}, POINT{40, 2 + 4 * line + 5}, MK_CONTROL);
    EXPECT_EQ(Selection(), "01001000");

    // A press on an item drags the item.
    Drag(*view, LabelOf(4), POINT{200, 150});
    EXPECT_EQ(view->drags, 1);
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ListViewBand");
}

TEST_F(ListViewTest, KeysMoveTheFocusAndShiftExtendsFromTheAnchor)
{
    const int rows = view->GetRowsPerColumn();
    Click(*view, LabelOf(1));
    struct Case
    {
        UINT key;
        bool shift;
        int focus;
    };
    // Right and Left move by a whole column: with five rows the focus goes from 1 to 6 and back.
    // Up on the first item stays there. Moves without Shift leave the anchor on row 1, so the two
    // Shift moves end with rows 1 to 2 selected and not 0 to 2.
    const Case cases[] = {
        {VK_DOWN, false, 2},
        {VK_UP, false, 1},
        {VK_RIGHT, false, std::min(1 + rows, 7)},
        {VK_LEFT, false, 1},
        {VK_UP, false, 0},
        {VK_UP, false, 0},
        {VK_DOWN, true, 1},
        {VK_DOWN, true, 2},
    };
    for (const Case& test : cases)
    {
        PressKey(*view, test.key, test.shift);
        EXPECT_EQ(view->GetFocusIndex(), test.focus) << test.key;
    }
    EXPECT_EQ(Selection(), "01100000") << "the anchor stays on the clicked item";
    view->SetViewMode(CNListView::kModeDetails);
    // In details mode Right has no next column of items to go to, and the focus stays on row 2.
    PressKey(*view, VK_RIGHT);
    EXPECT_EQ(view->GetFocusIndex(), 2);
}

TEST_F(ListViewTest, ColumnClicksOrderTheSortKeys)
{
    // Starts with the three keys 0, 1, 2. A click moves its column to the front, giving 1, 0, 2,
    // and a second click on the front column reverses it. The later click on column 0 gives 0, 1
    // descending, 2: a key pushed back keeps its direction.
    view->ResetSortOrder(3);
    view->SortByColumn(1);
    EXPECT_EQ(Order(), "hgfbcead");
    EXPECT_EQ(columns.sortColumn, 1);
    view->SortByColumn(1);
    EXPECT_EQ(Order(), "daecbfgh");
    EXPECT_TRUE(columns.sortDescending);
    EXPECT_EQ(view->GetSortKey(0), 1 | CNListView::kDescending);

    view->SortByColumn(0);
    EXPECT_EQ(view->GetSortKey(0), 0);
    EXPECT_EQ(view->GetSortKey(1), 1 | CNListView::kDescending);
    EXPECT_EQ(view->GetSortKey(2), 2);
    EXPECT_FALSE(columns.sortDescending);
    EXPECT_EQ(Order(), "abcdefgh");

    // The second key, descending sizes, decides between equal names.
    m_items[0]->m_name = "alpha";
    // The name was changed directly on the item, which the view does not notice, so the sort has
    // to be asked for. Were the second key ascending, the size 700 would come first.
    view->SortItems();
    EXPECT_EQ(static_cast<CNamedItem*>(view->GetItemObject(0))->m_size, 800);
    EXPECT_EQ(static_cast<CNamedItem*>(view->GetItemObject(1))->m_size, 700);
}

TEST_F(ListViewTest, EditorCommitsOnEnterCancelsOnEscapeAndKeepsNamesItCannotApply)
{
    struct Case
    {
        const char* typed;
        WPARAM end;
        bool refuse;
        const char* name;
        size_t renames;
    };
    // The cases build on each other: the first renames the item to zulu, and the others must leave
    // that name. Escape and an empty text close the editor without asking for a rename; a refused
    // name is asked for once and dropped.
    const Case cases[] = {
        {"zulu", VK_RETURN, false, "zulu", 1},
        {"yankee", VK_ESCAPE, false, "zulu", 0},
        {"", VK_RETURN, false, "zulu", 0},
        {"xray", VK_RETURN, true, "zulu", 1},
    };
    for (const Case& test : cases)
    {
        view->renames.clear();
        view->refuseRename = test.refuse;
        view->EditLabelOf(m_items[0].get());
        CNListFloatingEdit* edit = view->GetLabelEditor();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(::GetFocus(), edit->m_hWnd);
        edit->SetWindowText(test.typed);
        if (test.end == VK_RETURN && *test.typed == 'z')
            SaveScreenshot(m_frame->Wnd().m_hWnd, "ListViewRename");
        // Ends the edit, so the edit pointer is not used after this line; the view is asked for
        // its editor instead.
        SendMessageA(edit->m_hWnd, WM_CHAR, test.end, 1);
        EXPECT_EQ(view->GetLabelEditor(), nullptr) << test.typed;
        EXPECT_STREQ(m_items[0]->m_name, test.name) << test.typed;
        EXPECT_EQ(view->renames.size(), test.renames) << test.typed;
    }
}

TEST_F(ListViewTest, EditorGrowsToTheRightEdgeOnlyAndIgnoresTheFocusThatTheRenameTakes)
{
    view->EditLabel(0);
    CNListFloatingEdit* edit = view->GetLabelEditor();
    ASSERT_NE(edit, nullptr);
    const int left = edit->GetWindowRect().left;
    TypeText(edit->m_hWnd, "abc");
    const int narrow = edit->GetWindowRect().right;
    TypeText(edit->m_hWnd, " a name much longer than the list is wide, to be scrolled");
    RECT grown = edit->GetWindowRect();
    // Window rectangles are in screen coordinates. The widths compare either way, but the right
    // edge has to be in the view's own coordinates to match its client rectangle.
    MapWindowPoints(nullptr, view->m_hWnd, reinterpret_cast<POINT*>(&grown), 2);
    EXPECT_GT(grown.right - grown.left, narrow - left);
    EXPECT_EQ(grown.right, view->GetClientRect().right);
    SaveScreenshot(m_frame->Wnd().m_hWnd, "ListViewEditorGrown");

    // Losing the focus while the name is applied ends nothing a second time.
    CTestFrame other("Other", SIZE{100, 60});
    // EndLabelEdit gives the focus to this window in the middle of the commit, so the editor loses
    // it while its rename is still being handled. A second commit would show as two entries in
    // renames.
    view->stealFocusTo = other.Wnd().m_hWnd;
    SendMessageA(edit->m_hWnd, WM_CHAR, VK_RETURN, 1);
    EXPECT_EQ(view->renames.size(), 1u);
    EXPECT_EQ(view->GetLabelEditor(), nullptr);
}

TEST_F(ListViewTest, EditCommandsActOnTheOpenEditorOnly)
{
    // Asks the view for a command's state the way a menu or toolbar does. The probe starts
    // disabled, so a command for which Enable is not called reads as disabled too.
    auto enabled = [this](UINT id) {
        struct Probe : CCmdUI
        {
            bool on = false;
            void Enable(bool value) override { on = value; }
        } probe;
        probe.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe);
        return probe.on;
    };
    EXPECT_FALSE(enabled(ID_EDIT_COPY));
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
    view->EditLabel(0);
    CNListFloatingEdit* edit = view->GetLabelEditor();
    ASSERT_NE(edit, nullptr);
    // 0 to -1 selects the whole text; Copy and Cut depend on a selection. Clearing then removes
    // text and selection together, which disables Copy again and leaves something to undo.
    edit->SetSel(0, -1);
    EXPECT_TRUE(enabled(ID_EDIT_COPY));
    EXPECT_TRUE(enabled(ID_EDIT_CUT));
    view->OnCmdMsg(ID_EDIT_CLEAR, CN_COMMAND, nullptr);
    EXPECT_EQ(edit->GetWindowText(), "");
    EXPECT_FALSE(enabled(ID_EDIT_COPY));
    EXPECT_TRUE(enabled(ID_EDIT_UNDO));
    view->EndEditLabel(true);
}

// WaitFor takes a plain function and a context pointer, so its lambda cannot capture, and the view
// travels in this struct.
struct SlowClickState
{
    CTestListView* view;
};

TEST_F(ListViewTest, SlowSecondClickOnASelectedLabelRenamesButADragDoesNot)
{
    view->OnActivateView(true, view, nullptr);
    Click(*view, LabelOf(2));
    // A drag from the selected label starts no rename.
    Drag(*view, LabelOf(2), POINT{250, 150});
    EXPECT_EQ(view->drags, 1);
    // Waits out the time in which a rename could still open, since its absence proves nothing
    // earlier. The pause also keeps the next click from counting as the second half of a double
    // click.
    PumpMessages(static_cast<int>(GetDoubleClickTime()) + 700);
    EXPECT_EQ(view->GetLabelEditor(), nullptr);

    // Row 2 is still selected from the first click, so this one lands on a selected label and,
    // with no drag after it, opens the editor after a delay.
    Click(*view, LabelOf(2));
    SlowClickState state{view};
    EXPECT_TRUE(WaitFor(static_cast<int>(GetDoubleClickTime()) + 2000,
                        [](void* context) {
                            return static_cast<SlowClickState*>(context)->view->GetLabelEditor() != nullptr;
                        },
                        &state));
    view->EndEditLabel(true);
    view->OnActivateView(false, nullptr, view);
}

} // namespace
