#pragma once

#include "platform/Types.h"

#include <cstring>
#include <tmmintrin.h>
#include <memory>
#include <span>

// What an LZ77 decoder has produced: the history that matches copy from, ending in the bytes that the reader
// has yet to take. It lies in one piece, so that no copy has to wrap around.
class CDecoderWindow
{
public:
    // The most bytes that may be pending, apart from the slack.
    static constexpr int kMaxPending = 0x8000;
    // How far beyond the reserved room a writer may go.
    static constexpr int kSlack = 512;

    // The history starts as zeros.
    void Allocate(int historySize);
    bool IsAllocated() const { return m_buffer != nullptr; }
    // Sets the bytes at the distances 1 to count.
    void FillHistory(int count, BYTE value) { std::memset(m_cursor - count, value, count); }

    // Makes room for this many pending bytes, and answers where they end.
    BYTE* Reserve(int pending);
    BYTE* GetCursor() const { return m_cursor; }
    void SetCursor(BYTE* cursor) { m_cursor = cursor; }
    void Put(BYTE byte) { *m_cursor++ = byte; }
    // The distance is at least 1 and at most the history size.
    void Copy(UINT distance, UINT length) { m_cursor = CopyMatch(m_cursor, distance, length); }

    int GetPending() const { return static_cast<int>(m_cursor - m_taken); }
    // Valid until the next Reserve.
    std::span<const BYTE> Take(int maxCount);
    // With nothing pending: bytes that were decoded elsewhere follow the history, as if taken. Only the last
    // history size of them are kept, as no match reaches farther.
    void AppendHistory(const BYTE* bytes, int count);

    // Copies whole words, and so writes up to 32 bytes past the end of the match, which it returns. Wide steps copy
    // a match from 16 bytes back or more 16 bytes at a time, for code that has a register for them (64-bit code, or
    // 32-bit code made for SSE2).
    template <bool WideSteps = (sizeof(std::size_t) >= 8)>
    static BYTE* CopyMatch(BYTE* target, UINT distance, UINT length);
    // The same for code made for SSSE3, whose shuffle spreads a pattern under 8 bytes over 16 in one step.
    template <bool WideSteps>
    [[gnu::target("ssse3")]] static BYTE* CopyMatchShuffling(BYTE* target, UINT distance, UINT length)
    {
        if (WideSteps && distance >= 16)
            return CopyMatch<WideSteps>(target, distance, length);
        if (distance < sizeof(std::uint64_t))
            return ShufflePatternApart(target, distance, target + length);
        return CopyMatch<WideSteps>(target, distance, length);
    }

private:
    // The copy of a short pattern, as CopyMatch makes it in the 64-bit build. Code for 32-bit words has too few
    // registers to spare for the pattern's word inside a decoder's loop: there, inlined, it made the loop
    // around it slower on data with few such matches. The 64-bit build keeps it inline: out of line, its loop
    // was slower.
    [[gnu::noinline]] static BYTE* CopyPatternApart(BYTE* target, UINT distance, BYTE* end)
    {
        return CopyPattern(target, distance, end);
    }
    // A pattern shorter than a 64-bit word is spread over one in a register and stored at a multiple of its own
    // length: each store then needs no load of what the one before it wrote, which the processor could not
    // forward from a store that only partly covers it.
    [[gnu::always_inline]] static BYTE* CopyPattern(BYTE* target, UINT distance, BYTE* end)
    {
        std::uint64_t word;
        std::memcpy(&word, target - distance, sizeof word);
        word = (word & kPatternMasks[distance]) * kPatternSpreads[distance];
        for (const UINT stride = kPatternStrides[distance]; target < end; target += stride)
            std::memcpy(target, &word, sizeof word);
        return end;
    }

    // The same over 16 bytes in a vector register, through a shuffle of its bytes (SSSE3's). Out of line in
    // both builds: inlined, it made the 32-bit loop slower on text and binary data, and perhaps the 64-bit one
    // on large programs, which have few such patterns.
    [[gnu::target("ssse3"), gnu::noinline]] static BYTE* ShufflePatternApart(BYTE* target, UINT distance, BYTE* end)
    {
        return ShufflePattern(target, distance, end);
    }
    [[gnu::target("ssse3")]] static BYTE* ShufflePattern(BYTE* target, UINT distance, BYTE* end)
    {
        const __m128i pattern = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(target - distance));
        const __m128i spread =
            _mm_shuffle_epi8(pattern, _mm_load_si128(reinterpret_cast<const __m128i*>(kPatternOrders[distance])));
        for (const UINT stride = kWidePatternStrides[distance]; target < end; target += stride)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target), spread);
        return end;
    }

    // By the length of a pattern under eight bytes: its bytes, the factor that repeats them over a word, and
    // the most whole patterns that the word holds, in bytes (a table, as a division would take longer than
    // the copy).
    static constexpr std::uint64_t kPatternMasks[8] = {
        0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF,
    };
    static constexpr std::uint64_t kPatternSpreads[8] = {
        0,
        0x0101010101010101,
        0x0001000100010001,
        0x0001000001000001,
        0x0000000100000001,
        0x0000010000000001,
        0x0001000000000001,
        0x0100000000000001,
    };
    static constexpr BYTE kPatternStrides[8] = {0, 8, 8, 6, 8, 5, 6, 7};
    // The same for 16 bytes: where each byte comes from in the pattern, and the stride.
    alignas(16) static constexpr BYTE kPatternOrders[8][16] = {
        {},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
        {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0},
        {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3},
        {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0},
        {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3},
        {0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0, 1},
    };
    static constexpr BYTE kWidePatternStrides[8] = {0, 16, 16, 15, 16, 15, 12, 14};

    std::unique_ptr<BYTE[]> m_buffer;
    BYTE* m_limit = nullptr;
    BYTE* m_taken = nullptr;
    BYTE* m_cursor = nullptr;
    int m_historySize = 0;
};

template <bool WideSteps>
inline BYTE* CDecoderWindow::CopyMatch(BYTE* target, UINT distance, UINT length)
{
    constexpr UINT kStep = 2 * sizeof(std::size_t);
    constexpr UINT kWideStep = 16;
    const BYTE* source = target - distance;
    BYTE* const end = target + length;

    // Most matches are short and far: two steps of 16 bytes copy them without a test of their length. Only code
    // that holds such a step in a register of its own does so: with 32-bit words and no SSE2, the steps take
    // registers that a decoder's loop has none to spare of.
    if (WideSteps && distance >= kWideStep)
    {
        std::memcpy(target, source, kWideStep);
        std::memcpy(target + kWideStep, source + kWideStep, kWideStep);
        for (target += 2 * kWideStep, source += 2 * kWideStep; target < end; source += kWideStep, target += kWideStep)
            std::memcpy(target, source, kWideStep);
        return end;
    }

    if (distance < sizeof(std::uint64_t))
    {
        if constexpr (sizeof(std::size_t) < 8)
            return CopyPatternApart(target, distance, end);
        return CopyPattern(target, distance, end);
    }

    // A short pattern is doubled until a whole step of it lies behind the target.
    for (; distance < kStep && target < end; distance *= 2)
    {
        BYTE pattern[kStep];
        std::memcpy(pattern, source, kStep);
        std::memcpy(target, pattern, kStep);
        target += distance;
    }
    for (; target < end; source += kStep, target += kStep)
        std::memcpy(target, source, kStep);
    return end;
}
