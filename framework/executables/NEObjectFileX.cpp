#include "framework/executables/ObjectFileX.h"

#include "framework/errors/ArchiverException.h"

#include <bit>
#include <map>

IMPLEMENT_DYNCREATE(CNEObjectFileX, CObjectFileX)

namespace
{

constexpr int kNewHeaderOffset = 0x80;
constexpr int kNewHeaderField = 0x3C;
constexpr int kRelocationTableField = 0x18;
constexpr int kNewExecutableRelocations = 0x40;
constexpr int kNewHeaderSize = 64;
constexpr int kTypeHeaderSize = 8;
constexpr int kItemSize = 12;
constexpr int kEntryTableSize = 1;
constexpr int kSmallestShift = 2;
// Beyond this, no offset of 16 bits could address a file that a 32-bit system maps.
constexpr int kLargestShift = 16;
// Marks a type or a name that is a number; without it, the value is where its text lies in the table.
constexpr std::uint16_t kNumbered = 0x8000;
constexpr std::uint16_t kTypeCursorGroup = 12;
constexpr std::uint16_t kTypeIconGroup = 14;
// Movable, pure and discardable; groups are also shared.
constexpr std::uint16_t kResourceFlags = 0x1C10;
constexpr std::uint16_t kGroupFlags = 0x1C30;

void AppendWords(CDataBuffer& buffer, std::initializer_list<int> words)
{
    for (const int word : words)
        buffer.AppendU16LE(static_cast<std::uint16_t>(word));
}

// A text with its length in front, at most 255 bytes.
void AppendCounted(CDataBuffer& buffer, const CString& text)
{
    const int length = std::min(text.GetLength(), 255);
    buffer.AppendByte(static_cast<BYTE>(length));
    buffer.Append(text.GetString(), length);
}

std::optional<CString> ReadCounted(const CFileBytes& bytes, std::uint64_t offset)
{
    if (!bytes.Holds(offset, 1) || !bytes.Holds(offset + 1, bytes.U8(offset)))
        return std::nullopt;
    const std::span<const BYTE> text = bytes.Slice(offset + 1, bytes.U8(offset));
    return CString(reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()));
}

// A table of this one name with the ordinal 0, and its end.
CDataBuffer MakeNameTable(const CString& name)
{
    CDataBuffer table;
    AppendCounted(table, name);
    table.AppendU16LE(0);
    table.AppendByte(0);
    return table;
}

// The model's resources by type, the types in the order in which they first come.
struct TypeGroup
{
    ResourceKey type;
    std::vector<const CResourceData*> items;
};

std::vector<TypeGroup> GroupByType(const CObjectFileData& data)
{
    std::vector<TypeGroup> groups;
    for (const CResourceData& resource : data.m_resources)
    {
        auto group = std::ranges::find(groups, resource.GetType(), &TypeGroup::type);
        if (group == groups.end())
            group = groups.insert(groups.end(), TypeGroup{resource.GetType(), {}});
        group->items.push_back(&resource);
    }
    return groups;
}

// The resource table without the places of the data, which a layout fills in.
class CResourceTable
{
public:
    explicit CResourceTable(const std::vector<TypeGroup>& groups)
    {
        int size = 2 + 2; // the shift and the end of the types
        for (const TypeGroup& group : groups)
            size += kTypeHeaderSize + kItemSize * static_cast<int>(group.items.size());
        m_namesStart = size;
        for (const TypeGroup& group : groups)
        {
            m_typeFields.push_back(KeyField(group.type));
            for (const CResourceData* item : group.items)
                m_nameFields.push_back(KeyField(item->GetName()));
        }
        // The texts end with an empty one.
        if (m_names.GetLength() > 0)
            m_names.AppendByte(0);
    }

    int GetSize() const { return m_namesStart + m_names.GetLength(); }
    // The fields of 16 bits hold every count and place, and a text's place is told from a number by its high bit.
    bool Fits(const std::vector<TypeGroup>& groups) const
    {
        const auto tooMany = [](const TypeGroup& group) { return group.items.size() > 0xFFFF; };
        return std::ranges::none_of(groups, tooMany) && GetSize() < kNumbered;
    }

    CDataBuffer Make(const std::vector<TypeGroup>& groups, const std::vector<std::uint32_t>& offsets,
                     const std::vector<std::uint32_t>& lengths, int shift) const
    {
        CDataBuffer table;
        table.AppendU16LE(static_cast<std::uint16_t>(shift));
        std::size_t item = 0;
        for (std::size_t type = 0; type < groups.size(); ++type)
        {
            AppendWords(table, {m_typeFields[type], static_cast<int>(groups[type].items.size()), 0, 0});
            for (const CResourceData* resource : groups[type].items)
            {
                const int units = static_cast<int>((lengths[item] + (1u << shift) - 1) >> shift);
                const std::uint16_t flags = resource->GetFlags() ? resource->GetFlags() : DefaultFlags(*resource);
                AppendWords(table, {static_cast<int>(offsets[item] >> shift), units, flags, m_nameFields[item], 0, 0});
                ++item;
            }
        }
        table.AppendU16LE(0);
        table.AppendBuffer(m_names);
        return table;
    }

private:
    static std::uint16_t DefaultFlags(const CResourceData& resource)
    {
        const ResourceKey& type = resource.GetType();
        const bool group = !type.isText && (type.number == kTypeIconGroup || type.number == kTypeCursorGroup);
        return group ? kGroupFlags : kResourceFlags;
    }

    int KeyField(const ResourceKey& key)
    {
        if (!key.isText)
            return kNumbered | (key.number & ~kNumbered);
        const int offset = m_namesStart + m_names.GetLength();
        AppendCounted(m_names, key.text);
        return offset;
    }

    int m_namesStart = 0;
    CDataBuffer m_names;
    std::vector<int> m_typeFields;
    std::vector<int> m_nameFields;
};

// Resources are placed and measured in units of 2 to this power, which grow with each doubling beyond 64K.
int ShiftFor(std::uint64_t size)
{
    return kSmallestShift + std::bit_width(size >> 16);
}

} // namespace

bool CNEObjectFileX::Recognize(CIOStream* stream, FileSize position, std::span<const BYTE> header)
{
    return IsWindowsHeader(stream, position, header, "NE");
}

bool CNEObjectFileX::Read(const CFileBytes& bytes, CObjectFileData& data)
{
    if (!bytes.Matches(0, "MZ") || !bytes.Holds(0, kNewHeaderSize) ||
        bytes.U16(kRelocationTableField) != kNewExecutableRelocations)
        return false;
    const std::uint64_t header = bytes.U32(kNewHeaderField);
    if (!bytes.Matches(header, "NE") || !bytes.Holds(header, kNewHeaderSize))
        return false;
    data.m_start = {bytes.U16(header + 22), bytes.U16(header + 20)};
    data.m_stack = {bytes.U16(header + 26), bytes.U16(header + 24)};

    const std::uint64_t residentNames = header + bytes.U16(header + 0x26);
    const std::optional<CString> moduleName = ReadCounted(bytes, residentNames);
    if (!moduleName)
        return false;
    data.m_moduleName = *moduleName;
    if (bytes.U16(header + 0x20) != 0)
    {
        const std::optional<CString> description = ReadCounted(bytes, bytes.U32(header + 0x2C));
        if (!description)
            return false;
        data.m_description = *description;
    }

    // A module without resources has the table's offset at that of the resident names.
    const std::uint64_t table = header + bytes.U16(header + 0x24);
    if (table == residentNames)
        return true;
    if (!bytes.Holds(table, 2) || bytes.U16(table) > kLargestShift)
        return false;
    const int shift = bytes.U16(table);
    const auto readKey = [&](std::uint16_t field) -> std::optional<ResourceKey> {
        if (field & kNumbered)
            return ResourceKey::Number(field & ~kNumbered);
        const std::optional<CString> text = ReadCounted(bytes, table + field);
        return text ? std::optional(ResourceKey::Text(*text)) : std::nullopt;
    };
    for (std::uint64_t position = table + 2;;)
    {
        if (!bytes.Holds(position, 2))
            return false;
        if (bytes.U16(position) == 0)
            return true;
        if (!bytes.Holds(position, kTypeHeaderSize))
            return false;
        const std::optional<ResourceKey> type = readKey(bytes.U16(position));
        const std::uint64_t count = bytes.U16(position + 2);
        position += kTypeHeaderSize;
        if (!type || !bytes.Holds(position, count * kItemSize))
            return false;
        for (std::uint64_t i = 0; i < count; ++i, position += kItemSize)
        {
            const std::uint64_t offset = static_cast<std::uint64_t>(bytes.U16(position)) << shift;
            const std::uint64_t size = static_cast<std::uint64_t>(bytes.U16(position + 2)) << shift;
            const std::optional<ResourceKey> name = readKey(bytes.U16(position + 6));
            if (!name || !bytes.Holds(offset, size))
                return false;
            const std::span<const BYTE> contents = bytes.Slice(offset, size);
            CResourceData& resource = data.m_resources.emplace_back(
                *type, *name, CDataBuffer(contents.data(), static_cast<int>(contents.size())));
            resource.SetFlags(bytes.U16(position + 4));
        }
    }
}

// The layout of a library of 16-bit Windows without segments: the MS-DOS stub, the header, the resource table,
// the resident names (the module's), the entry table, the non-resident names (its description), then the data.
CDataBuffer CNEObjectFileX::Write(const CObjectFileData& data)
{
    const std::vector<TypeGroup> groups = GroupByType(data);
    const CResourceTable table(groups);
    if (!table.Fits(groups))
        ThrowArchiverException(ArchiveError::BadEntry);
    const CDataBuffer residentNames = MakeNameTable(data.m_moduleName);
    const CDataBuffer nonResidentNames = MakeNameTable(data.m_description);
    const int residentOffset = kNewHeaderSize + table.GetSize();
    const int entryTable = residentOffset + residentNames.GetLength();

    CDataBuffer module = MakeWindowsDosStub();
    constexpr int kLinkerVersion = 5 | 60 << 8;
    // A library for the Windows programming interface, without an automatic data segment: it has no segments.
    constexpr int kLibraryFlags = 0x8300;
    constexpr int kTargetWindows = 2;
    constexpr int kWindowsVersion = 0x030A;
    module.Append("NE", 2);
    AppendWords(module, {kLinkerVersion, entryTable, kEntryTableSize});
    module.AppendU32LE(0);                             // CRC
    AppendWords(module, {kLibraryFlags, 0, 0, 0});     // no automatic data, heap or stack
    AppendWords(module, {0, 0, 0, 0});                 // CS:IP, SS:SP
    AppendWords(module, {0, 0, nonResidentNames.GetLength()}); // no segments, no module references
    AppendWords(module, {kNewHeaderSize, kNewHeaderSize});   // the empty segment table, the resource table
    AppendWords(module, {residentOffset, entryTable, entryTable}); // with the empty tables of imports
    module.AppendU32LE(static_cast<std::uint32_t>(kNewHeaderOffset + entryTable + kEntryTableSize));
    AppendWords(module, {0, kSmallestShift, 0}); // movable entries, segment alignment, resource segments
    AppendWords(module, {kTargetWindows, 0, 0, 0, kWindowsVersion});
    module.SetLength(module.GetLength() + table.GetSize());
    module.AppendBuffer(residentNames);
    module.SetLength(module.GetLength() + kEntryTableSize);
    module.AppendBuffer(nonResidentNames);
    const int dataStart = module.GetLength();

    std::vector<CDataBuffer> contents;
    std::uint64_t total = dataStart;
    for (const TypeGroup& group : groups)
    {
        for (const CResourceData* resource : group.items)
        {
            contents.push_back(resource->GetDataToWrite());
            total += contents.back().GetLength();
        }
    }
    // The shift must let the last unit's number, and each length in units, fit in 16 bits.
    for (int shift = ShiftFor(total); shift <= kLargestShift; ++shift)
    {
        CDataBuffer laidOut = module;
        laidOut.AlignLength(shift);
        std::vector<std::uint32_t> offsets, lengths;
        bool fits = true;
        for (const CDataBuffer& bytes : contents)
        {
            offsets.push_back(static_cast<std::uint32_t>(laidOut.GetLength()));
            lengths.push_back(static_cast<std::uint32_t>(bytes.GetLength()));
            fits = fits && (offsets.back() >> shift) <= 0xFFFF &&
                   ((static_cast<std::uint64_t>(lengths.back()) + (1u << shift) - 1) >> shift) <= 0xFFFF;
            laidOut.AppendBuffer(bytes);
            laidOut.AlignLength(shift);
        }
        if (!fits)
            continue;
        const CDataBuffer resourceTable = table.Make(groups, offsets, lengths, shift);
        laidOut.WriteAt(kNewHeaderOffset + kNewHeaderSize, resourceTable.GetData(), resourceTable.GetLength());
        return laidOut;
    }
    ThrowArchiverException(ArchiveError::BadEntry);
}
