/*
 * Checks image dragging on a real window, and the half-and-half drawing of a 16-bit image. The
 * fixture shows two windows and fills a list with one masked image; the drag test takes the static
 * drag functions through a whole drag, reading pixels back on the way and comparing them with a
 * background sampled beforehand. Those functions share one drag, so each step depends on the ones
 * before it, and TearDown ends a drag that is still running. The second test draws into a Canvas
 * and needs no window.
 */
#include "tests/ui/drawing/Canvas.h"
#include "tests/window/Screenshot.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/TsImageList.h"

#include <commctrl.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A 16x16 red square inside a transparent border of two pixels.
HBITMAP MakeSquare()
{
    CBitmap bitmap;
    CreateDIBSectionBitmap(bitmap, 16, 16, 24);
    CMemoryDC dc;
    dc.SelectObject(&bitmap);
    dc.FillSolidRect({0, 0, 16, 16}, kKey);
    dc.FillSolidRect({2, 2, 14, 14}, kRed);
    // Detach hands the bitmap to the caller, who must delete it; without it the CBitmap would
    // delete the handle on return.
    return static_cast<HBITMAP>(bitmap.Detach());
}

class ImageListDrag : public testing::Test
{
protected:
    void SetUp() override
    {
        // A popup without border or caption has the same origin for its window DC and its client
        // area, so drag positions and the points given to Pixel agree.
        m_window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
        m_other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 400, 100, 50, 50, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        PumpMessages(100);
        m_list = new CTsImageList;
        m_list->AddRef();
        m_list->Create(16, 16, CTsImageList::kMask | 24, 0, 4);
        const HBITMAP square = MakeSquare();
        m_list->AppendBitmap(square, kKey);
        DeleteObject(square);
        // Sampled once the window has had time to paint and before a drag starts. Other points are
        // compared with this one, so the window must be of one plain colour.
        m_background = Pixel(10, 10);
    }
    void TearDown() override
    {
        // Also needed when an ASSERT has left the test in the middle of a drag: the next test
        // would otherwise find it still running.
        CTsImageList::EndDrag();
        m_list->Release();
        DestroyWindow(m_window);
        DestroyWindow(m_other);
    }

    COLORREF Pixel(int x, int y) const
    {
        const HDC dc = GetWindowDC(m_window);
        const COLORREF color = GetPixel(dc, x, y);
        ReleaseDC(m_window, dc);
        return color;
    }
    // Half the background and half the red, give or take the 5 bits a channel of the translucent draw keeps.
    bool IsTranslucentRed(int x, int y) const
    {
        // Over a background of (240,240,240) the expected colour is (247,120,120), and each
        // channel may be off by 12.
        const COLORREF color = Pixel(x, y);
        const auto within = [](int actual, int expected) { return std::abs(actual - expected) <= 12; };
        return within(GetRValue(color), (GetRValue(m_background) + 255) / 2) &&
               within(GetGValue(color), GetGValue(m_background) / 2) &&
               within(GetBValue(color), GetBValue(m_background) / 2);
    }

    HWND m_window = nullptr;
    HWND m_other = nullptr;
    CTsImageList* m_list = nullptr;
    COLORREF m_background = 0;
};

TEST_F(ImageListDrag, FollowsThePointerAndLeavesTheWindowAsItWas)
{
    ASSERT_GT(GetDeviceCaps(GetDC(nullptr), BITSPIXEL), 8);
    EXPECT_FALSE(CTsImageList::DragEnter(m_window, 0, 0));
    ASSERT_TRUE(m_list->BeginDrag(0, 8, 8));
    // Only one drag can run at a time, and the refused call leaves the first one as it was: the
    // hot spot read below is still 8.
    EXPECT_FALSE(m_list->BeginDrag(0, 0, 0));
    EXPECT_FALSE(CTsImageList::SetDragCursorImage(0, 0, 0));
    POINT hotSpot{};
    EXPECT_NE(CTsImageList::GetDragImage(nullptr, &hotSpot), nullptr);
    EXPECT_EQ(hotSpot.x, 8);

    ASSERT_TRUE(CTsImageList::DragEnter(m_window, 50, 50));
    EXPECT_FALSE(CTsImageList::DragEnter(m_other, 50, 50));
    // With the hot spot at (8,8) the image covers 42 to 57 both ways and its red part 44 to 55. So
    // (50,50) is red, while (43,43) lies in the transparent border.
    EXPECT_TRUE(IsTranslucentRed(50, 50));
    EXPECT_EQ(Pixel(43, 43), m_background);
    SaveScreenContents(m_window, "ImageListDrag.Shown");
    EXPECT_FALSE(CTsImageList::DragLeave(m_other));
    EXPECT_TRUE(IsTranslucentRed(50, 50));

    struct Step
    {
        const char* name;
        POINT to;
        POINT nowEmpty;
    };
    // A short move overlaps the old place, a jump does not.
    const Step steps[] = {{"short", {54, 50}, {44, 50}}, {"jump", {120, 100}, {54, 50}}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(CTsImageList::DragMove(step.to.x, step.to.y));
        EXPECT_TRUE(IsTranslucentRed(step.to.x, step.to.y));
        // This is image pixel (3,13), in the last red row, so a partly drawn image would show
        // here. After the short move it is the point (49,55).
        EXPECT_TRUE(IsTranslucentRed(step.to.x - 5, step.to.y + 5));
        EXPECT_EQ(Pixel(step.nowEmpty.x, step.nowEmpty.y), m_background);
    }
    SaveScreenContents(m_window, "ImageListDrag.Moved");

    // Hidden, a move is not even remembered.
    ASSERT_TRUE(CTsImageList::DragShowNolock(false));
    EXPECT_EQ(Pixel(120, 100), m_background);
    CTsImageList::DragMove(30, 30);
    ASSERT_TRUE(CTsImageList::DragShowNolock(true));
    EXPECT_TRUE(IsTranslucentRed(120, 100));
    EXPECT_EQ(Pixel(30, 30), m_background);

    // Leaving takes the image off the window but keeps the drag alive, so the DragEnter below
    // needs no new BeginDrag.
    ASSERT_TRUE(CTsImageList::DragLeave(m_window));
    EXPECT_EQ(Pixel(120, 100), m_background);
    ASSERT_TRUE(CTsImageList::DragEnter(m_window, 60, 60));
    EXPECT_TRUE(IsTranslucentRed(60, 60));
    // Ended without a DragLeave, the drag must still restore what lay under the image.
    ASSERT_TRUE(CTsImageList::EndDrag());
    EXPECT_EQ(Pixel(60, 60), m_background);
    EXPECT_EQ(CTsImageList::GetDragImage(nullptr, nullptr), nullptr);
    EXPECT_FALSE(CTsImageList::DragShowNolock(true));

    // The next drag of the same size starts as well.
    ASSERT_TRUE(m_list->BeginDrag(0, 0, 0));
    // The hot spot is now the image's corner, so the image starts at (20,20): (28,28) is red and
    // (21,21) border.
    ASSERT_TRUE(CTsImageList::DragEnter(m_window, 20, 20));
    EXPECT_TRUE(IsTranslucentRed(28, 28));
    EXPECT_EQ(Pixel(21, 21), m_background);
}

// The drag draws through a 16-bit copy of the image, half and half with what lies beneath.
TEST(ImageListDrawing, BlendsA16BitImageWithWhatLiesBeneath)
{
    auto* list = new CTsImageList;
    list->AddRef();
    list->Create(16, 16, CTsImageList::kMask | 16, 0, 4);
    const HBITMAP square = MakeSquare();
    list->AppendBitmap(square, kKey);
    DeleteObject(square);
    Canvas canvas;
    ASSERT_TRUE(list->DrawImage(0, &canvas.dc, 3, 5, 0, 0, CTsImageList::kNone, CTsImageList::kNone,
                                CTsImageList::kBlend50));
    // Rows alternate (250,240,20) and (10,200,90); each channel of the result is half the sum, in 5 bits.
    const auto half = [](int under, int over) { return ((under >> 3) / 2 + (over >> 3) / 2) * 255 / 31; };
    for (const int y : {8, 9})
    {
        // Column 0 lies left of the image, which starts at x 3, so it still shows the row's own
        // colour. At (8,8) the image pixel is (5,3), which is red.
        const COLORREF under = canvas.At(0, y);
        const COLORREF drawn = canvas.At(8, y);
        EXPECT_NEAR(GetRValue(drawn), half(GetRValue(under), 255), 8) << y;
        EXPECT_NEAR(GetGValue(drawn), half(GetGValue(under), 0), 8) << y;
        EXPECT_NEAR(GetBValue(drawn), half(GetBValue(under), 0), 8) << y;
        // Image pixels (1,1) and (1,0) are in the transparent border, so the canvas must show
        // through unchanged.
        EXPECT_EQ(canvas.At(4, y == 8 ? 6 : 5), canvas.At(0, y == 8 ? 6 : 5)) << y;
    }
    list->Release();
}

} // namespace
