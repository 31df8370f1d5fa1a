/*
 * Turns ARJ header blocks into ArjHeader values and back. A block is two id bytes, a 16-bit size,
 * that many bytes of basic header, their CRC-32, and then extended headers ended by a zero size;
 * numbers stand low byte first. Reading checks the size limit and the CRC before it parses a
 * field, and leaves the stream just behind the extended headers. Encoding builds the basic header
 * first, because its size and CRC go around it.
 */
#include "archive/formats/arj/ArjHeader.h"

#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"
#include "framework/streams/IOStream.h"
#include "framework/utilities/ByteOrder.h"

#include <vector>

namespace
{

std::uint32_t ComputeCrc32(std::span<const BYTE> bytes)
{
    // The final inversion is done below, so the result compares directly with the four bytes
    // stored behind a basic header.
    CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
    crc.Update(bytes.data(), static_cast<int>(bytes.size()));
    return ~crc.GetCRC();
}

void ReadOrFail(CIOStream& stream, BYTE* buffer, int length)
{
    if (stream.ReadFully(buffer, length) != length)
        ThrowArchiverException(ArchiveError::PrematureEof);
}

// Up to a zero byte, or the end.
CString TakeString(std::span<const BYTE> bytes, std::size_t& at)
{
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != 0)
        ++end;
    const CString text(std::string_view(reinterpret_cast<const char*>(bytes.data()) + at, end - at));
    // Steps over the zero byte. When none was found, this leaves the position one past the end, so
    // it must be compared with the size before the next read.
    at = end + 1;
    return text;
}

ArjHeader ParseArjHeader(std::span<const BYTE> basic)
{
    // The size is tested first, so an empty block is not indexed. A first header of at least 30
    // bytes covers the fixed fields, and one within the block keeps the later reads inside it, the
    // piece position at 30 to 33 included.
    if (basic.size() < ArjHeader::kFixedSize || basic[0] < ArjHeader::kFixedSize || basic[0] > basic.size())
        ThrowArchiverException(ArchiveError::BadEntry);
    ArjHeader header;
    header.firstHeaderSize = basic[0];
    header.version = basic[1];
    header.minVersion = basic[2];
    header.hostOs = basic[3];
    header.flags = basic[4];
    header.method = basic[5];
    header.fileType = basic[6];
    header.reserved = basic[7];
    header.time = ReadLittleEndian(basic, 8, 4);
    header.compressedSize = ReadLittleEndian(basic, 12, 4);
    header.size = ReadLittleEndian(basic, 16, 4);
    header.crc = ReadLittleEndian(basic, 20, 4);
    header.nameStart = static_cast<std::uint16_t>(ReadLittleEndian(basic, 24, 2));
    header.accessMode = static_cast<std::uint16_t>(ReadLittleEndian(basic, 26, 2));
    header.hostData = static_cast<std::uint16_t>(ReadLittleEndian(basic, 28, 2));
    if (header.firstHeaderSize >= ArjHeader::kSizeWithPosition)
        header.piecePosition = ReadLittleEndian(basic, 30, 4);
    // The strings start where the first byte says, not behind the last known field, so a longer
    // first header is stepped over.
    std::size_t at = header.firstHeaderSize;
    header.name = TakeString(basic, at);
    if (at < basic.size())
        header.comment = TakeString(basic, at);
    return header;
}

} // namespace

bool IsValidArjBlock(std::span<const BYTE> bytes)
{
    if (bytes.size() < 4 || bytes[0] != ArjHeader::kId[0] || bytes[1] != ArjHeader::kId[1])
        return false;
    const std::size_t size = ReadLittleEndian(bytes, 2, 2);
    // The 8 are id, size field and CRC: a basic header of 30 bytes needs 38.
    if (size < ArjHeader::kFixedSize || size > ArjHeader::kMaxBasicSize || bytes.size() < size + 8)
        return false;
    return ComputeCrc32(bytes.subspan(4, size)) == ReadLittleEndian(bytes, 4 + size, 4);
}

std::optional<ArjHeader> ReadArjBlock(CIOStream& stream)
{
    BYTE start[4];
    ReadOrFail(stream, start, 2);
    if (start[0] != ArjHeader::kId[0] || start[1] != ArjHeader::kId[1])
        ThrowArchiverException(ArchiveError::Signature);
    ReadOrFail(stream, start + 2, 2);
    const int size = start[2] | start[3] << 8;
    // The end marker stops here, with no CRC or extended header read after it.
    if (size == 0)
        return {};
    if (size > ArjHeader::kMaxBasicSize)
        ThrowArchiverException(ArchiveError::Signature);

    // The CRC is read along with the basic header. A size below kFixedSize passes this far and is
    // refused by ParseArjHeader.
    std::vector<BYTE> basic(size + 4);
    ReadOrFail(stream, basic.data(), size + 4);
    const std::span<const BYTE> bytes(basic);
    if (ComputeCrc32(bytes.first(size)) != ReadLittleEndian(bytes, size, 4))
        ThrowArchiverException(ArchiveError::BadEntry);
    const ArjHeader header = ParseArjHeader(bytes.first(size));

    for (;;)
    {
        BYTE sizeField[2];
        ReadOrFail(stream, sizeField, 2);
        const int extended = sizeField[0] | sizeField[1] << 8;
        if (extended == 0)
            return header;
        // Its CRC follows.
        std::vector<BYTE> skipped(extended + 4);
        // Read only to move the stream on; the contents are not used.
        ReadOrFail(stream, skipped.data(), extended + 4);
    }
}

std::string EncodeArjBlock(const ArjHeader& header)
{
    std::string basic;
    basic += static_cast<char>(header.firstHeaderSize);
    basic += static_cast<char>(header.version);
    basic += static_cast<char>(header.minVersion);
    basic += static_cast<char>(header.hostOs);
    basic += static_cast<char>(header.flags);
    basic += static_cast<char>(header.method);
    basic += static_cast<char>(header.fileType);
    basic += static_cast<char>(header.reserved);
    AppendLittleEndian(basic, header.time, 4);
    AppendLittleEndian(basic, header.compressedSize, 4);
    AppendLittleEndian(basic, header.size, 4);
    AppendLittleEndian(basic, header.crc, 4);
    AppendLittleEndian(basic, header.nameStart, 2);
    AppendLittleEndian(basic, header.accessMode, 2);
    AppendLittleEndian(basic, header.hostData, 2);
    if (header.firstHeaderSize >= ArjHeader::kSizeWithPosition)
        AppendLittleEndian(basic, header.piecePosition, 4);
    // Pads a first header longer than the fields written: with a size of 40, six zero bytes follow
    // the 34, and the name starts where the first byte promises.
    basic.resize(header.firstHeaderSize);
    basic += header.name.View();
    basic += '\0';
    basic += header.comment.View();
    basic += '\0';
    if (basic.size() > ArjHeader::kMaxBasicSize)
        return {};

    std::string block(reinterpret_cast<const char*>(ArjHeader::kId), 2);
    AppendLittleEndian(block, static_cast<std::uint32_t>(basic.size()), 2);
    block += basic;
    AppendLittleEndian(block, ComputeCrc32({reinterpret_cast<const BYTE*>(basic.data()), basic.size()}), 4);
    // A zero size ends the list of extended headers, which is where the loop in ReadArjBlock
    // stops.
    AppendLittleEndian(block, 0, 2);
    return block;
}

std::string EncodeArjEndMarker()
{
    // The length is given because the marker contains zero bytes, at which a plain C string would
    // end.
    return std::string("\x60\xEA\0\0", 4);
}
