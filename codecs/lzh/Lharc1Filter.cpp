/*
 * Codes matches for a 4K window: the length goes through the adaptive symbol coder, the upper six
 * bits of the distance through a fixed code, and the lower six bits as they are. DecodeDistance
 * reads the two parts of a distance in the order in which EncodeMatch writes them. Open creates
 * the position coder, so it must run before SetSource.
 */
#include "codecs/lzh/Lharc1Filter.h"

#include "codecs/huffman/CodeLengths.h"

#include <array>

IMPLEMENT_DYNCREATE(CLharc1Filter, CAdaptiveLZHFilter)

namespace
{

constexpr int kSymbolCount = 314;
constexpr int kMaxMatch = 60;
constexpr int kDictionarySize = 4096;
constexpr int kPositionCodes = 64;
constexpr int kLowPositionBits = 6;

// The code lengths of the upper position bits: one of 3 bits, three of 4, eight of 5, twelve of 6,
// twenty-four of 7 and sixteen of 8.
constexpr std::array<BYTE, kPositionCodes> kPositionLengths =
    LayOutLengths<kPositionCodes>({{1, 3}, {3, 4}, {8, 5}, {12, 6}, {24, 7}, {16, 8}});

} // namespace

CLharc1Filter::CLharc1Filter()
    : CAdaptiveLZHFilter(
          {.symbolCount = kSymbolCount, .maxMatch = kMaxMatch, .dictionarySize = kDictionarySize})
{
}

void CLharc1Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CAdaptiveLZHFilter::Open(entry, level, mode);
    m_positionCoder = std::make_unique<CRHuffmanEncoder>(nullptr, kPositionCodes, mode);
    // 1/8 + 3/16 + 8/32 + 12/64 + 24/128 + 16/256 = 1, so the lengths fill the code space and
    // SetLengths accepts them as a complete code.
    m_positionCoder->SetLengths(kPositionLengths.data(), kPositionCodes);
}

void CLharc1Filter::SetSource(CIOStream* source)
{
    CAdaptiveLZHFilter::SetSource(source);
    m_positionCoder->SetStream(source);
}

int CLharc1Filter::DecodeDistance()
{
    const int upper = m_positionCoder->ReadSymbol();
    // An upper part of 2 and low bits of 5 give 2 * 64 + 5 + 1 = 134. The results run from 1 to
    // 4096, the size of the dictionary.
    return upper * kPositionCodes + static_cast<int>(Source().GetBits(kLowPositionBits)) + 1;
}

void CLharc1Filter::EncodeMatch(int length, int distance)
{
    SymbolCoder().EncodeSymbol(GetLengthSymbol(length));
    const int value = distance - 1;
    m_positionCoder->WriteSymbol(value >> kLowPositionBits);
    Source().PutBits(value & (kPositionCodes - 1), kLowPositionBits);
}
