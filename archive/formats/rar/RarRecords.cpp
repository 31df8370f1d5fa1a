/*
 * Turns the raw little-endian bytes of RAR block headers into structures and checks them. The
 * seven-byte head gives a block's type and size, the CRC check then needs the header's bytes, and
 * a file block's header is decoded in full last. Only that last step throws; the others report by
 * their result or leave a default.
 */
#include "archive/formats/rar/RarRecords.h"

#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"

#include <algorithm>

namespace
{

std::uint16_t Read16(std::span<const BYTE> bytes, std::size_t offset)
{
    // The low byte comes first: 0x34 0x12 gives 0x1234.
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t Read32(std::span<const BYTE> bytes, std::size_t offset)
{
    // The upper half is made unsigned before the shift, as a set top bit would not fit a signed
    // int.
    return Read16(bytes, offset) | static_cast<std::uint32_t>(Read16(bytes, offset + 2)) << 16;
}

} // namespace

bool IsRarMarker(std::span<const BYTE> bytes)
{
    return bytes.size() >= kRarMarkerSize &&
           std::equal(bytes.begin(), bytes.begin() + kRarMarkerSize, kRarMarker);
}

rarBlockHead DecodeRarBlockHead(std::span<const BYTE> bytes)
{
    rarBlockHead head;
    head.crc = Read16(bytes, 0);
    head.type = bytes[2];
    head.flags = Read16(bytes, 3);
    head.size = Read16(bytes, 5);
    // A file block has its packed size at this same offset, so it is read even without the flag.
    // With fewer than 11 bytes the added size stays 0.
    if ((head.flags & kRarHasAddedSize || head.type == kRarFileBlock) &&
        bytes.size() >= kRarBlockHeadSize + 4)
        head.addedSize = Read32(bytes, kRarBlockHeadSize);
    return head;
}

bool IsRarHeaderIntact(const rarBlockHead& head, std::span<const BYTE> header)
{
    CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
    // The CRC cannot cover its own two bytes, so the header must hold at least those. Only the low
    // 16 bits of the CRC32 are stored.
    const std::span<const BYTE> covered = header.subspan(2);
    crc.Update(covered.data(), static_cast<int>(covered.size()));
    return (~crc.GetCRC() & 0xFFFF) == head.crc;
}

rarFileHeader DecodeRarFileHeader(std::span<const BYTE> header)
{
    if (header.size() < kRarFileHeaderSize)
        ThrowArchiverException(ArchiveError::BlockHeader);
    rarFileHeader file;
    file.flags = Read16(header, 3);
    file.packedSize = Read32(header, 7);
    file.size = Read32(header, 11);
    file.host = header[15];
    file.crc = Read32(header, 16);
    file.dosTime = Read32(header, 20);
    file.version = header[24];
    file.method = header[25];
    const std::size_t nameSize = Read16(header, 26);
    file.attributes = Read32(header, 28);
    std::size_t nameStart = kRarFileHeaderSize;
    if (file.flags & kRarLargeSizes)
    {
        if (header.size() < kRarFileHeaderSize + 8)
            ThrowArchiverException(ArchiveError::BlockHeader);
        // The upper halves of both sizes stand between the fixed fields and the name, which moves
        // on by eight bytes. An upper half of 1 adds 4 GiB.
        file.packedSize |= FileSize{Read32(header, 32)} << 32;
        file.size |= FileSize{Read32(header, 36)} << 32;
        nameStart += 8;
    }
    // The subtraction cannot wrap, since the size checks above ensure that the header reaches
    // nameStart.
    if (nameSize > header.size() - nameStart)
        ThrowArchiverException(ArchiveError::BlockHeader);
    const auto* name = reinterpret_cast<const char*>(header.data() + nameStart);
    // A Unicode name follows the plain one, after a zero byte.
    std::string_view text(name, nameSize);
    // Without a zero byte find returns npos, and the whole text is kept.
    if (file.flags & kRarUnicodeName)
        text = text.substr(0, text.find('\0'));
    file.name = CString(text);
    return file;
}
