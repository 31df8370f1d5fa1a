#include "codecs/lzh/Lharc4Filter.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

const CRuntimeClass* const kLharc = RUNTIME_CLASS(CLharc4Filter);
const CRuntimeClass* const kZoo = RUNTIME_CLASS(CZoo2Filter);

TEST(Lharc4Filter, RoundTripsAcrossBlocksAndReadSizes)
{
    const std::string plain = TextLikeBytes(100000) + RandomBytes(70000) + RepetitiveBytes(90000);
    for (const CRuntimeClass* filter : {kLharc, kZoo})
    {
        for (const int level : {1, 3})
        {
            for (const int pieceSize : {777, 200000})
            {
                CTestEntry entry(plain.size());
                const FilterOptions options = {.level = level, .entry = &entry, .pieceSize = pieceSize};
                const std::string packed = Encode(filter, plain, options);
                EXPECT_LT(packed.size(), plain.size());
                EXPECT_TRUE(Decode(filter, packed, options) == plain) << filter->m_lpszClassName << level;
            }
        }
    }
}

TEST(Lharc4Filter, SmallInputs)
{
    for (const std::string& plain :
         {std::string(), std::string("a"), std::string(256, 'x'), std::string("abcabcabc")})
    {
        for (const CRuntimeClass* filter : {kLharc, kZoo})
        {
            CTestEntry entry(plain.size());
            const FilterOptions options = {.entry = &entry};
            EXPECT_EQ(Decode(filter, Encode(filter, plain, options), options), plain);
        }
    }
}

// Zoo's LZH ends with 16 zero bits, and then an empty input is a block of no items; LHarc's data has no end
// of its own, and an empty file is no data at all.
TEST(Lharc4Filter, EmptyInputs)
{
    EXPECT_EQ(Encode(kLharc, ""), "");
    const std::string zoo = Encode(kZoo, "");
    EXPECT_FALSE(zoo.empty());
    EXPECT_TRUE(zoo.starts_with(std::string(2, '\0')));
    EXPECT_EQ(Decode(kZoo, zoo), "");
    EXPECT_EQ(Decode(kLharc, std::string(2, '\0')), "");
}

} // namespace
