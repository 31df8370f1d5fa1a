#include "framework/executables/NEObjectFile.h"

#include "framework/executables/ObjectFileX.h"
#include "framework/icons/IconDib.h"
#include "framework/utilities/ByteOrder.h"

namespace
{

constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeIconGroup = 14;
constexpr std::uint16_t kResourceId = 1;
// Both are movable and discardable, and the group is also shared.
constexpr std::uint16_t kIconFlags = 0x1C10;
constexpr std::uint16_t kIconGroupFlags = 0x1C30;

// Of the image as AppendIconDib makes it; an empty one is recorded as 32 x 32.
CDataBuffer MakeIconGroup(const CDataBuffer& image)
{
    constexpr int kGroupOfIcons = 1;
    constexpr int kBitmapHeaderSize = 12;
    constexpr int kDefaultSize = 32;
    int width = kDefaultSize;
    int height = kDefaultSize;
    if (image.GetLength() >= kBitmapHeaderSize)
    {
        width = static_cast<int>(ReadU32LE(image.GetData() + 4));
        // Colours and mask, one above the other.
        height = static_cast<int>(ReadU32LE(image.GetData() + 8)) / 2;
    }
    // A side of 256 is written as 0.
    const BYTE shape[] = {static_cast<BYTE>(width), static_cast<BYTE>(height), kIconDibColors, 0};
    CDataBuffer group;
    group.AppendU16LE(0);
    group.AppendU16LE(kGroupOfIcons);
    group.AppendU16LE(1); // the count
    group.Append(shape, sizeof shape);
    group.AppendU16LE(1); // planes
    group.AppendU16LE(kIconDibBits);
    group.AppendU32LE(image.GetLength());
    group.AppendU16LE(kResourceId);
    return group;
}

} // namespace

void CNEObjectFile::WriteIconResource(HICON icon, CIOStream& stream)
{
    CDataBuffer image;
    AppendIconDib(image, icon);
    CObjectFileData module;
    module.m_moduleName = "ICON";
    module.m_description = "DUMMY";
    const ResourceKey id = ResourceKey::Number(kResourceId);
    module.m_resources = {{ResourceKey::Number(kTypeIconGroup), id, MakeIconGroup(image)},
                          {ResourceKey::Number(kTypeIcon), id, image}};
    module.m_resources[0].SetFlags(kIconGroupFlags);
    module.m_resources[1].SetFlags(kIconFlags);
    CNEObjectFileX().WriteFrom(&module, &stream);
}
