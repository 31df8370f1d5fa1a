#include "codecs/lzh/Lharc3Filter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

const CRuntimeClass* const kLharc3 = RUNTIME_CLASS(CLharc3Filter);

std::string Repeat(const std::string& digits, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += digits;
    return all;
}

// Two blocks written by hand. The first: trees of 'a' = 0, 'b' = 10 and length 4 = 11, and a position tree of
// the single symbol 0; its last item is a match, whose six position bits come before the second header. The
// second: a literal tree of the single long-length symbol, whose 8 more bits say 1 (length 33), and the fixed
// position tree, in which symbol 0 is 00.
TEST(Lharc3Filter, DecodesBlocksWrittenByHand)
{
    std::string literalTree;
    for (int symbol = 0; symbol < 286; ++symbol)
    {
        if (symbol == 'a')
            literalTree += "1 0000 ";
        else if (symbol == 'b' || symbol == 257)
            literalTree += "1 0001 ";
        else
            literalTree += "0";
    }
    const std::string firstBlock = "0000000000000011 " + literalTree + " 1 0001 0001 0001 0000000 " +
                                   "0 10 11 000001 ";
    const std::string secondBlock = "0000000000000001 " + Repeat("1 0000 ", 3) + "100011101 0 " +
                                    "00000001 00 000001";
    std::string expected = "ababab";
    while (expected.size() < 6 + 33)
        expected += expected[expected.size() - 2];
    CTestEntry entry(expected.size());
    EXPECT_EQ(Decode(kLharc3, PackBits(firstBlock + secondBlock, false), {.entry = &entry}), expected);

    // Without a size, a block count of 0 ends the data.
    EXPECT_EQ(Decode(kLharc3, PackBits(firstBlock + "0000000000000000", false)), "ababab");
}

// A position tree whose lengths are no code is damaged data.
TEST(Lharc3Filter, RefusesTreesThatAreNoCode)
{
    std::string literalTree = Repeat("1 0000 ", 2) + Repeat("0", 284);
    const std::string block = "0000000000000001 " + literalTree + " 1 " + Repeat("1111", 128) + " 0";
    CTestEntry entry(1);
    EXPECT_EQ(ArchiveErrorOf([&] { Decode(kLharc3, PackBits(block, false), {.entry = &entry}); }),
              ArchiveError::MissingBitLengths);
}

// Blocks of the full 65535 items (the runs), lengths from 32 up through the long symbol, inputs of one
// position symbol and of none.
TEST(Lharc3Filter, RoundTripsShortAndLongInputs)
{
    std::string runs;
    for (int i = 0; i < 30000; ++i)
        runs += static_cast<char>('a' + i % 3) + std::string(static_cast<std::size_t>(2 + i % 7), 'x');
    const struct
    {
        const char* what;
        std::string plain;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"one distance", std::string(3000, 'q') + "zq"},
        {"literals", RandomBytes(700, 4)},
        {"runs", runs},
        {"long", TextLikeBytes(200000) + RandomBytes(9000) + RepetitiveBytes(300000)},
    };
    for (const auto& test : cases)
    {
        for (const int level : {0, 3})
        {
            CTestEntry entry(test.plain.size());
            const FilterOptions options = {.level = level, .entry = &entry, .pieceSize = 4099};
            const std::string packed = Encode(kLharc3, test.plain, options);
            EXPECT_TRUE(Decode(kLharc3, packed, options) == test.plain) << test.what << " " << level;
        }
    }
}

} // namespace
