#include "codecs/deflate/DeflateWriter.h"

#include "codecs/deflate/DynamicHeader.h"

using namespace deflate_format;

namespace
{

// As many of the longest codes as the word has room for between two flushes.
constexpr int kLiteralsPerFlush = CWordBitWriter::kFreeBits / kMaxCodeLength;

// A code, copied to locals so that stores to the output cannot be thought to change it.
class CFastCode
{
public:
    explicit CFastCode(const CHuffmanEncoder& coder)
        : m_codes(coder.GetCodes().data()), m_lengths(coder.GetLengths().data())
    {
    }

    void Add(UINT symbol, CWordBitWriter& bits) const { bits.Add(m_codes[symbol], m_lengths[symbol]); }

    void PutLiterals(const BYTE* from, const BYTE* to, CWordBitWriter& bits) const
    {
        for (; to - from >= kLiteralsPerFlush; from += kLiteralsPerFlush)
        {
            for (int i = 0; i < kLiteralsPerFlush; ++i)
                Add(from[i], bits);
            bits.Flush();
        }
        for (; from < to; ++from)
        {
            Add(*from, bits);
            bits.Flush();
        }
    }

private:
    const std::uint32_t* m_codes;
    const BYTE* m_lengths;
};

// A 64-bit word holds a whole match; a 32-bit one only one of its fields.
void FlushNarrowWord(CWordBitWriter& bits)
{
    if constexpr (kWordBits < 64)
        bits.Flush();
}

int CountCodeBits(const CHuffmanEncoder& coder, std::span<const std::uint32_t> frequencies)
{
    const std::span<const BYTE> lengths = coder.GetLengths();
    int count = 0;
    for (std::size_t symbol = 0; symbol < std::min(lengths.size(), frequencies.size()); ++symbol)
        count += frequencies[symbol] * lengths[symbol];
    return count;
}

int CountExtraBits(std::span<const Range> ranges, const std::uint32_t* frequencies)
{
    int count = 0;
    for (const Range range : ranges)
        count += *frequencies++ * range.extraBits;
    return count;
}

} // namespace

CDeflateWriter::CDeflateWriter(CIOStream& sink) : m_sink(sink)
{
    ResetBlock();
}

void CDeflateWriter::ResetBlock()
{
    m_covered = 0;
    m_matchCount = 0;
    m_literalFrequencies.fill(0);
    m_distanceFrequencies.fill(0);
    m_literalFrequencies[kEndOfBlock] = 1;
}

int CDeflateWriter::CountTokenBits(const BlockCodes& codes) const
{
    return CountCodeBits(codes.literals, m_literalFrequencies) +
           CountCodeBits(codes.distances, m_distanceFrequencies) +
           CountExtraBits(kLengthRanges, &m_literalFrequencies[kFirstLengthSymbol]) +
           CountExtraBits(kDistanceRanges, m_distanceFrequencies.data());
}

void CDeflateWriter::WriteBlock(std::span<const BYTE> plain, bool last)
{
    m_dynamicCodes.literals.SetFrequencies(m_literalFrequencies.data(), kLiteralSymbols);
    m_dynamicCodes.distances.SetFrequencies(m_distanceFrequencies.data(), kDistanceCodes);
    const CDynamicHeader header(m_dynamicCodes);

    const int storedBits = 8 * m_covered + 2 * 16;
    const int fixedBits = CountTokenBits(GetFixedCodes());
    const int dynamicBits = header.CountBits() + CountTokenBits(m_dynamicCodes);
    if (storedBits < std::min(fixedBits, dynamicBits))
    {
        WriteBlockType(BlockType::Stored, last);
        WriteStored(plain);
    }
    else if (fixedBits < dynamicBits)
    {
        WriteBlockType(BlockType::Fixed, last);
        WriteTokens(GetFixedCodes(), plain);
    }
    else
    {
        WriteBlockType(BlockType::Dynamic, last);
        header.WriteCodeLengths(m_bits);
        WriteTokens(m_dynamicCodes, plain);
    }

    if (last)
        m_bits.AlignToByte();
    m_bits.Drain(m_sink, m_output);
    ResetBlock();
}

void CDeflateWriter::WriteBlockType(BlockType type, bool last)
{
    m_bits.Put(last, 1);
    m_bits.Put(static_cast<UINT>(type), 2);
}

void CDeflateWriter::WriteStored(std::span<const BYTE> plain)
{
    m_bits.AlignToByte();
    m_bits.Put(plain.size(), 16);
    m_bits.Put(plain.size() ^ 0xFFFF, 16);
    m_bits.Drain(m_sink, m_output);
    m_sink.Write(plain.data(), static_cast<int>(plain.size()));
}

void CDeflateWriter::WriteTokens(const BlockCodes& codes, std::span<const BYTE> plain)
{
    const CFastCode literals(codes.literals);
    const CFastCode distances(codes.distances);
    CWordBitWriter bits = m_bits;

    const BYTE* next = plain.data();
    for (const Match match : std::span(m_matches).first(m_matchCount))
    {
        literals.PutLiterals(next, plain.data() + match.offset, bits);
        next = plain.data() + match.offset + match.length;

        const UINT lengthCode = kLengthCodeOf[match.length];
        literals.Add(kFirstLengthSymbol + lengthCode, bits);
        bits.Add(match.length - kLengthRanges[lengthCode].base, kLengthRanges[lengthCode].extraBits);
        FlushNarrowWord(bits);
        distances.Add(match.distanceCode, bits);
        FlushNarrowWord(bits);
        const Range range = kDistanceRanges[match.distanceCode];
        bits.Put(match.distance - range.base, range.extraBits);
    }
    literals.PutLiterals(next, plain.data() + plain.size(), bits);
    literals.Add(kEndOfBlock, bits);
    bits.Flush();
    m_bits = bits;
}
