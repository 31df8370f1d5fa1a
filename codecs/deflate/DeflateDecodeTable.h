#pragma once

#include "codecs/deflate/DeflateFormat.h"

#include <vector>

// A decode table of one deflate code for the fast loop. Each entry also holds what its symbol stands for: the
// byte, or the base of a length or distance and the count of its extra bits, so that a whole field comes from
// one lookup and one shift. Its places are those of the code's own table, sub-tables and all.
class CDeflateDecodeTable
{
public:
    // What a root or sub-table entry stands for when it is no literal, length or distance.
    enum class Special : std::uint32_t
    {
        Link,
        EndOfBlock,
        // Bits that no code leads to.
        Unused,
        // A symbol that no stream may use.
        Reserved,
    };

    class Entry
    {
    public:
        constexpr Entry() = default;
        bool IsSpecial() const { return m_packed & kSpecialFlag; }
        bool IsLiteral() const { return m_packed & kLiteralFlag; }
        bool IsLengthOrDistance() const { return !(m_packed & (kSpecialFlag | kLiteralFlag)); }
        Special GetSpecial() const { return static_cast<Special>(GetValue()); }
        // The byte, the base, or of a special entry its kind.
        UINT GetValue() const { return m_packed >> kValueShift; }
        // Of the code alone, at its level.
        UINT GetCodeBits() const { return (m_packed >> kCodeBitsShift) & kCodeBitsMask; }
        // With the extra bits.
        UINT GetTotalBits() const { return m_packed & 0xFF; }

        static Entry Make(UINT value, UINT codeBits, UINT extraBits, std::uint32_t flags)
        {
            return Entry(flags | value << kValueShift | codeBits << kCodeBitsShift | (codeBits + extraBits));
        }
        static Entry MakeSpecial(Special special, UINT codeBits)
        {
            return Make(static_cast<UINT>(special), codeBits, 0, kSpecialFlag);
        }
        static Entry MakeLiteral(UINT byte, UINT codeBits) { return Make(byte, codeBits, 0, kLiteralFlag); }

    private:
        static constexpr int kCodeBitsShift = 8;
        static constexpr std::uint32_t kCodeBitsMask = 0x1F;
        static constexpr std::uint32_t kLiteralFlag = 1u << 13;
        static constexpr std::uint32_t kSpecialFlag = 1u << 14;
        static constexpr int kValueShift = 16;

        explicit Entry(std::uint32_t packed) : m_packed(packed) {}

        std::uint32_t m_packed = 0;
    };

    // Of the literal and length code, or of the distance code.
    void Build(const CHuffmanEncoder& coder, bool isDistanceCode);

    const Entry* GetEntries() const { return m_entries.data(); }

private:
    std::vector<Entry> m_entries;
};
