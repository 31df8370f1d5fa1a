#include "codecs/lzw/Zoo1Filter.h"
#include "codecs/zip/Zip1Filter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

namespace
{

// The widest codes, and a clear code after every piece of input.
class CClearingFilter : public CLZWFilter
{
    DECLARE_DYNCREATE(CClearingFilter)

public:
    CClearingFilter() { SetMaxCodeWidth(16); }

protected:
    void DeviceWrite(const BYTE* data, int length) override
    {
        CLZWFilter::DeviceWrite(data, length);
        RequestClear(true);
    }
};

IMPLEMENT_DYNCREATE(CClearingFilter, CLZWFilter)

struct Code
{
    Code(int code, int bits = 9) : value(code), width(bits) {}

    int value;
    int width;
};

std::string Pack(const std::vector<Code>& codes)
{
    std::string digits;
    for (const Code& code : codes)
    {
        for (int bit = 0; bit < code.width; ++bit)
            digits += code.value >> bit & 1 ? '1' : '0';
    }
    return PackBits(digits, true);
}

const CRuntimeClass* const kZoo = RUNTIME_CLASS(CZoo1Filter);
const CRuntimeClass* const kShrink = RUNTIME_CLASS(CZip1Filter);

TEST(LZWFilter, CodesSmallInputs)
{
    const std::pair<std::string, std::vector<Code>> cases[] = {
        {"", {257}}, {"A", {'A', 257}}, {"AAA", {'A', 258, 257}}, {"ABABABA", {'A', 'B', 258, 260, 257}}};
    for (const auto& [plain, codes] : cases)
    {
        EXPECT_EQ(Encode(kZoo, plain), Pack(codes));
        EXPECT_EQ(Decode(kZoo, Pack(codes)), plain);
    }
    EXPECT_EQ(Decode(kZoo, Pack({256, 'A', 'B', 256, 256, 'C', 258, 257})), "ABCCC");
}

TEST(LZWFilter, RoundTripsThroughFullDictionariesAndClearCodes)
{
    const std::string plain = TextLikeBytes(100000) + RandomBytes(150000) + RepetitiveBytes(100000);
    for (const CRuntimeClass* filter : {kZoo, kShrink, RUNTIME_CLASS(CClearingFilter)})
    {
        for (const int pieceSize : {1000, 200000})
        {
            CTestEntry entry;
            const FilterOptions options = {.entry = &entry, .crc32 = true, .pieceSize = pieceSize};
            EXPECT_TRUE(Decode(filter, Encode(filter, plain, options), options) == plain)
                << filter->m_lpszClassName;
        }
    }
}

TEST(LZWFilter, EndCodeHasTheWidthThatTheDecoderExpects)
{
    // Noise gives about one code for each byte, so one of these ends just where the codes get wider.
    for (std::size_t size = 250; size < 262; ++size)
        EXPECT_EQ(Decode(kZoo, Encode(kZoo, RandomBytes(size))), RandomBytes(size)) << size;
}

TEST(LZWFilter, DecodesStringsOfMoreThan12000Bytes)
{
    constexpr int kLongest = 12100;
    std::string digits;
    for (int length = 1, width = 9; length <= kLongest + 1; ++length)
    {
        width += 256 + length >= 1 << width;
        const int code = length == 1 ? 'x' : length <= kLongest ? 256 + length : 257;
        for (int bit = width - 1; bit >= 0; --bit)
            digits += code >> bit & 1 ? '1' : '0';
    }
    const std::string plain = Decode(RUNTIME_CLASS(CLZWFilter), PackBits(digits, false));
    EXPECT_EQ(plain.size(), std::size_t{kLongest} * (kLongest + 1) / 2);
}

TEST(LZWFilter, StopsAtTheEntrysSize)
{
    for (const FileSize size : {0, 2})
    {
        CTestEntry entry(size);
        EXPECT_EQ(Decode(kZoo, Pack({'A', 258, 300}), {.entry = &entry}), std::string(size, 'A'));
    }
}

TEST(LZWFilter, RefusesBadData)
{
    const auto errorOf = [](const CRuntimeClass* filter, const std::vector<Code>& codes) {
        CTestEntry entry(100);
        return ArchiveErrorOf([&] { Decode(filter, Pack(codes), {.entry = &entry}); });
    };
    EXPECT_EQ(errorOf(kZoo, {'A', 259}), ArchiveError::LzwCode);
    EXPECT_EQ(errorOf(kZoo, {258}), ArchiveError::LzwCode);
    EXPECT_EQ(errorOf(kZoo, {'A', 'B', 'C', 256, 'A', 259}), ArchiveError::LzwCode);
    EXPECT_EQ(errorOf(kZoo, {'A', 'B'}), ArchiveError::PrematureEof);

    EXPECT_EQ(errorOf(kShrink, {'A', 'B'}), ArchiveError::PrematureEof);
    EXPECT_EQ(errorOf(kShrink, {'A', 256, 3, 'B'}), ArchiveError::LzwCode);
    EXPECT_EQ(
        errorOf(kShrink,
                {256, 1, {256, 10}, {1, 10}, {256, 11}, {1, 11}, {256, 12}, {1, 12}, {256, 13}, {1, 13}}),
        ArchiveError::LzwCode);
    // The freed code 257 becomes its own prefix.
    EXPECT_EQ(errorOf(kShrink, {'A', 'B', 257, 256, 2, 257}), ArchiveError::LzwStack);
}

TEST(Shrink, ObeysSignals)
{
    EXPECT_EQ(Decode(kShrink, Pack({'A', 256, 1, {'B', 10}, {257, 10}})), "ABAB");
    // Of AB, BA and ABC only AB survives; the others' codes go to CD and DE.
    EXPECT_EQ(Decode(kShrink, Pack({'A', 'B', 257, 'C', 256, 2, 'D', 'E', 257, 258, 259})), "ABABCDEABCDDE");
}

// Long data is decoded a word of codes at a time, short data code by code. Followed by more codes, each of
// these meets the first way, with the same result.
TEST(Shrink, DecodesTheSameWithMoreCodesBehind)
{
    struct Case
    {
        std::vector<Code> codes;
        std::string plain;
        std::optional<ArchiveError> error = {};
    };
    const Case cases[] = {
        {{'A', 257, 258}, "AAAAAA"},
        {{'A', 256, 1, {'B', 10}, {257, 10}}, "ABAB"},
        {{'A', 'B', 257, 'C', 256, 2, 'D', 'E', 257, 258, 259}, "ABABCDEABCDDE"},
        {{'A', 'B', 'C', 256, 2, 'D', 258, 257, 259}, "ABCDDDCDDDC"},
        {{'A', 'B', 300}, "", ArchiveError::LzwCode},
        {{'A', 256, 3, 'B'}, "", ArchiveError::LzwCode},
        {{'A', 'B', 257, 256, 2, 257}, "", ArchiveError::LzwStack},
    };
    for (const auto& [codes, plain, error] : cases)
    {
        for (const int tail : {0, 40})
        {
            std::vector<Code> stream = codes;
            stream.insert(stream.end(), tail, Code('x', stream.back().width));
            const std::string expected = plain + std::string(tail, 'x');
            CTestEntry entry(error ? 1000 : expected.size());
            std::string decoded;
            EXPECT_EQ(ArchiveErrorOf([&] { decoded = Decode(kShrink, Pack(stream), {.entry = &entry}); }), error)
                << plain << tail;
            EXPECT_EQ(decoded, error ? "" : expected) << tail;
        }
    }
}

// Wraps shrunk data in an archive for real tools, and answers what they extract.
std::string ExtractWithTools(const std::string& plain, const std::string& shrunk)
{
    const CTestDirectory directory;
    directory.Write("plain", plain);
    directory.Write("shrunk", shrunk);
    directory.MustRun(R"(/usr/bin/python3 - <<'END'
import struct, zlib
plain, shrunk = open('plain', 'rb').read(), open('shrunk', 'rb').read()
header = struct.pack('<5H3I2H', 10, 0, 1, 0, 33, zlib.crc32(plain), len(shrunk), len(plain), 1, 0)
local = b'PK\3\4' + header + b'a' + shrunk
central = b'PK\1\2\x0a\0' + header + bytes(14) + b'a'
open('a.zip', 'wb').write(local + central + b'PK\5\6' + struct.pack('<4H2IH', 0, 0, 1, 1, len(central), len(local), 0))
END
unzip -t a.zip >/dev/null && 7z t a.zip >/dev/null && unzip -p a.zip >extracted)");
    return directory.Read("extracted");
}

TEST(Shrink, HandsOutAFreedCodeAgain)
{
    // The partial clear frees AB and BC, which no other string is built on. CD then takes 257, and 258 comes
    // before the decoder has made it: D and its own first byte.
    const std::string shrunk = Pack({'A', 'B', 'C', 256, 2, 'D', 258, 257, 259});
    EXPECT_EQ(Decode(kShrink, shrunk), "ABCDDDCDDDC");
    EXPECT_EQ(ExtractWithTools("ABCDDDCDDDC", shrunk), "ABCDDDCDDDC");
}

TEST(Shrink, RealToolsReadOurOutput)
{
    // Enough to fill the dictionary many times over, so that freed codes are handed out again.
    const std::string plain = TextLikeBytes(300000) + RandomBytes(60000) + RepetitiveBytes(200000);
    EXPECT_TRUE(ExtractWithTools(plain, Encode(kShrink, plain)) == plain);
}

} // namespace
