#include "ui/drawing/DibUtilities.h"

#include "ui/drawing/MemoryDC.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace
{

constexpr std::array<RGBQUAD, 2> kMonochrome = {{{0, 0, 0, 0}, {255, 255, 255, 0}}};
constexpr std::array<RGBQUAD, 4> kFourColors = {
    {{0, 0, 0, 0}, {0, 0, 128, 0}, {0, 128, 0, 0}, {255, 255, 255, 0}}};
constexpr std::array<RGBQUAD, 16> kStandardColors = {{{0, 0, 0, 0},
                                                      {0, 0, 128, 0},
                                                      {0, 128, 0, 0},
                                                      {0, 128, 128, 0},
                                                      {128, 0, 0, 0},
                                                      {128, 0, 128, 0},
                                                      {128, 128, 0, 0},
                                                      {192, 192, 192, 0},
                                                      {128, 128, 128, 0},
                                                      {0, 0, 255, 0},
                                                      {0, 255, 0, 0},
                                                      {0, 255, 255, 0},
                                                      {255, 0, 0, 0},
                                                      {255, 0, 255, 0},
                                                      {255, 255, 0, 0},
                                                      {255, 255, 255, 0}}};
constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;

// A BITMAPINFO with room for a full colour table.
struct CBitmapInfo
{
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};

    CBitmapInfo(int width, int height, int bits, const RGBQUAD* table, int count)
    {
        header.biSize = sizeof header;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bits);
        header.biClrUsed = static_cast<DWORD>(count);
        std::copy(table, table + count, colors);
    }
    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

bool CreateSection(CBitmap& bitmap, CBitmapInfo& info, const void* initialBits)
{
    const HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    const bool made = CreateDIBSectionObject(bitmap, screen, info.Get(), DIB_RGB_COLORS, &bits);
    if (made && initialBits)
        SetDIBits(screen, bitmap, 0, static_cast<UINT>(std::abs(info.header.biHeight)), initialBits,
                  info.Get(), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return made;
}

int RowBytes(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

int CubeIndex(int red, int green, int blue)
{
    return 36 * (red / kCubeStep) + 6 * (green / kCubeStep) + blue / kCubeStep;
}

// The colour table of the bitmap selected into the DC, when it is a DIB section that has one.
bool HasColorTable(HDC dc)
{
    DIBSECTION section{};
    const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    return bitmap && GetObjectA(bitmap, sizeof section, &section) == sizeof section &&
           section.dsBmih.biBitCount <= 8;
}

} // namespace

bool CreateCompatibleBitmapObject(CBitmap& bitmap, int width, int height)
{
    const HDC screen = GetDC(nullptr);
    const bool made = bitmap.CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return made;
}

bool CreateDIBSectionObject(CBitmap& bitmap, HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                            HANDLE section, DWORD offset)
{
    return bitmap.Attach(CreateDIBSection(dc, info, usage, bits, section, offset));
}

bool CreateDIBitmapObject(CBitmap& bitmap, HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                          const void* bits, const BITMAPINFO* info, UINT usage)
{
    return bitmap.Attach(CreateDIBitmap(dc, header, init, bits, info, usage));
}

SIZE GetBitmapSize(const CBitmap& bitmap)
{
    BITMAP description{};
    if (!bitmap.m_hObject || !bitmap.GetObject(sizeof description, &description))
        return SIZE{0, 0};
    return SIZE{description.bmWidth, description.bmHeight};
}

std::vector<RGBQUAD> ToColorTable(const std::vector<PALETTEENTRY>& palette)
{
    // A palette entry is red, green, blue and a colour-table entry blue, green, red, whatever the size.
    std::vector<RGBQUAD> table;
    table.reserve(palette.size());
    for (const PALETTEENTRY& entry : palette)
        table.push_back(RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0});
    return table;
}

bool CreateDIBSectionFromPalette(CBitmap& bitmap, int width, int height,
                                 const std::vector<PALETTEENTRY>& palette, const void* initialBits)
{
    const std::vector<RGBQUAD> table = ToColorTable(palette);
    const int count = std::min(static_cast<int>(table.size()), 256);
    CBitmapInfo info(width, height, count <= 16 ? 4 : 8, table.data(), count);
    return CreateSection(bitmap, info, initialBits);
}

bool CreateDIBSectionBitmap(CBitmap& bitmap, int width, int height, int bitsPerPixel, const void* initialBits)
{
    if (bitsPerPixel == 8)
    {
        const HDC screen = GetDC(nullptr);
        const HPALETTE halftone = CreateHalftonePalette(screen);
        ReleaseDC(nullptr, screen);
        if (halftone)
        {
            std::vector<PALETTEENTRY> entries(GetPaletteEntries(halftone, 0, 0, nullptr));
            GetPaletteEntries(halftone, 0, static_cast<UINT>(entries.size()), entries.data());
            DeleteObject(halftone);
            return CreateDIBSectionFromPalette(bitmap, width, height, entries, initialBits);
        }
        std::array<RGBQUAD, 256> table{};
        std::copy(kStandardColors.begin(), kStandardColors.end(), table.begin());
        CBitmapInfo info(width, height, 8, table.data(), 256);
        return CreateSection(bitmap, info, initialBits);
    }
    if (bitsPerPixel == 1)
    {
        CBitmapInfo info(width, height, 1, kMonochrome.data(), 2);
        return CreateSection(bitmap, info, initialBits);
    }
    if (bitsPerPixel == 2)
    {
        CBitmapInfo info(width, height, 2, kFourColors.data(), 4);
        return CreateSection(bitmap, info, initialBits);
    }
    CBitmapInfo info(width, height, bitsPerPixel, kStandardColors.data(), 16);
    if (bitsPerPixel > 8)
        info.header.biClrUsed = 0;
    return CreateSection(bitmap, info, initialBits);
}

HBITMAP ConvertToHalftoneDIB(HBITMAP source)
{
    BITMAP description{};
    if (!GetObjectA(source, sizeof description, &description))
        return nullptr;
    CBitmap halftone;
    if (!CreateDIBSectionBitmap(halftone, description.bmWidth, description.bmHeight, 8))
        return nullptr;
    CMemoryDC from;
    CMemoryDC to;
    from.SelectObject(source);
    to.SelectObject(halftone.m_hObject);
    to.BitBlt(0, 0, description.bmWidth, description.bmHeight, from, 0, 0, SRCCOPY);
    return static_cast<HBITMAP>(halftone.Detach());
}

std::optional<UINT> GetMaskBorderFlags(HBITMAP mask)
{
    BITMAP description{};
    if (!GetObjectA(mask, sizeof description, &description) || description.bmWidth <= 0 ||
        description.bmHeight <= 0)
        return std::nullopt;
    const int width = description.bmWidth;
    const int height = description.bmHeight;
    CBitmapInfo info(width, height, 1, kMonochrome.data(), 2);
    const int rowBytes = RowBytes(width, 1);
    std::vector<BYTE> bits(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    const HDC screen = GetDC(nullptr);
    const int rows =
        GetDIBits(screen, mask, 0, static_cast<UINT>(height), bits.data(), info.Get(), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height)
        return std::nullopt;

    const auto pixel = [&](int x, int row) {
        return (bits[static_cast<size_t>(row * rowBytes + x / 8)] >> (7 - x % 8)) & 1;
    };
    const auto rowIsSet = [&](int row) {
        for (int x = 0; x < width; ++x)
        {
            if (!pixel(x, row))
                return false;
        }
        return true;
    };
    UINT flags = kMaskRightColumn | kMaskBottomRow | kMaskLeftColumn | kMaskTopRow;
    // Bottom-up: the first row in memory is the bottom one.
    if (!rowIsSet(0))
        flags &= ~kMaskBottomRow;
    if (!rowIsSet(height - 1))
        flags &= ~kMaskTopRow;
    for (int row = 0; row < height && (flags & (kMaskLeftColumn | kMaskRightColumn)); ++row)
    {
        if (!pixel(0, row))
            flags &= ~kMaskLeftColumn;
        if (!pixel(width - 1, row))
            flags &= ~kMaskRightColumn;
    }
    return flags;
}

int SmoothStretchDIBits(HDC dc, const RECT& destination, const RECT& source, const void* bits,
                        const BITMAPINFO* info, UINT usage, DWORD rop)
{
    const int width = destination.right - destination.left;
    const int height = destination.bottom - destination.top;
    const int sourceWidth = source.right - source.left;
    const int sourceHeight = source.bottom - source.top;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const bool smooth = usage == DIB_RGB_COLORS && HasColorTable(dc) && width > 0 && height > 0 &&
                        width * 2 == sourceWidth && height * 2 == sourceHeight &&
                        header.biCompression == BI_RGB && header.biBitCount == 8;
    if (!smooth)
    {
        // The source rectangle counts from the top; a bottom-up image's rows count from the bottom.
        const int sourceY = header.biHeight > 0 ? header.biHeight - source.bottom : source.top;
        return StretchDIBits(dc, destination.left, destination.top, width, height, source.left, sourceY,
                             sourceWidth, sourceHeight, bits, info, usage, rop);
    }

    const int imageHeight = std::abs(header.biHeight);
    const bool bottomUp = header.biHeight > 0;
    const int sourceRow = RowBytes(header.biWidth, 8);
    const auto* sourceBits = static_cast<const BYTE*>(bits);
    const auto index = [&](int x, int y) {
        const int row = bottomUp ? imageHeight - 1 - y : y;
        return sourceBits[static_cast<size_t>(row * sourceRow + x)];
    };

    const bool eightBit = GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL) <= 8;
    std::array<RGBQUAD, kCubeLevels * kCubeLevels * kCubeLevels> cube{};
    for (int red = 0; red < kCubeLevels; ++red)
        for (int green = 0; green < kCubeLevels; ++green)
            for (int blue = 0; blue < kCubeLevels; ++blue)
                cube[static_cast<size_t>(CubeIndex(red * kCubeStep, green * kCubeStep, blue * kCubeStep))] =
                    RGBQUAD{static_cast<BYTE>(blue * kCubeStep), static_cast<BYTE>(green * kCubeStep),
                            static_cast<BYTE>(red * kCubeStep), 0};
    // Top-down, so that row y of the picture is row y of the memory.
    auto output = std::make_unique<CBitmapInfo>(width, -height, eightBit ? 8 : 24, cube.data(),
                                                eightBit ? static_cast<int>(cube.size()) : 0);
    const int outputRow = RowBytes(width, eightBit ? 8 : 24);
    std::vector<BYTE> pixels(static_cast<size_t>(outputRow) * static_cast<size_t>(height));
    const int colorCount = std::min(GetDIBColorCount(&header), 256);
    const auto* colors =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
    const auto color = [&](BYTE value) { return value < colorCount ? colors[value] : RGBQUAD{}; };

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int sx = source.left + 2 * x;
            const int sy = source.top + 2 * y;
            const BYTE four[] = {index(sx, sy), index(sx + 1, sy), index(sx, sy + 1), index(sx + 1, sy + 1)};
            RGBQUAD mixed = color(four[0]);
            if (!std::all_of(four, four + 4, [&](BYTE value) { return value == four[0]; }))
            {
                int red = 0;
                int green = 0;
                int blue = 0;
                for (const BYTE value : four)
                {
                    red += color(value).rgbRed;
                    green += color(value).rgbGreen;
                    blue += color(value).rgbBlue;
                }
                mixed = RGBQUAD{static_cast<BYTE>(blue / 4), static_cast<BYTE>(green / 4),
                                static_cast<BYTE>(red / 4), 0};
            }
            BYTE* out = &pixels[static_cast<size_t>(y * outputRow + x * (eightBit ? 1 : 3))];
            if (eightBit)
            {
                *out = static_cast<BYTE>(CubeIndex(mixed.rgbRed, mixed.rgbGreen, mixed.rgbBlue));
            }
            else
            {
                out[0] = mixed.rgbBlue;
                out[1] = mixed.rgbGreen;
                out[2] = mixed.rgbRed;
            }
        }
    }
    return StretchDIBits(dc, destination.left, destination.top, width, height, 0, 0, width, height,
                         pixels.data(), output->Get(), DIB_RGB_COLORS, rop);
}

int PaddingToAlignment(int shift, int size)
{
    const int unit = 1 << shift;
    return (unit - size % unit) % unit;
}

int GetDIBColorCount(const BITMAPINFOHEADER* header)
{
    int bits = 0;
    if (header->biSize == sizeof(BITMAPCOREHEADER))
    {
        bits = reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
    }
    else
    {
        if (header->biClrUsed)
            return static_cast<int>(header->biClrUsed);
        bits = header->biBitCount;
    }
    switch (bits)
    {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

int GetDIBColorTableSize(const BITMAPINFOHEADER* header)
{
    const int entry = header->biSize == sizeof(BITMAPCOREHEADER) ? 3 : 4;
    return GetDIBColorCount(header) * entry;
}
