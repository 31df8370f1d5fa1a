#pragma once

#include "platform/Types.h"

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

// The lengths of a complete prefix code for the symbols that occur, of which there must be at least two and
// no more than the longest length has codes. The others get 0.
std::vector<BYTE> ComputeCodeLengths(std::span<const std::uint32_t> frequencies, int maxLength);

// So many symbols in turn have this length.
struct LengthRun
{
    int count;
    int length;
};

// The lengths of a fixed code, laid out from its runs; their counts add up to its symbols.
template <std::size_t Symbols>
constexpr std::array<BYTE, Symbols> LayOutLengths(std::initializer_list<LengthRun> runs)
{
    std::array<BYTE, Symbols> lengths{};
    std::size_t at = 0;
    for (const LengthRun& run : runs)
    {
        for (int i = 0; i < run.count; ++i)
            lengths[at++] = static_cast<BYTE>(run.length);
    }
    return lengths;
}
