/*
 * Translates between the bytes of a member header and arcHeaderData. Numbers are stored with the
 * low byte first, and both directions use the same offsets, so a change to one must be made in the
 * other. Decoding needs all 29 bytes of the longer header, except that method 1 gets by with 25.
 */
#include "archive/formats/arc/ArcRecords.h"

#include "archive/formats/FormatLimitException.h"
#include "framework/utilities/DateTime.h"

#include <algorithm>

namespace
{

std::uint32_t U16(std::span<const BYTE> bytes, int offset)
{
    return static_cast<std::uint32_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t U32(std::span<const BYTE> bytes, int offset)
{
    return U16(bytes, offset) | U16(bytes, offset + 2) << 16;
}

void Put(std::span<BYTE> bytes, int offset, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<BYTE>(value >> 8 * i);
}

} // namespace

arcHeaderData DecodeArcHeader(std::span<const BYTE> bytes)
{
    arcHeaderData header;
    header.marker = bytes[0];
    header.method = bytes[1];
    const auto name = bytes.subspan(2, kArcNameField);
    // The name ends at the first zero, or after 13 bytes if there is none.
    header.name = CString(std::string(name.begin(), std::ranges::find(name, 0)).c_str());
    header.packedSize = U32(bytes, 15);
    header.time = DosDateTimeToTime(static_cast<std::uint16_t>(U16(bytes, 19)),
                                    static_cast<std::uint16_t>(U16(bytes, 21)));
    header.crc = static_cast<std::uint16_t>(U16(bytes, 23));
    // Method 1 stores data unpacked, so both sizes are equal, and the bytes at 25 are already
    // data.
    header.size = header.method == kArcOldStoreMethod ? header.packedSize : U32(bytes, 25);
    return header;
}

std::array<BYTE, kArcHeaderSize> EncodeArcHeader(const arcHeaderData& header)
{
    std::array<BYTE, kArcHeaderSize> bytes = {};
    // At most 12 characters fit, since the thirteenth byte must stay zero to end the name.
    if (header.name.GetLength() >= kArcNameField)
        ThrowNameTooLong(header.name);
    bytes[0] = header.marker;
    bytes[1] = header.method;
    std::copy_n(header.name.GetString(), header.name.GetLength(), bytes.begin() + 2);
    Put(bytes, 15, header.packedSize, 4);
    const DosDateTime time = TimeToDosDateTime(header.time);
    Put(bytes, 19, time.date, 2);
    Put(bytes, 21, time.time, 2);
    Put(bytes, 23, header.crc, 2);
    Put(bytes, 25, header.size, 4);
    return bytes;
}
