#pragma once

#include "codecs/deflate/DeflateFormat.h"

#include <vector>

// A decode table of one deflate code for the fast loop. Each entry also holds what its symbol stands for: the
// byte, or the base of a length or distance and the count of its extra bits, so that a whole field comes from
// one lookup and two shifts. The root has a fixed size, so that the loop masks with a constant; longer codes go
// on in a sub-table of their own prefix, as large as the longest of them needs.
class CDeflateDecodeTable
{
public:
    // Most literal and length codes are shorter than eleven bits, and most distance codes than eight.
    static constexpr int kLiteralRootBits = 11;
    static constexpr int kDistanceRootBits = 8;

    // What an entry stands for when it is no literal, length, distance or link.
    enum class Special : std::uint32_t
    {
        EndOfBlock,
        // Bits that no code leads to.
        Unused,
        // A symbol that no stream may use.
        Reserved,
    };

    // The fields lie where the loop takes them with the fewest steps: the bits to consume in the low byte, the
    // code's own bits in the next one with nothing above them up to the flags, and the value in the top half.
    // A literal is the one kind with the top bit set.
    class Entry
    {
    public:
        constexpr Entry() = default;
        bool IsLiteral() const { return m_packed & kLiteralFlag; }
        bool IsSpecial() const { return m_packed & kSpecialFlag; }
        bool IsLink() const { return m_packed & kLinkFlag; }
        bool IsLengthOrDistance() const { return !(m_packed & (kLiteralFlag | kSpecialFlag | kLinkFlag)); }
        Special GetSpecial() const { return static_cast<Special>(GetValue()); }
        // The byte, the base, the sub-table's offset, or of a special its kind.
        UINT GetValue() const { return (m_packed & ~kLiteralFlag) >> kValueShift; }
        // Of a length, distance, link or special: the same as GetValue, in one step.
        UINT GetBase() const { return m_packed >> kValueShift; }
        // Of the code alone, at its level; of a link, the index bits of its sub-table.
        UINT GetCodeBits() const { return (m_packed >> kCodeBitsShift) & kCodeBitsMask; }
        // The same of a length or distance, masked as a shift of a word masks it anyway.
        UINT GetCodeBitsForShift() const { return (m_packed >> kCodeBitsShift) & (8 * sizeof(std::size_t) - 1); }
        // With the extra bits; below 32, so that a shift of a word by the whole entry shifts by this.
        UINT GetTotalBits() const { return m_packed & 0xFF; }

        static Entry Make(UINT value, UINT codeBits, UINT extraBits)
        {
            return Entry(value << kValueShift | codeBits << kCodeBitsShift | (codeBits + extraBits));
        }
        static Entry MakeSpecial(Special special, UINT codeBits)
        {
            return Entry(kSpecialFlag | static_cast<UINT>(special) << kValueShift | codeBits << kCodeBitsShift |
                         codeBits);
        }
        static Entry MakeLiteral(UINT byte, UINT codeBits)
        {
            return Entry(kLiteralFlag | byte << kValueShift | codeBits << kCodeBitsShift | codeBits);
        }
        // The root's bits are consumed when the link is followed.
        static Entry MakeLink(UINT offset, UINT indexBits)
        {
            return Entry(kLinkFlag | offset << kValueShift | indexBits << kCodeBitsShift);
        }

        bool operator==(const Entry&) const = default;

    private:
        static constexpr int kCodeBitsShift = 8;
        static constexpr std::uint32_t kCodeBitsMask = 0xF;
        static constexpr std::uint32_t kSpecialFlag = 1u << 14;
        static constexpr std::uint32_t kLinkFlag = 1u << 15;
        static constexpr int kValueShift = 16;
        static constexpr std::uint32_t kLiteralFlag = 1u << 31;

        explicit Entry(std::uint32_t packed) : m_packed(packed) {}

        std::uint32_t m_packed = 0;
    };

    // Of the literal and length code: kLiteralRootBits of root.
    void BuildLiterals(const CHuffmanEncoder& coder);
    // Of the distance code: kDistanceRootBits of root.
    void BuildDistances(const CHuffmanEncoder& coder);

    // The root, then the sub-tables.
    const Entry* GetEntries() const { return m_entries.data(); }
    std::size_t GetEntryCount() const { return m_entries.size(); }

private:
    template <typename Translate>
    void Build(const CHuffmanEncoder& coder, int rootBits, Translate translate);

    std::vector<Entry> m_entries;
};
