#pragma once

#include "platform/String.h"

#include <optional>
#include <span>

class CIOStream;

// One entry header of an LHarc archive, of level 0, 1 or 2, with its extended headers.
struct LharcHeader
{
    static constexpr int kMethodLength = 5;
    // What every level has before its name or its CRC.
    static constexpr int kBaseSize = 22;
    static constexpr BYTE kUnixOs = 'U';

    // The whole header, with the extended headers.
    int headerSize = 0;
    char method[kMethodLength] = {};
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    // MS-DOS time in the low half, date in the high; at level 2, as every LHarc tool has it, seconds since
    // 1970 in universal time.
    std::uint32_t time = 0;
    // What a new header of level 2 gets instead.
    std::uint32_t unixTime = 0;
    BYTE attribute = 0;
    BYTE level = 0;
    // With '/' between the names.
    CString name;
    std::uint16_t crc = 0;
    BYTE os = 0;
    std::uint16_t unixMode = 0;
    std::uint16_t userId = 0;
    std::uint16_t groupId = 0;

    std::string_view GetMethod() const { return {method, kMethodLength}; }
};

// Whether the bytes from a method id on look like the start of a header: the method's shape and a level
// that exists. The head starts 2 bytes into the header.
bool IsLharcMethodHead(std::span<const BYTE> head);
// Whether the 8-bit sum that a level-0 or level-1 header keeps in its second byte matches. Level 2 has none.
bool HasValidLharcChecksum(std::span<const BYTE> header);

// Reads the header at the stream's position; none at the end of the archive. Throws
// ArchiveError::PrematureEof for a header that the file does not hold, and ArchiveError::BadEntry for one
// whose sizes contradict each other.
std::optional<LharcHeader> ReadLharcHeader(CIOStream& stream);

// A header of level 0, or of level 2 when the name has a folder or is too long for level 0. Empty when even
// level 2 has no room for the name.
std::string EncodeLharcHeader(const LharcHeader& header);
