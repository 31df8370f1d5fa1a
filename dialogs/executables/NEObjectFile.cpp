#include "dialogs/executables/NEObjectFile.h"

#include "framework/icons/IconDib.h"
#include "framework/utilities/ByteOrder.h"

#include <bit>

namespace
{

constexpr int kDosProgramOffset = 0x40;
constexpr int kNewHeaderOffset = 0x80;
constexpr int kNewHeaderSize = 64;
constexpr int kResourceTableSize = 44;
constexpr int kEntryTableSize = 1;
constexpr int kSmallestShift = 2;

// Marks a type or a name that is a number.
constexpr std::uint16_t kNumbered = 0x8000;
constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeIconGroup = 14;
constexpr std::uint16_t kResourceId = 1;
// Both are movable and discardable, and the group is also shared.
constexpr std::uint16_t kIconFlags = 0x1C10;
constexpr std::uint16_t kIconGroupFlags = 0x1C30;

struct Resource
{
    std::uint16_t type;
    std::uint16_t flags;
    CDataBuffer data;
};

void AppendWords(CDataBuffer& buffer, std::initializer_list<int> words)
{
    for (const int word : words)
        buffer.AppendU16LE(word);
}

void AppendText(CDataBuffer& buffer, std::string_view text)
{
    buffer.Append(text.data(), static_cast<int>(text.size()));
}

void AppendDosStub(CDataBuffer& module)
{
    // Prints the text that follows it, and exits with code 1.
    static constexpr BYTE kCode[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                                     0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
    AppendText(module, "MZ");
    AppendWords(module, {0xF9, 1});                   // bytes in the last page, pages
    AppendWords(module, {0, kDosProgramOffset / 16}); // relocations, paragraphs of the header
    AppendWords(module, {0, 0xFFFF});                 // least and most memory
    AppendWords(module, {0, 0xB8, 0, 0, 0});          // SS, SP, checksum, IP, CS
    AppendWords(module, {kDosProgramOffset});         // the empty relocation table
    module.SetLength(kDosProgramOffset - sizeof(std::uint32_t));
    module.AppendU32LE(kNewHeaderOffset);
    module.Append(kCode, sizeof kCode);
    AppendText(module, "This program requires Microsoft Windows.\r\n$");
    module.SetLength(kNewHeaderOffset);
}

// A table of this one name, with the ordinal 0.
CDataBuffer MakeNameTable(std::string_view name)
{
    CDataBuffer table;
    table.AppendByte(static_cast<BYTE>(name.size()));
    AppendText(table, name);
    table.AppendU16LE(0);
    table.AppendByte(0);
    return table;
}

// Behind the header come the resource table, the resident names, the entry table and the non-resident names.
void AppendNewHeader(CDataBuffer& module, int residentNamesSize, int nonResidentNamesSize)
{
    constexpr int kLinkerVersion = 5 | 60 << 8;
    // A library for the Windows programming interface, without an automatic data segment: it has no segments.
    constexpr int kLibraryFlags = 0x8300;
    constexpr int kNoAutomaticData = 0;
    constexpr int kTargetWindows = 2;
    constexpr int kWindowsVersion = 0x030A;
    constexpr int kResidentNames = kNewHeaderSize + kResourceTableSize;
    const int entryTable = kResidentNames + residentNamesSize;

    AppendText(module, "NE");
    AppendWords(module, {kLinkerVersion, entryTable, kEntryTableSize});
    module.AppendU32LE(0);                                        // CRC
    AppendWords(module, {kLibraryFlags, kNoAutomaticData, 0, 0}); // with heap and stack
    AppendWords(module, {0, 0, 0, 0});                            // CS:IP, SS:SP
    AppendWords(module, {0, 0, nonResidentNamesSize});            // no segments, no module references
    AppendWords(module, {kNewHeaderSize, kNewHeaderSize}); // the empty segment table, the resource table
    AppendWords(module, {kResidentNames, entryTable, entryTable}); // with the empty tables of imports
    module.AppendU32LE(kNewHeaderOffset + entryTable + kEntryTableSize);
    AppendWords(module, {0, kSmallestShift, 0}); // movable entries, segment alignment, resource segments
    AppendWords(module, {kTargetWindows, 0, 0, 0, kWindowsVersion});
}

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
    AppendWords(group, {0, kGroupOfIcons, 1}); // with the count
    group.Append(shape, sizeof shape);
    AppendWords(group, {1, kIconDibBits}); // planes, bits
    group.AppendU32LE(image.GetLength());
    group.AppendU16LE(kResourceId);
    return group;
}

// Resources are placed and measured in units of 2 to this power, which grow with each doubling beyond 64K.
int ChooseAlignmentShift(int moduleSize)
{
    return kSmallestShift + std::bit_width(static_cast<UINT>(moduleSize) >> 16);
}

// Appends the data, and gives the table that describes it.
CDataBuffer AppendResources(CDataBuffer& module, std::span<const Resource> resources, int shift)
{
    CDataBuffer table;
    table.AppendU16LE(shift);
    module.AlignLength(shift);
    for (const Resource& resource : resources)
    {
        const int start = module.GetLength();
        module.AppendBuffer(resource.data);
        module.AlignLength(shift);
        // The loader reads whole units: the last one, even when partly used, belongs to the resource.
        const int units = (resource.data.GetLength() + (1 << shift) - 1) >> shift;
        AppendWords(table, {kNumbered | resource.type, 1, 0, 0}); // with the count
        AppendWords(table, {start >> shift, units, resource.flags, kNumbered | kResourceId, 0, 0});
    }
    table.AppendU16LE(0);
    return table;
}

} // namespace

void CNEObjectFile::WriteIconResource(HICON icon, CIOStream& stream)
{
    const CDataBuffer residentNames = MakeNameTable("ICON");
    const CDataBuffer nonResidentNames = MakeNameTable("DUMMY");
    CDataBuffer module;
    AppendDosStub(module);
    AppendNewHeader(module, residentNames.GetLength(), nonResidentNames.GetLength());
    module.SetLength(module.GetLength() + kResourceTableSize);
    module.AppendBuffer(residentNames);
    module.SetLength(module.GetLength() + kEntryTableSize);
    module.AppendBuffer(nonResidentNames);

    CDataBuffer image;
    AppendIconDib(image, icon);
    const CDataBuffer group = MakeIconGroup(image);
    const Resource resources[] = {{kTypeIconGroup, kIconGroupFlags, group}, {kTypeIcon, kIconFlags, image}};
    const int shift = ChooseAlignmentShift(module.GetLength() + group.GetLength() + image.GetLength());
    const CDataBuffer table = AppendResources(module, resources, shift);
    module.WriteAt(kNewHeaderOffset + kNewHeaderSize, table.GetData(), table.GetLength());

    stream.Write(module.GetData(), module.GetLength());
}
