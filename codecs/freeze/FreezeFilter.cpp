/*
 * Codes LZSS output with an adaptive code for literals, lengths and the end, and a static code for
 * the high bits of distances. The static code's shape travels as three bytes ahead of the data, so
 * both sides build it when they allocate their buffers, before the first symbol. The decoder stays
 * one symbol ahead, which lets it signal the end along with the last literal or match.
 */
#include "codecs/freeze/FreezeFilter.h"

#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CFreezeFilter, CLZSSFilter)

namespace
{

constexpr int kSymbols = 511;
constexpr int kEndSymbol = 256;
// Lengths follow the end symbol: 3 becomes 257, and 256 becomes 510, the last of the 511 symbols.
constexpr int kLengthBias = 254;
// One for each 128 bytes of distance: 7936 / 128 = 62.
constexpr int kPositions = 62;
constexpr int kLowBits = 7;
constexpr int kMaxMatch = 256;
constexpr int kDictionarySize = 7936;
constexpr int kWindowSize = 8192;
constexpr BYTE kTable[] = {0x88, 0x18, 0x13};

} // namespace

CFreezeFilter::CFreezeFilter()
{
    MakeCoders();
}

void CFreezeFilter::MakeCoders()
{
    m_symbolCoder = std::make_unique<CDynamicHuffman2Encoder>(nullptr, kSymbols, kSymbols);
    m_positionCoder = std::make_unique<CHuffmanEncoder>(nullptr, kPositions, IsWritable() ? CHuffmanEncoder::kForEncoding
                                                                                          : CHuffmanEncoder::kForDecoding);
    m_positionCoder->SetNoReversal(true);
}

void CFreezeFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    // The direction of the position coder depends on the mode, so the coders are made anew after
    // the base class has opened. They start without a stream and need SetSource before they can
    // code.
    MakeCoders();
    m_matchDistance = -1;
    m_tableWritten = false;
    SetMaxMatch(kMaxMatch);
    SetDictionarySize(kDictionarySize);
    SetMinMatch(3);
    SetWindowSize(kWindowSize);
    // Both sides start with spaces before the data.
    SetPrefill(true);
    SetFillByte(' ');
}

void CFreezeFilter::SetSource(CIOStream* source)
{
    CLZSSFilter::SetSource(source);
    m_symbolCoder->SetStream(source);
    m_positionCoder->SetStream(source);
}

std::array<BYTE, 62> CFreezeFilter::ParsePositionTable(BYTE b0, BYTE b1, BYTE b2, const CTessaryFile* entry)
{
    const int word = b0 | b1 << 8;
    int counts[9] = {};
    counts[1] = word & 1;
    counts[2] = word >> 1 & 3;
    counts[3] = word >> 3 & 7;
    counts[4] = word >> 6 & 15;
    counts[5] = word >> 10 & 31;
    counts[6] = b2 & 63;
    // A complete code of at most 8 bits fills 256 slots, a code of length n taking 2^(8-n) of
    // them. Taking the 62 symbols from both sides leaves 194, with weights 127, 63, 31, 15, 7, 3
    // and 1, the last being that of length 7. Three zero bytes would give 194 codes of 7 bits and
    // -132 of 8, and are refused.
    counts[7] = 194 - (127 * counts[1] + 63 * counts[2] + 31 * counts[3] + 15 * counts[4] + 7 * counts[5] +
                       3 * counts[6]);
    counts[8] = kPositions;
    for (int length = 1; length <= 7; ++length)
        counts[8] -= counts[length];
    // The two derived counts make the code complete; negative ones mean the table is no code at all.
    if (counts[7] < 0 || counts[8] < 0)
        ThrowArchiverException(ArchiveError::PackedData, entry);

    std::array<BYTE, kPositions> lengths = {};
    int symbol = 0;
    for (int length = 1; length <= 8; ++length)
    {
        for (int i = 0; i < counts[length]; ++i)
            lengths[symbol++] = static_cast<BYTE>(length);
    }
    return lengths;
}

void CFreezeFilter::BuildPositionCoder(BYTE b0, BYTE b1, BYTE b2)
{
    const std::array<BYTE, kPositions> lengths = ParsePositionTable(b0, b1, b2, GetEntry());
    m_positionCoder->SetLengths(lengths.data(), kPositions);
}

// Encoding

void CFreezeFilter::AllocEncoderBuffers()
{
    CLZSSFilter::AllocEncoderBuffers();
    if (m_tableWritten)
        return;
    // Keeps the table from being written again if the buffers are allocated more than once after
    // an Open.
    m_tableWritten = true;
    for (const BYTE byte : kTable)
        Source().PutBits(byte, 8);
    BuildPositionCoder(kTable[0], kTable[1], kTable[2]);
}

void CFreezeFilter::EncodeLiteral(BYTE byte)
{
    m_symbolCoder->EncodeSymbol(byte);
}

void CFreezeFilter::EncodeMatch(int length, int distance)
{
    m_symbolCoder->EncodeSymbol(length + kLengthBias);
    // Distances are stored less one: 300 gives 299, which is position 2 and low bits 43. The
    // largest, 7936, gives position 61, the last one.
    m_positionCoder->WriteSymbol((distance - 1) >> kLowBits);
    Source().PutBits(static_cast<UINT>(distance - 1) & ((1u << kLowBits) - 1), kLowBits);
}

void CFreezeFilter::OnCloseWrite()
{
    CLZSSFilter::OnCloseWrite();
    // Comes after the base class has closed, because the decoder reads nothing behind this symbol.
    m_symbolCoder->EncodeSymbol(kEndSymbol);
}

// Decoding. There is no stored size: only the end symbol ends the data, and a stream that runs out before it
// was cut.

int CFreezeFilter::ReadSymbol()
{
    const int symbol = m_symbolCoder->DecodeSymbol();
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    if (symbol == kEndSymbol)
        SignalEndOfData();
    return symbol;
}

void CFreezeFilter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    BYTE table[3];
    for (BYTE& byte : table)
        byte = static_cast<BYTE>(Source().GetBits(8));
    // Checked before the table is parsed, so that a cut stream is reported as such and not as bad
    // data.
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    BuildPositionCoder(table[0], table[1], table[2]);
    m_nextSymbol = ReadSymbol();
}

int CFreezeFilter::DecodeSymbol(bool& isLiteral)
{
    const int symbol = m_nextSymbol;
    isLiteral = symbol < kEndSymbol;
    // Does not read on, so further calls stay at the end.
    if (symbol == kEndSymbol)
        return 0;
    if (!isLiteral)
    {
        const int position = m_positionCoder->ReadSymbol();
        const int low = static_cast<int>(Source().GetBits(kLowBits));
        m_matchDistance = (position << kLowBits | low) + 1;
    }
    // The distance bits lie between a match's length and the next symbol, so they must have been
    // read by now.
    m_nextSymbol = ReadSymbol();
    return isLiteral ? symbol : symbol - kLengthBias;
}
