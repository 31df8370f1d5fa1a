#include "codecs/rar/Rar1Filter.h"
#include "codecs/rar/Rar2Filter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// The start of a RAR 2.0 stream: an LZ block whose tables give the 256 literals 8 bits each and nothing else.
// The pre-code gives lengths 0 and 8 codes of 4 bits, 16 to 18 none.
std::string LiteralTables()
{
    std::string bits = "0 0 ";
    for (int symbol = 0; symbol < 19; ++symbol)
        bits += symbol == 0 || symbol == 8 ? "0001 " : "0000 ";
    // Canonical codes: symbol 0 is 0, symbol 8 is 1. 256 eights, then 118 zeros.
    for (int i = 0; i < 256; ++i)
        bits += "1";
    for (int i = 0; i < 118; ++i)
        bits += "0";
    return bits;
}

std::string Bits(int value, int count)
{
    std::string bits;
    for (int i = count - 1; i >= 0; --i)
        bits += value >> i & 1 ? '1' : '0';
    return bits;
}

// With these tables a literal's code is its value, and the 256 literals use up every code of the main table.
TEST(Rar2Filter, DecodesLiteralsAndStopsAtTheEntrysSize)
{
    std::string bits = LiteralTables();
    for (const char byte : std::string("hello"))
        bits += Bits(static_cast<unsigned char>(byte), 8);
    const std::string packed = PackBits(bits, false);
    CTestEntry entry(5);
    EXPECT_EQ(Decode(RUNTIME_CLASS(CRar2Filter), packed, {.entry = &entry}), "hello");
    // One byte at a time, as an unbuffered reader asks.
    EXPECT_EQ(Decode(RUNTIME_CLASS(CRar2Filter), packed, {.entry = &entry, .pieceSize = 1}), "hello");
    CTestEntry shorter(3);
    EXPECT_EQ(Decode(RUNTIME_CLASS(CRar2Filter), packed, {.entry = &shorter}), "hel");
}

TEST(Rar2Filter, FailsOnDataThatEndsOrMakesNoSense)
{
    CTestEntry entry(100);
    const std::string tables = PackBits(LiteralTables(), false);
    EXPECT_EQ(ArchiveErrorOf([&] { Decode(RUNTIME_CLASS(CRar2Filter), tables + "abc", {.entry = &entry}); }),
              ArchiveError::PrematureEof);
    // A run that repeats the length before the first.
    std::string bits = "0 0 ";
    for (int symbol = 0; symbol < 19; ++symbol)
        bits += symbol == 16 || symbol == 8 ? "0001 " : "0000 ";
    EXPECT_EQ(ArchiveErrorOf([&] {
                  Decode(RUNTIME_CLASS(CRar2Filter), PackBits(bits + "1 00", false), {.entry = &entry});
              }),
              ArchiveError::PackedData);
    // Pre-code lengths that promise more codes than there are.
    std::string oversubscribed = "0 0 ";
    for (int symbol = 0; symbol < 19; ++symbol)
        oversubscribed += "0001 ";
    EXPECT_EQ(ArchiveErrorOf([&] {
                  Decode(RUNTIME_CLASS(CRar2Filter), PackBits(oversubscribed, false), {.entry = &entry});
              }),
              ArchiveError::PackedData);
}

TEST(RarFilters, AnEmptyEntryReadsNothing)
{
    CTestEntry entry(0);
    for (const CRuntimeClass* filter : {RUNTIME_CLASS(CRar1Filter), RUNTIME_CLASS(CRar2Filter)})
        EXPECT_EQ(Decode(filter, "", {.entry = &entry}), "");
}

// Any bits are RAR 1.5 data. However the reads are cut, a stream decodes the same, and it ends at the size.
TEST(Rar1Filter, DecodesTheSameInAnyPieces)
{
    const std::string packed = RandomBytes(4000, 9);
    CTestEntry entry(3000);
    const std::string whole = Decode(RUNTIME_CLASS(CRar1Filter), packed, {.entry = &entry});
    EXPECT_EQ(whole.size(), 3000u);
    for (const int piece : {1, 7, 300})
        EXPECT_TRUE(Decode(RUNTIME_CLASS(CRar1Filter), packed, {.entry = &entry, .pieceSize = piece}) ==
                    whole)
            << piece;
    CTestEntry longer(100000);
    EXPECT_EQ(ArchiveErrorOf([&] { Decode(RUNTIME_CLASS(CRar1Filter), packed, {.entry = &longer}); }),
              ArchiveError::PrematureEof);
}

} // namespace
