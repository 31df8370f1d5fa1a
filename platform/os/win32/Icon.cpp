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

std::span<const BYTE> FindModuleResource(HMODULE module, const char* type, UINT id)
{
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? std::span(static_cast<const BYTE*>(data), SizeofResource(module, resource))
                : std::span<const BYTE>();
}

IconHandle LoadGroupMember(HMODULE module, const IconGroupMember& member)
{
    constexpr DWORD kFormatVersion = 0x00030000;
    const std::span<const BYTE> data = FindModuleResource(module, RT_ICON, member.id);
    if (data.empty())
        return {};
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

// The images of a group in the module; null is the program.
static std::vector<IconImage> LoadGroupImages(HMODULE module, UINT resourceId)
{
    const std::span<const BYTE> group = FindModuleResource(module, RT_GROUP_ICON, resourceId);
    if (group.size() < sizeof(IconGroupHeader))
        return {};
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    // Another program's group may claim more members than it holds.
    const std::size_t count =
        std::min<std::size_t>(header->count, (group.size() - sizeof *header) / sizeof(IconGroupMember));
    const std::span members(reinterpret_cast<const IconGroupMember*>(header + 1), count);

    std::vector<IconImage> images;
    for (const IconGroupMember& member : members)
    {
        if (std::optional<IconImage> image = ReadIcon(LoadGroupMember(module, member).get()))
            images.push_back(std::move(*image));
    }
    return images;
}

std::vector<IconImage> LoadIconImages(UINT resourceId)
{
    return LoadGroupImages(nullptr, resourceId);
}

std::vector<IconImage> LoadFileIconImages(const char* path, UINT resourceId)
{
    const HMODULE module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return {};
    std::vector<IconImage> images = LoadGroupImages(module, resourceId);
    FreeLibrary(module);
    return images;
}

IconHandle ExtractFileIcon(const char* path, int index, bool smallIcon)
{
    HICON icon = nullptr;
    ExtractIconExA(path, index, smallIcon ? nullptr : &icon, smallIcon ? &icon : nullptr, 1);
    return IconHandle(icon);
}

} // namespace os
