#include "ui/drawing/UIUtilities.h"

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
