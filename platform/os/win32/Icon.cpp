#include "platform/os/Icon.h"

#include "platform/ScopeExit.h"
#include "platform/os/Resources.h"
#include "platform/os/win32/Win32.h"

#include <algorithm>
#include <shellapi.h>

namespace os
{

namespace
{

constexpr int kPixelBits = 32;
constexpr std::uint32_t kColorMask = 0xFFFFFF;
constexpr std::uint32_t kHalfOpaque = 0x80000000;

#pragma pack(push, 2)
struct IconGroupHeader
{
    WORD reserved, type, count;
};

struct IconGroupMember
{
    BYTE width, height, colorCount, reserved;
    WORD planes, bitCount;
    DWORD size;
    WORD id;
};
#pragma pack(pop)

// As 0xAARRGGBB, from the top row down.
std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = kPixelBits;

    std::vector<std::uint32_t> pixels(width * height);
    const HDC screen = CreateCompatibleDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
    DeleteDC(screen);
    return pixels;
}

void DeleteBitmaps(const ICONINFO& info)
{
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

IconHandle LoadGroupMember(const IconGroupMember& member)
{
    constexpr DWORD kFormatVersion = 0x00030000;
    const std::span<const BYTE> data = LoadBinaryResource(RT_ICON, member.id);
    return IconHandle(CreateIconFromResourceEx(const_cast<BYTE*>(data.data()), data.size(), TRUE,
                                               kFormatVersion, member.width, member.height, LR_DEFAULTCOLOR));
}

} // namespace

void FreeIcon(HICON icon)
{
    DestroyIcon(icon);
}

IconHandle MakeIcon(const IconImage& image)
{
    // The rows of a device's bitmap are padded to 16 bits.
    const int maskRowSize = (image.width + 15) / 16 * 2;
    std::vector<BYTE> mask(maskRowSize * image.height);
    std::vector<std::uint32_t> colors;
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            colors.push_back(image.At(x, y).color);
            mask[y * maskRowSize + x / 8] |= image.At(x, y).transparent << (7 - x % 8);
        }
    }
    return IconHandle(CreateIcon(nullptr, image.width, image.height, 1, kPixelBits, mask.data(),
                                 reinterpret_cast<const BYTE*>(colors.data())));
}

std::optional<IconImage> ReadIcon(HICON icon)
{
    ICONINFO info;
    if (!icon || !GetIconInfo(icon, &info))
        return std::nullopt;
    const CScopeExit deleteBitmaps([&] { DeleteBitmaps(info); });
    BITMAP bitmap;
    if (!info.hbmColor || !GetObjectA(info.hbmColor, sizeof bitmap, &bitmap))
        return std::nullopt;

    IconImage image = {bitmap.bmWidth, bitmap.bmHeight, {}};
    const std::vector<std::uint32_t> colors = ReadPixels(info.hbmColor, image.width, image.height);
    const std::vector<std::uint32_t> mask = ReadPixels(info.hbmMask, image.width, image.height);
    // The system ignores the mask of an icon that has an alpha channel.
    const bool hasAlpha = std::ranges::any_of(colors, [](std::uint32_t color) { return color > kColorMask; });
    for (std::size_t i = 0; i < colors.size(); ++i)
    {
        if (hasAlpha && colors[i] < kHalfOpaque)
            image.pixels.push_back({.transparent = true});
        else
            image.pixels.push_back({colors[i] & kColorMask, !hasAlpha && (mask[i] & kColorMask)});
    }
    return image;
}

std::vector<IconImage> LoadIconImages(UINT resourceId)
{
    const std::span<const BYTE> group = LoadBinaryResource(RT_GROUP_ICON, resourceId);
    if (group.empty())
        return {};
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    const std::span members(reinterpret_cast<const IconGroupMember*>(header + 1), header->count);

    std::vector<IconImage> images;
    for (const IconGroupMember& member : members)
    {
        if (std::optional<IconImage> image = ReadIcon(LoadGroupMember(member).get()))
            images.push_back(std::move(*image));
    }
    return images;
}

IconHandle ExtractFileIcon(const char* path, int index, bool smallIcon)
{
    HICON icon = nullptr;
    ExtractIconExA(path, index, smallIcon ? nullptr : &icon, smallIcon ? &icon : nullptr, 1);
    return IconHandle(icon);
}

} // namespace os
