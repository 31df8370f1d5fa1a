#include "codecs/lzh/Lharc2Filter.h"

#include "codecs/lzh/EntryEnd.h"

IMPLEMENT_DYNCREATE(CLharc2Filter, CLZSSFilter)

namespace
{

constexpr int kSymbolCount = 286;
// This symbol and 8 more bits stand for the lengths from 32 up.
constexpr int kLongMatchSymbol = kSymbolCount - 1;
constexpr int kLongMatchBits = 8;
constexpr int kMaxMatch = 256;
constexpr int kDictionarySize = 8192;
constexpr int kMatchSymbolBase = 253;
constexpr int kLowPositionBits = 6;
constexpr int kGrowthStep = 1 << kLowPositionBits;
constexpr int kPositionSymbols = kDictionarySize / kGrowthStep;

} // namespace

CLharc2Filter::CLharc2Filter()
{
    SetParameters();
}

void CLharc2Filter::SetParameters()
{
    SetMaxMatch(kMaxMatch);
    SetDictionarySize(kDictionarySize);
    SetMinMatch(3);
    SetWindowPrefill(true);
    SetPrefill(false);
}

void CLharc2Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    SetParameters();
    m_symbolCoder = std::make_unique<CDynamicHuffman2Encoder>(nullptr, kSymbolCount, kSymbolCount);
    m_positionCoder = std::make_unique<CGrowingHuffmanCoder>(nullptr, kPositionSymbols);
    m_nextGrowth = kGrowthStep;
}

void CLharc2Filter::SetSource(CIOStream* source)
{
    CLZSSFilter::SetSource(source);
    m_symbolCoder->SetStream(source);
    m_positionCoder->SetStream(source);
}

void CLharc2Filter::GrowPositions(FileSize position)
{
    while (m_nextGrowth < position && m_nextGrowth < kDictionarySize)
    {
        m_positionCoder->AddSymbol(static_cast<int>(m_nextGrowth / kGrowthStep));
        m_nextGrowth += kGrowthStep;
    }
}

void CLharc2Filter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    if (HasDecodedWholeEntry(GetEntry(), 0))
        SignalEndOfData();
}

int CLharc2Filter::DecodeSymbol(bool& isLiteral)
{
    isLiteral = false;
    // The data has no end of its own.
    if (HasDecodedAllTokens(GetEntry(), GetDecodedPosition(), Source()))
    {
        SignalEndOfData();
        return 0;
    }
    int symbol = m_symbolCoder->DecodeSymbol();
    if (symbol == kLongMatchSymbol)
        symbol += static_cast<int>(Source().GetBits(kLongMatchBits));
    isLiteral = symbol < 256;
    return isLiteral ? symbol : symbol - kMatchSymbolBase;
}

int CLharc2Filter::DecodeDistance()
{
    GrowPositions(GetDecodedPosition());
    const int upper = m_positionCoder->DecodeSymbol();
    return upper * kGrowthStep + static_cast<int>(Source().GetBits(kLowPositionBits)) + 1;
}

void CLharc2Filter::EncodeLiteralSymbol(BYTE byte)
{
    m_symbolCoder->EncodeSymbol(byte);
}

void CLharc2Filter::EncodeMatch(int length, int distance)
{
    const int symbol = length + kMatchSymbolBase;
    if (symbol >= kLongMatchSymbol)
    {
        m_symbolCoder->EncodeSymbol(kLongMatchSymbol);
        Source().PutBits(static_cast<UINT>(symbol - kLongMatchSymbol), kLongMatchBits);
    }
    else
    {
        m_symbolCoder->EncodeSymbol(symbol);
    }
    GrowPositions(GetCodedPosition() - length);
    const int value = distance - 1;
    m_positionCoder->EncodeSymbol(value >> kLowPositionBits);
    Source().PutBits(static_cast<UINT>(value & (kGrowthStep - 1)), kLowPositionBits);
}
