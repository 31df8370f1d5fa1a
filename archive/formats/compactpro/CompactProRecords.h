#pragma once

#include "platform/String.h"

#include <span>

// The records of a Compact Pro archive, big-endian: an 8-byte header that points to the directory at the end,
// and in the directory a record for each folder and file, folders before what they hold.

constexpr int kCompactProHeaderSize = 8;
// The CRC, the count of entries and the length of the comment.
constexpr int kCompactProDirectoryHeaderSize = 7;
constexpr int kCompactProFileSize = 45;

struct cptHeaderData
{
    std::uint32_t directoryOffset = 0;
};

struct cptDirectoryData
{
    std::uint32_t crc = 0;
    std::uint16_t entryCount = 0;
    BYTE commentLength = 0;
};

// After the name. Dates count seconds from 1904.
struct cptFileData
{
    std::uint32_t offset = 0;
    std::uint32_t fileType = 0;
    std::uint32_t creator = 0;
    std::uint32_t created = 0;
    std::uint32_t modified = 0;
    std::uint16_t flags = 0;
    std::uint32_t resourceLength = 0;
    std::uint32_t dataLength = 0;
    std::uint32_t resourcePackedLength = 0;
    std::uint32_t dataPackedLength = 0;

    bool IsDataPacked() const { return flags & kDataPacked; }

    static constexpr std::uint16_t kDataPacked = 4;
};

// In the byte before a name.
constexpr BYTE kCompactProFolderFlag = 0x80;
constexpr BYTE kCompactProNameLengthMask = 0x7F;

bool IsCompactProHeader(std::span<const BYTE> bytes);
cptHeaderData DecodeCompactProHeader(std::span<const BYTE, kCompactProHeaderSize> bytes);
cptDirectoryData DecodeCompactProDirectory(std::span<const BYTE, kCompactProDirectoryHeaderSize> bytes);
cptFileData DecodeCompactProFile(std::span<const BYTE, kCompactProFileSize> bytes);
