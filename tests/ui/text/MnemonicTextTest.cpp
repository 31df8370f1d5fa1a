/*
 * Checks text that carries "&" marks, from finding and stripping the marks to drawing the
 * underline, shortening with dots and naming accelerator keys. The drawing tests paint into white
 * bitmaps in memory and compare pixels or extents, so no window is needed. Expected sizes and key
 * names are mostly asked from the system or taken from a second drawing, because they change with
 * font and keyboard layout.
 */
#include "ui/text/MnemonicText.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

TEST(Mnemonics, AreFoundAndStripped)
{
    struct Case
    {
        const char* text;
        // Index of the first "&", or the length of the text when there is none, as the 7 for "No
        // mark" shows.
        int position;
        // In upper case, so "Save &as" gives 'A'; 0 when nothing follows the mark. A doubled "&&"
        // gives '&'.
        char mnemonic;
        // Both characters of a doubled "&&" go too, which leaves two spaces in "A  B".
        const char* stripped;
    };
    const Case cases[] = {
        {"&File", 0, 'F', "File"},  {"Save &as", 5, 'A', "Save as"}, {"No mark", 7, 0, "No mark"},
        {"A && B", 2, '&', "A  B"}, {"End&", 3, 0, "End"},
    };
    for (const Case& test : cases)
    {
        const int length = static_cast<int>(std::char_traits<char>::length(test.text));
        EXPECT_EQ(FindMnemonic(test.text, length), test.position) << test.text;
        EXPECT_EQ(GetMnemonicChar(test.text), test.mnemonic) << test.text;
        CString text = test.text;
        // Strips the string in place and returns its new length.
        EXPECT_EQ(StripAmpersands(text), static_cast<int>(std::char_traits<char>::length(test.stripped)));
        EXPECT_EQ(text, test.stripped);
    }
    // Only within the length.
    EXPECT_EQ(FindMnemonic("ab&c", 2), 2);
}

TEST(JapaneseMnemonics, StepOverTheTrailBytesOfDoubleByteCharacters)
{
    // Shift-JIS 0x83 0x26 is one character whose trail byte is '&'.
    if (GetACP() != 932)
        GTEST_SKIP() << "needs code page 932";
    const char text[] = "\x83\x26&X";
    // The bytes are 83 26 26 58. A search byte by byte would stop at index 1, inside the first
    // character; the real mark is at 2.
    EXPECT_EQ(FindMnemonic(text, 4), 2);
    EXPECT_EQ(GetMnemonicChar(text), 'X');
}

struct TextCanvas
{
    // Declared before the DC so that it is destroyed after it: GDI does not delete a bitmap that
    // is still selected into a DC.
    CBitmap bitmap;
    CMemoryDC dc;
    TextCanvas()
    {
        CreateDIBSectionBitmap(bitmap, 200, 40, 24);
        dc.SelectObject(&bitmap);
        dc.SelectStockObject(DEFAULT_GUI_FONT);
        dc.FillSolidRect({0, 0, 200, 40}, RGB(255, 255, 255));
    }
};

TEST(MnemonicText, MeasuresTheRunsAndUnderlinesTheMarkedCharacter)
{
    TextCanvas canvas;
    // Empty at (10, 5): measuring has to keep this corner and move only the right and bottom
    // edges.
    RECT rect{10, 5, 10, 5};
    const int height = DrawMnemonicText(canvas.dc, "&Open", -1, rect, kMnemonicMeasure);
    EXPECT_EQ(height, canvas.dc.GetTextExtent("O", 1).cy);
    // The runs on either side of the mark are measured apart, and their sum need not equal the
    // extent of "Open" as a whole.
    EXPECT_EQ(rect.right - rect.left,
              canvas.dc.GetTextExtent("O", 1).cx + canvas.dc.GetTextExtent("pen", 3).cx);
    EXPECT_EQ(rect.bottom - rect.top, height);

    // Drawn, the underline lies under the "O" only: the row below the letters' base has dark pixels there.
    RECT area{0, 0, 200, 30};
    DrawMnemonicText(canvas.dc, "&Open", -1, area, 0);
    // The same letters without a mark, so the pixels in which the two pictures differ are the
    // underline.
    TextCanvas plain;
    RECT plainArea{0, 0, 200, 30};
    DrawMnemonicText(plain.dc, "Open", -1, plainArea, 0);
    int differing = 0;
    int rightmost = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            if (canvas.dc.GetPixel(x, y) != plain.dc.GetPixel(x, y))
            {
                ++differing;
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(differing, 0);
    EXPECT_LE(rightmost, canvas.dc.GetTextExtent("O", 1).cx);
}

// A DIB section of its own size, white, holding the menu font of the system with the escapement given.
struct FontCanvas
{
    CBitmap bitmap;
    CMemoryDC dc;
    CFont font;
    FontCanvas(int width, int height, LONG escapement)
    {
        CreateDIBSectionBitmap(bitmap, width, height, 24);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect({0, 0, width, height}, RGB(255, 255, 255));
        NONCLIENTMETRICSA metrics{};
        // The system checks this size, so it has to be set before the call.
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
        // In tenths of a degree, so 2700 is 270 degrees. Both fields get the same angle so that
        // the letters turn together with the line.
        metrics.lfMenuFont.lfEscapement = escapement;
        metrics.lfMenuFont.lfOrientation = escapement;
        font.CreateFontIndirect(metrics.lfMenuFont);
        dc.SelectObject(&font);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkColor(RGB(255, 255, 255));
    }
};

// In the font turned by 270 degrees, as vertical bars use it, the text reads from top to bottom: the picture of
// the upright text, underline included, turned a quarter turn clockwise.
TEST(MnemonicText, TurnedFontDrawsTheUprightTextTurnedClockwise)
{
    FontCanvas upright(120, 30, 0);
    RECT measured{0, 0, 0, 0};
    const int height = DrawMnemonicText(upright.dc, "&Open", -1, measured, kMnemonicMeasure);
    const int width = measured.right - measured.left;
    // The upright text has to fit its 120 by 30 canvas, or the picture compared against below
    // would be cut off.
    ASSERT_GT(width, 0);
    ASSERT_LT(width, 120);
    ASSERT_LT(height, 30);
    RECT area{0, 0, width, height};
    DrawMnemonicText(upright.dc, "&Open", -1, area, 0);

    for (const int mode : {OPAQUE, TRANSPARENT})
    {
        SCOPED_TRACE(mode);
        // Its text's length runs down the rectangle, its height across; centred both ways.
        FontCanvas turned(height + 10, width + 20, 2700);
        turned.dc.SetBkMode(mode);
        // Larger than the turned text by 10 across and 20 down, so centring leaves margins of 5
        // and 10, the offsets used below.
        RECT column{0, 0, height + 10, width + 20};
        EXPECT_EQ(DrawMnemonicText(turned.dc, "&Open", -1, column, kMnemonicCenter | kMnemonicVCenter), height);
        int dark = 0;
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // A clockwise quarter turn sends (x, y) to (height - 1 - y, x). With a height of
                // 13 the upright corner (0, 0) is found at (5 + 12, 10), the top right of the
                // turned text.
                const COLORREF expected = upright.dc.GetPixel(x, y);
                dark += expected != RGB(255, 255, 255);
                differing += turned.dc.GetPixel(5 + height - 1 - y, 10 + x) != expected;
            }
        // Two blank pictures would match as well, so some text must really have been drawn.
        EXPECT_GT(dark, 10);
        EXPECT_EQ(differing, 0);
        // Nothing is drawn outside the turned text's place.
        int outside = 0;
        for (int y = 0; y < width + 20; ++y)
            for (int x = 0; x < height + 10; ++x)
                outside += (x < 5 || x >= 5 + height || y < 10 || y >= 10 + width) &&
                           turned.dc.GetPixel(x, y) != RGB(255, 255, 255);
        EXPECT_EQ(outside, 0);
    }
}

TEST(MnemonicText, IsShortenedWithAnEllipsis)
{
    TextCanvas canvas;
    CString fits = "Short";
    EllipsizeText(fits, 1000, canvas.dc);
    EXPECT_EQ(fits, "Short");

    const CString original = "A rather long name of a file.txt";
    for (const int width : {120, 60, 20})
    {
        CString text = original;
        EllipsizeText(text, width, canvas.dc);
        EXPECT_LE(canvas.dc.GetTextExtent(text, text.GetLength()).cx, width) << width;
        EXPECT_EQ(text.Right(3), "...") << width;
        // What stands before the dots is an unchanged beginning of the original.
        EXPECT_EQ(original.Left(text.GetLength() - 3), text.Left(text.GetLength() - 3)) << width;

        // A buffer with room for the dots comes out the same, with its width.
        char buffer[64] = {};
        // The text has 32 characters, which leaves room in the 64 bytes for the dots and the final
        // zero.
        std::strcpy(buffer, original);
        EXPECT_EQ(EllipsizeTextBuffer(buffer, width, canvas.dc),
                  canvas.dc.GetTextExtent(text, text.GetLength()).cx);
        EXPECT_EQ(CString(buffer), text) << width;
    }
}

TEST(AcceleratorText, NamesTheModifiersInOrderAndTheKey)
{
    char f5[64] = {};
    // GetKeyNameText expects the scan code in bits 16 to 23, as in the lParam of a key message.
    GetKeyNameTextA(static_cast<LONG>(MapVirtualKeyA(VK_F5, MAPVK_VK_TO_VSC) << 16), f5, sizeof f5);
    const auto extended = [](UINT key) {
        char name[64] = {};
        // Bit 24 marks an extended key; without it the name would be that of the keypad key with
        // the same scan code.
        GetKeyNameTextA(static_cast<LONG>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16 | 1 << 24), name, sizeof name);
        EXPECT_NE(name[0], 0);
        return CString(name);
    };
    struct Case
    {
        // Without FVIRTKEY the key is a character and stands for itself, as in "Ctrl+Q" and "x";
        // with it, the name comes from the system.
        ACCEL accelerator;
        CString text;
    };
    const Case cases[] = {
        {{FVIRTKEY | FCONTROL | FSHIFT, VK_F5, 1}, CString("Ctrl+Shift+") + f5},
        {{FVIRTKEY | FALT | FCONTROL, VK_F5, 1}, CString("Alt+Ctrl+") + f5},
        {{FCONTROL, 'Q', 1}, "Ctrl+Q"},
        // The keys the keypad shares a scan code with are named as the system names them, not as keypad keys.
        {{FVIRTKEY | FSHIFT, VK_DELETE, 1}, CString("Shift+") + extended(VK_DELETE)},
        {{FVIRTKEY | FCONTROL, VK_INSERT, 1}, CString("Ctrl+") + extended(VK_INSERT)},
        {{FVIRTKEY | FALT, VK_HOME, 1}, CString("Alt+") + extended(VK_HOME)},
        {{0, 'x', 1}, "x"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(GetAcceleratorText(test.accelerator), test.text) << test.text.GetString();
    // The order is Alt, Ctrl, Shift, however the flags are combined.
    EXPECT_EQ(GetAcceleratorModifierText({FSHIFT | FALT, 0, 0}), "Alt+Shift+");
    // -1 is Find's answer when the text does not occur.
    EXPECT_EQ(GetAcceleratorText({FVIRTKEY | FSHIFT, VK_DELETE, 1}).Find("KP_"), -1);
}

} // namespace
