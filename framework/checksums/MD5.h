/*
 * Turns data into a 16-byte digest, kept in a value that can be compared, printed and cloned. The
 * calculator carries its state, the byte count and a partly filled block between calls, and
 * CreateValue leaves them unchanged.
 */
#pragma once

#include "framework/checksums/CRCBase.h"

#include <array>

using MD5Digest = std::array<BYTE, 16>;

class CCRCMD5Value final : public CCRCValue
{
public:
    explicit CCRCMD5Value(const MD5Digest& digest) : m_digest(digest) {}

    CString ToString() const override;
    std::unique_ptr<CCRCValue> Clone() const override { return std::make_unique<CCRCMD5Value>(m_digest); }

private:
    std::span<const std::byte> View() const override { return std::as_bytes(std::span(m_digest)); }

    MD5Digest m_digest;
};

// The MD5 message digest (RFC 1321).
class CCRCMD5Filter final : public CCRCBase
{
public:
    void Update(const BYTE* data, int length) override;
    std::unique_ptr<CCRCValue> CreateValue() const override
    {
        return std::make_unique<CCRCMD5Value>(Finish());
    }

    // The digest of the data so far; more may follow.
    MD5Digest Finish() const;

private:
    static constexpr int kBlockSize = 64;

    void TransformBlock();

    std::array<std::uint32_t, 4> m_state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    // Counts bytes, not bits; its remainder by 64 is the number waiting in m_block.
    std::uint64_t m_length = 0;
    std::array<BYTE, kBlockSize> m_block{};
};
