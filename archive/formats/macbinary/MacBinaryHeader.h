#pragma once

#include "platform/String.h"

#include <span>

// The 128-byte header of a MacBinary file, big-endian. The data fork follows it, then the resource fork, each
// padded to a multiple of 128 bytes. MacBinary II may put a further header between.
constexpr int kMacBinaryHeaderSize = 128;
constexpr int kMacBinaryLongestName = 63;

// Dates count seconds from 1904.
struct macBinaryData
{
    CString name;
    std::uint32_t fileType = 0;
    std::uint32_t creator = 0;
    std::uint32_t dataLength = 0;
    std::uint32_t resourceLength = 0;
    std::uint32_t created = 0;
    std::uint32_t modified = 0;
    // Where the data fork starts, from the start of the header.
    std::uint32_t dataOffset = kMacBinaryHeaderSize;
};

// The bytes that every version of the header keeps as they are.
bool IsMacBinaryHeader(std::span<const BYTE> bytes);
macBinaryData DecodeMacBinaryHeader(std::span<const BYTE, kMacBinaryHeaderSize> bytes);
