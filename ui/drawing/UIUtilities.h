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
