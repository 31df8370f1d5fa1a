/*
 * Reads the hole maps of GNU tar in the old binary form and in the three pax versions, all into
 * one SparseLayout. The old form has its table in the member's header and goes on in further
 * blocks of the stream. For pax, the key that holds the full size decides whether the map is text
 * in the stream or sits in the records themselves.
 */
#include "archive/formats/tar/SparseFormats.h"

#include "framework/errors/ArchiverException.h"
#include "framework/streams/IOStream.h"

namespace
{

constexpr int kNumberWidth = 12;
constexpr int kExtentWidth = 2 * kNumberWidth;
constexpr int kHeaderExtentsAt = 386;
constexpr int kHeaderExtentCount = 4;
constexpr int kRealSizeAt = 483;
constexpr int kBlockExtentCount = 21;

// Answers the flag behind the table: whether another block of extents follows.
bool AddGnuExtents(std::span<const char> table, int count, CSparseMap& map)
{
    // A NUL where an offset should start ends the table early. In the header, four extents of 24
    // bytes from 386 put the flag at 482, just before the real size; in a further block, 21
    // extents put it at 504.
    for (int at = 0; at < count * kExtentWidth && table[at] != '\0'; at += kExtentWidth)
        map.Add(ParseTarNumber(table.subspan(at, kNumberWidth)),
                ParseTarNumber(table.subspan(at + kNumberWidth, kNumberWidth)));
    return table[count * kExtentWidth] != '\0';
}

std::int64_t ReadNumberLine(CIOStream& stream)
{
    constexpr int kLineBufferSize = 32;
    CString line;
    if (stream.ReadLine(line, kLineBufferSize))
        ThrowArchiverException(ArchiveError::BlockHeader);
    return ParsePaxNumber(line.View());
}

// Version 1.0 has the map in front of the data.
CSparseMap ReadMapLines(CIOStream& stream)
{
    CSparseMap map;
    const FileSize start = stream.GetPosition();
    for (std::int64_t count = ReadNumberLine(stream); count > 0; --count)
    {
        // The offset is read in a statement of its own because C++ leaves the order in which
        // arguments are evaluated open, and swapped reads would swap the two numbers.
        const FileSize offset = ReadNumberLine(stream);
        map.Add(offset, ReadNumberLine(stream));
    }
    // The padding is counted from the start of the map, not of the stream, and skipping it brings
    // the stream to the data.
    stream.Seek(GetTarPadding(stream.GetPosition() - start), SeekOrigin::Current);
    return map;
}

// Version 0.0 has a record for each number, and 0.1 one record for all.
CSparseMap DecodeMapRecords(const PaxRecords& records)
{
    std::vector<FileSize> numbers;
    for (const auto& [key, value] : records)
    {
        // Both versions come down to one flat list of offsets and lengths in turn, so the records
        // must still have their original order and their repeated keys. Offset 0, numbytes 10,
        // offset 50, numbytes 5 gives the same list as the map "0,10,50,5".
        if (key != "GNU.sparse.offset" && key != "GNU.sparse.numbytes" && key != "GNU.sparse.map")
            continue;
        for (const CString& number : SplitText(CString(value), ','))
            numbers.push_back(ParsePaxNumber(number.View()));
    }
    CSparseMap map;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        map.Add(numbers[i], numbers[i + 1]);
    return map;
}

} // namespace

SparseLayout ReadGnuSparseLayout(const TarBlock& header, CIOStream& stream)
{
    SparseLayout layout = {{}, ParseTarNumber(std::span(header).subspan(kRealSizeAt, kNumberWidth))};
    bool continues =
        AddGnuExtents(std::span(header).subspan(kHeaderExtentsAt), kHeaderExtentCount, layout.map);
    while (continues)
    {
        TarBlock block;
        stream.ReadExact(block.data(), kTarBlockSize);
        continues = AddGnuExtents(block, kBlockExtentCount, layout.map);
    }
    return layout;
}

std::optional<SparseLayout> ReadPaxSparseLayout(PaxRecords& records, CIOStream& stream)
{
    std::optional<SparseLayout> layout;
    if (const auto realSize = TakePaxValue(records, "GNU.sparse.realsize"))
        layout = {ReadMapLines(stream), ParsePaxNumber(*realSize)};
    else if (const auto size = TakePaxValue(records, "GNU.sparse.size"))
        layout = {DecodeMapRecords(records), ParsePaxNumber(*size)};
    // The map's records go only now, since DecodeMapRecords still needs them above. Others with
    // this prefix go as well, whether or not a layout was found.
    std::erase_if(records, [](const PaxRecord& record) { return record.key.starts_with("GNU.sparse."); });
    return layout;
}
