#pragma once

#include "platform/os/win32/Win32.h"

#include <array>

// What the icons and the image lists share in choosing among their sizes and drawing an image: the best-fit
// score, the description of a DIB section and the engraved look of a disabled image.

// A header with room for a full colour table.
struct DibInfo
{
    BITMAPINFOHEADER header{};
    std::array<RGBQUAD, 256> colors{};

    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// How far one extent is from the wanted one: too small counts double.
int Distance(int have, int want);
// How badly an image of one size and colour class fits the wanted ones, 0 when exactly. Colour classes count
// double, and there more than wanted is what counts double, as a finer image would be dithered.
int BestFitScore(int cx, int cy, int colors, int wantedCx, int wantedCy, int wantedColors);

// The section behind a bitmap; false (and an empty section) when it is none.
bool DescribeSection(HBITMAP bitmap, DIBSECTION& section);
// The section's header with the colour table of the DC that has it selected; no table above 8 bits.
DibInfo DescribeColors(HDC holder, const DIBSECTION& section);

// Draws the image disabled at `at`: its opaque pixels that are neither light grey nor white in the
// highlight colour one pixel down and right, and in the shadow colour over that. Either source DC may be
// null: without a mask every pixel is opaque, and without an image nothing is engraved.
void Emboss(HDC destination, POINT at, SIZE size, HDC image, HDC mask, POINT from);
