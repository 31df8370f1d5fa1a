#include "ui/drawing/TsImageList.h"

#include "ui/drawing/DibUtilities.h"
#include "ui/drawing/MemoryDC.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace
{

constexpr WORD kFileType = 0x4D42; // "BM"
constexpr ULONG kBlockSize = 4096;
constexpr int kMaxColors = 256;

#pragma pack(push, 2)
struct FileHeader
{
    WORD type;
    DWORD size;
    WORD reserved1;
    WORD reserved2;
    DWORD bitsOffset;
};
#pragma pack(pop)

struct BitmapInfo
{
    BITMAPINFOHEADER header{};
    std::array<RGBQUAD, kMaxColors> colors{};

    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

bool ReadAll(IStream* stream, void* data, ULONG size)
{
    auto* bytes = static_cast<BYTE*>(data);
    while (size > 0)
    {
        const ULONG block = std::min(size, kBlockSize);
        ULONG read = 0;
        if (FAILED(stream->Read(bytes, block, &read)) || read != block)
            return false;
        bytes += block;
        size -= block;
    }
    return true;
}

bool WriteAll(IStream* stream, const void* data, ULONG size)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    while (size > 0)
    {
        const ULONG block = std::min(size, kBlockSize);
        ULONG written = 0;
        if (FAILED(stream->Write(bytes, block, &written)) || written != block)
            return false;
        bytes += block;
        size -= block;
    }
    return true;
}

ULONG RowBytes(LONG width, int bits)
{
    return static_cast<ULONG>((width * bits + 31) / 32 * 4);
}

int ColorCount(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > 8)
        return 0;
    return header.biClrUsed ? static_cast<int>(std::min<DWORD>(header.biClrUsed, kMaxColors))
                            : 1 << header.biBitCount;
}

} // namespace

HBITMAP CTsImageList::ReadBitmap(IStream* stream) const
{
    FileHeader file{};
    BitmapInfo info;
    if (!stream || !ReadAll(stream, &file, sizeof file) || file.type != kFileType ||
        !ReadAll(stream, &info.header, sizeof info.header) || info.header.biSize != sizeof info.header ||
        info.header.biCompression != BI_RGB || info.header.biWidth <= 0 || info.header.biHeight == 0 ||
        info.header.biPlanes != 1)
        return nullptr;
    const int bits = info.header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return nullptr;
    const int colors = ColorCount(info.header);
    if (colors && !ReadAll(stream, info.colors.data(), static_cast<ULONG>(colors) * sizeof(RGBQUAD)))
        return nullptr;
    // A file may leave room between its colours and its bits.
    const ULONG read = sizeof file + sizeof info.header + static_cast<ULONG>(colors) * sizeof(RGBQUAD);
    if (file.bitsOffset > read)
    {
        std::vector<BYTE> gap(file.bitsOffset - read);
        if (gap.size() > (1u << 20) || !ReadAll(stream, gap.data(), static_cast<ULONG>(gap.size())))
            return nullptr;
    }
    const LONG height = std::abs(info.header.biHeight);
    const unsigned long long size =
        static_cast<unsigned long long>(RowBytes(info.header.biWidth, bits)) * height;
    // Bounded like any picture a list holds; a damaged header must not ask for gigabytes.
    if (size > (64u << 20))
        return nullptr;
    std::vector<BYTE> pixels(static_cast<size_t>(size));
    if (!ReadAll(stream, pixels.data(), static_cast<ULONG>(size)))
        return nullptr;

    CBitmap bitmap;
    const HDC screen = GetDC(nullptr);
    bool made = false;
    if (bits == 1)
        made = bitmap.CreateBitmap(info.header.biWidth, height, 1, 1, nullptr);
    else if ((m_flags & kColorKind) == kScreenColors)
        made = bitmap.CreateCompatibleBitmap(screen, info.header.biWidth, height);
    else
    {
        void* sectionBits = nullptr;
        made = CreateDIBSectionObject(bitmap, screen, info.Get(), DIB_RGB_COLORS, &sectionBits);
    }
    made = made && SetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), info.Get(),
                             DIB_RGB_COLORS) == height;
    ReleaseDC(nullptr, screen);
    return made ? static_cast<HBITMAP>(bitmap.Detach()) : nullptr;
}

bool CTsImageList::WriteBitmap(IStream* stream, HBITMAP bitmap, int bits)
{
    BITMAP description{};
    if (!stream || !GetObjectA(bitmap, sizeof description, &description) ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    BitmapInfo info;
    info.header = {sizeof info.header,
                   description.bmWidth,
                   description.bmHeight,
                   1,
                   static_cast<WORD>(bits),
                   BI_RGB,
                   0,
                   0,
                   0,
                   0,
                   0};
    const int colors = bits <= 8 ? 1 << bits : 0;
    const ULONG size = RowBytes(description.bmWidth, bits) * static_cast<ULONG>(description.bmHeight);
    info.header.biSizeImage = size;
    std::vector<BYTE> pixels(size);
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(description.bmHeight), pixels.data(),
                               info.Get(), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != description.bmHeight)
        return false;
    if (bits == 1)
    {
        info.colors[0] = {0, 0, 0, 0};
        info.colors[1] = {255, 255, 255, 0};
    }
    info.header.biClrUsed = 0;
    const ULONG tableSize = static_cast<ULONG>(colors) * sizeof(RGBQUAD);
    const ULONG offset = sizeof(FileHeader) + sizeof info.header + tableSize;
    const FileHeader file = {kFileType, offset + size, 0, 0, offset};
    return WriteAll(stream, &file, sizeof file) && WriteAll(stream, &info.header, sizeof info.header) &&
           WriteAll(stream, info.colors.data(), tableSize) && WriteAll(stream, pixels.data(), size);
}
