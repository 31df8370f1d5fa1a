/*
 * Gives the sizes, flags and decoded forms of the cabinet records that CabArchiver reads. The size
 * constants count bytes in the file and fix the span each decoder takes, so they must not be
 * replaced by sizeof of the structs.
 */
#pragma once

#include "platform/String.h"

#include <cstdint>
#include <span>

// The records of a Microsoft cabinet. All numbers are little-endian.

constexpr int kCabHeaderSize = 36;
constexpr int kCabReserveSize = 4;
constexpr int kCabFolderSize = 8;
// The fixed part only; the member's name follows, ended by a zero byte.
constexpr int kCabFileSize = 16;
constexpr int kCabDataBlockSize = 8;

constexpr std::uint16_t kCabHasPrevious = 1;
constexpr std::uint16_t kCabHasNext = 2;
constexpr std::uint16_t kCabHasReserve = 4;

struct cabHeaderData
{
    std::uint32_t cabinetSize = 0;
    std::uint32_t fileTableOffset = 0;
    std::uint16_t version = 0;
    std::uint16_t folderCount = 0;
    std::uint16_t fileCount = 0;
    std::uint16_t flags = 0;
    std::uint16_t setId = 0;
    std::uint16_t cabinetIndex = 0;
};

// Bytes set aside in the header, in each folder record and in each data block. The zero defaults
// stand for a cabinet without this record.
struct cabReserveData
{
    std::uint16_t headerReserve = 0;
    BYTE folderReserve = 0;
    BYTE dataReserve = 0;
};

struct cabFolderData
{
    // Counted from the cabinet's signature.
    std::uint32_t firstBlockOffset = 0;
    std::uint16_t blockCount = 0;
    std::uint16_t compressionType = 0;
};

struct cabFileData
{
    std::uint32_t size = 0;
    // Where the member starts in the folder's unpacked data.
    std::uint32_t folderOffset = 0;
    std::uint16_t folderIndex = 0;
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    std::uint16_t attributes = 0;
};

struct cabDataBlockData
{
    // The sizes below leave out this header and the reserved bytes.
    std::uint32_t checksum = 0;
    std::uint16_t packedSize = 0;
    std::uint16_t unpackedSize = 0;
};

bool IsCabSignature(std::span<const BYTE> bytes);
cabHeaderData DecodeCabHeader(std::span<const BYTE, kCabHeaderSize> bytes);
cabReserveData DecodeCabReserve(std::span<const BYTE, kCabReserveSize> bytes);
cabFolderData DecodeCabFolder(std::span<const BYTE, kCabFolderSize> bytes);
cabFileData DecodeCabFile(std::span<const BYTE, kCabFileSize> bytes);
cabDataBlockData DecodeCabDataBlock(std::span<const BYTE, kCabDataBlockSize> bytes);
