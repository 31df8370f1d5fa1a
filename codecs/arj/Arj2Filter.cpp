/*
 * Reads ARJ's prefix-coded lengths and distances for the inherited LZSS decoder, where a run of
 * ones selects the width of the field that follows.
 */
#include "codecs/arj/Arj2Filter.h"

#include "codecs/lzh/EntryEnd.h"

IMPLEMENT_DYNCREATE(CArj2Filter, CLZSSFilter)

namespace
{

constexpr int kMaxLengthPrefix = 7;
constexpr int kFirstDistanceWidth = 9;
constexpr int kLastDistanceWidth = 13;

} // namespace

int CArj2Filter::DecodeSymbol(bool& isLiteral)
{
    CIOStream& source = Source();
    isLiteral = false;
    // A literal takes at least 9 bits and a match more, so fewer than 8 left over are padding.
    if (HasDecodedWholeEntry(GetEntry(), GetDecodedPosition()) ||
        (source.IsAtEnd() && source.GetBitCount() < 8))
    {
        SignalEndOfData();
        return 0;
    }
    int ones = 0;
    while (ones < kMaxLengthPrefix && source.GetBits(1) == 1)
        ++ones;
    // Bits 110 01 give two ones and 3 + 1 = 4, so length 6. Seven ones need no closing zero and
    // reach 254, length 256.
    const int value = (1 << ones) - 1 + static_cast<int>(ones > 0 ? source.GetBits(ones) : 0);
    if (value == 0)
    {
        isLiteral = true;
        return static_cast<int>(source.GetBits(8));
    }
    return value + 2;
}

int CArj2Filter::DecodeDistance()
{
    CIOStream& source = Source();
    int width = kFirstDistanceWidth;
    int prefix = 0;
    int step = 1 << kFirstDistanceWidth;
    while (width < kLastDistanceWidth && source.GetBits(1) == 1)
    {
        prefix += step;
        step *= 2;
        ++width;
    }
    // No ones cover distances 1 to 512 in 9 bits; a single one adds 512 and reads 10 bits, for 513
    // to 1536.
    return prefix + static_cast<int>(source.GetBits(width)) + 1;
}
