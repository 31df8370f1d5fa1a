#pragma once

#include "platform/String.h"

#include <array>
#include <span>

// The records of a classic StuffIt archive, big-endian: an archive header, then an entry header before each
// file's forks, and headers that open and close folders.

constexpr int kStuffitHeaderSize = 22;
constexpr int kStuffitEntrySize = 112;
constexpr int kStuffitLongestName = 63;

// In the resource fork's method byte.
constexpr int kStuffitFolderStart = 32;
constexpr int kStuffitFolderEnd = 33;

using StuffitHeaderBytes = std::array<BYTE, kStuffitHeaderSize>;
using StuffitEntryBytes = std::array<BYTE, kStuffitEntrySize>;

struct sitHeaderData
{
    std::uint16_t itemCount = 0;
    std::uint32_t archiveLength = 0;
    BYTE version = 1;
};

// Dates count seconds from 1904.
struct sitEntryData
{
    BYTE resourceMethod = 0;
    BYTE dataMethod = 0;
    CString name;
    std::uint32_t fileType = 0;
    std::uint32_t creator = 0;
    std::uint16_t finderFlags = 0;
    std::uint32_t created = 0;
    std::uint32_t modified = 0;
    std::uint32_t resourceLength = 0;
    std::uint32_t dataLength = 0;
    std::uint32_t resourcePackedLength = 0;
    std::uint32_t dataPackedLength = 0;
    std::uint16_t resourceCRC = 0;
    std::uint16_t dataCRC = 0;
};

// Both signatures and a version that this layout has.
bool IsStuffitHeader(std::span<const BYTE> bytes);
sitHeaderData DecodeStuffitHeader(std::span<const BYTE, kStuffitHeaderSize> bytes);
StuffitHeaderBytes EncodeStuffitHeader(const sitHeaderData& header);

// A longer name than the field holds is cut to it.
sitEntryData DecodeStuffitEntry(std::span<const BYTE, kStuffitEntrySize> bytes);
// The header's own CRC, in its last two bytes, covers the rest.
bool HasValidStuffitEntryCRC(std::span<const BYTE, kStuffitEntrySize> bytes);
std::uint16_t ComputeStuffitEntryCRC(std::span<const BYTE, kStuffitEntrySize> bytes);
// With the header's own CRC. Throws when the name does not fit.
StuffitEntryBytes EncodeStuffitEntry(const sitEntryData& entry);
