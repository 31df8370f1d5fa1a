/*
 * Nothing is coded here, as the code lengths alone show the state of the tree: it starts balanced,
 * and fifty updates of one symbol must shorten that symbol's code.
 */
#include "codecs/huffman/DynamicHuffman2Encoder.h"

#include <gtest/gtest.h>

namespace
{

TEST(DynamicHuffman2Encoder, StartsBalancedAndShortensWhatRepeats)
{
    CDynamicHuffman2Encoder coder(nullptr, 511, 511);
    // 511 leaves paired in order: every code has 8 or 9 bits.
    for (const int symbol : {0, 1, 255, 510})
    {
        EXPECT_GE(coder.GetCodeLength(symbol), 8);
        EXPECT_LE(coder.GetCodeLength(symbol), 9);
    }
    const int before = coder.GetCodeLength(65);
    for (int i = 0; i < 50; ++i)
        coder.Update(65);
    EXPECT_LT(coder.GetCodeLength(65), before);
}
} // namespace
