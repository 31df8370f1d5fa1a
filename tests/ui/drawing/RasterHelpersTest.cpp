/*
 * Exercises the scoring of image formats, the description of DIB sections and the engraved drawing
 * of disabled-looking images. The first two tests compare returned values and filled structures,
 * while the last draws on one Canvas and compares it pixel by pixel with an untouched one.
 * EngravingSource supplies that test with a four-pixel image and its mask, already selected into
 * DCs.
 */
#include "ui/drawing/RasterHelpers.h"

#include "tests/ui/drawing/Canvas.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace
{

TEST(RasterHelpers, BestFitScoreWeighsWhatIsMissingDouble)
{
    struct Case
    {
        int cx, cy, colors;
        int wantedCx, wantedCy, wantedColors;
        int score;
    };
    // The expected colour scores equal twice Distance(wanted, given), the reverse of the order for
    // sizes: 2 for a wanted 4 gives 2 * 2 = 4, and 8 for a wanted 4 gives 2 * 8 = 16.
    const std::vector<Case> cases = {
        {16, 16, 4, 16, 16, 4, 0},
        // Larger than wanted counts once a pixel, smaller twice.
        {20, 16, 4, 16, 16, 4, 4},
        {16, 12, 4, 16, 16, 4, 8},
        // Colours count double: fewer than wanted once more, more than wanted twice more.
        {16, 16, 2, 16, 16, 4, 4},
        {16, 16, 8, 16, 16, 4, 16},
        {32, 32, 8, 16, 16, 4, 16 + 16 + 16},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(
            BestFitScore(test.cx, test.cy, test.colors, test.wantedCx, test.wantedCy, test.wantedColors),
            test.score)
            << test.cx << "x" << test.cy << "x" << test.colors << " for " << test.wantedCx << "x"
            << test.wantedCy << "x" << test.wantedColors;
    }
    EXPECT_EQ(Distance(5, 3), 2);
    EXPECT_EQ(Distance(3, 5), 4);
}

TEST(RasterHelpers, DescribesSectionsAndTheirColourTables)
{
    DIBSECTION section{};
    // A leftover value, to show that the structure is cleared even when the call fails.
    section.dsBm.bmWidth = 99;
    EXPECT_FALSE(DescribeSection(nullptr, section));
    EXPECT_EQ(section.dsBm.bmWidth, 0);

    CBitmap device;
    // A device-dependent bitmap is a valid bitmap but not a DIB section, so it is refused too.
    ASSERT_TRUE(CreateCompatibleBitmapObject(device, 4, 4));
    EXPECT_FALSE(DescribeSection(device, section));

    CBitmap mono;
    ASSERT_TRUE(CreateDIBSectionBitmap(mono, 4, 4, 1));
    ASSERT_TRUE(DescribeSection(mono, section));
    EXPECT_EQ(section.dsBmih.biBitCount, 1);
    EXPECT_NE(section.dsBm.bmBits, nullptr);
    {
        CMemoryDC holder;
        // The colour table of a section is read through a DC that has it selected, so this must
        // come before DescribeColors.
        holder.SelectObject(&mono);
        const DibInfo info = DescribeColors(holder, section);
        EXPECT_EQ(info.header.biWidth, 4);
        ASSERT_EQ(info.header.biClrUsed, 2u);
        EXPECT_EQ(info.colors[0].rgbRed | info.colors[0].rgbGreen | info.colors[0].rgbBlue, 0);
        EXPECT_EQ(info.colors[1].rgbRed & info.colors[1].rgbGreen & info.colors[1].rgbBlue, 255);
    }

    CBitmap full;
    ASSERT_TRUE(CreateDIBSectionBitmap(full, 4, 4, 24));
    ASSERT_TRUE(DescribeSection(full, section));
    // A 24-bit section has no colour table, so no DC is needed.
    const DibInfo info = DescribeColors(static_cast<HDC>(nullptr), section);
    EXPECT_EQ(info.header.biBitCount, 24);
    EXPECT_EQ(info.header.biClrUsed, 0u);
}

// Four pixels: dark, light grey, white, and dark again but masked out.
struct EngravingSource
{
    CBitmap image;
    CBitmap mask;
    // Declared after the bitmaps and so destroyed before them: the DCs let go of the bitmaps
    // before these are deleted.
    CMemoryDC imageDC;
    CMemoryDC maskDC;

    EngravingSource()
    {
        BITMAPINFO info{};
        // The height of -1 makes the single row top-down. Four pixels of three bytes fill 12
        // bytes, a multiple of four, so the row has no padding.
        info.bmiHeader = {sizeof info.bmiHeader, 4, -1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* memory = nullptr;
        CreateDIBSectionObject(image, nullptr, &info, DIB_RGB_COLORS, &memory);
        // The bytes go blue, green, red: the first pixel is a dark blue and the last a dark green.
        const std::array<BYTE, 12> pixels = {0x80, 0, 0, 192, 192, 192, 255, 255, 255, 0, 0x40, 0};
        std::copy(pixels.begin(), pixels.end(), static_cast<BYTE*>(memory));
        // The low byte comes first in memory and its top bit is the leftmost pixel: 0x10 is 0001
        // 0000, so only the fourth pixel is set, which masks it out.
        const std::array<WORD, 1> rows = {0x10};
        mask.CreateBitmap(4, 1, 1, 1, rows.data());
        imageDC.SelectObject(&image);
        maskDC.SelectObject(&mask);
    }
};

TEST(RasterHelpers, EmbossEngravesTheDarkOpaquePixels)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    struct Case
    {
        const char* name;
        bool image;
        bool mask;
        // Which of the four pixels are engraved.
        std::array<bool, 4> engraved;
    };
    const std::vector<Case> cases = {
        {"image and mask", true, true, {true, false, false, false}},
        {"image alone", true, false, {true, false, false, true}},
        // The mask only takes pixels away: with no image there is nothing to engrave.
        {"mask alone", false, true, {false, false, false, false}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EngravingSource source;
        Canvas canvas;
        Canvas plain;
        Emboss(canvas.dc, {5, 5}, {4, 1}, test.image ? static_cast<HDC>(source.imageDC) : nullptr,
               test.mask ? static_cast<HDC>(source.maskDC) : nullptr, {0, 0});
        for (int x = 0; x < 4; ++x)
        {
            // An engraved pixel leaves the shadow colour in its own place and the highlight one
            // pixel right and down. As the image is one row high, shadows fall in row 5 and
            // highlights in row 6 and never cover each other.
            EXPECT_EQ(canvas.At(5 + x, 5), test.engraved[x] ? shadow : plain.At(5 + x, 5)) << "pixel " << x;
            EXPECT_EQ(canvas.At(6 + x, 6), test.engraved[x] ? highlight : plain.At(6 + x, 6))
                << "pixel " << x;
        }
        // Nothing beyond the image and its highlight.
        EXPECT_EQ(canvas.At(4, 5), plain.At(4, 5));
        EXPECT_EQ(canvas.At(5, 7), plain.At(5, 7));
    }
}

} // namespace
