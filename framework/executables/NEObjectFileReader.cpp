#include "framework/executables/FileBytes.h"
#include "framework/executables/IconImageDecoder.h"
#include "framework/executables/NEObjectFile.h"

IMPLEMENT_DYNCREATE(CNEObjectFile, CObjectFile)

namespace
{

constexpr int kNewExecutableRelocations = 0x40;
constexpr int kNewHeaderField = 0x3C;
constexpr int kNewHeaderSize = 64;
constexpr int kTypeHeaderSize = 8;
constexpr int kItemSize = 12;
// Marks a type or an id that is a number; without it, the value leads to a name.
constexpr std::uint16_t kNumbered = 0x8000;
constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeIconGroup = 14;
// Beyond this, no offset of 16 bits could address a file that a 32-bit system maps.
constexpr int kLargestShift = 16;

} // namespace

bool CNEObjectFile::Open(const CString&, std::span<const BYTE> contents)
{
    const CFileBytes bytes(contents);
    if (!bytes.Matches(0, "MZ") || !bytes.Holds(0, kNewHeaderField + 4) ||
        bytes.U16(0x18) != kNewExecutableRelocations)
        return false;
    const std::uint64_t header = bytes.U32(kNewHeaderField);
    if (!bytes.Matches(header, "NE") || !bytes.Holds(header, kNewHeaderSize))
        return false;

    std::uint64_t position = header + bytes.U16(header + 0x24);
    // A module without resources has the table's offset at that of the resident names.
    if (bytes.U16(header + 0x24) == bytes.U16(header + 0x26))
        return true;
    if (!bytes.Holds(position, 2))
        return false;
    const int shift = bytes.U16(position);
    if (shift > kLargestShift)
        return false;
    position += 2;
    for (;;)
    {
        if (!bytes.Holds(position, 2))
            return false;
        const std::uint16_t type = bytes.U16(position);
        if (type == 0)
            return true;
        if (!bytes.Holds(position, kTypeHeaderSize))
            return false;
        const std::uint64_t count = bytes.U16(position + 2);
        position += kTypeHeaderSize;
        if (!bytes.Holds(position, count * kItemSize))
            return false;
        for (std::uint64_t i = 0; i < count; ++i, position += kItemSize)
        {
            const std::uint64_t offset = static_cast<std::uint64_t>(bytes.U16(position)) << shift;
            const std::uint64_t size = static_cast<std::uint64_t>(bytes.U16(position + 2)) << shift;
            const std::uint16_t id = bytes.U16(position + 6);
            if (!bytes.Holds(offset, size))
                return false;
            // Resources known by name are none that the program asks for.
            if (!(type & kNumbered) || !(id & kNumbered))
                continue;
            CResourceTypeData& typeData = m_resources[type & ~kNumbered];
            typeData.type = type & ~kNumbered;
            CResourceItemData& item = typeData.items[id & ~kNumbered];
            item.id = id & ~kNumbered;
            item.bytes = bytes.Slice(offset, size);
            item.flags = bytes.U16(position + 4);
        }
    }
}

std::unique_ptr<CResourceIterator> CNEObjectFile::CreateResourceIterator(ResourceId type)
{
    std::vector<ResourceId> ids;
    if (const auto found = m_resources.find(static_cast<std::uint16_t>(type)); found != m_resources.end())
    {
        for (const auto& [id, item] : found->second.items)
            ids.push_back(id);
    }
    return std::make_unique<CNEResourceIterator>(std::move(ids));
}

CNEObjectFile::CResourceItemData* CNEObjectFile::FindItem(std::uint16_t type, std::uint16_t id)
{
    const auto foundType = m_resources.find(type);
    if (foundType == m_resources.end())
        return nullptr;
    const auto found = foundType->second.items.find(id);
    return found == foundType->second.items.end() ? nullptr : &found->second;
}

HICON CNEObjectFile::LoadIcon(ResourceId groupId)
{
    if (groupId > 0xFFFF)
        return nullptr;
    const CResourceItemData* group = FindItem(kTypeIconGroup, static_cast<std::uint16_t>(groupId));
    if (!group)
        return nullptr;
    for (const std::uint16_t imageId : RankGroupImages(group->bytes))
    {
        CResourceItemData* image = FindItem(kTypeIcon, imageId);
        if (image && !image->icon)
        {
            if (const std::optional<os::IconImage> decoded = DecodeIconImage(image->bytes))
                image->icon = os::MakeIcon(*decoded);
        }
        if (image && image->icon)
            return image->icon.get();
    }
    return nullptr;
}

bool CNEResourceIterator::GetNext(int maximum, ResourceId* ids, int& count)
{
    count = 0;
    while (count < maximum && m_next < m_ids.size())
        ids[count++] = m_ids[m_next++];
    return count > 0;
}
