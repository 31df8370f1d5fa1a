#pragma once

#include "platform/Types.h"

#include <memory>
#include <optional>
#include <vector>

namespace os
{

struct IconPixel
{
    std::uint32_t color = 0; // 0xRRGGBB
    // The background shows, inverted by the colour unless that is black.
    bool transparent = false;

    bool operator==(const IconPixel&) const = default;
};

// One size of an icon, from the top row down.
struct IconImage
{
    int width = 0;
    int height = 0;
    std::vector<IconPixel> pixels;

    const IconPixel& At(int x, int y) const { return pixels[y * width + x]; }
    bool operator==(const IconImage&) const = default;
};

// Takes null too.
void FreeIcon(HICON icon);

struct IconDeleter
{
    void operator()(HICON icon) const { FreeIcon(icon); }
};

using IconHandle = std::unique_ptr<HICON__, IconDeleter>;

IconHandle MakeIcon(const IconImage& image);
// Nothing for null and for a monochrome icon.
std::optional<IconImage> ReadIcon(HICON icon);

// Neither finds anything on POSIX.

// Every size of one of the program's icon resources.
std::vector<IconImage> LoadIconImages(UINT resourceId);
// Every size of an icon group of a program or library, read as data.
std::vector<IconImage> LoadFileIconImages(const char* path, UINT resourceId);
// From a program or an icon file. A negative index is a resource id.
IconHandle ExtractFileIcon(const char* path, int index, bool smallIcon);

} // namespace os
