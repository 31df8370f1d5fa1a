/*
 * Compares the stub's Deflate decoder with zlib, on streams that zlib made, on damaged copies of
 * one, and on streams written bit by bit. CStream assembles the last kind from chained calls and
 * reaches cases that a compressor would hardly produce. Each stream goes through InflateWithStub,
 * which returns the decoder's result code and its output.
 */
#include "sfx/posix/Platform.h"
#include "tests/sfx/engine/Archives.h"
#include "tests/sfx/harness/InflateHarness.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <random>

namespace
{

// Writes Deflate streams that no compressor would.
class CStream
{
public:
    using Lengths = std::map<int, int>;

    // Deflate fills bytes from the lowest bit, and numbers go lowest bit first: Bits(1, 1).Bits(2,
    // 2) gives the byte 5. The resize adds a zero byte whenever a new one begins.
    CStream& Bits(unsigned value, int count)
    {
        for (int i = 0; i < count; ++i, ++m_bitCount)
        {
            m_bytes.resize(m_bitCount / 8 + 1);
            m_bytes.back() |= static_cast<char>(((value >> i) & 1) << (m_bitCount % 8));
        }
        return *this;
    }

    // Huffman codes go highest bit first, unlike numbers, so Code(2, 2) sends 1 and then 0.
    CStream& Code(unsigned code, int length)
    {
        while (length--)
            Bits(code >> length, 1);
        return *this;
    }

    CStream& LastBlock(unsigned type) { return Bits(1, 1).Bits(type, 2); }

    // The code lengths are sent in a code of four bits for each of the lengths 0 to 15.
    CStream& DynamicBlock(Lengths literals, Lengths distances, int literalCount = 286, int distanceCount = 30)
    {
        // The 15 announces all 19 code lengths. The first three, for the repeat symbols 16 to 18,
        // are zero, and the other sixteen are 4. That code is complete, and the code for a length
        // n is simply n in four bits.
        LastBlock(2).Bits(literalCount - 257, 5).Bits(distanceCount - 1, 5).Bits(15, 4).Bits(0, 9);
        for (int i = 0; i < 16; ++i)
            Bits(4, 3);
        // A symbol absent from the map reads as length 0, which means unused. The lookup inserts
        // it, hence the maps passed by value.
        for (int i = 0; i < literalCount; ++i)
            Code(literals[i], 4);
        for (int i = 0; i < distanceCount; ++i)
            Code(distances[i], 4);
        return *this;
    }

    operator std::string() const { return m_bytes; }

private:
    std::string m_bytes;
    int m_bitCount = 0;
};

// Codes: 'a' 0, end of block 10, length 258 11.
const CStream::Lengths kSmallCode{{'a', 1}, {256, 2}, {285, 2}};

TEST(StubInflate, DecodesWhatZlibCompresses)
{
    // Level 0 gives stored blocks, which hold at most 65535 bytes, so the larger samples need
    // several of them.
    const std::string samples[] = {"",
                                   "a",
                                   TextLikeBytes(150000),
                                   RandomBytes(70000),
                                   RepetitiveBytes(100000),
                                   RandomBytes(32500) + RandomBytes(32500)};
    for (const std::string& sample : samples)
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED})
            for (int level : {0, 1, 9})
            {
                const InflateOutcome outcome = InflateWithStub(Deflate(sample, level, strategy));
                EXPECT_EQ(outcome.result, INFLATE_OK);
                EXPECT_TRUE(outcome.output == sample) << sample.size() << ' ' << strategy << ' ' << level;
            }
}

TEST(StubInflate, AgreesWithZlibOnDamagedStreamsThatZlibAccepts)
{
    const std::string original = Deflate(TextLikeBytes(600));
    // The fixed seed makes every run damage the same bits.
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::string stream = original;
        stream[random() % stream.size()] ^= static_cast<char>(1 << random() % 8);
        // The stub decodes every damaged stream, even those that zlib refuses: InflateWithStub
        // aborts on a leak or an early exit. Result and output are compared only where zlib
        // accepts.
        const InflateOutcome outcome = InflateWithStub(stream);
        if (const auto expected = InflateWithZlib(stream))
        {
            ++accepted;
            ASSERT_EQ(outcome.result, INFLATE_OK);
            ASSERT_EQ(outcome.output, *expected);
        }
    }
    // Without enough accepted streams the comparison above would prove little.
    EXPECT_GT(accepted, 100);
}

TEST(StubInflate, DecodesRareButValidBlocks)
{
    // 'a' has a code of one bit, 'b' of two, up to 'o' with 15, the longest that Deflate allows.
    // End of block shares that length and completes the code. So 'j' is 0x3FE in ten bits, 'o' is
    // 0x7FFE and end of block 0x7FFF.
    CStream::Lengths deepest{{256, 15}};
    for (int length = 1; length <= 15; ++length)
        deepest['a' + length - 1] = length;
    const std::string window = RandomBytes(32768);
    // A stored block that is not the last: length 0x8000, then its complement 0x7FFF, lowest bytes
    // first.
    const std::string storedWindow = '\0' + LittleEndian(0x7FFF8000, 4) + window;

    // With kSmallCode, Code(3, 2) is a match of 258 bytes. Distance symbol 0 means one byte back,
    // which turns a single 'a' into 259. Symbol 29 starts at 24577, and with 8191 in its extra
    // bits reaches 32768, the farthest distance there is.
    const std::pair<std::string, std::string> cases[] = {
        {CStream().LastBlock(1).Code(0, 7), ""},
        {CStream().DynamicBlock({{256, 1}}, {}).Code(0, 1), ""},
        {CStream().DynamicBlock(kSmallCode, {}).Code(0, 1).Code(2, 2), "a"},
        {CStream().DynamicBlock(kSmallCode, {{0, 1}}).Code(0, 1).Code(3, 2).Code(0, 1).Code(2, 2),
         std::string(259, 'a')},
        {CStream().DynamicBlock(deepest, {}).Code(0x7FFE, 15).Code(0x3FE, 10).Code(0x7FFF, 15), "oj"},
        {storedWindow + std::string(CStream()
                                        .DynamicBlock(kSmallCode, {{29, 1}})
                                        .Code(3, 2)
                                        .Code(0, 1)
                                        .Bits(8191, 13)
                                        .Code(2, 2)),
         window + window.substr(0, 258)},
    };
    for (const auto& [stream, expected] : cases)
    {
        SCOPED_TRACE(expected.substr(0, 3));
        // Zlib has to agree first, which proves that the hand-written stream is valid.
        EXPECT_TRUE(InflateWithZlib(stream) == expected);
        const InflateOutcome outcome = InflateWithStub(stream);
        EXPECT_EQ(outcome.result, INFLATE_OK);
        EXPECT_TRUE(outcome.output == expected);
    }
}

TEST(StubInflate, RefusesMalformedBlocks)
{
    // Most streams break one rule each. The first stored block has length 1 with the complement
    // 0xFFFF instead of 0xFFFE; the second has a correct pair for 100 bytes but only one behind
    // it. In the fixed code, 0xC6 is symbol 286, which is reserved. Three codes of one bit cannot
    // coexist, while the incomplete code leaves a quarter of the code space unused and is refused
    // although the end of block could be read.
    const std::tuple<const char*, std::string, int> cases[] = {
        {"block type 3", CStream().LastBlock(3), INFLATE_BAD_STRUCTURE},
        {"stored lengths disagree", "\1" + LittleEndian(0xFFFF0001, 4) + "a", INFLATE_BAD_DATA},
        {"stored block cut short", "\1" + LittleEndian(0xFF9B0064, 4) + "a", INFLATE_BAD_DATA},
        {"symbol 286", CStream().LastBlock(1).Code(0xC6, 8), INFLATE_BAD_DATA},
        {"distance symbol 30", CStream().LastBlock(1).Code(1, 7).Code(30, 5), INFLATE_BAD_DATA},
        {"287 literal codes", CStream().DynamicBlock(kSmallCode, {}, 287).Code(2, 2), INFLATE_BAD_DATA},
        {"31 distance codes", CStream().DynamicBlock(kSmallCode, {}, 286, 31).Code(2, 2), INFLATE_BAD_DATA},
        {"over-subscribed", CStream().DynamicBlock({{0, 1}, {1, 1}, {256, 1}}, {}), INFLATE_BAD_STRUCTURE},
        {"incomplete", CStream().DynamicBlock({{0, 1}, {256, 2}}, {}).Code(2, 2), INFLATE_BAD_DATA},
        {"match without distance codes", CStream().DynamicBlock(kSmallCode, {}).Code(3, 2), INFLATE_BAD_DATA},
        // The zero bits behind the input read as 'a' for ever.
        {"no end of block", CStream().DynamicBlock(kSmallCode, {}), INFLATE_BAD_DATA},
        {"no input", "", INFLATE_BAD_DATA},
    };
    for (const auto& [what, stream, result] : cases)
        EXPECT_EQ(InflateWithStub(stream).result, result) << what;
}

} // namespace
