#pragma once

#include "platform/String.h"

#include <array>
#include <span>

// The header block of a tar member, in the version 7, ustar and GNU layouts.

constexpr int kTarBlockSize = 512;
// What a name field holds with its terminator.
constexpr int kLongestTarName = 99;

using TarBlock = std::array<char, kTarBlockSize>;

// A value that is not listed stands for a file.
enum class TarType : char
{
    File = '\0',
    HardLink = '1',
    SymbolicLink = '2',
    CharacterDevice = '3',
    BlockDevice = '4',
    Folder = '5',
    Pipe = '6',
    PaxGlobal = 'g',
    Pax = 'x',
    FolderWithListing = 'D',
    LongLinkName = 'K',
    LongName = 'L',
    Continuation = 'M',
    Sparse = 'S',
    VolumeLabel = 'V',
    SolarisPax = 'X'
};

// Links, devices, folders and pipes, which have no data of their own.
constexpr bool IsSpecialTarType(TarType type)
{
    return type >= TarType::HardLink && type <= TarType::Pipe;
}

struct tarHeaderData
{
    CString name = {};
    TarType linkFlag = TarType::File;
    CString linkName = {};
    std::int64_t mode = 0;
    std::int64_t ownerId = 0;
    std::int64_t groupId = 0;
    FileSize size = 0;
    std::int64_t modifyTime = 0;

    // Whether the block has the fields below.
    bool isUstar = false;
    CString ownerName = {};
    CString groupName = {};
    std::int64_t deviceMajor = 0;
    std::int64_t deviceMinor = 0;
};

// The zeros that fill up the last block of data of this size.
constexpr int GetTarPadding(FileSize size)
{
    return static_cast<int>((kTarBlockSize - size % kTarBlockSize) % kTarBlockSize);
}

// Octal, or GNU's base 256. Throws when the value is beyond 64 bits.
std::int64_t ParseTarNumber(std::span<const char> field);

bool HasTarChecksum(const TarBlock& block);
// Also true of a header that is damaged but still has the looks of one.
bool IsTarHeader(const TarBlock& block);

// False when the checksum does not match.
[[nodiscard]] bool DecodeTarHeader(tarHeaderData& header, const TarBlock& block);
// The numbers that may go beyond what octal digits hold, in GNU's base 256.
enum TarWideNumbers : unsigned
{
    kWideOwnerId = 1,
    kWideGroupId = 2,
    kWideSize = 4,
    kWideTime = 8
};

// Whether the value fits the field of that number as octal digits.
bool FitsTarOctal(std::int64_t value, TarWideNumbers number);

// Throws when a number does not fit. Names are cut: a long one needs a member of its own in front.
void EncodeTarHeader(const tarHeaderData& header, TarBlock& block, unsigned wideNumbers = 0);
