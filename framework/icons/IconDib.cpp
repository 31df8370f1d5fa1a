/*
 * Converts an icon handle to a 16-colour bitmap with a transparency mask. AppendIconDib reads the
 * pixels and then writes the header with its colour table, the colour rows and the mask rows, in
 * that order. AppendBitmap writes both sets of rows and gets each pixel's value from the function
 * passed to it.
 */
#include "framework/icons/IconDib.h"

#include "platform/os/Icon.h"

#include <algorithm>
#include <array>

namespace
{

constexpr int kImageAlignmentLog2 = 3;
constexpr int kRowAlignmentLog2 = 2;

constexpr std::array<std::uint32_t, kIconDibColors> kStandardColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

int GetColorDistance(std::uint32_t a, std::uint32_t b)
{
    int distance = 0;
    for (const int shift : {0, 8, 16})
    {
        const int difference = static_cast<BYTE>(a >> shift) - static_cast<BYTE>(b >> shift);
        distance += difference * difference;
    }
    return distance;
}

int GetColorIndex(const os::IconPixel& pixel)
{
    // On a tie the earlier colour wins: 0xFF8000 is 16129 away from both 0x808000 and 0xFFFF00, so
    // the result is index 3, not 11.
    const auto nearest = std::ranges::min_element(
        kStandardColors, {}, [&](std::uint32_t color) { return GetColorDistance(color, pixel.color); });
    return static_cast<int>(nearest - kStandardColors.begin());
}

int GetMaskBit(const os::IconPixel& pixel)
{
    return pixel.transparent;
}

void AppendHeader(CDataBuffer& buffer, const os::IconImage& image)
{
    constexpr int kHeaderSize = 40;
    const int end = buffer.GetLength() + kHeaderSize;
    buffer.AppendU32LE(kHeaderSize);
    buffer.AppendU32LE(image.width);
    buffer.AppendU32LE(2 * image.height); // with the mask
    buffer.AppendU16LE(1);                // planes
    buffer.AppendU16LE(kIconDibBits);
    // Only 16 bytes of the header are written so far; moving the length to its end makes the
    // colour table start at byte 40.
    buffer.SetLength(end);
    for (const std::uint32_t color : kStandardColors)
        buffer.AppendU32LE(color);
}

void AppendBitmap(CDataBuffer& buffer, const os::IconImage& image, int bits,
                  int (*getValue)(const os::IconPixel&))
{
    // Rows are stored from the bottom up.
    for (int y = image.height - 1; y >= 0; --y)
    {
        std::vector<BYTE> row((image.width * bits + 7) / 8);
        // The leftmost pixel takes the highest bits. At 4 bits, pixel 3 goes to byte 1 with shift
        // 0; at 1 bit, pixel 10 goes to byte 1 with shift 5.
        for (int x = 0; x < image.width; ++x)
            row[x * bits / 8] |= getValue(image.At(x, y)) << (8 - bits - x * bits % 8);
        buffer.Append(row.data(), static_cast<int>(row.size()));
        // This aligns the whole buffer, which pads the rows correctly because the image starts at
        // a multiple of 8 and its header and table take 104 bytes.
        buffer.AlignLength(kRowAlignmentLog2);
    }
}

} // namespace

int AppendIconDib(CDataBuffer& buffer, HICON icon)
{
    // Padding comes before the icon is read, so the buffer may have grown even when -1 is
    // returned.
    buffer.AlignLength(kImageAlignmentLog2);
    const std::optional<os::IconImage> image = os::ReadIcon(icon);
    if (!image)
        return -1;

    const int offset = buffer.GetLength();
    AppendHeader(buffer, *image);
    AppendBitmap(buffer, *image, kIconDibBits, GetColorIndex);
    AppendBitmap(buffer, *image, 1, GetMaskBit);
    return offset;
}
