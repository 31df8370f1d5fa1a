#pragma once

#include "codecs/huffman/HuffmanTable.h"

#include <algorithm>

// One static Huffman code, for either direction, on a stream that packs the least significant bit first.
//
// Lengths may come straight from an archive. Setting them throws CHuffmanException when there are more codes
// than fit, ArchiveError::TooManyBitLengths for one above the maximum, and ArchiveError::MissingBitLengths
// when they leave codes unused. A single code, or none, is accepted: reading a missing one is the error then.
class CHuffmanEncoder : public CObject
{
public:
    // The flags; a filter passes its open mode.
    static constexpr UINT kForDecoding = kModeRead;
    static constexpr UINT kForEncoding = kModeWrite;

    static constexpr int kLongestCode = 31;
    static constexpr int kSeveralSymbols = -1;
    static constexpr int kNoSymbol = -2;

    // The stream may be set later.
    CHuffmanEncoder(CIOStream* stream, int symbolCount, UINT flags);

    // Settings, which count from the next time that the code is set

    void SetStream(CIOStream* stream) { m_stream = stream; }
    void SetFlags(UINT flags) { m_flags = flags; }
    void SetMaxCodeLength(int length) { m_maxCodeLength = std::min(length, kLongestCode); }
    // SetFrequencies drops the unused symbols at the end, down to the minimum count.
    void SetTrim(bool trim) { m_trim = trim; }
    void SetMinSymbols(int count) { m_minSymbols = count; }
    // SetFrequencies gives a code to at least this many symbols.
    void SetMinUsedSymbols(int count) { m_minUsedSymbols = std::max(count, kFewestUsedSymbols); }
    // For a stream that packs the most significant bit first.
    void SetNoReversal(bool noReversal) { m_noReversal = noReversal; }
    // Every bit of every code is complemented.
    void SetInversion(bool inversion) { m_inversion = inversion; }
    // For a format whose writers leave codes unused.
    void SetAllowIncomplete(bool allow) { m_allowIncomplete = allow; }

    // Setting the code

    void SetFrequencies(const std::uint32_t* frequencies, int count);
    void SetFrequencies16(const std::uint16_t* frequencies, int count);
    // 0 marks a symbol without a code. The codes are the canonical ones.
    void SetLengths(const BYTE* lengths, int count);
    // Any prefix code, complete or not, in the form in which it is written.
    void SetCodes(int count, const std::uint32_t* codes, const BYTE* lengths);
    // Every input decodes to the symbol, which takes no bits.
    void SetSingleSymbol(int symbol);

    // Using it

    void WriteSymbol(int symbol) const { m_stream->PutBits(m_codes[symbol], m_lengths[symbol]); }
    // Below the symbol count. Throws ArchiveError::PackedData for bits that are no code.
    int ReadSymbol() const { return m_table.Decode(*m_stream); }

    int GetSymbolCount() const { return static_cast<int>(m_lengths.size()); }
    std::span<const BYTE> GetLengths() const { return m_lengths; }
    std::span<const std::uint32_t> GetCodes() const { return m_codes; }
    const CHuffmanTable& GetDecodeTable() const { return m_table; }
    // The only symbol with a length, or kSeveralSymbols, or kNoSymbol.
    int GetSingleSymbol() const;

private:
    static constexpr int kFewestUsedSymbols = 2;

    void MakeLengths(std::vector<std::uint32_t> frequencies);
    void StoreLengths(const BYTE* lengths, int count);
    void MakeCodes();
    void BuildDecodeTable();

    CIOStream* m_stream;
    UINT m_flags;
    std::vector<BYTE> m_lengths;
    std::vector<std::uint32_t> m_codes;
    CHuffmanTable m_table;

    int m_maxCodeLength = kLongestCode;
    int m_minSymbols = 0;
    int m_minUsedSymbols = kFewestUsedSymbols;
    bool m_trim = false;
    bool m_noReversal = false;
    bool m_inversion = false;
    bool m_allowIncomplete = false;
};

// The same for a stream that packs the most significant bit first.
class CRHuffmanEncoder : public CHuffmanEncoder
{
public:
    CRHuffmanEncoder(CIOStream* stream, int symbolCount, UINT flags)
        : CHuffmanEncoder(stream, symbolCount, flags)
    {
        SetNoReversal(true);
    }
};
