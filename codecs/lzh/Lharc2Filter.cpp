/*
 * Codes matches for an 8K window with two adaptive codes, one for literals and lengths and one for
 * the upper part of a distance. The position code gains symbols as the output grows, and both
 * directions call GrowPositions just before they use it, so that their trees stay alike. Open
 * creates a fresh position coder and resets the growth mark with it; SetSource relies on that
 * coder.
 */
#include "codecs/lzh/Lharc2Filter.h"

IMPLEMENT_DYNCREATE(CLharc2Filter, CAdaptiveLZHFilter)

namespace
{

constexpr int kSymbolCount = 286;
// This symbol and 8 more bits stand for the lengths from 32 up.
constexpr int kLongMatchSymbol = kSymbolCount - 1;
constexpr int kLongMatchBits = 8;
constexpr int kMaxMatch = 256;
constexpr int kDictionarySize = 8192;
constexpr int kLowPositionBits = 6;
constexpr int kGrowthStep = 1 << kLowPositionBits;
constexpr int kPositionSymbols = kDictionarySize / kGrowthStep;

} // namespace

CLharc2Filter::CLharc2Filter()
    : CAdaptiveLZHFilter(
          {.symbolCount = kSymbolCount, .maxMatch = kMaxMatch, .dictionarySize = kDictionarySize})
{
}

void CLharc2Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CAdaptiveLZHFilter::Open(entry, level, mode);
    m_positionCoder = std::make_unique<CGrowingHuffmanCoder>(nullptr, kPositionSymbols);
    m_nextGrowth = kGrowthStep;
}

void CLharc2Filter::SetSource(CIOStream* source)
{
    CAdaptiveLZHFilter::SetSource(source);
    m_positionCoder->SetStream(source);
}

void CLharc2Filter::GrowPositions(FileSize position)
{
    // At position 64 the farthest distance is 64, whose upper part (64 - 1) >> 6 is still 0. At 65
    // the upper part can be 1, so symbol 1 is added then. The last symbol added is 8128 / 64 =
    // 127.
    while (m_nextGrowth < position && m_nextGrowth < kDictionarySize)
    {
        m_positionCoder->AddSymbol(static_cast<int>(m_nextGrowth / kGrowthStep));
        m_nextGrowth += kGrowthStep;
    }
}

int CLharc2Filter::ReadSymbol()
{
    const int symbol = SymbolCoder().DecodeSymbol();
    // The extra bits are added to the symbol, so that the base class gets the length by its usual
    // subtraction: 285 with extra bits of 8 is 293, a length of 40.
    return symbol == kLongMatchSymbol ? symbol + static_cast<int>(Source().GetBits(kLongMatchBits)) : symbol;
}

int CLharc2Filter::DecodeDistance()
{
    GrowPositions(GetDecodedPosition());
    const int upper = m_positionCoder->DecodeSymbol();
    return upper * kGrowthStep + static_cast<int>(Source().GetBits(kLowPositionBits)) + 1;
}

void CLharc2Filter::EncodeMatch(int length, int distance)
{
    const int symbol = GetLengthSymbol(length);
    if (symbol >= kLongMatchSymbol)
    {
        SymbolCoder().EncodeSymbol(kLongMatchSymbol);
        Source().PutBits(static_cast<UINT>(symbol - kLongMatchSymbol), kLongMatchBits);
    }
    else
    {
        SymbolCoder().EncodeSymbol(symbol);
    }
    // Taking the length off gives the position where the match starts, which is the one that
    // DecodeDistance grows by.
    GrowPositions(GetCodedPosition() - length);
    const int value = distance - 1;
    m_positionCoder->EncodeSymbol(value >> kLowPositionBits);
    Source().PutBits(static_cast<UINT>(value & (kGrowthStep - 1)), kLowPositionBits);
}
