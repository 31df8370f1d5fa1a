#pragma once

#include "platform/String.h"

#include <span>

// The blocks of a RAR archive (the layout of versions 1.5 to 4): a marker, then blocks that each start with
// the same seven bytes and a CRC of themselves.

constexpr BYTE kRarMarker[] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
constexpr int kRarMarkerSize = sizeof kRarMarker;
constexpr int kRarBlockHeadSize = 7;
constexpr int kRarMainHeaderSize = 13;
constexpr int kRarFileHeaderSize = 32;
// A file header above this size is taken for something else and passed over.
constexpr int kRarMaxFileHeaderSize = 1109;

constexpr BYTE kRarMainBlock = 0x73;
constexpr BYTE kRarFileBlock = 0x74;
constexpr BYTE kRarEndBlock = 0x7B;

// Main header flags
constexpr UINT kRarVolume = 0x0001;
constexpr UINT kRarSolid = 0x0008;
constexpr UINT kRarEncryptedHeaders = 0x0080;

// Block flags
constexpr UINT kRarHasAddedSize = 0x8000;
// End block flags
constexpr UINT kRarNextVolume = 0x0001;

// File header flags
constexpr UINT kRarSplitBefore = 0x0001;
constexpr UINT kRarSplitAfter = 0x0002;
constexpr UINT kRarEncrypted = 0x0004;
constexpr UINT kRarLargeSizes = 0x0100;
constexpr UINT kRarUnicodeName = 0x0200;
constexpr int kRarDictionaryShift = 5;
constexpr UINT kRarDictionaryMask = 7;
constexpr UINT kRarDirectoryDictionary = 7;

constexpr BYTE kRarMethodStore = 0x30;
constexpr int kRarHostDos = 0;
constexpr int kRarHostUnix = 3;

struct rarBlockHead
{
    std::uint16_t crc = 0;
    BYTE type = 0;
    std::uint16_t flags = 0;
    std::uint16_t size = 0;
    // What follows the header; only blocks with kRarHasAddedSize, and file blocks, have it.
    std::uint32_t addedSize = 0;
};

struct rarFileHeader
{
    std::uint16_t flags = 0;
    FileSize packedSize = 0;
    FileSize size = 0;
    BYTE host = 0;
    std::uint32_t crc = 0;
    std::uint32_t dosTime = 0;
    BYTE version = 0;
    BYTE method = 0;
    std::uint32_t attributes = 0;
    CString name;

    UINT GetDictionaryBits() const { return flags >> kRarDictionaryShift & kRarDictionaryMask; }
};

bool IsRarMarker(std::span<const BYTE> bytes);
// The seven bytes that every block starts with, and the added size when it has one (the next four).
rarBlockHead DecodeRarBlockHead(std::span<const BYTE> bytes);
// Whether the CRC covers the block's header as it is.
bool IsRarHeaderIntact(const rarBlockHead& head, std::span<const BYTE> header);
// The whole header of a file block. Throws ArchiveError::BlockHeader when its fields leave its size.
rarFileHeader DecodeRarFileHeader(std::span<const BYTE> header);
