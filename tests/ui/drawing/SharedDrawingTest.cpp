/*
 * Checks the drawing objects that are shared and reused: the pool of memory DCs, the temporary
 * bitmap and the pattern brushes. Reuse is seen from outside, by comparing handles or the count of
 * DCs created while wrappers are made and destroyed in a chosen order. The order of the steps
 * matters, since each one finds what the earlier ones left behind.
 */
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/PatternBrush.h"
#include "ui/drawing/TempBitmap.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

TEST(MemoryDCPool, ReusesNestedDCsAndRestoresTheirState)
{
    // A new memory DC holds GDI's default one-pixel bitmap, whose handle is the same for every
    // such DC and outlives this one. It tells below whether a pooled DC has let go of the test's
    // bitmap.
    const HGDIOBJ stockBitmap = [] {
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
        DeleteDC(dc);
        return bitmap;
    }();
    CBitmap bitmap;
    ASSERT_TRUE(CreateCompatibleBitmapObject(bitmap, 4, 4));
    {
        auto first = std::make_unique<CMemoryDC>();
        auto second = std::make_unique<CMemoryDC>();
        auto third = std::make_unique<CMemoryDC>();
        third->SelectObject(&bitmap);
        third->SetTextColor(RGB(1, 2, 3));
        third.reset();
        second.reset();
        first.reset();
    }
    // The count covers earlier use as well, so only its change means something. Three DCs have
    // been in use at once by now, so three nested ones need no new DC.
    const int made = CMemoryDC::GetCreatedCount();
    std::vector<std::unique_ptr<CMemoryDC>> nested;
    for (int depth = 0; depth < 3; ++depth)
        nested.push_back(std::make_unique<CMemoryDC>());
    EXPECT_EQ(CMemoryDC::GetCreatedCount(), made);
    // The third DC comes back as it was before the bitmap and the colour were set.
    EXPECT_EQ(GetCurrentObject(*nested[2], OBJ_BITMAP), stockBitmap);
    EXPECT_EQ(GetTextColor(*nested[2]), RGB(0, 0, 0));
    nested.clear();

    // Beyond ten deep the DCs are made and deleted, and the pool still counts right afterwards.
    std::vector<std::unique_ptr<CMemoryDC>> deep;
    for (int depth = 0; depth < 12; ++depth)
        deep.push_back(std::make_unique<CMemoryDC>());
    for (const auto& dc : deep)
        EXPECT_NE(dc->m_hDC, nullptr);
    // Gives back the last DC first, an order that clearing the vector would not promise.
    while (!deep.empty())
        deep.pop_back();
    // If the two DCs beyond the tenth had upset the pool's depth, the two taken next would have to
    // be created and the count would rise.
    const int afterDeep = CMemoryDC::GetCreatedCount();
    {
        CMemoryDC again1;
        CMemoryDC again2;
    }
    EXPECT_EQ(CMemoryDC::GetCreatedCount(), afterDeep);
}

TEST(TempBitmap, ReusesTheSharedBitmapWhenItIsLargeEnough)
{
    const HDC screen = GetDC(nullptr);
    struct Case
    {
        int width;
        int height;
        bool same;
        SIZE size;
    };
    // Each row starts from the bitmap the row above left. 16x16 fits in 32x32; 40 is too wide, and
    // the replacement is exactly 40x16, not 40x32; 0x0 and 40x16 then fit in that.
    const Case cases[] = {
        {32, 32, false, {32, 32}}, {16, 16, true, {32, 32}}, {40, 16, false, {40, 16}},
        {0, 0, true, {40, 16}},    {40, 16, true, {40, 16}},
    };
    HGDIOBJ previous = nullptr;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.width * 100 + test.height);
        CTempBitmap bitmap(screen, test.width, test.height);
        ASSERT_NE(bitmap.m_hObject, nullptr);
        // A new bitmap may get the handle value of a deleted one, so a replacement is judged by
        // its size alone.
        if (previous && test.same)
        {
            EXPECT_EQ(bitmap.m_hObject, previous);
        }
        const SIZE size = GetBitmapSize(bitmap);
        EXPECT_EQ(size.cx, test.size.cx);
        EXPECT_EQ(size.cy, test.size.cy);
        previous = bitmap.m_hObject;
    }
    ReleaseDC(nullptr, screen);
}

// What a brush paints on 8x8 white-on-black, as rows of '#' (black) and '.' (white).
template <class Brush>
std::vector<std::string> Paint()
{
    CBitmap bitmap;
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // one.
    EXPECT_TRUE(CreateDIBSectionBitmap(bitmap, 8, 8, 24));
    CMemoryDC dc;
    dc.SelectObject(&bitmap);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    Brush brush;
    dc.FillRect({0, 0, 8, 8}, brush);
    std::vector<std::string> rows;
    for (int y = 0; y < 8; ++y)
    {
        std::string row;
        for (int x = 0; x < 8; ++x)
            row += dc.GetPixel(x, y) == RGB(0, 0, 0) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(PatternBrushes, PaintTheirPatternsFromOneSharedBrush)
{
    // A set bit takes the background colour.
    const std::vector<std::string> fifty = Paint<C50PercentBrush>();
    EXPECT_EQ(fifty[0], ".#.#.#.#");
    EXPECT_EQ(fifty[1], "#.#.#.#.");
    EXPECT_EQ(fifty[6], ".#.#.#.#");
    const std::vector<std::string> twentyFive = Paint<C25PercentBrush>();
    EXPECT_EQ(twentyFive[0], "#...#...");
    EXPECT_EQ(twentyFive[1], "..#...#.");

    HGDIOBJ shared = nullptr;
    {
        C50PercentBrush brush;
        shared = brush.m_hObject;
        // Nested use on one thread borrows the same brush.
        C50PercentBrush nested;
        EXPECT_EQ(nested.m_hObject, shared);
    }
    LOGBRUSH description{};
    // Both wrappers are gone by now, so the call succeeds only if the shared brush outlives them.
    EXPECT_EQ(GetObjectA(shared, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lbStyle, static_cast<UINT>(BS_PATTERN));
}

} // namespace
