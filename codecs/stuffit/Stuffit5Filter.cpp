#include "codecs/stuffit/Stuffit5Filter.h"

#include <array>

IMPLEMENT_DYNCREATE(CStuffit5Filter, CAdaptiveLZHFilter)

namespace
{

constexpr int kSymbolCount = 314;
// The last symbol is the longest length, from 3 up.
constexpr int kMaxMatch = kSymbolCount - 1 - 253;
constexpr int kDictionarySize = 4096;
constexpr int kLowPositionBits = 6;
constexpr int kLeadingBits = 8;

// For each leading byte of a position code: the upper position bits that it stands for and how many more
// bits follow it. The bytes fall in runs that each give one more bit to fewer upper values.
struct PositionCodes
{
    std::array<BYTE, 256> upper{};
    std::array<BYTE, 256> extraBits{};
    // By upper value: its first leading byte.
    std::array<BYTE, 64> firstLeading{};
};

PositionCodes MakePositionCodes()
{
    // Leading bytes of a run, how many bytes each upper value takes in it, and its extra bits.
    constexpr struct
    {
        int bytes;
        int perValue;
        int extraBits;
    } kRuns[] = {{32, 32, 1}, {48, 16, 2}, {64, 8, 3}, {48, 4, 4}, {48, 2, 5}, {16, 1, 6}};
    PositionCodes codes;
    int leading = 0;
    int upper = 0;
    for (const auto& run : kRuns)
    {
        for (int i = 0; i < run.bytes; i += run.perValue, ++upper)
        {
            codes.firstLeading[upper] = static_cast<BYTE>(leading);
            for (int j = 0; j < run.perValue; ++j, ++leading)
            {
                codes.upper[leading] = static_cast<BYTE>(upper);
                codes.extraBits[leading] = static_cast<BYTE>(run.extraBits);
            }
        }
    }
    return codes;
}

const PositionCodes& GetPositionCodes()
{
    static const PositionCodes codes = MakePositionCodes();
    return codes;
}

} // namespace

CStuffit5Filter::CStuffit5Filter()
    : CAdaptiveLZHFilter(
          {.symbolCount = kSymbolCount, .maxMatch = kMaxMatch, .dictionarySize = kDictionarySize})
{
}

int CStuffit5Filter::DecodeDistance()
{
    const PositionCodes& codes = GetPositionCodes();
    const int leading = static_cast<int>(Source().GetBits(kLeadingBits));
    const int extraBits = codes.extraBits[leading];
    const int low = ((leading << extraBits) | static_cast<int>(Source().GetBits(extraBits))) & 0x3F;
    return (codes.upper[leading] << kLowPositionBits | low) + 1;
}

void CStuffit5Filter::EncodeMatch(int length, int distance)
{
    SymbolCoder().EncodeSymbol(GetLengthSymbol(length));
    const PositionCodes& codes = GetPositionCodes();
    const int position = distance - 1;
    const int upper = position >> kLowPositionBits;
    const int low = position & 0x3F;
    const int leading = codes.firstLeading[upper];
    const int extraBits = codes.extraBits[leading];
    Source().PutBits(static_cast<UINT>(leading + (low >> extraBits)), kLeadingBits);
    Source().PutBits(static_cast<UINT>(low & ((1 << extraBits) - 1)), extraBits);
}
