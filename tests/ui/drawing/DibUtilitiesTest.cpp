/*
 * Checks the bitmap helpers by making small DIB sections, masks and headers, then inspecting what
 * comes back. Describe and ColorTableOf read a section's format and colour table, while
 * EightBitImage and CubeDestination supply source and target for the stretching tests, the target
 * having a table in which an index names its colour. Those tests read section memory directly, so
 * GdiFlush has to come between drawing and reading.
 */
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// GetObject fills a whole DIBSECTION only for a DIB section; for a plain bitmap it returns the
// smaller size of BITMAP, so the check also proves the kind.
DIBSECTION Describe(const CBitmap& bitmap)
{
    DIBSECTION section{};
    EXPECT_EQ(bitmap.GetObject(sizeof section, &section), static_cast<int>(sizeof section));
    return section;
}

// The table is read through a DC that has the bitmap selected. The call returns how many entries
// it copied, 0 for a 24-bit section, and the vector is cut to that.
std::vector<RGBQUAD> ColorTableOf(const CBitmap& bitmap)
{
    CMemoryDC dc;
    dc.SelectObject(&bitmap);
    std::vector<RGBQUAD> table(256);
    table.resize(GetDIBColorTable(dc, 0, 256, table.data()));
    return table;
}

// Red stays within 200 to 249 and blue within 10 to 16, so an exchange of the two cannot go
// unnoticed. Green carries the index: entry 60 is (210, 60, 14).
std::vector<PALETTEENTRY> Palette(int count)
{
    std::vector<PALETTEENTRY> palette;
    for (int index = 0; index < count; ++index)
        palette.push_back(PALETTEENTRY{static_cast<BYTE>(200 + index % 50), static_cast<BYTE>(index),
                                       static_cast<BYTE>(10 + index % 7), 0});
    return palette;
}

bool operator==(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

TEST(HalftoneSection, KeepsEveryPalettesColoursWhateverItsSize)
{
    // Red and blue are exchanged into the table's order for small palettes as for large ones.
    struct Case
    {
        int entries;
        WORD bits;
    };
    // Sixteen entries still fit 4 bits; the seventeenth needs 8.
    for (const Case test : {Case{16, 4}, Case{17, 8}, Case{40, 8}, Case{64, 8}, Case{65, 8}, Case{256, 8}})
    {
        SCOPED_TRACE(test.entries);
        const std::vector<PALETTEENTRY> palette = Palette(test.entries);
        CBitmap bitmap;
        ASSERT_TRUE(CreateDIBSectionFromPalette(bitmap, 4, 4, palette));
        EXPECT_EQ(Describe(bitmap).dsBmih.biBitCount, test.bits);
        // The system may pad the table to the depth's full size.
        const std::vector<RGBQUAD> table = ColorTableOf(bitmap);
        ASSERT_GE(table.size(), palette.size());
        for (size_t index = 0; index < palette.size(); ++index)
        {
            EXPECT_EQ(table[index].rgbRed, palette[index].peRed) << index;
            EXPECT_EQ(table[index].rgbBlue, palette[index].peBlue) << index;
        }
    }
}

TEST(HalftoneSection, ShowsTheColoursItWasGiven)
{
    // A pixel of the first entry, read back through the screen's own conversion.
    const std::vector<PALETTEENTRY> palette = {{250, 0, 10, 0}, {0, 0, 0, 0}};
    // Rows of four pixels take 4 bytes at 1, 4 or 8 bits once padded, so 16 zero bytes point each
    // pixel at entry 0. With red and blue exchanged the result would be (10, 0, 250).
    const std::vector<BYTE> bits(4 * 4, 0);
    CBitmap bitmap;
    ASSERT_TRUE(CreateDIBSectionFromPalette(bitmap, 4, 4, palette, bits.data()));
    CMemoryDC dc;
    dc.SelectObject(&bitmap);
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(250, 0, 10));
}

TEST(DIBSectionBitmap, HasTheFixedTableOfItsDepth)
{
    struct Case
    {
        int bits;
        WORD madeBits;
        std::vector<RGBQUAD> first; // the first entries of its table
        size_t entries;
    };
    // RGBQUAD lists blue first, so {0, 0, 128} is dark red and {128, 0, 0} dark blue.
    const Case cases[] = {
        {1, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}}, 2},
        {4, 4, {{0, 0, 0, 0}, {0, 0, 128, 0}, {0, 128, 0, 0}, {0, 128, 128, 0}, {128, 0, 0, 0}}, 16},
        {24, 24, {}, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.bits);
        CBitmap bitmap;
        ASSERT_TRUE(CreateDIBSectionBitmap(bitmap, 8, 8, test.bits));
        EXPECT_EQ(Describe(bitmap).dsBmih.biBitCount, test.madeBits);
        const std::vector<RGBQUAD> table = ColorTableOf(bitmap);
        ASSERT_GE(table.size(), test.entries);
        for (size_t index = 0; index < test.first.size(); ++index)
            EXPECT_TRUE(table[index] == test.first[index]) << index;
    }

    // The system has no 2-bit sections.
    CBitmap twoBits;
    EXPECT_FALSE(CreateDIBSectionBitmap(twoBits, 8, 8, 2));

    // 8 bits: the system's halftone palette, as the system gives it.
    CBitmap halftone;
    ASSERT_TRUE(CreateDIBSectionBitmap(halftone, 8, 8, 8));
    const HDC screen = GetDC(nullptr);
    const HPALETTE palette = CreateHalftonePalette(screen);
    ReleaseDC(nullptr, screen);
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    DeleteObject(palette);
    const std::vector<RGBQUAD> table = ColorTableOf(halftone);
    ASSERT_GE(table.size(), entries.size());
    for (size_t index = 0; index < entries.size(); ++index)
        EXPECT_TRUE(table[index] == ToColorTable({entries[index]})[0]) << index;
}

TEST(HalftoneDIB, CopiesTheBitmapIntoEightBits)
{
    CBitmap source;
    ASSERT_TRUE(CreateDIBSectionBitmap(source, 6, 3, 24));
    {
        CMemoryDC dc;
        dc.SelectObject(&source);
        dc.FillSolidRect({0, 0, 3, 3}, RGB(255, 0, 0));
        dc.FillSolidRect({3, 0, 6, 3}, RGB(0, 0, 255));
    }
    CBitmap copy;
    ASSERT_TRUE(copy.Attach(ConvertToHalftoneDIB(source)));
    const DIBSECTION section = Describe(copy);
    EXPECT_EQ(section.dsBmih.biBitCount, 8);
    EXPECT_EQ(section.dsBm.bmWidth, 6);
    EXPECT_EQ(section.dsBm.bmHeight, 3);
    CMemoryDC dc;
    dc.SelectObject(&copy);
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(4, 1), RGB(0, 0, 255));
    EXPECT_EQ(ConvertToHalftoneDIB(nullptr), nullptr);
}

// A monochrome mask of `rows` from the top, '1' transparent.
HBITMAP MakeMask(const std::vector<std::string>& rows)
{
    // The first row sets the width, so `rows` must not be empty and no row may be shorter.
    const int width = static_cast<int>(rows[0].size());
    // CreateBitmap expects rows padded to 16 bits: 5 pixels take (5 + 15) / 16 * 2 = 2 bytes.
    const int rowBytes = (width + 15) / 16 * 2;
    std::vector<BYTE> bits(static_cast<size_t>(rowBytes) * rows.size(), 0);
    // The leftmost pixel is the highest bit of its byte: x = 3 sets 0x10 in byte 0, x = 9 sets
    // 0x40 in byte 1.
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < width; ++x)
            if (rows[y][static_cast<size_t>(x)] == '1')
                bits[y * static_cast<size_t>(rowBytes) + static_cast<size_t>(x / 8)] |= 0x80 >> (x % 8);
    return CreateBitmap(width, static_cast<int>(rows.size()), 1, 1, bits.data());
}

TEST(MaskBorderFlags, TellWhichBorderLinesAreWhollyTransparent)
{
    struct Case
    {
        std::vector<std::string> rows;
        UINT flags;
    };
    // An opaque corner spoils two lines at once: top left in the second case leaves right and
    // bottom, bottom right in the third leaves top and left. Opaque pixels inside the border, as
    // in the fourth, change nothing.
    const Case cases[] = {
        {{"11111", "11111", "11111"}, 0x0F}, // the row padding is not a pixel
        {{"01111", "11111", "11111"}, kMaskRightColumn | kMaskBottomRow},
        {{"11111", "11011", "11110"}, kMaskTopRow | kMaskLeftColumn},
        {{"11111", "10001", "11111"}, 0x0F},
        {{"00000", "00000"}, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.rows[0] + "/" + test.rows[1]);
        const HBITMAP mask = MakeMask(test.rows);
        EXPECT_EQ(GetMaskBorderFlags(mask), test.flags);
        DeleteObject(mask);
    }
    // A null mask is told apart from a mask without transparent border lines, which gives 0.
    EXPECT_EQ(GetMaskBorderFlags(nullptr), std::nullopt);
}

// An 8-bit source of `size` x `size` whose four colours lie in columns: 0 1 0 1 ... in every row.
struct EightBitImage
{
    // header and colors must stay first and adjacent, as Info hands out this object as a
    // BITMAPINFO, whose colour table follows the header.
    BITMAPINFOHEADER header{};
    RGBQUAD colors[4] = {{0, 0, 200, 0}, {100, 0, 0, 0}, {0, 255, 0, 0}, {50, 50, 50, 0}};
    std::vector<BYTE> bits;

    EightBitImage(int size, BYTE even, BYTE odd)
    {
        header.biSize = sizeof header;
        header.biWidth = size;
        header.biHeight = size;
        header.biPlanes = 1;
        header.biBitCount = 8;
        header.biClrUsed = 4;
        // No row padding is added, so `size` has to be a multiple of four. The rows are alike, so
        // it does not matter that a positive height stores them bottom up.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                bits.push_back(x % 2 ? odd : even);
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// A destination whose table is the 6x6x6 cube, so that a pixel's index is the cube's.
struct CubeDestination
{
    CBitmap bitmap;
    BYTE* bits = nullptr;
    int size;

    explicit CubeDestination(int pixels) : size(pixels)
    {
        struct
        {
            BITMAPINFOHEADER header{};
            RGBQUAD colors[216]{};
        } info;
        info.header = {sizeof info.header, pixels, -pixels, 1, 8, BI_RGB, 0, 0, 0, 216, 0};
        // The index is 36 * red + 6 * green + blue in levels of 0 to 5, each worth 51. Index 73 is
        // red 102, green 0, blue 51.
        for (int index = 0; index < 216; ++index)
            info.colors[index] =
                RGBQUAD{static_cast<BYTE>(index % 6 * 51), static_cast<BYTE>(index / 6 % 6 * 51),
                        static_cast<BYTE>(index / 36 * 51), 0};
        void* memory = nullptr;
        CreateDIBSectionObject(bitmap, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                               &memory);
        bits = static_cast<BYTE*>(memory);
    }
    BYTE At(int x, int y) const { return bits[y * ((size + 3) / 4 * 4) + x]; }
};

TEST(SmoothStretch, AveragesTwoByTwoBlocksAtHalfSize)
{
    // Red 200 beside blue 100: the average is red 100, blue 50. On a display of up to 8 bits it is stored as
    // the cube's levels 1 and 0; on a deeper one in 24 bits, which the destination's table takes as its
    // nearest colour, levels 2 and 1. Either way it is neither of the two colours that a plain stretch keeps.
    const EightBitImage image(32, 0, 1);
    CubeDestination destination(16);
    CMemoryDC dc;
    dc.SelectObject(&destination.bitmap);
    ASSERT_NE(SmoothStretchDIBits(dc, {0, 0, 16, 16}, {0, 0, 32, 32}, image.bits.data(), image.Info(),
                                  DIB_RGB_COLORS, SRCCOPY),
              0);
    GdiFlush();
    const bool eightBitDisplay = dc.GetDeviceCaps(PLANES) * dc.GetDeviceCaps(BITSPIXEL) <= 8;
    // Red 100 lies nearest to 102, level 2, and blue 50 to 51, level 1: index 73. Rounded down
    // instead, they are levels 1 and 0: index 36.
    const int expected = eightBitDisplay ? 36 * 1 + 0 : 36 * 2 + 1;
    for (const POINT point : {POINT{0, 0}, POINT{7, 9}, POINT{15, 15}})
        EXPECT_EQ(destination.At(point.x, point.y), expected) << point.x << "," << point.y;

    // Four equal pixels keep their colour: green 255 is the cube's level 5.
    const EightBitImage green(32, 2, 2);
    SmoothStretchDIBits(dc, {0, 0, 16, 16}, {0, 0, 32, 32}, green.bits.data(), green.Info(), DIB_RGB_COLORS,
                        SRCCOPY);
    GdiFlush();
    EXPECT_EQ(destination.At(3, 3), 6 * 5);
}

TEST(SmoothStretch, StretchesPlainlyAtAnyOtherSize)
{
    // 24 from 32 is not a halving, so the result must match StretchDIBits byte for byte. A row of
    // 24 pixels has no padding, so 24 * 24 bytes cover the bitmap.
    const EightBitImage image(32, 0, 1);
    CubeDestination smoothed(24);
    CubeDestination plain(24);
    CMemoryDC dc;
    dc.SelectObject(&smoothed.bitmap);
    SmoothStretchDIBits(dc, {0, 0, 24, 24}, {0, 0, 32, 32}, image.bits.data(), image.Info(), DIB_RGB_COLORS,
                        SRCCOPY);
    dc.SelectObject(&plain.bitmap);
    StretchDIBits(dc, 0, 0, 24, 24, 0, 0, 32, 32, image.bits.data(), image.Info(), DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    EXPECT_EQ(std::vector<BYTE>(smoothed.bits, smoothed.bits + 24 * 24),
              std::vector<BYTE>(plain.bits, plain.bits + 24 * 24));
}

TEST(DIBHeaders, CountTheirColoursAndPadding)
{
    struct Case
    {
        WORD bits;
        DWORD used;
        int count;
    };
    // A biClrUsed of 0 stands for the full table up to 8 bits, and for no table at 16 and 24. With
    // 4 bits and 5 used there are 5 entries, 20 bytes.
    for (const Case test :
         {Case{1, 0, 2}, Case{4, 0, 16}, Case{4, 5, 5}, Case{8, 0, 256}, Case{24, 0, 0}, Case{16, 0, 0}})
    {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biBitCount = test.bits;
        header.biClrUsed = test.used;
        EXPECT_EQ(GetDIBColorCount(&header), test.count) << test.bits << "/" << test.used;
        EXPECT_EQ(GetDIBColorTableSize(&header), 4 * test.count);
    }
    // The core header is told apart by its size field. It has no count of used colours, and its
    // entries take 3 bytes: 256 * 3 = 768.
    BITMAPCOREHEADER core{sizeof core, 2, 2, 1, 8};
    EXPECT_EQ(GetDIBColorCount(reinterpret_cast<BITMAPINFOHEADER*>(&core)), 256);
    EXPECT_EQ(GetDIBColorTableSize(reinterpret_cast<BITMAPINFOHEADER*>(&core)), 768);

    // The first argument is an exponent of two: 3 aligns to 8, so 9 needs 7 more to reach 16.
    EXPECT_EQ(PaddingToAlignment(3, 8), 0);
    EXPECT_EQ(PaddingToAlignment(3, 9), 7);
    EXPECT_EQ(PaddingToAlignment(2, 0), 0);
    EXPECT_EQ(PaddingToAlignment(2, 5), 3);
}

TEST(Bitmaps, ReportTheirSize)
{
    CBitmap bitmap;
    EXPECT_EQ(GetBitmapSize(bitmap).cx, 0);
    ASSERT_TRUE(CreateCompatibleBitmapObject(bitmap, 13, 7));
    EXPECT_EQ(GetBitmapSize(bitmap).cx, 13);
    EXPECT_EQ(GetBitmapSize(bitmap).cy, 7);
}

} // namespace
