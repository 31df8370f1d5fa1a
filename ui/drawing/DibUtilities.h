#pragma once

#include "platform/window/win32/GdiObject.h"

#include <optional>
#include <vector>

// Bitmaps for the framework's image classes and the icon editor. No exceptions: failures answer false, -1
// or an empty handle.

bool CreateCompatibleBitmapObject(CBitmap& bitmap, int width, int height);
bool CreateDIBSectionObject(CBitmap& bitmap, HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                            HANDLE section = nullptr, DWORD offset = 0);
bool CreateDIBitmapObject(CBitmap& bitmap, HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                          const void* bits, const BITMAPINFO* info, UINT usage);
// 0x0 when the bitmap cannot be read.
SIZE GetBitmapSize(const CBitmap& bitmap);

// A DIB section on the screen with a fixed colour table: 1 bit black and white; 2 bits black, dark red, dark
// green and white; 8 bits the system's halftone palette (4 bits when that has at most 16 colours); any other
// depth the 16 standard colours. `initialBits`, when given, are in the same layout.
bool CreateDIBSectionBitmap(CBitmap& bitmap, int width, int height, int bitsPerPixel,
                            const void* initialBits = nullptr);
// The same for 8 bits with the given palette in place of the system's.
bool CreateDIBSectionFromPalette(CBitmap& bitmap, int width, int height,
                                 const std::vector<PALETTEENTRY>& palette, const void* initialBits = nullptr);
// A palette's entries in the order of a colour table.
std::vector<RGBQUAD> ToColorTable(const std::vector<PALETTEENTRY>& palette);
// An 8-bit halftone copy of the bitmap, which the caller owns; null when it could not be made.
HBITMAP ConvertToHalftoneDIB(HBITMAP bitmap);

constexpr UINT kMaskRightColumn = 0x01;
constexpr UINT kMaskBottomRow = 0x02;
constexpr UINT kMaskLeftColumn = 0x04;
constexpr UINT kMaskTopRow = 0x08;
// Which border lines of a monochrome mask are wholly transparent (1); nothing when it cannot be read.
std::optional<UINT> GetMaskBorderFlags(HBITMAP mask);

// StretchDIBits, except that an 8-bit source drawn at exactly half its size into a DIB section with a colour
// table is smoothed: each pixel the average of the four it stands for.
int SmoothStretchDIBits(HDC dc, const RECT& destination, const RECT& source, const void* bits,
                        const BITMAPINFO* info, UINT usage, DWORD rop);

// The bytes that round `size` up to a multiple of 2 to the power `shift`.
int PaddingToAlignment(int shift, int size);
// The number of colour-table entries of a 40-byte or 12-byte (core) bitmap header.
int GetDIBColorCount(const BITMAPINFOHEADER* header);
int GetDIBColorTableSize(const BITMAPINFOHEADER* header);
