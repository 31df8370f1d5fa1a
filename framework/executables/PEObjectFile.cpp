#include "framework/executables/PEObjectFile.h"

#include "framework/executables/FileBytes.h"
#include "framework/executables/IconImageDecoder.h"
#include "framework/executables/PEHeaders.h"
#include "platform/os/CodePage.h"

IMPLEMENT_DYNCREATE(CPEObjectFile, CObjectFile)

namespace
{

constexpr int kResourceDirectory = 2;
constexpr int kDirectorySize = 16;
constexpr int kEntrySize = 8;
constexpr int kDataEntrySize = 16;
constexpr std::uint32_t kHighBit = 0x80000000;
constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeIconGroup = 14;
// Names longer than this, in the ANSI code page, are cut.
constexpr int kLongestName = 1024;
// Integer resource names are below this; anything else is the address of a text.
constexpr ResourceId kFirstNameAddress = 0x10000;

void AppendUtf8(std::string& text, std::uint32_t character)
{
    if (character < 0x80)
        text += static_cast<char>(character);
    else if (character < 0x800)
    {
        text += static_cast<char>(0xC0 | character >> 6);
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    else if (character < 0x10000)
    {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xF0 | character >> 18);
        text += static_cast<char>(0x80 | (character >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

} // namespace

bool CPEObjectFile::Open(const CString&, std::span<const BYTE> contents)
{
    const CFileBytes bytes(contents);
    m_contents = contents;
    const std::optional<PEHeaders> headers = FindPEHeaders(bytes);
    if (!headers)
        return false;
    for (std::uint64_t i = 0; i < headers->sectionCount; ++i)
    {
        const std::uint64_t section = headers->sections + i * PEHeaders::kSectionHeaderSize;
        m_sections.push_back({bytes.U32(section + 12), bytes.U32(section + 8), bytes.U32(section + 20),
                              bytes.U32(section + 16)});
    }

    if (headers->directoryCount <= kResourceDirectory)
        return true;
    const std::uint64_t directory = headers->directories + kResourceDirectory * 8;
    const std::uint32_t address = bytes.U32(directory);
    const std::uint32_t size = bytes.U32(directory + 4);
    if (address == 0 || size == 0)
        return true;
    const std::optional<std::uint64_t> start = FindFileOffset(address, kDirectorySize);
    if (!start)
        return false;
    m_resourceStart = *start;
    m_resourceSize = bytes.GetSize() - *start;
    return ReadResourceDirectory();
}

std::optional<std::uint64_t> CPEObjectFile::FindFileOffset(std::uint32_t address, std::uint32_t size) const
{
    for (const Section& section : m_sections)
    {
        const std::uint64_t inside = static_cast<std::uint64_t>(address) - section.address;
        if (address >= section.address && inside < std::max(section.size, section.fileSize))
        {
            // Bytes beyond those in the file read as zeros in memory, but a resource must be in the file.
            if (inside + size > section.fileSize ||
                !CFileBytes(m_contents).Holds(section.fileOffset + inside, size))
                return std::nullopt;
            return section.fileOffset + inside;
        }
    }
    return std::nullopt;
}

// Offsets in the directory count from its start.
bool CPEObjectFile::ReadResourceDirectory()
{
    const CFileBytes bytes(m_contents.subspan(m_resourceStart, m_resourceSize));
    const auto readDirectory = [&](std::uint64_t offset, auto&& visit) {
        if (!bytes.Holds(offset, kDirectorySize))
            return false;
        const std::uint64_t count =
            static_cast<std::uint64_t>(bytes.U16(offset + 12)) + bytes.U16(offset + 14);
        if (!bytes.Holds(offset + kDirectorySize, count * kEntrySize))
            return false;
        for (std::uint64_t i = 0; i < count; ++i)
        {
            const std::uint64_t entry = offset + kDirectorySize + i * kEntrySize;
            if (!visit(bytes.U32(entry), bytes.U32(entry + 4)))
                return false;
        }
        return true;
    };

    return readDirectory(0, [&](std::uint32_t type, std::uint32_t typeTarget) {
        // Only a numbered type has a place; its names are the level below, their languages the one below
        // that.
        if ((type & kHighBit) || type > 0xFFFF)
            return true;
        if (!(typeTarget & kHighBit))
            return false;
        std::vector<Resource>& resources = m_resources[static_cast<std::uint16_t>(type)];
        return readDirectory(typeTarget & ~kHighBit, [&](std::uint32_t name, std::uint32_t nameTarget) {
            Resource resource;
            if (name & kHighBit)
            {
                resource.name = ReadResourceName(name & ~kHighBit);
                if (!resource.name)
                    return false;
            }
            else if (name > 0xFFFF)
                return false;
            resource.id = static_cast<std::uint16_t>(name);
            std::optional<std::span<const BYTE>> data;
            if (!(nameTarget & kHighBit))
                data = ReadResourceData(nameTarget);
            else if (!readDirectory(nameTarget & ~kHighBit, [&](std::uint32_t, std::uint32_t languageTarget) {
                         // The first language is the one that the system finds.
                         if (!data && !(languageTarget & kHighBit))
                             data = ReadResourceData(languageTarget);
                         return data.has_value();
                     }))
                return false;
            if (!data)
                return false;
            resource.bytes = *data;
            resources.push_back(std::move(resource));
            return true;
        });
    });
}

std::optional<std::span<const BYTE>> CPEObjectFile::ReadResourceData(std::uint64_t entry) const
{
    const CFileBytes resources(m_contents.subspan(m_resourceStart, m_resourceSize));
    if (!resources.Holds(entry, kDataEntrySize))
        return std::nullopt;
    const std::uint32_t size = resources.U32(entry + 4);
    const std::optional<std::uint64_t> offset = FindFileOffset(resources.U32(entry), size);
    if (!offset)
        return std::nullopt;
    return m_contents.subspan(*offset, size);
}

std::optional<CString> CPEObjectFile::ReadResourceName(std::uint64_t offset) const
{
    const CFileBytes bytes(m_contents.subspan(m_resourceStart, m_resourceSize));
    if (!bytes.Holds(offset, 2) || !bytes.Holds(offset + 2, bytes.U16(offset) * 2ull))
        return std::nullopt;
    const int length = bytes.U16(offset);
    std::string text;
    for (int i = 0; i < length; ++i)
    {
        std::uint32_t character = bytes.U16(offset + 2 + i * 2);
        if (character >= 0xD800 && character < 0xDC00 && i + 1 < length)
        {
            const std::uint32_t low = bytes.U16(offset + 4 + i * 2);
            if (low >= 0xDC00 && low < 0xE000)
            {
                character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(text, character);
    }
    CString name = os::FromUtf8(text);
    if (name.GetLength() > kLongestName)
        name = name.Left(kLongestName);
    return name;
}

std::unique_ptr<CResourceIterator> CPEObjectFile::CreateResourceIterator(ResourceId type)
{
    std::vector<ResourceId> names;
    if (const auto found = m_resources.find(static_cast<std::uint16_t>(type));
        type < kFirstNameAddress && found != m_resources.end())
    {
        for (const Resource& resource : found->second)
        {
            if (resource.name)
                names.push_back(reinterpret_cast<ResourceId>(static_cast<const char*>(*resource.name)));
        }
        for (const Resource& resource : found->second)
        {
            if (!resource.name)
                names.push_back(resource.id);
        }
    }
    return std::make_unique<CPEResourceIterator>(std::move(names));
}

const CPEObjectFile::Resource* CPEObjectFile::FindResource(std::uint16_t type, ResourceId name) const
{
    const auto found = m_resources.find(type);
    if (found == m_resources.end())
        return nullptr;
    for (const Resource& resource : found->second)
    {
        if (name < kFirstNameAddress
                ? !resource.name && resource.id == name
                : resource.name && resource.name->CompareNoCase(reinterpret_cast<const char*>(name)) == 0)
            return &resource;
    }
    return nullptr;
}

HICON CPEObjectFile::LoadIcon(ResourceId groupName)
{
    const Resource* group = FindResource(kTypeIconGroup, groupName);
    if (!group)
        return nullptr;
    for (const std::uint16_t imageId : RankGroupImages(group->bytes))
    {
        const Resource* image = FindResource(kTypeIcon, imageId);
        if (!image)
            continue;
        os::IconHandle& icon = m_icons[image];
        if (!icon)
        {
            if (const std::optional<os::IconImage> decoded = DecodeIconImage(image->bytes))
                icon = os::MakeIcon(*decoded);
        }
        if (icon)
            return icon.get();
    }
    return nullptr;
}

bool CPEResourceIterator::GetNext(int maximum, ResourceId* names, int& count)
{
    count = 0;
    while (count < maximum && m_next < m_names.size())
        names[count++] = m_names[m_next++];
    return count > 0;
}
