#pragma once

#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <span>

// The 14 bytes in front of the data of an "SZDD" file.

constexpr int kSzddHeaderSize = 14;
constexpr BYTE kSzddModeLZ = 'A';

using SzddHeaderBytes = std::array<BYTE, kSzddHeaderSize>;

struct SzddHeader
{
    BYTE mode = kSzddModeLZ;
    // The character that the "_" at the end of the file's name stands for; 0 for none.
    char replacedCharacter = 0;
    std::uint32_t size = 0;
};

// Both magic numbers.
bool HasSzddMagic(std::span<const BYTE> bytes);
SzddHeader ParseSzddHeader(std::span<const BYTE, kSzddHeaderSize> bytes);
SzddHeaderBytes FormatSzddHeader(const SzddHeader& header);
