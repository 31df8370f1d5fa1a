/*
 * Scores how well an image size fits, reads the form and colours of DIB sections, and draws the
 * engraved look. The engraving collects its mask in a monochrome bitmap first, then paints two
 * system brushes through it.
 */
#include "ui/drawing/RasterHelpers.h"

#include "platform/window/win32/GdiObject.h"
#include "ui/drawing/MemoryDC.h"

namespace
{

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Where the source is 1 the destination stays; where 0 the brush is painted.
constexpr DWORD kBrushWhereSourceClear = 0x00B8074A;

} // namespace

int Distance(int have, int want)
{
    return have > want ? have - want : 2 * (want - have);
}

int BestFitScore(int cx, int cy, int colors, int wantedCx, int wantedCy, int wantedColors)
{
    // The colour arguments stand the other way round, so that too many colours count double:
    // wanting class 1 and having 8 costs 2 * 14 = 28, wanting 8 and having 1 costs 14.
    return Distance(cx, wantedCx) + Distance(cy, wantedCy) + 2 * Distance(wantedColors, colors);
}

bool DescribeSection(HBITMAP bitmap, DIBSECTION& section)
{
    section = {};
    // For a bitmap that is no section GetObject fills in just the smaller BITMAP part, so the
    // returned size tells the two apart.
    return bitmap && GetObjectA(bitmap, sizeof section, &section) == sizeof section;
}

DibInfo DescribeColors(HDC holder, const DIBSECTION& section)
{
    DibInfo info;
    info.header = section.dsBmih;
    if (info.header.biBitCount <= 8)
        info.header.biClrUsed = GetDIBColorTable(holder, 0, 256, info.colors.data());
    return info;
}

void Emboss(HDC destination, POINT at, SIZE size, HDC image, HDC mask, POINT from)
{
    // 0 where the image has an opaque pixel that is neither light grey nor white.
    CBitmap engraving;
    if (!engraving.CreateBitmap(size.cx, size.cy, 1, 1, nullptr))
        return;
    CMemoryDC work;
    work.SelectObject(&engraving);
    work.PatBlt(0, 0, size.cx, size.cy, WHITENESS);
    COLORREF previous = 0;
    if (image)
    {
        // A colour to monochrome copy gives 1 where the pixel equals the source's background
        // colour, so this pass marks light grey and the later one adds white.
        previous = ::SetBkColor(image, kLightGrey);
        work.BitBlt(0, 0, size.cx, size.cy, image, from.x, from.y, SRCCOPY);
    }
    if (mask)
        work.BitBlt(0, 0, size.cx, size.cy, mask, from.x, from.y, SRCPAINT);
    if (image)
    {
        ::SetBkColor(image, kWhite);
        work.BitBlt(0, 0, size.cx, size.cy, image, from.x, from.y, SRCPAINT);
        ::SetBkColor(image, previous);
    }

    const COLORREF oldText = ::SetTextColor(destination, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(destination, kWhite);
    const HGDIOBJ oldBrush = SelectObject(destination, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    ::BitBlt(destination, at.x + 1, at.y + 1, size.cx, size.cy, work, 0, 0, kBrushWhereSourceClear);
    SelectObject(destination, GetSysColorBrush(COLOR_BTNSHADOW));
    ::BitBlt(destination, at.x, at.y, size.cx, size.cy, work, 0, 0, kBrushWhereSourceClear);
    SelectObject(destination, oldBrush);
    ::SetTextColor(destination, oldText);
    ::SetBkColor(destination, oldBack);
}
