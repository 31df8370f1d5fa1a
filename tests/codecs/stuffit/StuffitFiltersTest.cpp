#include "codecs/stuffit/Stuffit13Filter.h"
#include "codecs/stuffit/Stuffit13Tables.h"
#include "codecs/stuffit/Stuffit1Filter.h"
#include "codecs/stuffit/Stuffit2Filter.h"
#include "codecs/stuffit/Stuffit3Filter.h"
#include "codecs/stuffit/Stuffit5Filter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{

const CRuntimeClass* const kRunLength = RUNTIME_CLASS(CStuffit1Filter);
const CRuntimeClass* const kLzw = RUNTIME_CLASS(CStuffit2Filter);
const CRuntimeClass* const kHuffman = RUNTIME_CLASS(CStuffit3Filter);

// The decoders of Huffman data need the size, which the archive's header gives.
std::string DecodeSized(const CRuntimeClass* filter, const std::string& packed, std::size_t size)
{
    CTestEntry entry(static_cast<FileSize>(size));
    return Decode(filter, packed, {.entry = &entry});
}

std::string LsbCodes(const std::vector<std::pair<int, int>>& codes)
{
    std::string digits;
    for (const auto& [value, width] : codes)
    {
        for (int bit = 0; bit < width; ++bit)
            digits += value >> bit & 1 ? '1' : '0';
    }
    return PackBits(digits, true);
}

} // namespace

TEST(StuffitRunLength, EncodesRunsAndEscapes)
{
    const std::pair<std::string, std::string> cases[] = {
        {std::string(300, 'X'), "X\x90\xFFX\x90\x2D"s},
        {"\x90\x90"s, "\x90\x00\x90\x00"s},
        {"AAB"s, "A\x90\x02" "B"s},
        {"A"s, "A"s},
        {""s, ""s},
    };
    for (const auto& [plain, packed] : cases)
    {
        EXPECT_EQ(Encode(kRunLength, plain), packed);
        EXPECT_EQ(DecodeSized(kRunLength, packed, plain.size()), plain);
    }
}

TEST(StuffitRunLength, DecodesAsStuffItDoes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"X\x90\x01"s, "X"s},
        // After an escaped 0x90, a count repeats the 0x90 (unar and macunpack agree).
        {"A\x90\x00\x90\x03"s, "A\x90\x90\x90"s},
        {"\x90\x00"s, "\x90"s},
    };
    for (const auto& [packed, plain] : cases)
        EXPECT_EQ(Decode(kRunLength, packed), plain);
    const std::string plain = TextLikeBytes(50000) + std::string(1000, '\x90') + RepetitiveBytes(50000);
    EXPECT_TRUE(DecodeSized(kRunLength, Encode(kRunLength, plain), plain.size()) == plain);
    EXPECT_EQ(ArchiveErrorOf([&] { Decode(kRunLength, "A\x90"s); }), ArchiveError::PrematureEof);
}

TEST(StuffitLzw, PadsTheGroupAtAClearAndAtAWiderCode)
{
    // 'A' 'B' and the clear code, five codes of padding, then 'C' at 9 bits.
    EXPECT_EQ(Decode(kLzw, LsbCodes({{'A', 9}, {'B', 9}, {256, 9}, {0, 9}, {0, 9}, {0, 9}, {0, 9}, {0, 9}, {'C', 9}})), "ABC");
    EXPECT_EQ(Encode(kLzw, "AB"), LsbCodes({{'A', 9}, {'B', 9}}));

    for (const std::string& plain : {TextLikeBytes(300000), RandomBytes(100000), ""s})
        EXPECT_TRUE(DecodeSized(kLzw, Encode(kLzw, plain), plain.size()) == plain);
}

TEST(StuffitHuffman, RoundTripsShortAndLongInputs)
{
    const std::string cases[] = {
        "a"s, "abracadabra"s, std::string(100, 'z'), TextLikeBytes(60000), TextLikeBytes(200000),
        // Values that the first 60000 bytes never had still get their codes.
        std::string(60000, 'a') + "b" + RandomBytes(3000),
    };
    for (const std::string& plain : cases)
    {
        CTestEntry entry;
        const std::string packed = Encode(kHuffman, plain, {.entry = &entry});
        EXPECT_EQ(entry.GetSize(), std::ssize(plain));
        EXPECT_TRUE(DecodeSized(kHuffman, packed, plain.size()) == plain) << plain.size();
    }
}

TEST(StuffitHuffman, ReadsTreesAsWritten)
{
    // A root with the leaves 'A' (0) and 'B' (1), then the codes of "ABBA".
    const std::string twoLeaves = PackBits("0 1 01000001 1 01000010  0110", false);
    EXPECT_EQ(DecodeSized(kHuffman, twoLeaves, 4), "ABBA");
    // A tree of one leaf gives its byte no bits.
    EXPECT_EQ(DecodeSized(kHuffman, PackBits("1 01010001", false), 3), "QQQ");
    // Inner nodes without end: no code can be that long.
    EXPECT_EQ(ArchiveErrorOf([] { DecodeSized(kHuffman, std::string(8, '\0') + "\xFF\xFF"s, 1); }),
              ArchiveError::PackedTree);
    EXPECT_EQ(ArchiveErrorOf([&] { DecodeSized(kHuffman, twoLeaves, 40); }), ArchiveError::PrematureEof);
}

// Matches of the longest length (60), and repeats from every distance up to the whole 4K ring, which take
// leading bytes from each run of the position code.
TEST(StuffitLzah, RoundTripsEveryDistanceAndLength)
{
    const CRuntimeClass* const lzah = RUNTIME_CLASS(CStuffit5Filter);
    std::string distances = RandomBytes(4096, 7);
    for (int distance = 1; distance < 4096; distance += distance < 70 ? 1 : 37)
        distances += distances.substr(distances.size() - static_cast<std::size_t>(distance), 3);
    const std::string cases[] = {
        ""s, "a"s, std::string(1000, 'z'), distances, TextLikeBytes(100000) + RandomBytes(5000),
    };
    for (const std::string& plain : cases)
    {
        CTestEntry entry(plain.size());
        const std::string packed = Encode(lzah, plain, {.level = 3, .entry = &entry});
        EXPECT_TRUE(DecodeSized(lzah, packed, plain.size()) == plain) << plain.size();
    }
}

// A block of set 1, its symbols written with that set's codes: a literal, matches of distance 1, 2 and 3 or 4
// (one extra bit), the code after a match being the second one, and the end of the block, or none.
TEST(StuffitLzsc, DecodesDistancesWithThePredefinedCodes)
{
    const Stuffit13CodeSet& set = GetStuffit13CodeSet(1);
    CHuffmanEncoder first(nullptr, kStuffit13Symbols, CHuffmanEncoder::kForEncoding);
    first.SetLengths(set.first, kStuffit13Symbols);
    CHuffmanEncoder second(nullptr, kStuffit13Symbols, CHuffmanEncoder::kForEncoding);
    second.SetLengths(set.second, kStuffit13Symbols);
    CHuffmanEncoder offsets(nullptr, set.offsetCount, CHuffmanEncoder::kForEncoding);
    offsets.SetLengths(set.offsets, set.offsetCount);
    const auto code = [](const CHuffmanEncoder& tree, int symbol) {
        return std::pair{static_cast<int>(tree.GetCodes()[symbol]),
                         static_cast<int>(tree.GetLengths()[symbol])};
    };
    // clang-format off
    const std::vector<std::pair<int, int>> codes = {
        {0x10, 8},
        code(first, 'a'),
        code(first, 256), code(offsets, 0),             // 3 bytes from 1 back
        code(second, 'b'),
        code(first, 256), code(offsets, 1),             // 3 from 2 back
        code(second, 257), code(offsets, 2), {1, 1},    // 4 from 4 back
    };
    // clang-format on
    std::vector<std::pair<int, int>> ended = codes;
    ended.push_back(code(second, 320));
    const std::string packed = LsbCodes(ended);
    const std::string expected = "aaaababababa";
    EXPECT_EQ(DecodeSized(RUNTIME_CLASS(CStuffit13Filter), packed, expected.size()), expected);
    // Without a size the block's end is the data's; with one, the block need not end.
    EXPECT_EQ(Decode(RUNTIME_CLASS(CStuffit13Filter), packed), expected);
    EXPECT_EQ(DecodeSized(RUNTIME_CLASS(CStuffit13Filter), LsbCodes(codes), expected.size()), expected);
}

// Only sets 0 to 5 exist.
TEST(StuffitLzsc, RefusesSetsThatHaveNoCodes)
{
    EXPECT_EQ(FailureOf([] { DecodeSized(RUNTIME_CLASS(CStuffit13Filter), "\x70\x00\x00\x00"s, 10); }),
              "Unknown compression method LZSC (set 7).");
}
