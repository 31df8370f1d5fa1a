/*
 * Checks a header control against worked-out numbers and, for order, rectangles, hit codes and
 * layout, against a Windows header given the same columns. The fixture puts both on one parent and
 * sends mouse messages straight to the control, so their effects can be read when the call
 * returns. A derived class records the notification codes on their way to the base class and can
 * refuse one of them. Settings pass through a registry key that is deleted after each test.
 * Screenshots are saved along the way, but no expectation reads them.
 */
#include "framework/registry/RegistryDirectory.h"
#include "ui/drawing/TsImageList.h"
#include "ui/header/TessaryHeaderView.h"
#include "tests/window/Screenshot.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{

// Both headers are made this high. Half of it, 12, is where a mouse message lands when the test
// gives no y.
constexpr int kHeight = 24;

// One set of codes: the narrow ones of the system's header.
static_assert(kHeaderNotifyBeginTrack == static_cast<int>(HDN_BEGINTRACKA));
static_assert(kHeaderNotifyItemChanged == static_cast<int>(HDN_ITEMCHANGEDA));
static_assert(kHeaderNotifyItemClick == static_cast<int>(HDN_ITEMCLICKA));
static_assert(kHeaderNotifyBeginDrag == static_cast<int>(HDN_BEGINDRAG));
static_assert(kHeaderNotifyEndDrag == static_cast<int>(HDN_ENDDRAG));
// Left in order, the columns start at x 0, 60, 140 and 240, and the last ends at 290. The
// coordinates in the mouse tests are worked out from these edges, so a changed width changes them
// too.
constexpr std::array<int, 4> kWidths = {60, 80, 100, 50};

// Keeps what the control raises, and answers as told.
class RecordingHeader : public CTessaryHeaderView
{
public:
    std::vector<int> codes;
    // Header notification codes are negative when read as int, so the default 0 matches none of
    // them and nothing is refused.
    int refuse = 0; // the code to answer 1

protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // NMHDR keeps the code unsigned; the cast makes it comparable with the int constants
        // asserted above.
        const int code = static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
        codes.push_back(code);
        // The code is recorded before this check, so a refused notification still appears in
        // codes. Returning true with a result of 1 ends the handling here, and the base class does
        // not see it.
        if (code == refuse)
        {
            *result = 1;
            return true;
        }
        return CTessaryHeaderView::OnChildNotify(message, wParam, lParam, result);
    }
};

// Holds the control under test and the system's header side by side. Both get the same font,
// captions and widths, because their rectangles and layout heights are compared number for number.
class HeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES};
        // The list view classes include the header's, which has to be registered before WC_HEADERA
        // can be created.
        InitCommonControlsEx(&classes);
        m_parent = CreateWindowExA(0, "STATIC", "Header", WS_POPUP | WS_VISIBLE, 50, 50, 420, 80, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_parent);
        const RECT rect = {0, 0, 400, kHeight};
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | kHeaderStyleButtons | kHeaderStyleDragDrop, rect,
                                  CWnd::FromHandle(m_parent), 7));
        header.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), true);
        // Placed at y 40, below the tested header, which ends at 24, so that neither covers the
        // other in the screenshots.
        m_system = CreateWindowExA(0, WC_HEADERA, "", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 0, 40, 400, kHeight,
                                   m_parent, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_system);
        SendMessageA(m_system, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
        const char* names[] = {"Name", "Size", "Modified", "Ratio"};
        for (int i = 0; i < 4; ++i)
        {
            // 1000 lies past the end, so the column is appended; the system's header gets the
            // exact index instead.
            header.InsertColumn(1000, kHeaderText, CString(names[i]), kWidths[i]);
            HDITEMA item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            // HDITEMA takes a pointer to writable text, though inserting an item only reads it,
            // hence the cast.
            item.pszText = const_cast<char*>(names[i]);
            item.cxy = kWidths[i];
            item.fmt = HDF_STRING;
            SendMessageA(m_system, HDM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        }
        // Drops whatever creating and filling the control may have raised, so a test sees just the
        // codes it causes.
        header.codes.clear();
    }

    void TearDown() override
    {
        header.DestroyWindow();
        // This destroys the system's header as well, since a child window goes with its parent.
        DestroyWindow(m_parent);
        // Without this the settings saved by one test would be found by the next.
        RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    }

    // Gives the column indexes from left to right. The array has to have exactly as many places as
    // there are columns, so it is sized from the control. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    std::vector<int> Order(const CTessaryHeaderView& control) const
    {
        std::vector<int> order(control.GetItemCount());
        EXPECT_TRUE(control.GetOrderArray(static_cast<int>(order.size()), order.data()));
        return order;
    }

    std::vector<int> SystemOrder() const
    {
        std::vector<int> order(4);
        SendMessageA(m_system, HDM_GETORDERARRAY, 4, reinterpret_cast<LPARAM>(order.data()));
        return order;
    }

    // Opens the key anew for each call, so a save and the load after it meet in the registry and
    // not in a shared object. In a call such as LoadSettings(*Directory()) the returned pointer
    // lives until the end of the full expression, which keeps the directory valid for the call.
    static CRefPtr<CRegistryDirectory> Directory()
    {
        return CRegistryDirectory::Open(HKEY_CURRENT_USER, kKey, true);
    }

    void Press(UINT message, int x, int y = kHeight / 2)
    {
        // SendMessage returns after the control has handled the message, so no message loop is
        // needed. Negative coordinates are packed into 16-bit halves and have to be read back as
        // signed: -50 read unsigned would be 65486.
        SendMessageA(header.m_hWnd, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }

    // The whole tree below this key is deleted, so it must not name a key that holds anything
    // else.
    static constexpr const char* kKey = "Software\\Quorlen32 tests\\Header";
    RecordingHeader header;
    HWND m_parent = nullptr;
    HWND m_system = nullptr;
};

TEST_F(HeaderTest, EveryOrderOfFourColumnsComesBackAsSaved)
{
    // next_permutation visits every order only when it starts from the sorted one; 4 columns give
    // 4 x 3 x 2 x 1 = 24.
    std::array<int, 4> order = {0, 1, 2, 3};
    int orders = 0;
    do
    {
        ASSERT_TRUE(header.SetOrderArray(4, order.data()));
        header.SaveSettings(*Directory());
        // Never given a window: columns, order and settings have to work on the bare object. It
        // starts in the order 0,1,2,3, so another order can come only from the stored value.
        RecordingHeader restored;
        for (int width : kWidths)
            restored.InsertColumn(1000, kHeaderText, CString("c"), width);
        ASSERT_TRUE(restored.LoadSettings(*Directory()));
        EXPECT_EQ(Order(restored), std::vector<int>(order.begin(), order.end()));
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
    // The last permutation is still set here, so the picture shows the columns as 3,2,1,0.
    SaveScreenshot(m_parent, "Header.Reordered");
}

TEST_F(HeaderTest, StoredPositionsTwoThreeOneZeroShowThreeTwoZeroOne)
{
    // Column i at display position p_i: setting the positions one column after another gave 3,0,2,1.
    std::vector<uint8_t> value;
    // Appends a number as four bytes, lowest first. The multiplication binds tighter than the
    // shift, so byte i is v >> (8 * i).
    auto put = [&](uint32_t v) { for (int i = 0; i < 4; ++i) value.push_back(static_cast<uint8_t>(v >> 8 * i)); };
    // The value begins with the version, 1, and the column count, 4. Twelve bytes follow for each
    // column: width, display position and a hidden flag.
    put(1);
    put(4);
    const uint32_t positions[] = {2, 3, 1, 0};
    for (int i = 0; i < 4; ++i)
    {
        put(70 + i);
        put(positions[i]);
        // Column 1 is stored as hidden with a width of 71.
        put(i == 1 ? 1 : 0);
    }
    Directory()->SetBinary("HeaderSettings", CDataBuffer(value.data(), static_cast<int>(value.size())));
    ASSERT_TRUE(header.LoadSettings(*Directory()));
    // Column 3 has position 0, column 2 position 1, column 0 position 2 and column 1 position 3,
    // so from left to right they read 3,2,0,1.
    EXPECT_EQ(Order(header), (std::vector<int>{3, 2, 0, 1}));
    EXPECT_TRUE(header.IsColumnHidden(1));
    // A hidden column answers 0, not its stored 71; column 2 answers 70 + 2 = 72.
    EXPECT_EQ(header.GetItemWidth(1), 0);
    EXPECT_EQ(header.GetItemWidth(2), 72);

    header.SaveSettings(*Directory());
    CDataBuffer stored;
    ASSERT_TRUE(Directory()->GetBinary("HeaderSettings", stored));
    ASSERT_EQ(stored.GetLength(), 8 + 12 * 4);
    // Saving has to give back the same 56 bytes. That includes the 71 of the hidden column, so its
    // real width must be kept while it answers 0.
    EXPECT_EQ(std::vector<uint8_t>(stored.GetData(), stored.GetData() + stored.GetLength()), value);
}

TEST_F(HeaderTest, WrongSettingsAreIgnored)
{
    // Gives the order 3,0,1,2 and so the positions 1,2,3,0 for columns 0 to 3. As this is not the
    // order of a fresh header, a damaged value that was applied after all would show.
    header.SetOrder(3, 0);
    header.SaveSettings(*Directory());
    CDataBuffer good;
    ASSERT_TRUE(Directory()->GetBinary("HeaderSettings", good));
    const std::vector<uint8_t> saved(good.GetData(), good.GetData() + good.GetLength());
    // One byte to overwrite and the length to cut the value to; a case that changes just one of
    // them repeats the saved value of the other.
    struct Damage
    {
        const char* what;
        size_t offset;
        uint8_t value;
        size_t length;
    };
    // Column i's record starts at 8 + 12 * i, with its position 4 bytes in. Offset 12 is therefore
    // column 0's position, where 9 is out of range for four columns. Offset 24 is column 1's, and
    // a 0 there collides with column 3, which is already at 0. The short case writes the version's
    // own 1 back and loses only the last byte.
    const Damage damages[] = {
        {"version 2", 0, 2, saved.size()},
        {"five columns", 4, 5, saved.size()},
        {"one byte short", 0, 1, saved.size() - 1},
        {"position out of range", 12, 9, saved.size()},
        {"two columns at one place", 24, 0, saved.size()},
    };
    for (const Damage& damage : damages)
    {
        std::vector<uint8_t> bytes = saved;
        bytes[damage.offset] = damage.value;
        bytes.resize(damage.length);
        Directory()->SetBinary("HeaderSettings", CDataBuffer(bytes.data(), static_cast<int>(bytes.size())));
        RecordingHeader fresh;
        for (int width : kWidths)
            fresh.InsertColumn(1000, kHeaderText, CString("c"), width);
        EXPECT_FALSE(fresh.LoadSettings(*Directory())) << damage.what;
        // A refused value must not be applied in part: the order stays as the columns were
        // inserted.
        EXPECT_EQ(Order(fresh), (std::vector<int>{0, 1, 2, 3})) << damage.what;
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    // With the whole key gone there is no value to read, and loading answers false as well.
    EXPECT_FALSE(header.LoadSettings(*Directory()));
}

TEST_F(HeaderTest, SettingsOfNineColumnsAreIgnoredByEight)
{
    RecordingHeader nine;
    RecordingHeader eight;
    for (int i = 0; i < 9; ++i)
        nine.InsertColumn(1000, kHeaderText, CString("c"), 20 + i);
    for (int i = 0; i < 8; ++i)
        eight.InsertColumn(1000, kHeaderText, CString("c"), 40);
    // Makes the saved order differ from the plain one before it is offered to a header with
    // another column count.
    nine.SetOrder(8, 0);
    nine.SaveSettings(*Directory());
    EXPECT_FALSE(eight.LoadSettings(*Directory()));
    EXPECT_EQ(eight.GetItemWidth(0), 40);
    int order[8];
    // The count must match the columns exactly: 7 is refused for eight columns, although the array
    // has room.
    EXPECT_FALSE(eight.GetOrderArray(7, order));
    EXPECT_TRUE(eight.GetOrderArray(8, order));
}

TEST_F(HeaderTest, HidingKeepsTheWidthAndMovesTheFollowingColumns)
{
    RECT rect;
    ASSERT_TRUE(header.HideColumn(1));
    EXPECT_TRUE(header.IsColumnHidden(1));
    EXPECT_EQ(header.GetItemWidth(1), 0);
    header.GetItemRect(2, rect);
    // The hidden column takes no room, so column 2 starts where column 0 ends, at 60. Shown again
    // with its old 80, it moves column 2 to 140.
    EXPECT_EQ(rect.left, 60);
    SaveScreenshot(m_parent, "Header.Hidden");
    ASSERT_TRUE(header.ShowColumn(1));
    EXPECT_EQ(header.GetItemWidth(1), 80);
    header.GetItemRect(2, rect);
    EXPECT_EQ(rect.left, 140);
    EXPECT_EQ(rect.right, 240);
    EXPECT_EQ(rect.bottom, kHeight);
    // Indexes outside the four columns are answered and not looked up: not hidden, width 0, or -1
    // for a place or an item.
    EXPECT_FALSE(header.IsColumnHidden(9));
    EXPECT_EQ(header.GetItemWidth(-1), 0);
    EXPECT_EQ(header.GetOrderIndex(4), -1);
    EXPECT_EQ(header.GetItemAt(4), -1);

    // Too narrow for its caption: shortened with "...".
    CHeaderItemInfo narrow;
    narrow.mask = kHeaderMaskWidth | kHeaderMaskText;
    narrow.width = 40;
    narrow.text = CString("A caption much too long");
    header.SetItem(3, narrow);
    SaveScreenshot(m_parent, "Header.Shortened");

    // The columns behind the deleted one move down by one index, so the former column 1, 80 wide,
    // is now column 0 and starts at x 0.
    header.DeleteColumn(0);
    EXPECT_EQ(Order(header), (std::vector<int>{0, 1, 2}));
    header.GetItemRect(0, rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 80);
}

TEST_F(HeaderTest, OrderMovesAsTheSystemHeaders)
{
    // The moves build on each other, as neither header is reset between them. The last one asks
    // for position 4, past the end, and goes only to the tested header; it must leave the order as
    // it was to match the system's.
    const std::pair<int, int> moves[] = {{0, 3}, {2, 0}, {1, 2}, {3, 3}, {0, 1}, {3, 0}, {1, 4}};
    for (const auto& [column, position] : moves)
    {
        CHeaderItemInfo info;
        info.mask = kHeaderMaskOrder;
        info.order = position;
        header.SetItem(column, info);
        HDITEMA item{};
        item.mask = HDI_ORDER;
        item.iOrder = position;
        if (position < 4)
            SendMessageA(m_system, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(Order(header), SystemOrder()) << column << " to " << position;
        for (int i = 0; i < 4; ++i)
        {
            // Rectangles are asked for by column index, not by place, so this also checks that
            // each column's edges follow it to its new position.
            RECT own;
            RECT system;
            header.GetItemRect(i, own);
            SendMessageA(m_system, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&system));
            EXPECT_EQ(own.left, system.left) << i;
            EXPECT_EQ(own.right, system.right) << i;
        }
    }
    SaveScreenshot(m_parent, "Header.SystemOrder");
}

TEST_F(HeaderTest, HitCodesAreTheSystemHeaders)
{
    CHeaderItemInfo zero;
    zero.mask = kHeaderMaskWidth;
    zero.width = 0;
    // Points inside captions, on both sides of the dividers, and outside the header on the left,
    // right, top and bottom.
    const POINT points[] = {{30, 12}, {100, 5}, {57, 12}, {63, 12},  {138, 12}, {143, 20}, {190, 12},
                            {238, 12}, {245, 12}, {287, 12}, {291, 12}, {350, 12}, {-4, 12}, {405, 12},
                            {30, -3},  {30, 30}, {-2, -2}};
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const POINT& point : points)
        {
            UINT code = 0;
            const int item = header.HitTest(point.x, point.y, code);
            HDHITTESTINFO system{};
            system.pt = point;
            const int systemItem =
                static_cast<int>(SendMessageA(m_system, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&system)));
            EXPECT_EQ(code, system.flags) << pass << ": " << point.x << "," << point.y;
            // The column is compared just for hits on a caption or a divider; elsewhere the codes
            // alone have to agree.
            if (code & (kHeaderHitOnCaption | kHeaderHitOnDivider | kHeaderHitOnClosedDivider))
            {
                EXPECT_EQ(item, systemItem) << pass << ": " << point.x << "," << point.y;
            }
        }
        // Then with the second column closed.
        header.SetItem(1, zero);
        // The system's header gets the same width of 0, so the second pass compares two headers
        // that each have a closed column between 60 and 60.
        HDITEMA item{};
        item.mask = HDI_WIDTH;
        item.cxy = 0;
        SendMessageA(m_system, HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    }
}

TEST_F(HeaderTest, HotTrackingAndColumnsFromSystemRecords)
{
    SetWindowLongA(header.m_hWnd, GWL_STYLE, GetWindowLongA(header.m_hWnd, GWL_STYLE) | kHeaderStyleHotTrack);
    // Column 1 covers 60 to 140, so the pointer at 100 is over its caption.
    Press(WM_MOUSEMOVE, 100);
    UpdateWindow(header.m_hWnd);
    SaveScreenshot(m_parent, "Header.HotTracked");

    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 12);
    ReleaseDC(nullptr, screen);
    HDITEMA record{};
    // The mask names the fields that count; iOrder is among them, so the column can be appended as
    // index 4 and still be shown first.
    record.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_LPARAM | HDI_ORDER;
    record.cxy = 70;
    record.pszText = const_cast<char*>("Packed");
    record.fmt = HDF_STRING | HDF_BITMAP;
    record.hbm = bitmap; // black, and the control's from now on
    record.lParam = 99;
    record.iOrder = 0;
    EXPECT_EQ(header.InsertColumn(1000, record), 4);
    EXPECT_EQ(header.GetOrderIndex(4), 0);
    EXPECT_EQ(header.GetItemWidth(4), 70);
    // The pixel is read from the window itself, so the pending paint has to be done before.
    UpdateWindow(header.m_hWnd);
    HDC dc = GetDC(header.m_hWnd);
    // The new column is leftmost and starts at x 0. With an edge of 2 pixels the point is at x 8,
    // where the 12 pixel wide bitmap is expected.
    EXPECT_EQ(GetPixel(dc, 3 * GetSystemMetrics(SM_CXEDGE) + 2, kHeight / 2), RGB(0, 0, 0));
    ReleaseDC(header.m_hWnd, dc);
    SaveScreenshot(m_parent, "Header.Bitmap");
}

TEST_F(HeaderTest, DividerNextToAHiddenColumnResizesTheVisibleOne)
{
    header.HideColumn(1);
    UINT code = 0;
    // Columns 0 and 1 both end at 60 now. The hit has to name column 0, the visible one, and a
    // plain divider, not a closed one.
    EXPECT_EQ(header.HitTest(62, 12, code), 0);
    EXPECT_EQ(code, kHeaderHitOnDivider);
    Press(WM_LBUTTONDOWN, 62);
    Press(WM_MOUSEMOVE, 92);
    Press(WM_LBUTTONUP, 92);
    // The drag goes from 62 to 92, so the width grows by 30, from 60 to 90. The pointer's distance
    // from the divider at the press does not count.
    EXPECT_EQ(header.GetItemWidth(0), 90);
    EXPECT_TRUE(header.IsColumnHidden(1));
}

TEST_F(HeaderTest, LayoutHeightIsTheSystemHeaders)
{
    RECT own = {0, 10, 300, 200};
    WINDOWPOS place{};
    header.Layout(own, place);
    RECT systemRect = {0, 10, 300, 200};
    WINDOWPOS systemPlace{};
    HDLAYOUT layout = {&systemRect, &systemPlace};
    // Layout moves the top of the rectangle below the header and fills in the header's place; both
    // results are compared with what the system's header does to an equal rectangle.
    SendMessageA(m_system, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    EXPECT_EQ(place.cy, systemPlace.cy);
    EXPECT_EQ(own.top, systemRect.top);
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 10);
    EXPECT_EQ(place.cx, 300);
    EXPECT_EQ(place.flags, static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE));

    SetWindowLongA(header.m_hWnd, GWL_STYLE, GetWindowLongA(header.m_hWnd, GWL_STYLE) | kHeaderStyleHidden);
    RECT hidden = {0, 10, 300, 200};
    // A header with the hidden style takes no height, so the rectangle keeps its top at 10.
    header.Layout(hidden, place);
    EXPECT_EQ(place.cy, 0);
    EXPECT_EQ(hidden.top, 10);
}

TEST_F(HeaderTest, DividersResizeAndRaiseNarrowCodes)
{
    // Column 1 ends at 140. Pressed at 139 and moved to 170, its divider goes 31 to the right: 80
    // + 31 = 111.
    Press(WM_LBUTTONDOWN, 139);
    Press(WM_MOUSEMOVE, 170);
    SaveScreenshot(m_parent, "Header.Resizing");
    Press(WM_LBUTTONUP, 170);
    EXPECT_EQ(header.GetItemWidth(1), 111);
    EXPECT_EQ(header.codes, (std::vector<int>{kHeaderNotifyBeginTrack, kHeaderNotifyItemChanged}));
    // Never narrower than nothing.
    Press(WM_LBUTTONDOWN, 59);
    // Column 0 would become 60 - 109 = -49 wide, and is held at 0.
    Press(WM_MOUSEMOVE, -50);
    Press(WM_LBUTTONUP, -50);
    EXPECT_EQ(header.GetItemWidth(0), 0);
    // The release has to give the mouse capture back, or later mouse input would keep going to the
    // header.
    EXPECT_EQ(GetCapture(), nullptr);
    SaveScreenshot(m_parent, "Header.Resized");
}

TEST_F(HeaderTest, RefusedTrackingLeavesTheWidth)
{
    header.refuse = kHeaderNotifyBeginTrack;
    Press(WM_LBUTTONDOWN, 139);
    // A refused track must not capture the mouse, so the move and the release that follow change
    // nothing and raise nothing.
    EXPECT_EQ(GetCapture(), nullptr);
    Press(WM_MOUSEMOVE, 170);
    Press(WM_LBUTTONUP, 170);
    EXPECT_EQ(header.GetItemWidth(1), 80);
    EXPECT_EQ(header.codes, (std::vector<int>{kHeaderNotifyBeginTrack}));
}

TEST_F(HeaderTest, CaptionsDragToTheirDropPlace)
{
    struct Drag
    {
        int from;
        int to;
        std::vector<int> order;
    };
    // Caption middles: 30, 100, 190, 265; the right of the last column is 290.
    const Drag drags[] = {
        {30, 200, {1, 2, 0, 3}},  // right half of the third column: before the fourth
        {30, 170, {1, 0, 2, 3}},  // left half of the third: before it, one less as it lies right
        {100, 110, {0, 1, 2, 3}}, // its own place
        {265, 5, {3, 0, 1, 2}},   {100, 350, {0, 2, 3, 1}},
    };
    for (const Drag& drag : drags)
    {
        // Each case counts from the plain order, so the result of the one before is undone first.
        // The temporary vector lives until the call returns.
        header.SetOrderArray(4, std::vector<int>{0, 1, 2, 3}.data());
        header.codes.clear();
        Press(WM_LBUTTONDOWN, drag.from);
        // A stop halfway makes the drag begin before the pointer reaches the drop place.
        Press(WM_MOUSEMOVE, (drag.from + drag.to) / 2);
        Press(WM_MOUSEMOVE, drag.to);
        if (drag.from == 30 && drag.to == 200)
        {
            // The caption's picture is the program's drag image: it follows the pointer, its left edge as far
            // from it as at the press, and is drawn onto the header without a repaint.
            POINT position{};
            POINT hotSpot{-1, -1};
            CTsImageList* image = CTsImageList::GetDragImage(&position, &hotSpot);
            ASSERT_NE(image, nullptr);
            // The press was at 30 in a column that starts at 0, so the picture's left edge stays
            // 30 behind the pointer: 200 - 30 = 170.
            EXPECT_EQ(position.x, 170);
            EXPECT_EQ(position.y, 0);
            EXPECT_EQ(hotSpot.x, 0);
            EXPECT_EQ(hotSpot.y, 0);
            int cx = 0;
            int cy = 0;
            ASSERT_FALSE(image->GetInstances().empty());
            EXPECT_TRUE(image->GetInstanceSize(image->GetInstances().front(), &cx, &cy));
            EXPECT_EQ(image->GetImageCount(), 1);
            EXPECT_EQ(cx, kWidths[0]);
            EXPECT_EQ(cy, kHeight);
            HDC dc = GetDC(header.m_hWnd);
            // The picture covers 170 and on, so 172 lies on it and 167 just outside, where the
            // header's plain face must still show.
            EXPECT_NE(GetPixel(dc, 172, 3), GetSysColor(COLOR_BTNFACE));
            EXPECT_EQ(GetPixel(dc, 167, 3), GetSysColor(COLOR_BTNFACE));
            ReleaseDC(header.m_hWnd, dc);
            SaveScreenContents(m_parent, "Header.Dragging");
        }
        Press(WM_LBUTTONUP, drag.to);
        // The drag image must be gone once the button is released.
        EXPECT_EQ(CTsImageList::GetDragImage(nullptr, nullptr), nullptr);
        EXPECT_EQ(Order(header), drag.order) << drag.from << " to " << drag.to;
        // No click is raised, even when the caption is dropped on its own place.
        EXPECT_EQ(header.codes, (std::vector<int>{kHeaderNotifyBeginDrag, kHeaderNotifyEndDrag})) << drag.from << " to " << drag.to;
    }
    // Dropped far below, the column stays.
    header.SetOrderArray(4, std::vector<int>{0, 1, 2, 3}.data());
    Press(WM_LBUTTONDOWN, 30);
    Press(WM_MOUSEMOVE, 200);
    // The same x of 200 moved the column in the first case above; here the y of 200 makes the
    // difference.
    Press(WM_MOUSEMOVE, 200, 200);
    Press(WM_LBUTTONUP, 200, 200);
    EXPECT_EQ(Order(header), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(HeaderTest, RefusedDragsAndClicks)
{
    // Refusing the end of the drag keeps the old order, though the drag itself was allowed to run.
    header.refuse = kHeaderNotifyEndDrag;
    Press(WM_LBUTTONDOWN, 30);
    Press(WM_MOUSEMOVE, 200);
    Press(WM_LBUTTONUP, 200);
    EXPECT_EQ(Order(header), (std::vector<int>{0, 1, 2, 3}));

    header.refuse = kHeaderNotifyBeginDrag;
    header.codes.clear();
    Press(WM_LBUTTONDOWN, 30);
    Press(WM_MOUSEMOVE, 40);
    // The second move must not ask again: after a refusal the begin code appears once for the
    // whole press.
    Press(WM_MOUSEMOVE, 45);
    SaveScreenshot(m_parent, "Header.Pressed");
    Press(WM_LBUTTONUP, 40);
    EXPECT_EQ(Order(header), (std::vector<int>{0, 1, 2, 3}));
    // Still over the caption: a click.
    EXPECT_EQ(header.codes, (std::vector<int>{kHeaderNotifyBeginDrag, kHeaderNotifyItemClick}));

    header.codes.clear();
    // Moved off the caption before the release: no click.
    Press(WM_LBUTTONDOWN, 100);
    // Column 1 ends at 140 and the last column at 290, so the pointer at 300 is over no caption.
    Press(WM_MOUSEMOVE, 300);
    Press(WM_LBUTTONUP, 300);
    EXPECT_EQ(header.codes, (std::vector<int>{kHeaderNotifyBeginDrag}));
}

} // namespace
