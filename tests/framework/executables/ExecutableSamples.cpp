/*
 * Builds icon files and small executables byte by byte in strings, so that readers can be tested
 * on known input. The Put functions write little-endian values at an offset and the Append
 * functions at the end; both makers of Windows modules leave blank entries and fill them in once
 * the position of the data is known. That works because strings are addressed by offset, which
 * stays valid while they grow. The two Windows modules share one MS-DOS stub, and their resources
 * are grouped by type in ascending order.
 */
#include "tests/framework/executables/ExecutableSamples.h"

#include "framework/icons/IconDib.h"
#include "framework/utilities/ByteOrder.h"

#include <algorithm>
#include <map>

namespace
{

// Grows the string with zeros when the value would reach past its end, and otherwise overwrites in
// place. Appending is therefore a write at the current size.
void Put16(std::string& bytes, std::size_t offset, int value)
{
    if (bytes.size() < offset + 2)
        bytes.resize(offset + 2);
    WriteU16LE(static_cast<std::uint16_t>(value), bytes.data() + offset);
}

void Put32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    WriteU32LE(value, bytes.data() + offset);
}

void Append16(std::string& bytes, int value)
{
    Put16(bytes, bytes.size(), value);
}

void Append32(std::string& bytes, std::uint32_t value)
{
    Put32(bytes, bytes.size(), value);
}

// Rounds the size up and fills with zeros: with an alignment of 4, 5 bytes become 8, while 8 stay
// 8.
void Align(std::string& bytes, std::size_t alignment)
{
    bytes.resize((bytes.size() + alignment - 1) / alignment * alignment);
}

// The MS-DOS header of a program for a newer system, whose header starts at 0x40.
std::string MakeNewExecutableStub()
{
    std::string stub = "MZ";
    Put16(stub, 0x18, 0x40);
    // These four bytes end at 0x40, so the stub is exactly as long as the offset it announces.
    Put32(stub, 0x3C, 0x40);
    return stub;
}

} // namespace

std::string MakeIconDib(const os::IconImage& image)
{
    CDataBuffer buffer;
    const int start = AppendIconDib(buffer, os::MakeIcon(image).get());
    // The icon need not begin at the front of the buffer; copying starts at the position that
    // AppendIconDib returned.
    return {buffer.GetSpan().begin() + start, buffer.GetSpan().end()};
}

std::string MakeIconFile(const std::vector<std::string>& dibs)
{
    std::string file;
    Append16(file, 0);
    Append16(file, 1);
    Append16(file, static_cast<int>(dibs.size()));
    // The images follow a header of 6 bytes and 16 bytes for each entry, so with two images the
    // first lies at 38.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(dibs.size());
    for (const std::string& dib : dibs)
    {
        file += static_cast<char>(ReadU32LE(dib.data() + 4));
        // An icon's DIB counts its mask in the height, so a height of 64 means an icon of 32. The
        // size is kept in one byte, where 256 becomes 0, as the format expects.
        file += static_cast<char>(ReadU32LE(dib.data() + 8) / 2);
        file += std::string(2, '\0');
        Append16(file, 1);
        Append16(file, ReadU16LE(dib.data() + 14));
        Append32(file, static_cast<std::uint32_t>(dib.size()));
        Append32(file, offset);
        offset += static_cast<std::uint32_t>(dib.size());
    }
    for (const std::string& dib : dibs)
        file += dib;
    return file;
}

// Differs from an icon file in the last field: a 16-bit resource number instead of a 32-bit
// offset, which makes an entry 14 bytes long. The module must hold the images as icon resources
// under these numbers, in the same order.
std::string MakeGroupDirectory(const std::vector<std::string>& dibs, int firstId)
{
    std::string group;
    Append16(group, 0);
    Append16(group, 1);
    Append16(group, static_cast<int>(dibs.size()));
    for (const std::string& dib : dibs)
    {
        group += static_cast<char>(ReadU32LE(dib.data() + 4));
        group += static_cast<char>(ReadU32LE(dib.data() + 8) / 2);
        group += std::string(2, '\0');
        Append16(group, 1);
        Append16(group, ReadU16LE(dib.data() + 14));
        Append32(group, static_cast<std::uint32_t>(dib.size()));
        Append16(group, firstId++);
    }
    return group;
}

std::string MakeNEModule(const std::vector<SampleResource>& resources)
{
    constexpr int kShift = 4;
    constexpr int kHeader = 0x40;
    std::map<int, std::vector<const SampleResource*>> byType;
    for (const SampleResource& resource : resources)
        byType[resource.type].push_back(&resource);

    // The table comes before the data, so its size has to be settled first. Each resource gets 12
    // blank bytes here, which the second pass over the same map fills in the same order.
    std::string table;
    Append16(table, kShift);
    for (const auto& [type, items] : byType)
    {
        // The high bit marks a number; without it, the value would be the offset of a name. The
        // same holds for the resource numbers below.
        Append16(table, 0x8000 | type);
        Append16(table, static_cast<int>(items.size()));
        Append32(table, 0);
        table.resize(table.size() + 12 * items.size());
    }
    // A type of zero ends the table.
    Append16(table, 0);

    std::string module = MakeNewExecutableStub();
    module.resize(kHeader);
    module += "NE";
    module.resize(kHeader + 64);
    // Both offsets count from the NE header, not from the start of the file.
    Put16(module, kHeader + 0x24, 64);
    Put16(module, kHeader + 0x26, 64 + static_cast<int>(table.size()));
    const std::size_t tableStart = module.size();
    module += table;
    module += std::string(1, '\0'); // no resident names
    // Skips the shift at the head of the table; the 8 added for each type skip its number, count
    // and reserved bytes.
    std::size_t item = tableStart + 2;
    for (const auto& [type, items] : byType)
    {
        item += 8;
        for (const SampleResource* resource : items)
        {
            Align(module, 1 << kShift);
            // Position and length are in units of 16 bytes: data at 0x120 is stored as 0x12, and
            // 20 bytes count as 2 units. A reader therefore gets the resource with its filler.
            Put16(module, item, static_cast<int>(module.size() >> kShift));
            Put16(module, item + 2, static_cast<int>((resource->bytes.size() + 15) >> kShift));
            Put16(module, item + 4, 0x1C30);
            Put16(module, item + 6, 0x8000 | resource->id);
            module += resource->bytes;
            item += 12;
        }
    }
    // The last length is rounded up too, so the file has to reach that far.
    Align(module, 1 << kShift);
    return module;
}

std::string MakePEModule(const std::vector<SampleResource>& resources)
{
    constexpr int kHeader = 0x40;
    constexpr int kOptionalSize = 224;
    constexpr std::uint32_t kSectionAddress = 0x1000;
    constexpr std::uint32_t kSectionFile = 0x200;
    constexpr std::uint32_t kSubdirectory = 0x80000000;
    std::map<int, std::vector<const SampleResource*>> byType;
    for (const SampleResource& resource : resources)
        byType[resource.type].push_back(&resource);

    // Directories first, then the names, the data entries and the data.
    std::string section;
    // A directory head has 16 bytes, of which the last four count the named and the numbered
    // entries. The entries must follow directly.
    const auto appendDirectory = [&](int named, int numbered) {
        section.resize(section.size() + 12);
        Append16(section, named);
        Append16(section, numbered);
    };
    appendDirectory(0, static_cast<int>(byType.size()));
    const std::size_t typeEntries = section.size();
    section.resize(section.size() + 8 * byType.size());
    struct Pending
    {
        // Where the offset of the data entry goes once that entry has a place.
        std::size_t languageEntry;
        const SampleResource* resource;
    };
    std::vector<Pending> pending;
    std::vector<std::pair<std::size_t, std::string>> names;
    std::size_t typeEntry = typeEntries;
    for (const auto& [type, items] : byType)
    {
        Put32(section, typeEntry, type);
        Put32(section, typeEntry + 4, kSubdirectory | static_cast<std::uint32_t>(section.size()));
        typeEntry += 8;
        // The system finds names in their sorted order, texts before numbers.
        std::vector<const SampleResource*> sorted = items;
        // Names move ahead of numbers, but within both groups the caller's order stays, so the
        // caller has to list them in ascending order.
        std::stable_partition(sorted.begin(), sorted.end(),
                              [](const SampleResource* r) { return r->name.has_value(); });
        int named = 0;
        for (const SampleResource* resource : sorted)
            named += resource->name.has_value();
        appendDirectory(named, static_cast<int>(sorted.size()) - named);
        std::size_t nameEntry = section.size();
        section.resize(section.size() + 8 * sorted.size());
        for (const SampleResource* resource : sorted)
        {
            if (resource->name)
                names.emplace_back(nameEntry, *resource->name);
            else
                Put32(section, nameEntry, resource->id);
            // The high bit says that the offset leads to another directory, which is appended next
            // and so begins at the current end.
            Put32(section, nameEntry + 4, kSubdirectory | static_cast<std::uint32_t>(section.size()));
            nameEntry += 8;
            appendDirectory(0, 1);
            Append32(section, 0x409);
            // After the language number, the end of the section is the entry's second half. It
            // stays without the high bit, because it leads to data.
            pending.push_back({section.size(), resource});
            Append32(section, 0);
        }
    }
    for (const auto& [entry, name] : names)
    {
        // In the first half of an entry the high bit marks a text. The text is stored as a length
        // and 16-bit characters, without a closing zero.
        Put32(section, entry, kSubdirectory | static_cast<std::uint32_t>(section.size()));
        Append16(section, static_cast<int>(name.size()));
        for (const char character : name)
            Append16(section, static_cast<unsigned char>(character));
    }
    for (const Pending& item : pending)
    {
        Align(section, 4);
        Put32(section, item.languageEntry, static_cast<std::uint32_t>(section.size()));
        const std::size_t dataEntry = section.size();
        section.resize(section.size() + 16);
        Put32(section, dataEntry + 4, static_cast<std::uint32_t>(item.resource->bytes.size()));
        Align(section, 8);
        // Unlike the offsets above, this is an address in the loaded module: bytes at 0x200 in the
        // section are found at 0x1200.
        Put32(section, dataEntry, kSectionAddress + static_cast<std::uint32_t>(section.size()));
        section += item.resource->bytes;
    }
    Align(section, 512);

    std::string module = MakeNewExecutableStub();
    module.resize(kHeader);
    module += std::string("PE\0\0", 4);
    Append16(module, 0x14C);
    Append16(module, 1); // sections
    module.resize(module.size() + 12);
    Append16(module, kOptionalSize);
    Append16(module, 0x2102); // a library
    const std::size_t optional = module.size();
    Append16(module, 0x10B);
    module.resize(optional + kOptionalSize);
    Put32(module, optional + 32, kSectionAddress); // section alignment
    Put32(module, optional + 36, kSectionFile);    // file alignment
    Put32(module, optional + 92, 16);              // directories
    // The third directory, at index 2, is the one for resources; an entry has 8 bytes.
    Put32(module, optional + 96 + 2 * 8, kSectionAddress);
    Put32(module, optional + 96 + 2 * 8 + 4, static_cast<std::uint32_t>(section.size()));
    module += ".rsrc";
    // A section's name fills 8 bytes, padded with zeros.
    module.resize(optional + kOptionalSize + 8);
    Append32(module, static_cast<std::uint32_t>(section.size()));
    Append32(module, kSectionAddress);
    Append32(module, static_cast<std::uint32_t>(section.size()));
    Append32(module, kSectionFile);
    module.resize(module.size() + 12);
    Append32(module, 0x40000040); // initialised data, readable
    // The headers take 352 bytes, so this only pads them up to the place the section header gives
    // for the data.
    module.resize(kSectionFile);
    return module + section;
}

std::string MakeDosProgram(int imageSize, const std::vector<std::pair<int, int>>& relocations)
{
    constexpr int kHeaderParagraphs = 4;
    std::string program = "MZ";
    const int fileSize = kHeaderParagraphs * 16 + imageSize;
    // The size is told as pages of 512 bytes and the bytes used in the last one. An image of 500
    // bytes makes a file of 564, stored as 52 and 2; a remainder of 0 means a full last page.
    Put16(program, 2, fileSize % 512);
    Put16(program, 4, (fileSize + 511) / 512);
    Put16(program, 6, static_cast<int>(relocations.size()));
    Put16(program, 8, kHeaderParagraphs);
    Put16(program, 0x0E, 0x10);  // SS
    Put16(program, 0x10, 0x100); // SP
    Put16(program, 0x14, 0x12);  // IP
    Put16(program, 0x16, 0x01);  // CS
    Put16(program, 0x18, 0x1C);
    program.resize(0x1C);
    for (const auto& [segment, offset] : relocations)
    {
        // The file stores the offset before the segment, the reverse of the pair.
        Append16(program, offset);
        Append16(program, segment);
    }
    // The table starts at 28 in a header of 64 bytes, so there is room for nine relocations; this
    // would cut off further ones.
    program.resize(kHeaderParagraphs * 16);
    // The bytes count up and start again after 255, so a reader's result shows where it came from:
    // offset 300 holds 44.
    for (int i = 0; i < imageSize; ++i)
        program += static_cast<char>(i);
    return program;
}
