#pragma once

#include "platform/os/win32/Win32.h"

// Each channel halfway towards white.
constexpr COLORREF HalfToWhite(COLORREF color)
{
    return RGB(128 + GetRValue(color) / 2, 128 + GetGValue(color) / 2, 128 + GetBValue(color) / 2);
}

// Moves every entry of a colour table `percent` of the way towards the colour.
void BlendColorTable(RGBQUAD* table, COLORREF color, int percent, int count);
// Bits per pixel times planes.
int GetColorDepth(HDC dc);
int GetScreenColorDepth();

// A quarter turn of the source into the destination, whose width is the source's height and height the
// source's width.
bool RotateBitmapClockwise(HBITMAP source, HBITMAP destination);
bool RotateBitmapCounterClockwise(HBITMAP source, HBITMAP destination);
// Copies cell `index` of a horizontal strip of the program's bitmap resource, cells as wide as the rectangle.
void DrawBitmapStripCell(HDC dc, UINT bitmapId, int index, const RECT& rect);
HICON DuplicateIcon(HICON icon);
