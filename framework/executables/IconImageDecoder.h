#pragma once

#include "platform/os/Icon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The layout of one image of an icon, as an icon file or an ICON resource holds it: a device-independent
// bitmap of twice the icon's height (the colours, then the mask), or a PNG file.
struct IconImageShape
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // Of the palette; 0 without one.
    int colorCount = 0;
    bool png = false;
    // Where the colours' bits and the mask begin, from the start of the image.
    std::uint64_t colorBits = 0;
    std::uint64_t mask = 0;
};

// The side that a directory of an icon file gives as 0: it cannot describe more.
constexpr int kLargestIconSide = 256;
// Images may be larger than their directory says; this bounds the memory that a made-up size could take.
constexpr int kLargestImageSide = 1024;

// Nothing when the header, the palette, the colours or the mask do not fit in the image.
std::optional<IconImageShape> MeasureIconImage(std::span<const BYTE> image);
// Nothing for an image that does not fit, and for a PNG one.
std::optional<os::IconImage> DecodeIconImage(std::span<const BYTE> image);

// Of an icon group's directory, as ICON_GROUP resources hold it: first the id of the image that the system
// shows as a 32 x 32 icon in colour, then the others, nearest first, for when that one cannot be drawn (a PNG
// image). Empty when the directory does not fit.
std::vector<std::uint16_t> RankGroupImages(std::span<const BYTE> group);
