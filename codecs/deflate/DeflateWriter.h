#pragma once

#include "codecs/deflate/DeflateFormat.h"
#include "codecs/deflate/WordBits.h"

// Collects the tokens of a deflate block, and writes the block in the shortest of the three forms.
class CDeflateWriter
{
public:
    explicit CDeflateWriter(CIOStream& sink);

    // These answer whether the block must be written now.
    bool AddLiteral(BYTE byte);
    bool AddMatch(int length, int distance);
    // Takes literals up to the end of the block, and answers how many.
    int AddLiterals(const BYTE* bytes, int count);
    bool IsFull() const { return m_covered >= kBlockSize; }
    // Of the block's literals, by byte value.
    std::span<const std::uint32_t, 256> GetLiteralCounts() const
    {
        return std::span<const std::uint32_t, 256>(m_literalFrequencies.data(), 256);
    }

    // Needs the bytes that the tokens stand for. The last block is padded to a whole byte.
    void WriteBlock(std::span<const BYTE> plain, bool last);

private:
    // Input bytes after which a block ends.
    static constexpr int kBlockSize = 20505;
    static constexpr int kMaxBlockSize = kBlockSize + deflate_format::kMaxMatch;
    // A block is coded only when that is no longer than storing it, which takes a few bytes more than it has.
    static constexpr int kMaxCodedSize = kMaxBlockSize + 32;

    // Literals need no record: they are the bytes between the matches.
    struct Match
    {
        std::uint16_t offset;
        std::uint16_t length;
        std::uint16_t distance;
        std::uint16_t distanceCode;
    };

    static UINT FindDistanceCode(UINT distance);

    void ResetBlock();
    int CountTokenBits(const deflate_format::BlockCodes& codes) const;
    void WriteBlockType(deflate_format::BlockType type, bool last);
    void WriteStored(std::span<const BYTE> plain);
    void WriteTokens(const deflate_format::BlockCodes& codes, std::span<const BYTE> plain);

    CIOStream& m_sink;
    CWordBitWriter m_bits{m_output};
    deflate_format::BlockCodes m_dynamicCodes{CHuffmanEncoder::kForEncoding};

    int m_covered;
    int m_matchCount;
    std::array<std::uint32_t, deflate_format::kLiteralSymbols> m_literalFrequencies;
    std::array<std::uint32_t, deflate_format::kDistanceCodes> m_distanceFrequencies;
    std::array<Match, kMaxBlockSize / deflate_format::kMinMatch> m_matches;
    BYTE m_output[kMaxCodedSize];
};

// Beyond the first four, there are two codes for each power of two.
inline UINT CDeflateWriter::FindDistanceCode(UINT distance)
{
    const UINT extraBits = std::bit_width((distance - 1) | 2) - 2;
    return 2 * extraBits + ((distance - 1) >> extraBits);
}

inline bool CDeflateWriter::AddLiteral(BYTE byte)
{
    ++m_literalFrequencies[byte];
    return ++m_covered >= kBlockSize;
}

inline int CDeflateWriter::AddLiterals(const BYTE* bytes, int count)
{
    const int taken = std::min(count, kBlockSize - m_covered);
    for (int i = 0; i < taken; ++i)
        ++m_literalFrequencies[bytes[i]];
    m_covered += taken;
    return taken;
}

inline bool CDeflateWriter::AddMatch(int length, int distance)
{
    const UINT distanceCode = FindDistanceCode(distance);
    ++m_literalFrequencies[deflate_format::kFirstLengthSymbol + deflate_format::kLengthCodeOf[length]];
    ++m_distanceFrequencies[distanceCode];
    m_matches[m_matchCount++] = {static_cast<std::uint16_t>(m_covered), static_cast<std::uint16_t>(length),
                                 static_cast<std::uint16_t>(distance),
                                 static_cast<std::uint16_t>(distanceCode)};
    m_covered += length;
    return m_covered >= kBlockSize;
}
