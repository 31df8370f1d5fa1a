#include "codecs/cab/CabMSZipFilter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

// A code near the end of a stream is looked up with more bits than it has, and those may lie beyond the data.
// After the last block they are no further block. cabextract reads a cabinet of this one.
TEST(CabMSZipFilter, TheLastStreamMayEndOnAByteBoundary)
{
    // A fixed block of six literals of nine bits and the end code: 64 bits.
    std::string bits = "1 10";
    for (int i = 0; i < 6; ++i)
        bits += " 111001000";
    bits += " 0000000";
    for (const std::string& before : {std::string(), "CK" + PackBits("1 10 00110000 0000000", true)})
    {
        const std::string packed = before + "CK" + PackBits(bits, true);
        const std::string plain = (before.empty() ? "" : "\0"s) + std::string(6, '\xC8');
        EXPECT_EQ(FailureOf([&] { EXPECT_EQ(Decode(RUNTIME_CLASS(CCabMSZipFilter), packed), plain); }), "");
    }
}
