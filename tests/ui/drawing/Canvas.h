/*
 * Gives drawing tests a 40 by 40 pixel surface whose memory can be read directly, and a way to
 * compare two results. A test draws through dc, takes a copy with Pixels or a single colour with
 * At, and can pass two copies to Differences for a readable report.
 */
#pragma once

#include "platform/String.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"

#include <string>
#include <vector>

constexpr int kCanvas = 40;

// A 24-bit destination with stripes, so that transparent pixels show.
struct Canvas
{
    CBitmap bitmap;
    BYTE* bits = nullptr;
    CMemoryDC dc;

    Canvas()
    {
        BITMAPINFO info{};
        // The negative height puts the top row first. A row is 40 * 3 = 120 bytes, a multiple of
        // four, so the offsets below need no padding.
        info.bmiHeader = {sizeof info.bmiHeader, kCanvas, -kCanvas, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* memory = nullptr;
        CreateDIBSectionObject(bitmap, nullptr, &info, DIB_RGB_COLORS, &memory);
        bits = static_cast<BYTE*>(memory);
        dc.SelectObject(&bitmap);
        for (int row = 0; row < kCanvas; ++row)
            dc.FillSolidRect({0, row, kCanvas, row + 1}, row % 2 ? RGB(10, 200, 90) : RGB(250, 240, 20));
    }
    std::vector<BYTE> Pixels()
    {
        // GDI may still hold drawing calls in its batch; they must reach the memory before it is
        // read.
        GdiFlush();
        return std::vector<BYTE>(bits, bits + kCanvas * kCanvas * 3);
    }
    COLORREF At(int x, int y)
    {
        GdiFlush();
        const BYTE* pixel = bits + (y * kCanvas + x) * 3;
        // Bytes lie in the order blue, green, red.
        return RGB(pixel[2], pixel[1], pixel[0]);
    }
};

// Empty when equal, else how many pixels differ and the first of them.
inline std::string Differences(const std::vector<BYTE>& actual, const std::vector<BYTE>& expected)
{
    int count = 0;
    std::string first;
    // `expected` must be at least as long as `actual`, whose length sets the loop.
    for (size_t pixel = 0; pixel < actual.size() / 3; ++pixel)
    {
        const BYTE* a = &actual[pixel * 3];
        const BYTE* e = &expected[pixel * 3];
        if (a[0] == e[0] && a[1] == e[1] && a[2] == e[2])
            continue;
        if (!count++)
            first = FormatText(" first at %d,%d: %02X%02X%02X instead of %02X%02X%02X",
                               static_cast<int>(pixel % kCanvas), static_cast<int>(pixel / kCanvas), a[2],
                               a[1], a[0], e[2], e[1], e[0])
                        .GetString();
    }
    return count ? std::to_string(count) + " pixels differ," + first : std::string();
}
