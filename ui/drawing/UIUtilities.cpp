/*
 * Provides small GDI helpers that recolour a palette, report colour depth, turn bitmaps by a
 * quarter and draw one cell of a bitmap strip. Both rotations go through Rotate, which reads the
 * source into memory with Read, moves the pixels there and writes them to a bitmap the caller has
 * already made. Screen device contexts are borrowed for one call and released before returning.
 */
#include "ui/drawing/UIUtilities.h"

#include <vector>

// With percent from 0 to 100 each result stays between the old value and the target, so it fits a
// BYTE. At 25 percent towards 200, an entry of 100 becomes (25 * 200 + 75 * 100) / 100 = 125.
void BlendColorTable(RGBQUAD* table, COLORREF color, int percent, int count)
{
    const auto blend = [percent](int towards, BYTE entry) {
        return static_cast<BYTE>((percent * towards + (100 - percent) * entry) / 100);
    };
    for (int index = 0; index < count; ++index)
    {
        RGBQUAD& entry = table[index];
        entry.rgbRed = blend(GetRValue(color), entry.rgbRed);
        entry.rgbGreen = blend(GetGValue(color), entry.rgbGreen);
        entry.rgbBlue = blend(GetBValue(color), entry.rgbBlue);
    }
}

int GetColorDepth(HDC dc)
{
    return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
}

int GetScreenColorDepth()
{
    const HDC screen = GetDC(nullptr);
    const int depth = GetColorDepth(screen);
    ReleaseDC(nullptr, screen);
    return depth;
}

namespace
{

struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<DWORD> bits; // bottom-up
};

BITMAPINFO Header32(int width, int height)
{
    BITMAPINFO info{};
    // A positive height asks for bottom-up rows. At 32 bits a row needs no padding, so width times
    // height DWORDs are exactly the buffer that GetDIBits and SetDIBits use.
    info.bmiHeader = {sizeof info.bmiHeader, width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

bool Read(HBITMAP bitmap, Pixels& pixels)
{
    BITMAP description{};
    // GetObjectA returns 0 for a handle that is no bitmap, and nothing has been allocated by then.
    if (!GetObjectA(bitmap, sizeof description, &description))
        return false;
    pixels.width = description.bmWidth;
    pixels.height = description.bmHeight;
    pixels.bits.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    BITMAPINFO info = Header32(pixels.width, pixels.height);
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(pixels.height), pixels.bits.data(), &info,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return rows == pixels.height;
}

// The destination must already have the swapped size, as nothing here checks it. Neither bitmap
// may be selected into a device context during the call. The result is false if any row could not
// be read or written.
bool Rotate(HBITMAP source, HBITMAP destination, bool clockwise)
{
    Pixels from;
    if (!Read(source, from))
        return false;
    // The destination is as wide as the source is high.
    const int width = from.height;
    const int height = from.width;
    std::vector<DWORD> to(from.bits.size());
    for (int row = 0; row < from.height; ++row)
    {
        for (int column = 0; column < from.width; ++column)
        {
            const DWORD pixel = from.bits[static_cast<size_t>(row * from.width + column)];
            // Rows count from the bottom. In a source 3 wide and 2 high, the bottom-left pixel
            // (row 0, column 0) goes clockwise to x 0, y 2, the top left, and counter-clockwise to
            // x 1, y 0, the bottom right.
            const int x = clockwise ? row : from.height - 1 - row;
            const int y = clockwise ? from.width - 1 - column : column;
            to[static_cast<size_t>(y * width + x)] = pixel;
        }
    }
    BITMAPINFO info = Header32(width, height);
    const HDC screen = GetDC(nullptr);
    const int rows =
        SetDIBits(screen, destination, 0, static_cast<UINT>(height), to.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return rows == height;
}

} // namespace

bool RotateBitmapClockwise(HBITMAP source, HBITMAP destination)
{
    return Rotate(source, destination, true);
}

bool RotateBitmapCounterClockwise(HBITMAP source, HBITMAP destination)
{
    return Rotate(source, destination, false);
}

void DrawBitmapStripCell(HDC dc, UINT bitmapId, int index, const RECT& rect)
{
    const HBITMAP strip = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId));
    if (!strip)
        return;
    const HDC memory = CreateCompatibleDC(dc);
    // The strip has to be selected out again before DeleteObject, since GDI does not delete a
    // bitmap that is still selected.
    const HGDIOBJ old = SelectObject(memory, strip);
    const int width = rect.right - rect.left;
    // Nothing is stretched. With a rectangle 16 wide, cell 3 starts at x 48 of the strip.
    BitBlt(dc, rect.left, rect.top, width, rect.bottom - rect.top, memory, index * width, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(strip);
}

HICON DuplicateIcon(HICON icon)
{
    // The copy is a separate icon, which the caller has to destroy.
    return CopyIcon(icon);
}
