#include "codecs/mscompress/MSCompressFilter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{

const CRuntimeClass* const kMSCompress = RUNTIME_CLASS(CMSCompressFilter);

std::string DecodeSized(std::string_view packed, FileSize size)
{
    CTestEntry entry(size);
    return Decode(kMSCompress, packed, {.entry = &entry});
}

// The last group holds only the items that there are, with their flags in the low bits.
TEST(MSCompressFilter, WritesNoPaddingItems)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"abc", "\x07" "abc"},
        {"abcdefgh", "\xFF" "abcdefgh"},
        {"abcdefghi", "\xFF" "abcdefgh" "\x01" "i"},
        // 'a', then 9 bytes from the ring position 4,080.
        {"aaaaaaaaaa", "\x01" "a\xF0\xF6"},
    };
    for (const auto& [plain, packed] : cases)
    {
        EXPECT_EQ(Encode(kMSCompress, plain), packed) << plain;
        EXPECT_EQ(DecodeSized(packed, plain.size()), plain) << plain;
    }
}

TEST(MSCompressFilter, StopsAtTheSizeAndReadsTheRingAsSpaces)
{
    // Eight zero literals, as some compressors add them, are never delivered.
    EXPECT_EQ(DecodeSized("\x07" "abc" "\xFF\0\0\0\0\0\0\0\0"s, 3), "abc");
    // A match into the part of the ring that nothing has been written to yet.
    EXPECT_EQ(DecodeSized("\x02" "\x00\x02" "x"s, 6), "     x");
    EXPECT_EQ(DecodeSized("\x00" "\x00\xF2"s, 4), "    ");
    // Without a size, the data ends with the source.
    EXPECT_EQ(Decode(kMSCompress, "\x07" "abc"), "abc");
}

TEST(MSCompressFilter, RoundTripsAcrossTheRing)
{
    const std::string plain = TextLikeBytes(200000) + RandomBytes(30000) + std::string(5000, ' ') +
                              RepetitiveBytes(40000);
    for (const int pieceSize : {333, 0x10000})
    {
        const std::string packed = Encode(kMSCompress, plain, {.pieceSize = pieceSize});
        CTestEntry entry(plain.size());
        EXPECT_TRUE(Decode(kMSCompress, packed, {.entry = &entry, .pieceSize = pieceSize}) == plain);
    }
}

TEST(MSCompressFilter, ACutStreamIsReported)
{
    const std::string plain = TextLikeBytes(3000);
    const std::string packed = Encode(kMSCompress, plain);
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, packed.size() / 2, packed.size() - 1})
    {
        EXPECT_EQ(ArchiveErrorOf([&] { DecodeSized(packed.substr(0, size), plain.size()); }),
                  ArchiveError::PrematureEof)
            << size;
    }
}

} // namespace
