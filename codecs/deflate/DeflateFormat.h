#pragma once

#include "codecs/huffman/HuffmanEncoder.h"

#include <array>

// The constants of RFC 1951.
namespace deflate_format
{

enum class BlockType
{
    Stored = 0,
    Fixed = 1,
    Dynamic = 2
};

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kLongestDistance = 32768;
constexpr int kMaxCodeLength = 15;

constexpr UINT kEndOfBlock = 256;
constexpr UINT kFirstLengthSymbol = 257;
constexpr UINT kLengthCodes = 29;
constexpr UINT kLiteralSymbols = kFirstLengthSymbol + kLengthCodes;
constexpr UINT kDistanceCodes = 30;

// The values that one symbol stands for, told apart by the extra bits that follow it.
struct Range
{
    std::uint16_t base;
    std::uint16_t extraBits;
};

// Ranges that follow each other: two groups without extra bits, and one more bit for each further group.
template <std::size_t Count>
constexpr std::array<Range, Count> MakeRanges(int base, int groupSize)
{
    std::array<Range, Count> ranges{};
    for (int code = 0; code < std::ssize(ranges); ++code)
    {
        const int extraBits = std::max(code / groupSize - 1, 0);
        ranges[code] = {static_cast<std::uint16_t>(base), static_cast<std::uint16_t>(extraBits)};
        base += 1 << extraBits;
    }
    return ranges;
}

inline constexpr auto kDistanceRanges = MakeRanges<kDistanceCodes>(1, 2);
inline constexpr auto kLengthRanges = [] {
    auto ranges = MakeRanges<kLengthCodes>(kMinMatch, 4);
    ranges.back() = {kMaxMatch, 0};
    return ranges;
}();

// The length code of each match length.
inline constexpr auto kLengthCodeOf = [] {
    std::array<BYTE, kMaxMatch + 1> codes{};
    for (BYTE code = 0; const Range range : kLengthRanges)
        std::fill(codes.begin() + range.base, codes.end(), code++);
    return codes;
}();

// The header of a dynamic block sends the code lengths with a code of its own.
constexpr int kLiteralCountBits = 5;
constexpr int kDistanceCountBits = 5;
constexpr int kHeaderCountBits = 4;
constexpr int kHeaderLengthBits = 3;
constexpr int kMinHeaderCount = 4;
inline constexpr std::array<BYTE, 19> kHeaderOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr int kRepeatPrevious = 16;
constexpr int kRepeatFewZeros = 17;
constexpr int kRepeatManyZeros = 18;

constexpr Range GetRepeatRange(int symbol)
{
    return symbol == kRepeatPrevious ? Range{3, 2} : symbol == kRepeatFewZeros ? Range{3, 3} : Range{11, 7};
}

// The two codes of a block.
struct BlockCodes
{
    explicit BlockCodes(UINT flags);

    CHuffmanEncoder literals;
    CHuffmanEncoder distances;
};

const BlockCodes& GetFixedCodes();

} // namespace deflate_format
