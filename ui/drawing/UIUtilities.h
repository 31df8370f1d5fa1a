#pragma once

#include "platform/os/win32/Win32.h"

// Each channel halfway towards white.
constexpr COLORREF HalfToWhite(COLORREF color)
{
    return RGB(128 + GetRValue(color) / 2, 128 + GetGValue(color) / 2, 128 + GetBValue(color) / 2);
}
