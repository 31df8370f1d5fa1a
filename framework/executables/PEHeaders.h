#pragma once

#include "framework/executables/FileBytes.h"

#include <optional>

// Where the headers of a program or library of 32-bit or 64-bit Windows lie in its file: the DOS header's
// pointer, the "PE" signature, the file header, the optional header and the section table. All offsets are
// from the start of the file.
struct PEHeaders
{
    static constexpr std::uint16_t kMagic32 = 0x10B;
    static constexpr std::uint16_t kMagic64 = 0x20B;
    static constexpr int kSectionHeaderSize = 40;

    // Of the file header, just after the signature.
    std::uint64_t fileHeader = 0;
    std::uint64_t optional = 0;
    std::uint64_t optionalSize = 0;
    // kMagic32 or kMagic64.
    std::uint16_t magic = 0;
    // Of the first data directory, and how many there are as far as the optional header holds them.
    std::uint64_t directories = 0;
    std::uint64_t directoryCount = 0;
    std::uint64_t sections = 0;
    std::uint64_t sectionCount = 0;
};

// Null unless the file holds all of these headers, with an optional header of either kind that reaches as far
// as its count of data directories.
std::optional<PEHeaders> FindPEHeaders(const CFileBytes& bytes);
