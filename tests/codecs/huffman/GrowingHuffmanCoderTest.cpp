#include "codecs/huffman/GrowingHuffmanCoder.h"

#include <gtest/gtest.h>

namespace
{

// The alphabet starts with one symbol that takes no bits; each symbol added makes the tree deeper.
TEST(GrowingHuffmanCoder, GrowsOneSymbolAtATime)
{
    CGrowingHuffmanCoder coder(nullptr, 128);
    EXPECT_EQ(coder.GetSymbolCount(), 1);
    EXPECT_EQ(coder.GetCodeLength(0), 0);
    coder.AddSymbol(1);
    EXPECT_EQ(coder.GetSymbolCount(), 2);
    EXPECT_EQ(coder.GetCodeLength(0), 1);
    EXPECT_EQ(coder.GetCodeLength(1), 1);
    for (int symbol = 2; symbol < 128; ++symbol)
        coder.AddSymbol(symbol);
    coder.AddSymbol(128);
    EXPECT_EQ(coder.GetSymbolCount(), 128);
    // 128 symbols coded once each: about seven bits apiece.
    for (const int symbol : {0, 1, 64, 127})
    {
        EXPECT_GE(coder.GetCodeLength(symbol), 6) << symbol;
        EXPECT_LE(coder.GetCodeLength(symbol), 8) << symbol;
    }
}

} // namespace
