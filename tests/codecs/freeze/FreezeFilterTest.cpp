/*
 * Tests the Freeze filter on an empty input, on the code lengths that its three table bytes
 * describe, on round trips and on cut data. The packed data carries its own end symbol, so
 * decoding needs no size, and a cut must raise an error rather than pass for a shorter file.
 */
#include "codecs/freeze/FreezeFilter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{

const CRuntimeClass* const kFreeze = RUNTIME_CLASS(CFreezeFilter);

TEST(FreezeFilter, WritesTheFixedTableAndAnEndSymbol)
{
    // Three table bytes and a 9-bit code, rounded up to two bytes, make the 5 bytes.
    const std::string empty = Encode(kFreeze, "");
    EXPECT_EQ(empty.substr(0, 3), "\x88\x18\x13");
    // The end symbol's first code has 9 bits.
    EXPECT_EQ(empty.size(), 5u);
    EXPECT_EQ(Decode(kFreeze, empty), "");
}

TEST(FreezeFilter, TheTableGivesCanonicalLengths)
{
    const std::array<BYTE, 62> lengths = CFreezeFilter::ParsePositionTable(0x88, 0x18, 0x13, nullptr);
    // Pairs of a length and how many symbols in a row have it. They fill the code space exactly:
    // 1/8 + 2/16 + 6/32 + 19/64 + 34/128 = 1.
    const std::pair<int, int> runs[] = {{3, 1}, {4, 2}, {5, 6}, {6, 19}, {7, 34}};
    int symbol = 0;
    for (const auto& [length, count] : runs)
    {
        for (int i = 0; i < count; ++i, ++symbol)
            EXPECT_EQ(lengths[symbol], length) << symbol;
    }
    EXPECT_EQ(symbol, 62);
    // Counts that overfill the code space.
    EXPECT_EQ(ArchiveErrorOf([] { CFreezeFilter::ParsePositionTable(0xFF, 0xFF, 0xFF, nullptr); }),
              ArchiveError::PackedData);
}

TEST(FreezeFilter, RoundTripsNearAndFarMatchesAndRebuilds)
{
    // Over 0x8000 symbols, so that the adaptive code halves its frequencies several times.
    const std::string far = RandomBytes(7930);
    // The repeated 400 bytes lie 7930 bytes back, which gives the far matches.
    const std::string plain = far + far.substr(0, 400) + std::string(1000, 'a') + TextLikeBytes(150000) +
                              RandomBytes(40000) + RepetitiveBytes(60000);
    for (const int pieceSize : {501, 0x10000})
    {
        const FilterOptions options = {.pieceSize = pieceSize};
        EXPECT_TRUE(Decode(kFreeze, Encode(kFreeze, plain, options), options) == plain) << pieceSize;
    }
}

TEST(FreezeFilter, EveryCutEndsWithTheTruncationError)
{
    const std::string packed = Encode(kFreeze, TextLikeBytes(3000) + RandomBytes(500));
    for (std::size_t size = 0; size < packed.size(); size += 7)
    {
        EXPECT_EQ(ArchiveErrorOf([&] { Decode(kFreeze, packed.substr(0, size)); }), ArchiveError::PrematureEof)
            << size;
    }
    // Steps of 7 can miss the cut that takes only the last byte.
    EXPECT_EQ(ArchiveErrorOf([&] { Decode(kFreeze, packed.substr(0, packed.size() - 1)); }),
              ArchiveError::PrematureEof);
}

} // namespace
