#pragma once

#include "platform/String.h"

#include <cstdint>
#include <span>
#include <vector>

// The header of a Macintosh file in BinHex, as it stands in the decoded bytes: the name with its length byte,
// the Finder's information and the lengths of the forks. Its CRC follows it.
struct BinHexHeader
{
    static constexpr std::uint32_t kUnknownType = 0x3F3F3F3F; // "????"
    static constexpr int kLongestName = 255;
    // What follows the name, before the CRC.
    static constexpr int kFieldsLength = 19;

    CString name;
    BYTE version = 0;
    std::uint32_t type = kUnknownType;
    std::uint32_t creator = kUnknownType;
    std::uint16_t flags = 0;
    std::uint32_t dataLength = 0;
    std::uint32_t resourceLength = 0;
};

// The bytes start with the name's length byte; the CRC is not among them.
BinHexHeader ParseBinHexHeader(std::span<const BYTE> bytes);
// The name must fit its length byte.
std::vector<BYTE> FormatBinHexHeader(const BinHexHeader& header);

// The CRC of every part of a BinHex file.
std::uint16_t ComputeBinHexCRC(std::span<const BYTE> bytes);
