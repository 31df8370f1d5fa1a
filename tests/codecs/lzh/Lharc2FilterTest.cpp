#include "codecs/lzh/Lharc2Filter.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

const CRuntimeClass* const kLharc2 = RUNTIME_CLASS(CLharc2Filter);

// Short inputs whose first matches come before the position code has a second symbol, long runs that take
// the longest lengths, and enough matches for both adaptive codes to halve their counts.
TEST(Lharc2Filter, RoundTripsShortAndLongInputs)
{
    const struct
    {
        const char* what;
        std::string plain;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"early matches", "abcabcabcabcabcabc"},
        {"short text", TextLikeBytes(30)},
        {"runs", RepetitiveBytes(20000)},
        {"binary", RandomBytes(30000)},
        {"long", TextLikeBytes(200000) + RandomBytes(9000) + RepetitiveBytes(300000)},
    };
    for (const auto& test : cases)
    {
        for (const int level : {0, 1, 3})
        {
            for (const int pieceSize : {777, 0x10000})
            {
                CTestEntry entry(test.plain.size());
                const FilterOptions options = {.level = level, .entry = &entry, .pieceSize = pieceSize};
                const std::string packed = Encode(kLharc2, test.plain, options);
                EXPECT_TRUE(Decode(kLharc2, packed, options) == test.plain)
                    << test.what << " " << level << " " << pieceSize;
            }
        }
    }
}

// The stream has no end of its own: decoding stops at the entry's size, whatever bits follow.
TEST(Lharc2Filter, StopsAtTheEntrySize)
{
    const std::string plain = TextLikeBytes(5000);
    CTestEntry entry(plain.size());
    const FilterOptions options = {.entry = &entry};
    const std::string packed = Encode(kLharc2, plain, options) + RandomBytes(300, 7);
    EXPECT_TRUE(Decode(kLharc2, packed, options) == plain);
}

} // namespace
