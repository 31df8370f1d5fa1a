/*
 * Turns the records of a Zoo archive from little-endian bytes into structs and back. An entry is
 * read in two steps: ParseZooDirEntry takes the fixed 56 bytes and gives the length of the rest,
 * which the caller reads and passes to ParseZooVariablePart; the CRC check wants both parts
 * joined. Writing takes one step, but an entry holds positions that lie behind itself, so its size
 * is asked for first. GetZooDirEntrySize must therefore match FormatZooDirEntry byte for byte.
 */
#include "archive/formats/zoo/ZooRecords.h"

#include "framework/checksums/CRC16.h"
#include "framework/errors/ArchiverException.h"
#include "framework/utilities/ByteOrder.h"

#include <algorithm>

namespace
{

constexpr int kShortNameSize = 13;
constexpr char kHeaderText[20] = "ZOO 2.10 Archive.\x1A";
// Both the check and the writer use this place: 51 bytes up to the short name's end, 2 for the
// variable length and 1 for the time zone.
constexpr int kCrcOffset = 54;

CString TextUpToZero(std::span<const BYTE> bytes)
{
    // Text that fills its field has no zero; find then gives the end and the whole field is taken.
    const auto end = std::ranges::find(bytes, BYTE{0});
    return CString(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<std::size_t>(end - bytes.begin())));
}

// A name with its zero, or nothing.
int CountedLength(const CString& text)
{
    return text.IsEmpty() ? 0 : text.GetLength() + 1;
}

} // namespace

bool IsZooArchiveHeader(std::span<const BYTE> head)
{
    // The size test must come first, as the reads reach up to byte 32. The position of the first
    // entry is stored twice, the second time negated: 42 goes with 0xFFFFFFD6.
    return head.size() >= kZooOldHeaderSize && std::ranges::equal(head.first(4), std::string_view("ZOO ")) &&
           ReadLittleEndian(head, 20, 4) == kZooTag && ReadLittleEndian(head, 28, 4) == static_cast<std::uint32_t>(-ReadLittleEndian(head, 24, 4));
}

ZooArchiveHeader ParseZooArchiveHeader(std::span<const BYTE> bytes)
{
    ZooArchiveHeader header;
    header.firstEntry = ReadLittleEndian(bytes, 24, 4);
    // In an old archive the first entry can begin at 34, and bytes 35 to 40 would then belong to
    // it. Only a first entry behind the old header leaves room for the comment fields.
    if (header.firstEntry > kZooOldHeaderSize && bytes.size() >= kZooHeaderSize)
    {
        header.commentPosition = ReadLittleEndian(bytes, 35, 4);
        header.commentLength = static_cast<std::uint16_t>(ReadLittleEndian(bytes, 39, 2));
    }
    return header;
}

std::string FormatZooArchiveHeader(const ZooArchiveHeader& header)
{
    std::string out(kHeaderText, sizeof kHeaderText);
    AppendLittleEndian(out, kZooTag, 4);
    AppendLittleEndian(out, header.firstEntry, 4);
    AppendLittleEndian(out, static_cast<std::uint32_t>(-header.firstEntry), 4);
    out += '\2'; // major version
    out += '\0'; // minor version
    out += '\1'; // header type
    AppendLittleEndian(out, header.commentPosition, 4);
    AppendLittleEndian(out, header.commentLength, 2);
    out += '\3'; // version data
    return out;
}

ZooDirEntry ParseZooDirEntry(std::span<const BYTE, kZooEntryFixedSize> bytes)
{
    if (ReadLittleEndian(bytes, 0, 4) != kZooTag)
        ThrowArchiverException(ArchiveError::BadEntry);
    ZooDirEntry entry;
    entry.type = bytes[4];
    entry.method = bytes[5];
    entry.next = ReadLittleEndian(bytes, 6, 4);
    entry.dataPosition = ReadLittleEndian(bytes, 10, 4);
    entry.date = static_cast<std::uint16_t>(ReadLittleEndian(bytes, 14, 2));
    entry.time = static_cast<std::uint16_t>(ReadLittleEndian(bytes, 16, 2));
    entry.crc = static_cast<std::uint16_t>(ReadLittleEndian(bytes, 18, 2));
    entry.size = ReadLittleEndian(bytes, 20, 4);
    entry.compressedSize = ReadLittleEndian(bytes, 24, 4);
    entry.deleted = bytes[30] != 0;
    entry.commentPosition = ReadLittleEndian(bytes, 32, 4);
    entry.commentLength = static_cast<std::uint16_t>(ReadLittleEndian(bytes, 36, 2));
    entry.shortName = TextUpToZero(std::span(bytes).subspan(38, kShortNameSize));
    // Type 1 ends with the short name at byte 51, so what follows is read for type 2 alone.
    if (entry.type == 2)
    {
        // The cap bounds the buffer that ReadArchive sizes by this field. Our own entries stay
        // below it: 10 + 255 + 255 = 520.
        entry.variableLength =
            static_cast<std::uint16_t>(std::min<std::uint32_t>(ReadLittleEndian(bytes, 51, 2), kZooMaxVariableSize));
        entry.timeZone = bytes[53];
    }
    return entry;
}

void ParseZooVariablePart(std::span<const BYTE> bytes, ZooDirEntry& entry)
{
    if (bytes.size() < 2)
        return;
    const std::size_t nameLength = bytes[0];
    const std::size_t directoryLength = bytes[1];
    // The two length bytes can claim up to 510 bytes, so they are held against what was really
    // read before either name is cut out.
    if (2 + nameLength + directoryLength > bytes.size())
        ThrowArchiverException(ArchiveError::BadEntry);
    entry.longName = TextUpToZero(bytes.subspan(2, nameLength));
    entry.directory = TextUpToZero(bytes.subspan(2 + nameLength, directoryLength));
}

namespace
{

std::uint16_t ComputeEntryCrc(std::string bytes)
{
    // The CRC covers the entry with its own field zeroed. The string is a copy, so the caller's
    // bytes keep theirs; it must hold at least the 56 fixed bytes.
    bytes[kCrcOffset] = bytes[kCrcOffset + 1] = 0;
    CCRC16SwappedFilter crc(0xA001, 0);
    crc.Update(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
    return crc.GetCRC();
}

} // namespace

bool HasValidZooEntryCrc(std::span<const BYTE> bytes)
{
    const std::uint16_t stored = static_cast<std::uint16_t>(ReadLittleEndian(bytes, kCrcOffset, 2));
    // Zero counts as no CRC, so an entry whose CRC happens to be 0 passes as well.
    return stored == 0 ||
           ComputeEntryCrc(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())) == stored;
}

int GetZooDirEntrySize(const ZooDirEntry& entry)
{
    // The 10 are the two length bytes and the 8 bytes behind the names. With directory "docs" and
    // no long name it is 56 + 10 + 0 + 5 = 71.
    return kZooEntryFixedSize + 10 + CountedLength(entry.longName) + CountedLength(entry.directory);
}

std::string FormatZooDirEntry(const ZooDirEntry& entry)
{
    constexpr int kMaxCounted = 0xFF;
    // The length byte counts the closing zero, which leaves 254 characters for a name.
    if (CountedLength(entry.longName) > kMaxCounted || CountedLength(entry.directory) > kMaxCounted)
        return {};
    const bool lzh = entry.method == 2;
    std::string out;
    AppendLittleEndian(out, kZooTag, 4);
    out += static_cast<char>(entry.type);
    out += static_cast<char>(entry.method);
    AppendLittleEndian(out, entry.next, 4);
    AppendLittleEndian(out, entry.dataPosition, 4);
    AppendLittleEndian(out, entry.date, 2);
    AppendLittleEndian(out, entry.time, 2);
    AppendLittleEndian(out, entry.crc, 2);
    AppendLittleEndian(out, entry.size, 4);
    AppendLittleEndian(out, entry.compressedSize, 4);
    // LZH asks for version 2.1, the other methods for 1.0.
    out += lzh ? '\2' : '\1'; // version needed
    out += lzh ? '\1' : '\0';
    out += '\0'; // deleted
    out += '\0'; // file structure
    AppendLittleEndian(out, entry.commentPosition, 4);
    AppendLittleEndian(out, entry.commentLength, 2);
    // The field is 13 bytes whatever the name: a longer one is cut, and "a.txt" gets eight zeros.
    std::string shortName(entry.shortName.View().substr(0, kShortNameSize));
    shortName.resize(kShortNameSize);
    out += shortName;
    AppendLittleEndian(out, static_cast<std::uint32_t>(GetZooDirEntrySize(entry) - kZooEntryFixedSize), 2);
    out += static_cast<char>(entry.timeZone);
    AppendLittleEndian(out, 0, 2); // its own CRC, below

    out += static_cast<char>(CountedLength(entry.longName));
    out += static_cast<char>(CountedLength(entry.directory));
    // Same order as the length bytes above. An empty text gets no zero either, in keeping with its
    // count of 0.
    for (const CString* text : {&entry.longName, &entry.directory})
    {
        if (!text->IsEmpty())
            out.append(text->View()).push_back('\0');
    }
    AppendLittleEndian(out, 1, 2); // system id
    AppendLittleEndian(out, 0, 3); // file attributes
    out += '\0';    // version flag
    AppendLittleEndian(out, 0, 2); // version number

    // Comes last, when the names and the trailing fields are in place, since the CRC runs over the
    // whole entry.
    const std::uint16_t crc = ComputeEntryCrc(out);
    out[kCrcOffset] = static_cast<char>(crc & 0xFF);
    out[kCrcOffset + 1] = static_cast<char>(crc >> 8);
    return out;
}
