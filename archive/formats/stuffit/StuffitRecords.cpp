/*
 * Converts the archive header and the entry records between big-endian bytes and structures, at
 * the offsets listed below. Encoding and decoding share these offsets, so a change to one applies
 * to both directions. Each entry record ends with a CRC of the bytes before it, which encoding
 * fills in and HasValidStuffitEntryCRC checks; decoding does not check it, so callers must do so
 * first.
 */
#include "archive/formats/stuffit/StuffitRecords.h"

#include "archive/formats/FormatLimitException.h"
#include "framework/checksums/CRC16.h"
#include "framework/utilities/ByteOrder.h"

#include <algorithm>

namespace
{

constexpr std::uint32_t kFirstSignature = 0x53495421;  // "SIT!"
constexpr std::uint32_t kSecondSignature = 0x724C6175; // "rLau"

constexpr int kItemCountAt = 4;
constexpr int kArchiveLengthAt = 6;
constexpr int kSecondSignatureAt = 10;
constexpr int kVersionAt = 14;

constexpr int kResourceMethodAt = 0;
constexpr int kDataMethodAt = 1;
constexpr int kNameLengthAt = 2;
// The name field runs from here up to the file type at 66, which leaves 63 bytes.
constexpr int kNameAt = 3;
constexpr int kFileTypeAt = 66;
constexpr int kCreatorAt = 70;
constexpr int kFinderFlagsAt = 74;
constexpr int kCreatedAt = 76;
constexpr int kModifiedAt = 80;
constexpr int kResourceLengthAt = 84;
constexpr int kDataLengthAt = 88;
constexpr int kResourcePackedAt = 92;
constexpr int kDataPackedAt = 96;
constexpr int kResourceCRCAt = 100;
constexpr int kDataCRCAt = 102;
// Also the number of bytes that the CRC covers, so no field it should protect may be placed behind
// it.
constexpr int kHeaderCRCAt = 110;

} // namespace

bool IsStuffitHeader(std::span<const BYTE> bytes)
{
    // The version is the furthest byte read, so this one size check covers the signature reads
    // too, and it must come first.
    return bytes.size() > kVersionAt && ReadU32BE(bytes.data()) == kFirstSignature &&
           ReadU32BE(&bytes[kSecondSignatureAt]) == kSecondSignature &&
           (bytes[kVersionAt] == 1 || bytes[kVersionAt] == 2);
}

sitHeaderData DecodeStuffitHeader(std::span<const BYTE, kStuffitHeaderSize> bytes)
{
    return {ReadU16BE(&bytes[kItemCountAt]), ReadU32BE(&bytes[kArchiveLengthAt]), bytes[kVersionAt]};
}

StuffitHeaderBytes EncodeStuffitHeader(const sitHeaderData& header)
{
    // Zeroed at the start, so bytes that no field fills are written as 0.
    StuffitHeaderBytes bytes{};
    WriteU32BE(kFirstSignature, bytes.data());
    WriteU16BE(header.itemCount, &bytes[kItemCountAt]);
    WriteU32BE(header.archiveLength, &bytes[kArchiveLengthAt]);
    WriteU32BE(kSecondSignature, &bytes[kSecondSignatureAt]);
    bytes[kVersionAt] = header.version;
    return bytes;
}

sitEntryData DecodeStuffitEntry(std::span<const BYTE, kStuffitEntrySize> bytes)
{
    // The length byte can say up to 255, which from offset 3 would run past the end of the record.
    // A longer length is cut here, whereas EncodeStuffitEntry refuses such a name.
    const int nameLength = std::min<int>(bytes[kNameLengthAt], kStuffitLongestName);
    return {.resourceMethod = bytes[kResourceMethodAt],
            .dataMethod = bytes[kDataMethodAt],
            .name = CString(std::string_view(reinterpret_cast<const char*>(&bytes[kNameAt]), nameLength)),
            .fileType = ReadU32BE(&bytes[kFileTypeAt]),
            .creator = ReadU32BE(&bytes[kCreatorAt]),
            .finderFlags = ReadU16BE(&bytes[kFinderFlagsAt]),
            .created = ReadU32BE(&bytes[kCreatedAt]),
            .modified = ReadU32BE(&bytes[kModifiedAt]),
            .resourceLength = ReadU32BE(&bytes[kResourceLengthAt]),
            .dataLength = ReadU32BE(&bytes[kDataLengthAt]),
            .resourcePackedLength = ReadU32BE(&bytes[kResourcePackedAt]),
            .dataPackedLength = ReadU32BE(&bytes[kDataPackedAt]),
            .resourceCRC = ReadU16BE(&bytes[kResourceCRCAt]),
            .dataCRC = ReadU16BE(&bytes[kDataCRCAt])};
}

StuffitEntryBytes EncodeStuffitEntry(const sitEntryData& entry)
{
    // Must precede the copy below, which would otherwise run over the fields after the name. It
    // also keeps the length within its single byte.
    if (entry.name.GetLength() > kStuffitLongestName)
        ThrowNameTooLong(entry.name);
    StuffitEntryBytes bytes{};
    bytes[kResourceMethodAt] = entry.resourceMethod;
    bytes[kDataMethodAt] = entry.dataMethod;
    bytes[kNameLengthAt] = static_cast<BYTE>(entry.name.GetLength());
    // No terminator is written; the length byte alone tells where the name ends.
    std::copy_n(entry.name.View().data(), entry.name.GetLength(), &bytes[kNameAt]);
    WriteU32BE(entry.fileType, &bytes[kFileTypeAt]);
    WriteU32BE(entry.creator, &bytes[kCreatorAt]);
    WriteU16BE(entry.finderFlags, &bytes[kFinderFlagsAt]);
    WriteU32BE(entry.created, &bytes[kCreatedAt]);
    WriteU32BE(entry.modified, &bytes[kModifiedAt]);
    WriteU32BE(entry.resourceLength, &bytes[kResourceLengthAt]);
    WriteU32BE(entry.dataLength, &bytes[kDataLengthAt]);
    WriteU32BE(entry.resourcePackedLength, &bytes[kResourcePackedAt]);
    WriteU32BE(entry.dataPackedLength, &bytes[kDataPackedAt]);
    WriteU16BE(entry.resourceCRC, &bytes[kResourceCRCAt]);
    WriteU16BE(entry.dataCRC, &bytes[kDataCRCAt]);

    // Comes last because the CRC covers all the fields above; a field set after it would make the
    // record fail its check.
    WriteU16BE(ComputeStuffitEntryCRC(bytes), &bytes[kHeaderCRCAt]);
    return bytes;
}

std::uint16_t ComputeStuffitEntryCRC(std::span<const BYTE, kStuffitEntrySize> bytes)
{
    CCRC16SwappedFilter crc(kCRC16SwappedPolynomial, 0);
    // Covers bytes 0 to 109, which leaves out the stored CRC, so the result is the same before and
    // after that field is filled. Encoding and checking can therefore share this function.
    crc.Update(bytes.data(), kHeaderCRCAt);
    return crc.GetCRC();
}

bool HasValidStuffitEntryCRC(std::span<const BYTE, kStuffitEntrySize> bytes)
{
    // The stored value is read big-endian, as EncodeStuffitEntry writes it.
    return ComputeStuffitEntryCRC(bytes) == ReadU16BE(&bytes[kHeaderCRCAt]);
}
