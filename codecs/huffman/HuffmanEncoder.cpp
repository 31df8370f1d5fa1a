/*
 * Turns symbol frequencies or code lengths into Huffman codes and, for a coder that decodes, into
 * a lookup table. The setters mostly share one path: the lengths are stored first, canonical codes
 * are derived from them, and the decode table is built last from both. SetCodes skips the
 * derivation and keeps the codes it is given, while SetSingleSymbol fills the table directly.
 */
#include "codecs/huffman/HuffmanEncoder.h"

#include "codecs/huffman/CodeLengths.h"
#include "codecs/huffman/HuffmanException.h"

#include <array>

namespace
{

using PerLength = std::array<std::uint32_t, CHuffmanEncoder::kLongestCode + 1>;

// Swaps neighbouring bits, then pairs, nibbles and bytes, and shifts the mirrored code down again:
// 110 of 3 bits becomes 011. The length must be at least 1, since a shift by 32 is undefined.
std::uint32_t ReverseBits(std::uint32_t code, int length)
{
    code = (code & 0x55555555) << 1 | (code >> 1 & 0x55555555);
    code = (code & 0x33333333) << 2 | (code >> 2 & 0x33333333);
    code = (code & 0x0F0F0F0F) << 4 | (code >> 4 & 0x0F0F0F0F);
    return __builtin_bswap32(code) >> (32 - length);
}

// The canonical code of the first symbol of each length. Checks that the lengths fill the code space.
PerLength FindFirstCodes(std::span<const BYTE> lengths, bool allowIncomplete)
{
    PerLength counts{};
    for (const BYTE length : lengths)
        ++counts[length];

    PerLength firstCodes{};
    std::uint32_t next = 0;
    for (std::size_t length = 1; length < counts.size(); ++length)
    {
        // Lengths 1, 2, 2 give the first codes 0 and 2 (binary 10). After length 2, next is 4,
        // which equals 1 << 2, so the space is full and one more code would go past the limit.
        firstCodes[length] = next << 1;
        next = firstCodes[length] + counts[length];
        if (next > 1u << length)
            ThrowHuffmanException(HuffmanError::Oversubscribed);
    }

    const bool complete = next == 1u << CHuffmanEncoder::kLongestCode;
    // counts[0] holds the symbols without a code, so the difference is the number of codes in use.
    if (!complete && !allowIncomplete && lengths.size() - counts[0] > 1)
        ThrowArchiverException(ArchiveError::MissingBitLengths);
    return firstCodes;
}

} // namespace

CHuffmanEncoder::CHuffmanEncoder(CIOStream* stream, int symbolCount, UINT flags)
    : m_stream(stream), m_flags(flags), m_lengths(symbolCount), m_codes(symbolCount)
{
}

void CHuffmanEncoder::SetFrequencies(const std::uint32_t* frequencies, int count)
{
    MakeLengths({frequencies, frequencies + count});
}

void CHuffmanEncoder::SetFrequencies16(const std::uint16_t* frequencies, int count)
{
    MakeLengths({frequencies, frequencies + count});
}

void CHuffmanEncoder::MakeLengths(std::vector<std::uint32_t> frequencies)
{
    while (m_trim && std::ssize(frequencies) > m_minSymbols && frequencies.back() == 0)
        frequencies.pop_back();

    if (std::ssize(frequencies) < m_minUsedSymbols)
        frequencies.resize(m_minUsedSymbols);
    // The resize above leaves enough symbols for a zero to be found each time. With {0, 0, 5} and
    // a minimum of 2, symbol 0 gets the frequency 1.
    for (auto used = std::ssize(frequencies) - std::ranges::count(frequencies, 0u); used < m_minUsedSymbols;
         ++used)
        *std::ranges::find(frequencies, 0u) = 1;

    m_lengths = ComputeCodeLengths(frequencies, m_maxCodeLength);
    MakeCodes();
    BuildDecodeTable();
}

void CHuffmanEncoder::SetLengths(const BYTE* lengths, int count)
{
    StoreLengths(lengths, count);
    MakeCodes();
    BuildDecodeTable();
}

void CHuffmanEncoder::SetCodes(int count, const std::uint32_t* codes, const BYTE* lengths)
{
    StoreLengths(lengths, count);
    m_codes.assign(codes, codes + count);
    BuildDecodeTable();
}

void CHuffmanEncoder::SetSingleSymbol(int symbol)
{
    // With all lengths zero, WriteSymbol puts a code of 0 bits and GetSingleSymbol answers
    // kNoSymbol.
    m_lengths.assign(std::max(GetSymbolCount(), symbol + 1), 0);
    m_codes.assign(m_lengths.size(), 0);
    m_table.BuildSingle(symbol);
}

int CHuffmanEncoder::GetSingleSymbol() const
{
    const auto isUsed = [](BYTE length) { return length != 0; };
    const auto first = std::ranges::find_if(m_lengths, isUsed);
    if (first == m_lengths.end())
        return kNoSymbol;
    return std::any_of(first + 1, m_lengths.end(), isUsed) ? kSeveralSymbols
                                                           : static_cast<int>(first - m_lengths.begin());
}

void CHuffmanEncoder::StoreLengths(const BYTE* lengths, int count)
{
    // Checked before anything is stored. The maximum is at most 31, so a length that passes is a
    // valid index into PerLength.
    if (std::any_of(lengths, lengths + count, [&](BYTE length) { return length > m_maxCodeLength; }))
        ThrowArchiverException(ArchiveError::TooManyBitLengths);
    m_lengths.assign(lengths, lengths + count);
}

void CHuffmanEncoder::MakeCodes()
{
    PerLength nextCodes = FindFirstCodes(m_lengths, m_allowIncomplete);
    m_codes.assign(m_lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < m_lengths.size(); ++symbol)
    {
        const int length = m_lengths[symbol];
        if (length == 0)
            continue;
        // Symbols of equal length take consecutive codes in symbol order. The complement covers
        // just the bits of the code and comes before the reversal, which expects no bits above the
        // length.
        const std::uint32_t code = nextCodes[length]++ ^ (m_inversion ? (1u << length) - 1 : 0);
        m_codes[symbol] = m_noReversal ? code : ReverseBits(code, length);
    }
}

void CHuffmanEncoder::BuildDecodeTable()
{
    if (m_flags & kForDecoding)
        m_table.Build(m_codes, m_lengths, m_noReversal);
}
