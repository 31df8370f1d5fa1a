/*
 * Converts the header and directory records of a pack between their bytes in the file and plain
 * structures. The magic is handled as a big-endian number and the offsets and lengths as
 * little-endian ones, and each encoder writes the layout that its decoder reads.
 */
#include "archive/formats/pak/PackRecords.h"

#include "archive/formats/FixedText.h"
#include "archive/formats/FormatLimitException.h"
#include "framework/utilities/ByteOrder.h"

namespace
{

constexpr int kDirectoryOffsetAt = 4;
constexpr int kDirectoryLengthAt = 8;

constexpr int kNameWidth = kPackEntryNameWidth;
constexpr int kLongestName = kNameWidth - 1;
constexpr int kDataOffsetAt = 56;
constexpr int kDataLengthAt = 60;

} // namespace

bool IsPackMagic(std::span<const BYTE, kPackHeaderSize> bytes)
{
    return ReadU32BE(bytes.data()) == kPackMagic;
}

packHeaderData DecodePackHeader(std::span<const BYTE, kPackHeaderSize> bytes)
{
    return {ReadU32LE(&bytes[kDirectoryOffsetAt]), ReadU32LE(&bytes[kDirectoryLengthAt])};
}

PackHeaderBytes EncodePackHeader(const packHeaderData& header)
{
    PackHeaderBytes bytes;
    WriteU32BE(kPackMagic, bytes.data());
    WriteU32LE(header.directoryOffset, &bytes[kDirectoryOffsetAt]);
    WriteU32LE(header.directoryLength, &bytes[kDirectoryLengthAt]);
    return bytes;
}

packEntryData DecodePackEntry(const PackEntryBytes& bytes)
{
    return {ReadFixedText({bytes.data(), kNameWidth}), ReadU32LE(&bytes[kDataOffsetAt]),
            ReadU32LE(&bytes[kDataLengthAt])};
}

// A name of 56 characters passes only with mayFillField; otherwise 55 is the most, which leaves
// room for a NUL. The length is tested before anything is written, as the data offset follows the
// field directly at byte 56.
PackEntryBytes EncodePackEntry(const packEntryData& entry, bool mayFillField)
{
    if (entry.name.GetLength() > (mayFillField ? kNameWidth : kLongestName))
        ThrowNameTooLong(entry.name);
    PackEntryBytes bytes;
    WriteFixedText(entry.name.View(), {bytes.data(), kNameWidth});
    WriteU32LE(entry.offset, &bytes[kDataOffsetAt]);
    WriteU32LE(entry.length, &bytes[kDataLengthAt]);
    return bytes;
}
