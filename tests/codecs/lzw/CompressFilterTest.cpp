#include "codecs/lzw/CompressFilter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

const CRuntimeClass* const kCompress = RUNTIME_CLASS(CCompressFilter);

// A flags byte, then codes of the given widths; a width of 0 pads the group that has begun with zero bits.
struct Code
{
    int value;
    int width = 9;
};

std::string Stream(BYTE flags, const std::vector<Code>& codes)
{
    std::string digits;
    for (int bit = 0; bit < 8; ++bit)
        digits += flags >> bit & 1 ? '1' : '0';
    std::size_t groupStart = digits.size();
    int groupWidth = 0;
    for (const Code& code : codes)
    {
        if (code.width == 0 || (groupWidth != 0 && code.width != groupWidth))
        {
            while ((digits.size() - groupStart) % (8 * groupWidth) != 0)
                digits += '0';
            groupStart = digits.size();
            groupWidth = code.width;
            if (code.width == 0)
                continue;
        }
        groupWidth = code.width;
        for (int bit = 0; bit < code.width; ++bit)
            digits += code.value >> bit & 1 ? '1' : '0';
    }
    return PackBits(digits, true);
}

std::vector<Code> Repeated(int value, int count, int width = 9)
{
    return std::vector<Code>(count, Code{value, width});
}

TEST(CompressFilter, WritesBlockModeWithSixteenBitCodes)
{
    EXPECT_EQ(Encode(kCompress, ""), "\x90");
    EXPECT_EQ(Encode(kCompress, "AB"), Stream(0x90, {{'A'}, {'B'}}));
    EXPECT_EQ(Decode(kCompress, "\x90"), "");
}

TEST(CompressFilter, ReadsHandMadeStreams)
{
    std::vector<Code> widening = Repeated('a', 256);
    widening.push_back({'b', 10});

    // After a clear code the rest of its group is padding, whether or not the width changes.
    const std::vector<Code> clearAtNineBits = {{'A'}, {'B'}, {256}, {0, 0}, {'C'}, {'D'}};
    const std::vector<Code> withoutBlockMode = {{'A'}, {'B'}, {256}, {257}};

    const std::tuple<BYTE, std::vector<Code>, std::string> cases[] = {
        {0x90, widening, std::string(256, 'a') + "b"},
        {0x89, clearAtNineBits, "ABCD"},
        {0x90, {{'A'}, {256}, {0, 0}, {'A'}, {257}}, "AAAA"},
        // Without block mode 256 is the first string's code, as compress -C writes it.
        {0x10, withoutBlockMode, "ABABBA"},
    };
    for (const auto& [flags, codes, plain] : cases)
    {
        EXPECT_EQ(Decode(kCompress, Stream(flags, codes)), plain) << int{flags};
        // Long data is decoded a word of codes at a time: with more codes behind, the same again.
        std::vector<Code> longer = codes;
        longer.insert(longer.end(), 40, Code{'x', codes.back().width});
        EXPECT_EQ(Decode(kCompress, Stream(flags, longer)), plain + std::string(40, 'x')) << int{flags};
    }
}

TEST(CompressFilter, SkipsTheRestOfAWideGroupAfterAClearCode)
{
    // Each width is used for exactly as many codes as fill its groups, until five codes of 16 bits.
    std::vector<Code> codes = Repeated('a', 256, 9);
    for (int width = 10; width <= 15; ++width)
    {
        const std::vector<Code> more = Repeated('a', 1 << (width - 1), width);
        codes.insert(codes.end(), more.begin(), more.end());
    }
    const std::vector<Code> wide = Repeated('a', 5, 16);
    codes.insert(codes.end(), wide.begin(), wide.end());
    const std::size_t letters = codes.size();
    codes.push_back({256, 16});
    codes.push_back({0, 0});
    codes.push_back({'z', 9});
    EXPECT_TRUE(Decode(kCompress, Stream(0x90, codes)) == std::string(letters, 'a') + "z");
}

TEST(CompressFilter, RoundTripsUpToAFullDictionary)
{
    const std::string plain = TextLikeBytes(300000) + RandomBytes(200000) + RepetitiveBytes(100000);
    for (const int pieceSize : {777, 0x10000})
    {
        const FilterOptions options = {.pieceSize = pieceSize};
        EXPECT_TRUE(Decode(kCompress, Encode(kCompress, plain, options), options) == plain);
    }
}

TEST(CompressFilter, RejectsBadHeadersAndCutCodes)
{
    const std::pair<std::string, ArchiveError> cases[] = {
        {"", ArchiveError::PrematureEof},
        {"\x88", ArchiveError::PackedData},
        {"\x91", ArchiveError::PackedData},
        // A byte more than padding, but not a whole code.
        {Stream(0x90, {{'A'}, {'B'}}).substr(0, 2), ArchiveError::PrematureEof},
        {Stream(0x90, {{'A'}, {'B'}, {300}}), ArchiveError::LzwCode},
    };
    for (const auto& [bytes, error] : cases)
    {
        CTestEntry entry;
        EXPECT_EQ(ArchiveErrorOf([&] { Decode(kCompress, bytes, {.entry = &entry}); }), error)
            << testing::PrintToString(bytes);
    }
}

} // namespace
