#pragma once

#include "platform/String.h"

#include <array>
#include <span>

// The records of a Quake pack: a header, then the members' data, then a directory of entry records.

constexpr std::uint32_t kPackMagic = 0x5041434B; // "PACK"
constexpr int kPackHeaderSize = 12;
constexpr int kPackEntrySize = 64;
constexpr int kPackEntryNameWidth = 56;

using PackHeaderBytes = std::array<BYTE, kPackHeaderSize>;
using PackEntryBytes = std::array<char, kPackEntrySize>;

struct packHeaderData
{
    std::uint32_t directoryOffset = 0;
    std::uint32_t directoryLength = 0;
};

struct packEntryData
{
    CString name;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

bool IsPackMagic(std::span<const BYTE, kPackHeaderSize> bytes);
packHeaderData DecodePackHeader(std::span<const BYTE, kPackHeaderSize> bytes);
PackHeaderBytes EncodePackHeader(const packHeaderData& header);

packEntryData DecodePackEntry(const PackEntryBytes& bytes);
// Throws when the name does not fit. Other tools write names that fill the field without a NUL; the game
// reads past such a name, so only one that came that way from a pack may go back that way.
PackEntryBytes EncodePackEntry(const packEntryData& entry, bool mayFillField = false);
