/*
 * Keeps the image itself behind the handle, so ReadIcon returns a copy of just what MakeIcon was
 * given. The functions that load icons from programs or files find nothing.
 */
#include "platform/os/Icon.h"

struct HICON__
{
    os::IconImage image;
};

namespace os
{

void FreeIcon(HICON icon)
{
    delete icon;
}

IconHandle MakeIcon(const IconImage& image)
{
    return IconHandle(new HICON__{image});
}

std::optional<IconImage> ReadIcon(HICON icon)
{
    return icon ? std::optional(icon->image) : std::nullopt;
}

std::vector<IconImage> LoadIconImages(UINT)
{
    return {};
}

std::vector<IconImage> LoadFileIconImages(const char*, UINT)
{
    return {};
}

IconHandle ExtractFileIcon(const char*, int, bool)
{
    return {};
}

} // namespace os
