#include "codecs/lzss/DecoderWindow.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

std::string TakeAll(CDecoderWindow& window)
{
    const std::span<const BYTE> bytes = window.Take(window.GetPending());
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A match of the given distance and length, copied in the window.
std::string CopyInWindow(CDecoderWindow& window, UINT distance, UINT length)
{
    window.Reserve(static_cast<int>(length));
    window.Copy(distance, length);
    return TakeAll(window);
}

} // namespace

// Bytes that a decoder wrote into the reader's memory follow the history, which matches then copy.
TEST(DecoderWindow, TakesTheBytesDecodedElsewhereAsItsHistory)
{
    constexpr int kHistory = 0x8000;
    const std::string noise = RandomBytes(300000);
    const auto bytesOf = [&](std::size_t offset) { return reinterpret_cast<const BYTE*>(noise.data()) + offset; };
    CDecoderWindow window;
    window.Allocate(kHistory);

    // More than the history: only its last part counts.
    window.AppendHistory(bytesOf(0), 100000);
    EXPECT_EQ(window.GetPending(), 0);
    EXPECT_EQ(CopyInWindow(window, kHistory, 100), noise.substr(100000 - kHistory, 100));

    // Short pieces follow one another, and the window moves its history as it fills.
    std::string history = noise.substr(100000 - kHistory, kHistory) + noise.substr(100000 - kHistory, 100);
    for (std::size_t offset = 0; offset < 200000; offset += 7001)
    {
        window.AppendHistory(bytesOf(offset), 7001);
        history += noise.substr(offset, 7001);
        EXPECT_EQ(CopyInWindow(window, kHistory, 3), history.substr(history.size() - kHistory, 3)) << offset;
        history += history.substr(history.size() - kHistory, 3);
        EXPECT_EQ(CopyInWindow(window, 7003, 7003), history.substr(history.size() - 7003)) << offset;
        history += history.substr(history.size() - 7003);
    }
}

// Steps of 16 bytes or of two machine words, short patterns spread by a shuffle or by a multiplication, on
// short and long matches alike, against a copy byte by byte; the bytes before the match stay as they were.
template <typename Copy>
void ExpectMatchesCopiedByteForByte(const char* way, Copy copy)
{
    const std::string noise = RandomBytes(600);
    for (UINT distance = 1; distance <= 70; ++distance)
    {
        for (const UINT length : {3u, 7u, 8u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 100u, 258u})
        {
            std::vector<BYTE> memory(noise.begin(), noise.end());
            std::vector<BYTE> expected = memory;
            constexpr UINT kAt = 200;
            for (UINT i = 0; i < length; ++i)
                expected[kAt + i] = expected[kAt + i - distance];
            BYTE* const end = copy(memory.data() + kAt, distance, length);
            EXPECT_EQ(end, memory.data() + kAt + length);
            EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + kAt + length, expected.begin()))
                << way << ' ' << distance << ' ' << length;
        }
    }
}

[[gnu::target("ssse3")]] BYTE* CopyMatchShuffling(BYTE* target, UINT distance, UINT length)
{
    return CDecoderWindow::CopyMatchShuffling<true>(target, distance, length);
}

TEST(DecoderWindow, CopiesEveryDistanceInEachWay)
{
    ExpectMatchesCopiedByteForByte("words", CDecoderWindow::CopyMatch<false>);
    ExpectMatchesCopiedByteForByte("wide", CDecoderWindow::CopyMatch<true>);
    __builtin_cpu_init();
    if (__builtin_cpu_supports("ssse3"))
        ExpectMatchesCopiedByteForByte("shuffled", CopyMatchShuffling);
}
