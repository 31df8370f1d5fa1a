#pragma once

#include "platform/String.h"

#include <span>
#include <string>

// The records of a Zoo archive: a header that points at the first directory entry, and a chain of directory
// entries, each of which points at its member's data and at the next entry.
constexpr std::uint32_t kZooTag = 0xFDC4A7DC;
constexpr int kZooOldHeaderSize = 34;
constexpr int kZooHeaderSize = 42;
constexpr int kZooEntryFixedSize = 56;
constexpr int kZooMaxVariableSize = 590;

struct ZooArchiveHeader
{
    std::uint32_t firstEntry = 0;
    std::uint32_t commentPosition = 0;
    std::uint16_t commentLength = 0;
};

struct ZooDirEntry
{
    BYTE type = 2;
    BYTE method = 0;
    std::uint32_t next = 0;
    std::uint32_t dataPosition = 0;
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    std::uint16_t crc = 0;
    std::uint32_t size = 0;
    std::uint32_t compressedSize = 0;
    bool deleted = false;
    std::uint32_t commentPosition = 0;
    std::uint16_t commentLength = 0;
    CString shortName;
    CString longName;
    CString directory;
    // 127: not known.
    BYTE timeZone = 127;
    std::uint16_t variableLength = 0;
};

// The head holds at least the 34 bytes of an old header.
bool IsZooArchiveHeader(std::span<const BYTE> head);
ZooArchiveHeader ParseZooArchiveHeader(std::span<const BYTE> bytes);
std::string FormatZooArchiveHeader(const ZooArchiveHeader& header);

// The fixed part; the variable part comes from ParseZooVariablePart.
ZooDirEntry ParseZooDirEntry(std::span<const BYTE, kZooEntryFixedSize> bytes);
void ParseZooVariablePart(std::span<const BYTE> bytes, ZooDirEntry& entry);
// Whether an entry of type 2 has its own CRC right, or none. The bytes are the whole entry.
bool HasValidZooEntryCrc(std::span<const BYTE> bytes);
// The whole entry, with its own CRC. Empty when a name does not fit.
std::string FormatZooDirEntry(const ZooDirEntry& entry);
// The size that FormatZooDirEntry gives.
int GetZooDirEntrySize(const ZooDirEntry& entry);
