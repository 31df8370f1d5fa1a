#include "codecs/arj/Arj1Filter.h"
#include "codecs/arj/Arj2Filter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

const CRuntimeClass* const kArj1 = RUNTIME_CLASS(CArj1Filter);
const CRuntimeClass* const kArj2 = RUNTIME_CLASS(CArj2Filter);

TEST(Arj1Filter, RoundTripsAndWritesNothingForNothing)
{
    const std::string plain = TextLikeBytes(80000) + RandomBytes(40000) + RepetitiveBytes(60000);
    for (const int pieceSize : {999, 200000})
    {
        CTestEntry entry(plain.size());
        const FilterOptions options = {.entry = &entry, .pieceSize = pieceSize};
        const std::string packed = Encode(kArj1, plain, options);
        EXPECT_LT(packed.size(), plain.size());
        EXPECT_TRUE(Decode(kArj1, packed, options) == plain);
    }
    EXPECT_EQ(Encode(kArj1, ""), "");
}

// Lengths: ones, a zero, and as many bits as there were ones. Distances: ones up to four, then 9 to 13 bits.
TEST(Arj2Filter, DecodesItsBitFields)
{
    const std::pair<std::string, std::string> cases[] = {
        {"0 01100001", "a"},
        // A literal, then a match of length 3 at distance 1.
        {"0 01100001  10 0  0 000000000", "aaaa"},
        // Length 2^2 - 1 + 1 + 2 = 6 at distance 2.
        {"0 01100001 0 01100010  110 01  0 000000001", "abababab"},
    };
    for (const auto& [bits, plain] : cases)
    {
        CTestEntry entry(plain.size());
        EXPECT_EQ(Decode(kArj2, PackBits(bits, false), {.entry = &entry}), plain) << bits;
    }

    // Four ones in a distance give 13 bits over a prefix of 7,680: a reach of 7,681 and more.
    std::string bits;
    for (int i = 0; i < 7681; ++i)
        bits += "0 01100001";
    bits += " 10 0  1111 0000000000000";
    CTestEntry entry(7684);
    const std::string plain = Decode(kArj2, PackBits(bits, false), {.entry = &entry});
    EXPECT_EQ(plain, std::string(7684, 'a'));
}

} // namespace
