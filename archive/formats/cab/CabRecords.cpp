/*
 * Turns the raw bytes of cabinet records into structs, reading each field from its fixed offset
 * with the little-endian helpers. The decoders take spans of exact size, so a caller must have the
 * whole record in hand, and they do not judge the values.
 */
#include "archive/formats/cab/CabRecords.h"

namespace
{

std::uint32_t U16(std::span<const BYTE> bytes, int offset)
{
    // The second byte is the high one: 0x24, 0x01 gives 0x0124, or 292.
    return static_cast<std::uint32_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t U32(std::span<const BYTE> bytes, int offset)
{
    // U16 returns an unsigned 32-bit value, so moving the upper half up by 16 cannot overflow a
    // signed int.
    return U16(bytes, offset) | U16(bytes, offset + 2) << 16;
}

std::uint16_t Short(std::span<const BYTE> bytes, int offset)
{
    return static_cast<std::uint16_t>(U16(bytes, offset));
}

} // namespace

bool IsCabSignature(std::span<const BYTE> bytes)
{
    return bytes.size() >= 4 && bytes[0] == 'M' && bytes[1] == 'S' && bytes[2] == 'C' && bytes[3] == 'F';
}

cabHeaderData DecodeCabHeader(std::span<const BYTE, kCabHeaderSize> bytes)
{
    // The bytes at 4, 12 and 20 are reserved fields of the format and are passed over.
    return {.cabinetSize = U32(bytes, 8),
            .fileTableOffset = U32(bytes, 16),
            .version = Short(bytes, 24),
            .folderCount = Short(bytes, 26),
            .fileCount = Short(bytes, 28),
            .flags = Short(bytes, 30),
            .setId = Short(bytes, 32),
            .cabinetIndex = Short(bytes, 34)};
}

cabReserveData DecodeCabReserve(std::span<const BYTE, kCabReserveSize> bytes)
{
    // The first size takes two bytes, the other two one byte each.
    return {.headerReserve = Short(bytes, 0), .folderReserve = bytes[2], .dataReserve = bytes[3]};
}

cabFolderData DecodeCabFolder(std::span<const BYTE, kCabFolderSize> bytes)
{
    return {.firstBlockOffset = U32(bytes, 0), .blockCount = Short(bytes, 4), .compressionType = Short(bytes, 6)};
}

cabFileData DecodeCabFile(std::span<const BYTE, kCabFileSize> bytes)
{
    return {.size = U32(bytes, 0),
            .folderOffset = U32(bytes, 4),
            .folderIndex = Short(bytes, 8),
            .date = Short(bytes, 10),
            .time = Short(bytes, 12),
            .attributes = Short(bytes, 14)};
}

cabDataBlockData DecodeCabDataBlock(std::span<const BYTE, kCabDataBlockSize> bytes)
{
    return {.checksum = U32(bytes, 0), .packedSize = Short(bytes, 4), .unpackedSize = Short(bytes, 6)};
}
