#pragma once

#include "platform/String.h"
#include "platform/Time.h"

#include <array>
#include <cstdint>
#include <span>

// The member header of an ARC archive. Method 1, the oldest, has no field for the size.

constexpr BYTE kArcMarker = 0x1A;
constexpr int kArcHeaderSize = 29;
constexpr int kArcOldHeaderSize = 25;
constexpr BYTE kArcOldStoreMethod = 1;
constexpr BYTE kArcHighestMethod = 20;
constexpr int kArcNameField = 13;

struct arcHeaderData
{
    BYTE marker = kArcMarker;
    BYTE method = 0;
    CString name;
    std::uint32_t packedSize = 0;
    CTime time;
    std::uint16_t crc = 0;
    std::uint32_t size = 0;
};

inline int ArcHeaderSize(BYTE method)
{
    return method == kArcOldStoreMethod ? kArcOldHeaderSize : kArcHeaderSize;
}

arcHeaderData DecodeArcHeader(std::span<const BYTE> bytes);
// Throws when the name does not fit.
std::array<BYTE, kArcHeaderSize> EncodeArcHeader(const arcHeaderData& header);
