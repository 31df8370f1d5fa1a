#pragma once

#include "platform/String.h"

#include <optional>
#include <span>

class CIOStream;

// A header block of an ARJ archive: the main header or a local one. Both have this layout.
struct ArjHeader
{
    static constexpr BYTE kId[2] = {0x60, 0xEA};
    static constexpr int kMaxBasicSize = 2600;
    static constexpr int kFixedSize = 30;
    // A first header that long holds the position of a piece within its whole member.
    static constexpr int kSizeWithPosition = 34;

    static constexpr BYTE kFlagGarbled = 0x01;
    // In a main header: more volumes follow. In a local one: the member goes on in the next volume.
    static constexpr BYTE kFlagVolume = 0x04;
    // In a local header: the member began in an earlier volume.
    static constexpr BYTE kFlagContinued = 0x08;
    static constexpr BYTE kFlagPathSeparators = 0x10;
    static constexpr BYTE kFileTypeMain = 2;
    static constexpr BYTE kFileTypeFolder = 3;

    BYTE firstHeaderSize = kFixedSize;
    BYTE version = 6;
    BYTE minVersion = 1;
    BYTE hostOs = 0;
    BYTE flags = 0;
    BYTE method = 0;
    BYTE fileType = 0;
    BYTE reserved = 0;
    // MS-DOS time in the low half, date in the high.
    std::uint32_t time = 0;
    // The main header has a second time here.
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
    std::uint16_t nameStart = 0;
    std::uint16_t accessMode = 0;
    std::uint16_t hostData = 0;
    // Where this piece's data begins in the whole member, for a member split over volumes.
    std::uint32_t piecePosition = 0;
    CString name;
    CString comment;
};

// Whether the bytes hold a whole basic header whose CRC is right. The bytes start with the id.
bool IsValidArjBlock(std::span<const BYTE> bytes);

// Reads a header block at the stream's position, with its extended headers; none for the end marker.
// Throws ArchiveError::PrematureEof, ArchiveError::Signature, or ArchiveError::BadEntry for a wrong CRC.
std::optional<ArjHeader> ReadArjBlock(CIOStream& stream);

// The whole block: id, size, basic header, CRC and no extended header. Empty when the name and the comment
// do not fit.
std::string EncodeArjBlock(const ArjHeader& header);
// 60 EA 00 00.
std::string EncodeArjEndMarker();
