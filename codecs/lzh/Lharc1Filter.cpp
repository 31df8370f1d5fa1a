#include "codecs/lzh/Lharc1Filter.h"

#include "codecs/lzh/EntryEnd.h"

#include <array>

IMPLEMENT_DYNCREATE(CLharc1Filter, CLZSSFilter)

namespace
{

constexpr int kSymbolCount = 314;
constexpr int kMaxMatch = 60;
constexpr int kDictionarySize = 4096;
constexpr int kMatchSymbolBase = 253;
constexpr int kPositionCodes = 64;
constexpr int kLowPositionBits = 6;

// The code lengths of the upper position bits: one of 3 bits, three of 4, eight of 5, twelve of 6,
// twenty-four of 7 and sixteen of 8.
std::array<BYTE, kPositionCodes> MakePositionLengths()
{
    constexpr std::pair<int, int> kRuns[] = {{1, 3}, {3, 4}, {8, 5}, {12, 6}, {24, 7}, {16, 8}};
    std::array<BYTE, kPositionCodes> lengths{};
    std::size_t at = 0;
    for (const auto& [count, length] : kRuns)
    {
        for (int i = 0; i < count; ++i)
            lengths[at++] = static_cast<BYTE>(length);
    }
    return lengths;
}

} // namespace

CLharc1Filter::CLharc1Filter()
{
    SetParameters();
}

void CLharc1Filter::SetParameters()
{
    SetMaxMatch(kMaxMatch);
    SetDictionarySize(kDictionarySize);
    SetMinMatch(3);
    SetWindowPrefill(true);
    SetPrefill(false);
}

void CLharc1Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    SetParameters();
    m_symbolCoder = std::make_unique<CDynamicHuffman2Encoder>(nullptr, kSymbolCount, kSymbolCount);
    m_positionCoder = std::make_unique<CRHuffmanEncoder>(nullptr, kPositionCodes, mode);
    static const std::array<BYTE, kPositionCodes> kLengths = MakePositionLengths();
    m_positionCoder->SetLengths(kLengths.data(), kPositionCodes);
}

void CLharc1Filter::SetSource(CIOStream* source)
{
    CLZSSFilter::SetSource(source);
    m_symbolCoder->SetStream(source);
    m_positionCoder->SetStream(source);
}

void CLharc1Filter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    if (HasDecodedWholeEntry(GetEntry(), 0))
        SignalEndOfData();
}

int CLharc1Filter::DecodeSymbol(bool& isLiteral)
{
    isLiteral = false;
    // The data has no end of its own.
    if (HasDecodedAllTokens(GetEntry(), GetDecodedPosition(), Source()))
    {
        SignalEndOfData();
        return 0;
    }
    const int symbol = m_symbolCoder->DecodeSymbol();
    isLiteral = symbol < 256;
    return isLiteral ? symbol : symbol - kMatchSymbolBase;
}

int CLharc1Filter::DecodeDistance()
{
    const int upper = m_positionCoder->ReadSymbol();
    return upper * kPositionCodes + static_cast<int>(Source().GetBits(kLowPositionBits)) + 1;
}

void CLharc1Filter::EncodeLiteralSymbol(BYTE byte)
{
    m_symbolCoder->EncodeSymbol(byte);
}

void CLharc1Filter::EncodeMatch(int length, int distance)
{
    m_symbolCoder->EncodeSymbol(length + kMatchSymbolBase);
    const int value = distance - 1;
    m_positionCoder->WriteSymbol(value >> kLowPositionBits);
    Source().PutBits(value & (kPositionCodes - 1), kLowPositionBits);
}
