#pragma once

#include "framework/utilities/ByteOrder.h"
#include "platform/Types.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

// The bytes of an executable or icon file, read only where they are known to lie inside it. Offsets and sizes
// are 64-bit, so that a field's value plus another never wraps.
class CFileBytes
{
public:
    CFileBytes() = default;
    explicit CFileBytes(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    std::uint64_t GetSize() const { return m_bytes.size(); }
    bool Holds(std::uint64_t offset, std::uint64_t size) const
    {
        return offset <= m_bytes.size() && size <= m_bytes.size() - offset;
    }

    // Each needs the bytes to lie inside: ask Holds first.
    BYTE U8(std::uint64_t offset) const { return m_bytes[offset]; }
    std::uint16_t U16(std::uint64_t offset) const { return ReadU16LE(m_bytes.data() + offset); }
    std::uint32_t U32(std::uint64_t offset) const { return ReadU32LE(m_bytes.data() + offset); }
    std::span<const BYTE> Slice(std::uint64_t offset, std::uint64_t size) const
    {
        return m_bytes.subspan(offset, size);
    }
    bool Matches(std::uint64_t offset, std::string_view text) const
    {
        return Holds(offset, text.size()) &&
               std::equal(text.begin(), text.end(), m_bytes.begin() + offset,
                          [](char a, BYTE b) { return static_cast<BYTE>(a) == b; });
    }

private:
    std::span<const BYTE> m_bytes;
};
