#pragma once

#include "framework/streams/IOStream.h"

// What a member of a gzip file begins with (RFC 1952).
struct GZipHeader
{
    static constexpr std::uint16_t kSignature = 0x1F8B;
    static constexpr std::uint16_t kOtherSignature = 0x1FEC;
    static constexpr int kStore = 0;
    static constexpr int kDeflate = 8;

    static bool HasSignature(std::span<const BYTE> head);
    // Whether the fixed fields are all there, and make sense.
    static bool IsPlausible(std::span<const BYTE> head);

    // Both begin with the signature.
    void Read(CIOStream& stream);
    void Write(CIOStream& stream) const;

    int method = kDeflate;
    // In seconds since 1970; 0 when there is none.
    std::uint32_t time = 0;
    // Not stored when they are empty.
    CString name = {};
    CString comment = {};
};

// After its data a member has two of these: the CRC-32 and the size, modulo 4 GB.
constexpr int kGZipFieldSize = 4;

std::uint32_t ReadGZipField(CIOStream& stream);
void WriteGZipField(CIOStream& stream, std::uint32_t value);
