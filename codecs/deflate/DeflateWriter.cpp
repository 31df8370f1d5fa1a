/*
 * Prices a finished block in each of deflate's three forms and writes the cheapest. WriteBlock
 * builds the dynamic codes from the symbol counts gathered since the last reset, writes through
 * m_bits into m_output, drains that to the sink and clears the counts. For the coded forms,
 * WriteTokens walks the recorded matches and takes the literals between them from the plain bytes,
 * so these must be the very bytes that the tokens were added for.
 */
#include "codecs/deflate/DeflateWriter.h"

#include "codecs/deflate/DynamicHeader.h"

using namespace deflate_format;

namespace
{

// Each symbol's code beside its length, so that a lookup takes one base register, and each match length's
// code with its extra bits already behind it, so that a length takes one lookup.
class CTokenCodes
{
public:
    explicit CTokenCodes(const BlockCodes& codes)
    {
        Fill(codes.literals, std::span(m_literals));
        Fill(codes.distances, std::span(m_distances));
        for (int length = kMinMatch; length <= kMaxMatch; ++length)
        {
            // Length 14 has base 13 and one extra bit, so with a 7-bit symbol its entry is the
            // code with a 1 at bit 7, and a count of 8.
            const UINT lengthCode = kLengthCodeOf[length];
            const Entry symbol = m_literals[kFirstLengthSymbol + lengthCode];
            const Range range = kLengthRanges[lengthCode];
            m_lengths[length] = {symbol.bits | (length - range.base) << symbol.count,
                                 static_cast<std::uint16_t>(symbol.count + range.extraBits), 0};
        }
        for (UINT code = 0; code < kDistanceCodes; ++code)
            m_distances[code].extraBits = kDistanceRanges[code].extraBits;
    }

    // Most runs between matches are a few bytes long, so one flush after each literal costs less than the
    // tests that would save some of them.
    void PutLiterals(const BYTE* from, const BYTE* to, CWordBitWriter& bits) const
    {
        for (; from < to; ++from)
        {
            Add(m_literals[*from], bits);
            bits.Flush();
        }
    }
    void PutEndOfBlock(CWordBitWriter& bits) const { Add(m_literals[kEndOfBlock], bits); }

    // A 64-bit word holds a whole match; a 32-bit one only one of its fields.
    void PutMatch(UINT length, UINT distance, UINT distanceCode, CWordBitWriter& bits) const
    {
        Add(m_lengths[length], bits);
        FlushNarrowWord(bits);
        const Entry& code = m_distances[distanceCode];
        Add(code, bits);
        FlushNarrowWord(bits);
        // Distance 30 has code 9, whose base is 25, so 5 goes out in 3 bits.
        bits.Put(distance - kDistanceRanges[distanceCode].base, code.extraBits);
    }

private:
    struct Entry
    {
        std::uint32_t bits;
        std::uint16_t count;
        std::uint16_t extraBits;
    };

    static void Add(const Entry& entry, CWordBitWriter& bits) { bits.Add(entry.bits, entry.count); }
    static void FlushNarrowWord(CWordBitWriter& bits)
    {
        if constexpr (kWordBits < 64)
            bits.Flush();
    }
    static void Fill(const CHuffmanEncoder& coder, std::span<Entry> entries)
    {
        const std::span<const std::uint32_t> codes = coder.GetCodes();
        const std::span<const BYTE> lengths = coder.GetLengths();
        // The code may have fewer symbols than the table; the rest get empty entries instead of a
        // read past the spans.
        for (std::size_t symbol = 0; symbol < entries.size(); ++symbol)
            entries[symbol] = symbol < lengths.size() ? Entry{codes[symbol], lengths[symbol], 0} : Entry{};
    }

    Entry m_literals[kLiteralSymbols];
    Entry m_lengths[kMaxMatch + 1];
    Entry m_distances[kDistanceCodes];
};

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
    // A coded block ends with this symbol once. Counting it here gives it a dynamic code and puts
    // it in the price.
    m_literalFrequencies[kEndOfBlock] = 1;
}

int CDeflateWriter::CountTokenBits(const BlockCodes& codes) const
{
    // The literal counts also hold the length symbols and the end of the block, so the first sum
    // covers those too.
    return CountCodeBits(codes.literals, m_literalFrequencies) +
           CountCodeBits(codes.distances, m_distanceFrequencies) +
           CountExtraBits(kLengthRanges, &m_literalFrequencies[kFirstLengthSymbol]) +
           CountExtraBits(kDistanceRanges, m_distanceFrequencies.data());
}

void CDeflateWriter::WriteBlock(std::span<const BYTE> plain, bool last)
{
    m_dynamicCodes.literals.SetFrequencies(m_literalFrequencies.data(), kLiteralSymbols);
    m_dynamicCodes.distances.SetFrequencies(m_distanceFrequencies.data(), kDistanceCodes);
    // The header reads the code lengths at once, so both codes must be set by now.
    const CDynamicHeader header(m_dynamicCodes);

    // The three type bits cost the same in each form and are left out, as is the padding before a
    // stored length. For 1000 bytes this gives 8032.
    const int storedBits = 8 * m_covered + 2 * 16;
    const int fixedBits = CountTokenBits(GetFixedCodes());
    const int dynamicBits = header.CountBits() + CountTokenBits(m_dynamicCodes);
    // A tie goes to a coded form, and one between the two codes to the dynamic one.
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

    // Blocks may join in the middle of a byte, so only the last one is padded here.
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
    // A block exceeds kBlockSize by less than one match, so its size fits in 16 bits. The
    // complement follows: 0x03E8 goes with 0xFC17.
    m_bits.Put(plain.size(), 16);
    m_bits.Put(plain.size() ^ 0xFFFF, 16);
    // The plain bytes bypass the bit writer, so the length must reach the sink before them.
    m_bits.Drain(m_sink, m_output);
    m_sink.Write(plain.data(), static_cast<int>(plain.size()));
}

void CDeflateWriter::WriteTokens(const BlockCodes& codes, std::span<const BYTE> plain)
{
    const CTokenCodes table(codes);
    CWordBitWriter bits = m_bits;

    const BYTE* next = plain.data();
    for (const Match match : std::span(m_matches).first(m_matchCount))
    {
        table.PutLiterals(next, plain.data() + match.offset, bits);
        // The match stands for these bytes, so the next literals begin behind it: offset 4 and
        // length 3 lead to 7.
        next = plain.data() + match.offset + match.length;
        table.PutMatch(match.length, match.distance, match.distanceCode, bits);
    }
    table.PutLiterals(next, plain.data() + plain.size(), bits);
    table.PutEndOfBlock(bits);
    bits.Flush();
    // The copy alone knows how far the output has come; without this the block's tokens would be
    // lost.
    m_bits = bits;
}
