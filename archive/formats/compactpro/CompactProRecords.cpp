/*
 * Recognises a Compact Pro header and decodes the big-endian records into structs; apart from the
 * header test, values are passed on unchecked.
 */
#include "archive/formats/compactpro/CompactProRecords.h"

#include "framework/utilities/ByteOrder.h"

namespace
{

// More than the 8 bytes of the header itself, so a shorter head is turned down even if its first
// bytes fit.
constexpr int kMinimumHead = 40;
constexpr int kLastVolume = 48;

} // namespace

bool IsCompactProHeader(std::span<const BYTE> bytes)
{
    return bytes.size() >= kMinimumHead && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] <= kLastVolume &&
           bytes[2] == 0xC0 && bytes[3] == 0x03;
}

cptHeaderData DecodeCompactProHeader(std::span<const BYTE, kCompactProHeaderSize> bytes)
{
    return {ReadU32BE(&bytes[4])};
}

cptDirectoryData DecodeCompactProDirectory(std::span<const BYTE, kCompactProDirectoryHeaderSize> bytes)
{
    return {ReadU32BE(&bytes[0]), ReadU16BE(&bytes[4]), bytes[6]};
}

cptFileData DecodeCompactProFile(std::span<const BYTE, kCompactProFileSize> bytes)
{
    // Fields start at byte 1, and the last one covers bytes 41 to 44, the end of the 45-byte
    // record.
    return {.offset = ReadU32BE(&bytes[1]),
            .fileType = ReadU32BE(&bytes[5]),
            .creator = ReadU32BE(&bytes[9]),
            .created = ReadU32BE(&bytes[13]),
            .modified = ReadU32BE(&bytes[17]),
            .flags = ReadU16BE(&bytes[27]),
            .resourceLength = ReadU32BE(&bytes[29]),
            .dataLength = ReadU32BE(&bytes[33]),
            .resourcePackedLength = ReadU32BE(&bytes[37]),
            .dataPackedLength = ReadU32BE(&bytes[41])};
}
