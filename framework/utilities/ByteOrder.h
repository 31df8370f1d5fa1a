/*
 * Reads and writes integers in a fixed byte order, whatever the alignment of the address. The
 * static_assert admits only little-endian machines, so the little-endian functions copy the bytes
 * as they are and the big-endian ones add a byte swap. ReadLittleEndian and AppendLittleEndian
 * work byte by byte instead, for fields whose width is known only at run time.
 */
#pragma once

#include "platform/Types.h"

#include <bit>
#include <cstring>
#include <span>
#include <string>

// Numbers in a given byte order at any address.

static_assert(std::endian::native == std::endian::little);

inline std::uint16_t LittleEndian16(std::uint16_t value)
{
    return value;
}

inline std::uint16_t ReadU16LE(const void* source)
{
    std::uint16_t value;
    // Copying avoids the aligned access that dereferencing a cast pointer would require.
    std::memcpy(&value, source, sizeof value);
    return value;
}

inline std::uint32_t ReadU32LE(const void* source)
{
    std::uint32_t value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

// As much as a register holds.
inline std::size_t ReadWordLE(const void* source)
{
    // The width follows std::size_t: 8 bytes on a 64-bit target, 4 on a 32-bit one.
    std::size_t value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

inline std::uint16_t ReadU16BE(const void* source)
{
    // The bytes 12 34 (hex) load as 0x3412, and the swap makes them 0x1234.
    return __builtin_bswap16(ReadU16LE(source));
}

inline std::uint32_t ReadU32BE(const void* source)
{
    return __builtin_bswap32(ReadU32LE(source));
}

inline void WriteU16LE(std::uint16_t value, void* target)
{
    std::memcpy(target, &value, sizeof value);
}

inline void WriteU32LE(std::uint32_t value, void* target)
{
    std::memcpy(target, &value, sizeof value);
}

inline void WriteWordLE(std::size_t value, void* target)
{
    std::memcpy(target, &value, sizeof value);
}

inline void WriteU16BE(std::uint16_t value, void* target)
{
    WriteU16LE(__builtin_bswap16(value), target);
}

inline void WriteU32BE(std::uint32_t value, void* target)
{
    WriteU32LE(__builtin_bswap32(value), target);
}

inline void ZeroBytes(void* buffer, std::size_t count)
{
    std::memset(buffer, 0, count);
}

// A little-endian field of one to four bytes in a record.
inline std::uint32_t ReadLittleEndian(std::span<const BYTE> bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    // Starts at the highest byte: 01 02 03 builds up as 0x03, 0x0302, 0x030201. The caller keeps
    // at + count within the span.
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + i];
    return value;
}

inline void AppendLittleEndian(std::string& out, std::uint32_t value, int count)
{
    // Lowest byte first: 0x0102 with a count of 2 appends 02, then 01. Bytes of the value beyond
    // the count are dropped.
    for (int i = 0; i < count; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}
