/*
 * Tells a MacBinary header from other data and decodes its fields, which lie at fixed places in
 * the 128 bytes. The test checks the zero bytes, the name length and both fork lengths; decoding
 * only caps the name, so callers test first.
 */
#include "archive/formats/macbinary/MacBinaryHeader.h"

#include "framework/utilities/ByteOrder.h"

namespace
{

constexpr int kNameLengthAt = 1;
constexpr int kNameAt = 2;
constexpr int kFileTypeAt = 65;
constexpr int kCreatorAt = 69;
constexpr int kZeroAt[] = {0, 74, 82};
constexpr int kDataLengthAt = 83;
constexpr int kResourceLengthAt = 87;
constexpr int kCreatedAt = 91;
constexpr int kModifiedAt = 95;
constexpr int kSecondHeaderLengthAt = 120;
constexpr std::uint32_t kLongestFork = 0x7FFFFF;

// Rounds up to whole blocks of the header's size: 0 stays 0, 1 and 128 give 128, and 129 gives
// 256.
std::uint32_t RoundToBlock(std::uint32_t length)
{
    return (length + kMacBinaryHeaderSize - 1) / kMacBinaryHeaderSize * kMacBinaryHeaderSize;
}

} // namespace

bool IsMacBinaryHeader(std::span<const BYTE> bytes)
{
    if (bytes.size() < kMacBinaryHeaderSize)
        return false;
    for (const int at : kZeroAt)
    {
        if (bytes[at] != 0)
            return false;
    }
    return bytes[kNameLengthAt] >= 1 && bytes[kNameLengthAt] <= kMacBinaryLongestName &&
           ReadU32BE(&bytes[kDataLengthAt]) <= kLongestFork && ReadU32BE(&bytes[kResourceLengthAt]) <= kLongestFork;
}

macBinaryData DecodeMacBinaryHeader(std::span<const BYTE, kMacBinaryHeaderSize> bytes)
{
    // At most 63 bytes from place 2 on are taken, so the name ends before the file type at place
    // 65.
    const int nameLength = std::min<int>(bytes[kNameLengthAt], kMacBinaryLongestName);
    return {.name = CString(std::string_view(reinterpret_cast<const char*>(&bytes[kNameAt]), nameLength)),
            .fileType = ReadU32BE(&bytes[kFileTypeAt]),
            .creator = ReadU32BE(&bytes[kCreatorAt]),
            .dataLength = ReadU32BE(&bytes[kDataLengthAt]),
            .resourceLength = ReadU32BE(&bytes[kResourceLengthAt]),
            .created = ReadU32BE(&bytes[kCreatedAt]),
            .modified = ReadU32BE(&bytes[kModifiedAt]),
            .dataOffset = kMacBinaryHeaderSize + RoundToBlock(ReadU16BE(&bytes[kSecondHeaderLengthAt]))};
}
