/*
 * Compresses 1000 equal bytes in memory at level 9 and checks that the header carries that level.
 */
#include <bzlib.h>
#include <gtest/gtest.h>

#include <string>

TEST(Bzip2Library, IsBuiltForThisTarget)
{
    std::string plain(1000, 'a');
    char packed[200];
    unsigned packedSize = sizeof packed;
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(packed, &packedSize, plain.data(), plain.size(), 9, 0, 0), BZ_OK);
    EXPECT_EQ(std::string(packed, 4), "BZh9");
}
