/*
 * Measures the images of icons, decodes the bitmap ones into pixels and ranks the entries of an
 * icon group. MeasureIconImage tells PNG from bitmap by the signature and checks the layout
 * against the bytes at hand. DecodeIconImage relies on that check, since its own reads of pixels
 * and mask test nothing further. PNG images are measured but not decoded, so RankGroupImages
 * returns every image in order of preference and a caller can move on to the next one.
 */
#include "framework/executables/IconImageDecoder.h"

#include "framework/executables/FileBytes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace
{

constexpr int kInfoHeaderSize = 40;
constexpr int kPaletteEntrySize = 4;
constexpr int kLargestPalette = 256;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
// The length and type fields that come before a chunk's data, 4 bytes each.
constexpr int kPngHeaderChunk = 8;
// Deeper is no nearer to any screen.
constexpr std::uint32_t kLargestDepth = 64;

int GetRowSize(int width, int bits)
{
    // Rows are padded to a multiple of 4 bytes: 33 pixels of 1 bit give 64 / 32 * 4 = 8. Callers
    // have limited the width to 1024 and the depth to 32, so the product stays small.
    return (width * bits + 31) / 32 * 4;
}

int GetPngChannels(int colorType)
{
    // Samples per pixel: one for grey or palette images, three for colour, and one more where
    // there is alpha. 0 marks an unknown type, which MeasurePng refuses.
    switch (colorType)
    {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

std::uint32_t ReadU32BE(const CFileBytes& bytes, std::uint64_t offset)
{
    // The top byte is widened before its shift, because from 0x80 up it would reach the sign bit
    // of an int.
    return static_cast<std::uint32_t>(bytes.U8(offset)) << 24 | bytes.U8(offset + 1) << 16 |
           bytes.U8(offset + 2) << 8 | bytes.U8(offset + 3);
}

std::optional<IconImageShape> MeasurePng(const CFileBytes& bytes)
{
    constexpr std::uint64_t kHeader = kPngSignature.size();
    constexpr int kHeaderLength = 13;
    // These 21 bytes cover every read below, the last of which is the colour type at 17 past the
    // signature.
    if (!bytes.Holds(kHeader, kPngHeaderChunk + kHeaderLength) ||
        ReadU32BE(bytes, kHeader) != kHeaderLength || !bytes.Matches(kHeader + 4, "IHDR"))
        return std::nullopt;
    const std::uint32_t width = ReadU32BE(bytes, kHeader + 8);
    const std::uint32_t height = ReadU32BE(bytes, kHeader + 12);
    const int channels = GetPngChannels(bytes.U8(kHeader + 17));
    // Compared while still unsigned, so a huge value cannot turn negative in the casts below.
    if (width == 0 || height == 0 || width > kLargestImageSide || height > kLargestImageSide || channels == 0)
        return std::nullopt;
    IconImageShape shape;
    shape.width = static_cast<int>(width);
    shape.height = static_cast<int>(height);
    // The file gives bits per sample: 8 bits with 4 channels make 32. The offsets of colours and
    // mask stay 0, as they have no meaning in a PNG.
    shape.bitsPerPixel = bytes.U8(kHeader + 16) * channels;
    shape.png = true;
    return shape;
}

bool IsKnownDepth(std::uint32_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::optional<IconImageShape> MeasureBitmap(const CFileBytes& bytes)
{
    if (!bytes.Holds(0, kInfoHeaderSize))
        return std::nullopt;
    const std::uint32_t headerSize = bytes.U32(0);
    const auto width = static_cast<std::int32_t>(bytes.U32(4));
    // The colours and the mask, one above the other.
    const auto doubleHeight = static_cast<std::int32_t>(bytes.U32(8));
    // Planes times bits per plane. Widening the first factor keeps the product of two 16-bit
    // values from overflowing an int.
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes.U16(12)) * bytes.U16(14);
    const std::uint32_t compression = bytes.U32(16);
    const std::uint32_t usedColors = bytes.U32(32);
    // The casts to signed make oversized values negative, and those fail here too. At least 2 rows
    // are needed for one row of colours and one of mask. Compressed bitmaps are refused because
    // the offsets below assume plain rows.
    if (headerSize < kInfoHeaderSize || width <= 0 || width > kLargestImageSide || doubleHeight < 2 ||
        doubleHeight > 2 * kLargestImageSide || !IsKnownDepth(bits) || compression != 0)
        return std::nullopt;

    IconImageShape shape;
    shape.width = width;
    shape.height = doubleHeight / 2;
    shape.bitsPerPixel = static_cast<int>(bits);
    // Capping at 257 keeps the cast to int in range and still lets the test below refuse the
    // count. Without a stated count, a depth of 4 means 16 colours and 8 means 256, while deeper
    // images have no palette.
    if (usedColors != 0)
        shape.colorCount = static_cast<int>(std::min<std::uint32_t>(usedColors, kLargestPalette + 1));
    else if (bits <= 8)
        shape.colorCount = 1 << bits;
    if (shape.colorCount > kLargestPalette)
        return std::nullopt;
    shape.colorBits = headerSize + static_cast<std::uint64_t>(shape.colorCount) * kPaletteEntrySize;
    // For 32 x 32 at 4 bits with a 40-byte header, the colours start at 40 + 16 * 4 = 104 and the
    // mask at 104 + 32 * 16 = 616.
    shape.mask = shape.colorBits + static_cast<std::uint64_t>(shape.height) * GetRowSize(width, bits);
    // The mask comes last, so if it fits, the palette and colours before it fit as well. The
    // example above needs 616 + 32 * 4 = 744 bytes.
    if (!bytes.Holds(shape.mask, static_cast<std::uint64_t>(shape.height) * GetRowSize(width, 1)))
        return std::nullopt;
    return shape;
}

std::uint32_t ReadPaletteColor(const CFileBytes& bytes, const IconImageShape& shape, unsigned index)
{
    // A palette may be shorter than the depth allows, so a pixel can point past its end; it
    // becomes black.
    if (index >= static_cast<unsigned>(shape.colorCount))
        return 0;
    // The palette ends where the colours begin, so entries are found by counting back from there,
    // whatever the header's size. The fourth byte of an entry is dropped.
    return bytes.U32(shape.colorBits - (shape.colorCount - index) * kPaletteEntrySize) & 0xFFFFFF;
}

// As 0xAARRGGBB.
std::uint32_t ReadColor(const CFileBytes& bytes, const IconImageShape& shape, std::uint64_t row, int x)
{
    const int bits = shape.bitsPerPixel;
    switch (bits)
    {
    case 1:
    case 4:
    case 8: {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0; at 1 bit, x = 10 reads byte 1 and shifts by 5.
        const int shift = 8 - bits - x * bits % 8;
        const unsigned index = bytes.U8(row + x * bits / 8) >> shift & ((1 << bits) - 1);
        return ReadPaletteColor(bytes, shape, index);
    }
    case 16: {
        const std::uint16_t value = bytes.U16(row + x * 2);
        // Five bits per channel, stretched so that 31 becomes 255 and 16 becomes 131. The top bit
        // of the word is ignored.
        const auto channel = [&](int shift) { return (value >> shift & 0x1F) * 255 / 31; };
        return static_cast<std::uint32_t>(channel(10)) << 16 | channel(5) << 8 | channel(0);
    }
    case 24:
        return static_cast<std::uint32_t>(bytes.U8(row + x * 3 + 2)) << 16 | bytes.U8(row + x * 3 + 1) << 8 |
               bytes.U8(row + x * 3);
    default:
        // The one depth that can have a nonzero top byte, which DecodeIconImage takes for alpha.
        return bytes.U32(row + x * 4);
    }
}

} // namespace

std::optional<IconImageShape> MeasureIconImage(std::span<const BYTE> image)
{
    const CFileBytes bytes(image);
    return bytes.Matches(0, kPngSignature) ? MeasurePng(bytes) : MeasureBitmap(bytes);
}

std::optional<os::IconImage> DecodeIconImage(std::span<const BYTE> image)
{
    const CFileBytes bytes(image);
    const std::optional<IconImageShape> shape = MeasureIconImage(image);
    // A PNG must stop here: its shape holds no offsets to read from.
    if (!shape || shape->png)
        return std::nullopt;

    const int width = shape->width;
    const int height = shape->height;
    std::vector<std::uint32_t> colors;
    std::vector<bool> transparent;
    bool hasAlpha = false;
    // The rows of a bitmap go from the bottom up.
    for (int y = height - 1; y >= 0; --y)
    {
        const std::uint64_t row =
            shape->colorBits + static_cast<std::uint64_t>(y) * GetRowSize(width, shape->bitsPerPixel);
        const std::uint64_t maskRow = shape->mask + static_cast<std::uint64_t>(y) * GetRowSize(width, 1);
        for (int x = 0; x < width; ++x)
        {
            colors.push_back(ReadColor(bytes, *shape, row, x));
            // A set bit in the mask makes the pixel transparent, the highest bit being the
            // leftmost pixel.
            transparent.push_back(bytes.U8(maskRow + x / 8) >> (7 - x % 8) & 1);
            // A single nonzero alpha byte is enough. Whether the mask counts is therefore known
            // only after the last pixel, which is why the result is built in a second pass.
            hasAlpha |= shape->bitsPerPixel == 32 && colors.back() > 0xFFFFFF;
        }
    }

    // As the system does, an alpha channel takes the mask's place.
    os::IconImage result{width, height, {}};
    for (std::size_t i = 0; i < colors.size(); ++i)
    {
        // A pixel is either shown or not, so alpha is cut at half: 0x7F is transparent, 0x80 is
        // fully drawn.
        if (hasAlpha && colors[i] < 0x80000000)
            result.pixels.push_back({.transparent = true});
        else
            result.pixels.push_back({colors[i] & 0xFFFFFF, !hasAlpha && transparent[i]});
    }
    return result;
}

std::vector<std::uint16_t> RankGroupImages(std::span<const BYTE> group)
{
    constexpr int kHeaderSize = 6;
    constexpr int kEntrySize = 14;
    constexpr int kWanted = 32;
    constexpr int kScreenBits = 32;
    const CFileBytes bytes(group);
    if (!bytes.Holds(0, kHeaderSize))
        return {};
    const int count = bytes.U16(4);
    // Refusing an empty group here is what makes candidates.front() below valid.
    if (count == 0 || !bytes.Holds(kHeaderSize, static_cast<std::uint64_t>(count) * kEntrySize))
        return {};

    struct Candidate
    {
        int widthDistance, heightDistance, bits;
        std::uint16_t id;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < count; ++i)
    {
        const std::uint64_t entry = kHeaderSize + i * kEntrySize;
        const int width = bytes.U8(entry) ? bytes.U8(entry) : kLargestIconSide;
        const int height = bytes.U8(entry + 1) ? bytes.U8(entry + 1) : kLargestIconSide;
        // The product of two 16-bit fields fits in 32 unsigned bits but not in an int, so it is
        // capped before the cast.
        const int bits = static_cast<int>(std::min<std::uint32_t>(
            static_cast<std::uint32_t>(bytes.U16(entry + 4)) * bytes.U16(entry + 6), kLargestDepth));
        candidates.push_back(
            {std::abs(kWanted - width), std::abs(kWanted - height), bits, bytes.U16(entry + 12)});
    }
    // The nearest size first, and of the images of that size the depth nearest the screen's.
    const Candidate* nearest = &candidates.front();
    // Strictly less, so of equally near sizes the earlier entry stays.
    for (const Candidate& candidate : candidates)
    {
        if (candidate.widthDistance + candidate.heightDistance <
            nearest->widthDistance + nearest->heightDistance)
            nearest = &candidate;
    }
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates)
    {
        // Distances are compared, not sizes: 16 x 16 and 48 x 48 are both 16 away each way, so
        // depth decides between them. The nearest entry matches itself, so best is set after the
        // loop.
        if (candidate.widthDistance == nearest->widthDistance &&
            candidate.heightDistance == nearest->heightDistance &&
            (!best || std::abs(kScreenBits - candidate.bits) < std::abs(kScreenBits - best->bits)))
            best = &candidate;
    }
    // Then the others, should the first not be drawn: the nearer sizes and depths first.
    std::vector<const Candidate*> others;
    for (const Candidate& candidate : candidates)
    {
        // Compared by address, so another entry with the same id is kept.
        if (&candidate != best)
            others.push_back(&candidate);
    }
    const auto rank = [](const Candidate* candidate) {
        // Size outweighs depth, as pairs compare their first members first: 48 x 48 at 8 bits
        // gives (32, 24) and goes before 256 x 256 at 32 bits with (448, 0).
        return std::pair(candidate->widthDistance + candidate->heightDistance,
                         std::abs(kScreenBits - candidate->bits));
    };
    // Stable, so entries of equal rank keep the directory's order.
    std::ranges::stable_sort(others,
                             [&](const Candidate* a, const Candidate* b) { return rank(a) < rank(b); });
    std::vector<std::uint16_t> ids = {best->id};
    for (const Candidate* candidate : others)
        ids.push_back(candidate->id);
    return ids;
}
