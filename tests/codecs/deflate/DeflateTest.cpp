#include "codecs/deflate/Zip8Filter.h"
#include "framework/files/TreeCopier.h"
#include "framework/filters/FilterManager.h"
#include "framework/streams/DataBuffer.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>
#include <random>

namespace
{

const CRuntimeClass* const kDeflate = RUNTIME_CLASS(CZip8Filter);
constexpr int kLevels[] = {0, 1, 2, 3};

// Rare bytes get codes of the greatest length.
std::string SkewedBytes(std::size_t size)
{
    std::mt19937 random(1);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
    {
        const int group = std::countr_zero(static_cast<std::uint32_t>(random()));
        byte = static_cast<char>(group * 16 + random() % 16);
    }
    return bytes;
}

// Like machine code: a small vocabulary of byte strings, each followed by a short operand.
std::string CodeLikeBytes(std::size_t size)
{
    std::mt19937 random(3);
    std::vector<std::string> words(60);
    for (std::string& word : words)
    {
        word.resize(2 + random() % 6);
        for (char& byte : word)
            byte = static_cast<char>(random());
    }
    std::string bytes;
    while (bytes.size() < size)
    {
        bytes += words[std::min(random() % words.size(), random() % words.size())];
        for (unsigned count = random() % 4; count > 0; --count)
            bytes += static_cast<char>(random() % 4 == 0 ? random() : random() % 8);
    }
    bytes.resize(size);
    return bytes;
}

// A string whose nearest earlier copy is as far back as a match reaches, and whose longer copy is beyond it.
std::string EdgeOfReach()
{
    std::string bytes = SkewedBytes(50000);
    bytes.replace(0, 40, "a string that comes back, and goes on so");
    bytes.replace(10000, 40, "a string that comes back, but ends here.");
    bytes.replace(10000 + 32767, 40, "a string that comes back, and goes on so");
    return bytes;
}

std::uint32_t CRC32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes)
    {
        crc ^= static_cast<BYTE>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

std::vector<std::string> MakeSamples()
{
    const std::string text = TextLikeBytes(150000);
    const std::string noise = RandomBytes(70000);
    std::vector<std::string> samples = {noise, text, RepetitiveBytes(300000), SkewedBytes(70000),
                                        text.substr(0, 30000) + noise + std::string(70000, '\0') + text};
    // Matches at the greatest distance, and just beyond.
    for (const int period : {32767, 32768})
        samples.push_back(noise.substr(0, period) + noise.substr(0, period));
    // Around the size of a block.
    for (const int size : {0, 1, 2, 3, 4, 5, 300, 20504, 20505, 20506})
    {
        samples.push_back(noise.substr(0, size));
        samples.push_back(std::string(size, 'x'));
    }
    return samples;
}

std::string RunPython(const CTestDirectory& directory, const std::string& script)
{
    directory.Write("script.py", "import glob, zlib\n" + script);
    return directory.MustRun("/usr/bin/python3 script.py");
}

} // namespace

TEST(Deflate, ZlibReadsWhatWeWrite)
{
    const CTestDirectory directory;
    int count = 0;
    for (const std::string& sample : MakeSamples())
    {
        for (const int level : kLevels)
        {
            const std::string packed = Encode(kDeflate, sample, {.level = level});
            EXPECT_TRUE(Decode(kDeflate, packed) == sample) << count;
            directory.Write(std::to_string(count), sample);
            directory.Write(std::to_string(count++) + ".z", packed);
        }
    }
    EXPECT_EQ(RunPython(directory, R"(
names = glob.glob('*.z')
for name in names:
    reader = zlib.decompressobj(-15)
    assert reader.decompress(open(name, 'rb').read()) == open(name[:-2], 'rb').read(), name
    assert reader.eof and not reader.unused_data, name
print(len(names), end='')
)"),
              std::to_string(count));
}

TEST(Deflate, WeReadWhatZlibWrites)
{
    const CTestDirectory directory;
    const std::vector<std::string> samples = MakeSamples();
    for (std::size_t i = 0; i < samples.size(); ++i)
        directory.Write(std::to_string(i) + ".plain", samples[i]);

    const int variants = std::stoi(RunPython(directory, R"(
variants = [(level, 8, zlib.Z_DEFAULT_STRATEGY, 1 << 30) for level in range(10)]
variants += [(6, 8, strategy, 1 << 30) for strategy in (zlib.Z_FIXED, zlib.Z_HUFFMAN_ONLY, zlib.Z_RLE)]
variants += [(6, 1, zlib.Z_DEFAULT_STRATEGY, 1 << 30), (6, 8, zlib.Z_DEFAULT_STRATEGY, 777)]
for name in glob.glob('*.plain'):
    plain = open(name, 'rb').read()
    for number, (level, memory, strategy, piece) in enumerate(variants):
        writer = zlib.compressobj(level, zlib.DEFLATED, -15, memory, strategy)
        pieces = [writer.compress(plain[i:i + piece]) + (writer.flush(zlib.Z_SYNC_FLUSH) if i else b'')
                  for i in range(0, len(plain), piece)]
        open(f'{name[:-6]}.{number}', 'wb').write(b''.join(pieces) + writer.flush())
print(len(variants))
)"));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        for (int variant = 0; variant < variants; ++variant)
        {
            const std::string name = std::to_string(i) + "." + std::to_string(variant);
            EXPECT_TRUE(Decode(kDeflate, directory.Read(name), {.pieceSize = 1000 + 7777 * variant}) ==
                        samples[i])
                << name;
        }
    }
}

TEST(Deflate, ChoosesTheShortestKindOfBlock)
{
    const auto firstBlockType = [](const std::string& plain) { return Encode(kDeflate, plain)[0] >> 1 & 3; };
    EXPECT_EQ(Encode(kDeflate, ""), std::string("\3\0", 2));
    EXPECT_EQ(firstBlockType(RandomBytes(1000)), 0);
    EXPECT_EQ(firstBlockType("short"), 1);
    EXPECT_EQ(firstBlockType(TextLikeBytes(5000)), 2);
}

TEST(Deflate, TheBestLevelPacksTighter)
{
    const std::string text = TextLikeBytes(100000);
    EXPECT_LT(Encode(kDeflate, text, {.level = 3}).size(),
              Encode(kDeflate, text, {.level = 2}).size() * 0.95);
}

// The encoder's decisions are part of what it is: a faster search that chose other matches would change every
// archive it writes. So each level keeps its output for these inputs byte for byte.
TEST(Deflate, EachLevelKeepsItsOutput)
{
    const std::string text = TextLikeBytes(200000);
    const std::string noise = RandomBytes(70000);
    const std::pair<const char*, std::string> samples[] = {
        {"text", text},
        {"code", CodeLikeBytes(200000)},
        {"repetitive", RepetitiveBytes(300000)},
        {"noise", noise},
        {"skewed", SkewedBytes(70000)},
        {"mixed", text.substr(0, 30000) + noise + std::string(70000, '\0') + CodeLikeBytes(50000) + text},
        {"far", noise.substr(0, 32767) + noise.substr(0, 32767)},
        {"edge", EdgeOfReach()},
        {"short", "abcabcabcabd abcabcabcabd"},
    };
    struct Expected
    {
        std::size_t size;
        std::uint32_t crc;
    };
    const Expected expected[std::size(samples)][std::size(kLevels)] = {
        {{54091, 0xF85B9B06}, {54091, 0xF85B9B06}, {54091, 0xF85B9B06}, {45337, 0xF9606CC4}},
        {{94642, 0x548C0BBD}, {94642, 0x548C0BBD}, {94642, 0x548C0BBD}, {92359, 0x246A1725}},
        {{1938, 0xB3DDDE77}, {1938, 0xB3DDDE77}, {1938, 0xB3DDDE77}, {1594, 0xEF25EA6C}},
        {{70020, 0xFDD8187D}, {70020, 0xFDD8187D}, {70020, 0xFDD8187D}, {70020, 0xFDD8187D}},
        {{54329, 0xC93A8351}, {54329, 0xC93A8351}, {54329, 0xC93A8351}, {54329, 0x26632238}},
        {{157490, 0xF8759F6F}, {157490, 0xF8759F6F}, {157490, 0xF8759F6F}, {146969, 0xA1A568A7}},
        {{33121, 0x954F4BB7}, {33121, 0x954F4BB7}, {33121, 0x954F4BB7}, {33116, 0x123F3C85}},
        {{38803, 0xFD90B4F9}, {38803, 0xFD90B4F9}, {38803, 0xFD90B4F9}, {38803, 0x81D8AC58}},
        {{10, 0x4F4E2896}, {10, 0x4F4E2896}, {10, 0x4F4E2896}, {10, 0x4F4E2896}},
    };
    for (std::size_t i = 0; i < std::size(samples); ++i)
    {
        for (std::size_t level = 0; level < std::size(kLevels); ++level)
        {
            const std::string packed = Encode(kDeflate, samples[i].second, {.level = kLevels[level]});
            EXPECT_EQ(packed.size(), expected[i][level].size) << samples[i].first << " at level " << level;
            EXPECT_EQ(CRC32(packed), expected[i][level].crc) << samples[i].first << " at level " << level;
        }
    }
}

// Literals go to the writer in runs that end where a write ends, and a block may end inside a run.
TEST(Deflate, TheSizeOfTheWritesMakesNoDifference)
{
    const std::string noise = RandomBytes(50000);
    const std::string plain = noise + TextLikeBytes(60000) + noise.substr(0, 30000) + SkewedBytes(30000);
    for (const int level : {0, CLZSSFilter::kBestLevel})
    {
        const std::string packed = Encode(kDeflate, plain, {.level = level, .pieceSize = 1 << 20});
        for (const int pieceSize : {1, 777, 20505})
            EXPECT_TRUE(Encode(kDeflate, plain, {.level = level, .pieceSize = pieceSize}) == packed) << pieceSize;
        EXPECT_TRUE(Decode(kDeflate, packed) == plain);
    }
}

// A reader's piece of 64K or more takes the bytes straight from the decoder, whose matches then reach back from
// the piece into the window; the last bytes, and smaller pieces, come through the window. The fast loop is made
// twice, once with the shifts of newer processors.
class DeflatePieces : public testing::TestWithParam<bool>
{
protected:
    DeflatePieces() { CDeflateReader::AllowShiftInstructions(GetParam()); }
    ~DeflatePieces() override { CDeflateReader::AllowShiftInstructions(true); }
};

INSTANTIATE_TEST_SUITE_P(Deflate, DeflatePieces, testing::Bool());

TEST_P(DeflatePieces, ReadTheSameInPiecesOfAnySize)
{
    const std::string noise = RandomBytes(100000);
    std::vector<std::string> samples = {TextLikeBytes(700000), noise + TextLikeBytes(300000) + noise,
                                        RepetitiveBytes(500000), std::string(300000, 'x'), SkewedBytes(300000)};
    // Matches at the greatest distance that the writer takes, and at none.
    for (const std::size_t period : {32767, 40000})
    {
        std::string repeated;
        while (repeated.size() < 400000)
            repeated += noise.substr(0, period);
        samples.push_back(repeated);
    }
    const CRefPtr<CTestEntry> entry = new CTestEntry;
    const FilterOptions options = {.entry = entry, .crc32 = true};
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        for (const int level : {0, CLZSSFilter::kBestLevel})
        {
            const std::string packed = Encode(kDeflate, samples[i], {.level = level, .entry = entry, .crc32 = true});
            for (const int pieceSize : {1, 4095, 0x10000, 0x10201, 0x10202, 100003, kCopyBlockSize, 0x300000})
            {
                FilterOptions reading = options;
                reading.pieceSize = pieceSize;
                EXPECT_TRUE(Decode(kDeflate, packed, reading) == samples[i]) << i << ' ' << level << ' ' << pieceSize;
            }
        }
    }
}

// Straight into the reader's piece as through the window: the same errors, and nothing beyond the limit.
TEST(Deflate, ReadsLargePiecesAsCarefully)
{
    const FilterOptions large = {.pieceSize = kCopyBlockSize};
    const std::string plain = TextLikeBytes(300000) + RandomBytes(100000);
    const std::string packed = Encode(kDeflate, plain);
    for (const std::size_t size : {packed.size() / 3, packed.size() - 40, packed.size() - 1})
    {
        EXPECT_EQ(ArchiveErrorOf([&] { Decode(kDeflate, packed.substr(0, size), large); }),
                  ArchiveError::PrematureEof)
            << size;
    }

    // A stored block of 100 bytes, then a match of 3 from 100 or 101 bytes back: the window holds the first
    // byte, and the reader's piece the others.
    const std::string stored = std::string("\0\x64\0\x9B\xFF", 5) + std::string(100, 'a');
    const std::string trailer(100, '\0');
    EXPECT_EQ(Decode(kDeflate, stored + PackBits("1 10 0000001 01101 11000 0000000", true) + trailer, large),
              std::string(103, 'a'));
    EXPECT_EQ(ArchiveErrorOf([&] {
                  Decode(kDeflate, stored + PackBits("1 10 0000001 01101 00100 0000000", true) + trailer, large);
              }),
              ArchiveError::DistanceTooFar);

    std::string limited(kCopyBlockSize, '\0');
    const CRefPtr<CFilter> filter = CreateObjectAs<CFilter>(kDeflate);
    filter->Open(nullptr, 0, kModeRead);
    filter->SetLength(200001);
    CDataBuffer source(packed.data(), static_cast<int>(packed.size()));
    const CRefPtr<CFilterManager> chain = new CFilterManager(kModeRead);
    chain->SetBaseStream(source.OpenStream(kModeRead));
    chain->AddFilter(filter);
    chain->Link();
    EXPECT_EQ(chain->Read(limited.data(), kCopyBlockSize), 200001);
    EXPECT_EQ(chain->Read(limited.data(), kCopyBlockSize), 0);
    EXPECT_TRUE(limited.substr(0, 200001) == plain.substr(0, 200001));
}

TEST(Deflate, MarksAsTextOnlyWhatIsTextThroughout)
{
    const std::string text = TextLikeBytes(200000);
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {text, true},
        {text + "caf\xE9 au lait\r\n", true},
        {'\0' + text, false},
        {text + '\x1A' + text, false},
        {text + '\1', false},
        // Hardly any of these are literals.
        {text + std::string(30000, '\xFF') + text, false},
    };
    for (const auto& [plain, isText] : cases)
    {
        const CRefPtr<CTestEntry> entry = new CTestEntry;
        entry->SetText(!isText);
        Encode(kDeflate, plain, {.entry = entry});
        EXPECT_EQ(entry->IsText(), isText) << plain.size();
        EXPECT_EQ(entry->GetSize(), std::ssize(plain));
    }
}

TEST(Deflate, ChecksTheEntrysChecksum)
{
    const CRefPtr<CTestEntry> entry = new CTestEntry;
    const FilterOptions options = {.entry = entry, .crc32 = true};
    const std::string packed = Encode(kDeflate, "123456789", options);
    EXPECT_EQ(Decode(kDeflate, packed, options), "123456789");
    for (const char* other : {"123456780", ""})
    {
        EXPECT_EQ(ArchiveErrorOf([&] { Decode(kDeflate, Encode(kDeflate, other), options); }),
                  ArchiveError::CrcMismatch);
    }
}

namespace
{

// A last dynamic block with 258 literal/length codes and one distance code. In its header's code, 00 is the
// length 0, 01 is 1, 10 is 2 and 11 a long run of zeros.
const std::string kDynamicStart = "1 01 10000 00000 0111"
                                  "000 000 010 010 000 000 000 000 000 000 000 000 000 000 000 010 000 010";
// The byte 0 is 0, the end of the block 10, and the length 3 is 11.
const std::string kLiteralLengths = "01 11 1111111 11 0101011 10 10";

// Long input goes through the fast loop, and short input through the careful one.
const std::string kTrailers[] = {"", std::string(100, '\0')};

} // namespace

TEST(Deflate, AcceptsUnusualButLegalStreams)
{
    const std::pair<std::string, std::string> cases[] = {
        {"1 00 00000 0000000000000000 1111111111111111", ""},
        // A single distance code, and none.
        {kDynamicStart + kLiteralLengths + "01" + "0 11 0 10", std::string(4, '\0')},
        {kDynamicStart + kLiteralLengths + "00" + "0 0 10", std::string(2, '\0')},
    };
    for (const auto& [bits, plain] : cases)
    {
        for (const std::string& trailer : kTrailers)
            EXPECT_EQ(Decode(kDeflate, PackBits(bits, true) + trailer), plain) << bits;
    }
}

// Matches reach back as far as the data goes, and no farther: zlib has nothing before the data.
TEST(Deflate, MatchesStayWithinTheData)
{
    // A stored block of "a", then matches of length 3 in a fixed one. An empty result stands for the error.
    const std::string stored = "0 00 00000 1000000000000000 0111111111111111 10000110 ";
    const std::pair<std::string, std::string> cases[] = {
        {"1 10 10010010 0000001 00000 0000000", "bbbb"}, {stored + "1 10 0000001 00000 0000000", "aaaa"},
        {"1 10 10010010 0000001 00001 0000000", ""},     {"1 10 0000001 00000 0000000", ""},
        {stored + "1 10 0000001 00001 0000000", ""},     {"1 10 0000001 11101 1111111111111 0000000", ""},
    };
    const CTestDirectory directory;
    std::string verdicts;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& [bits, plain] = cases[i];
        const std::string packed = PackBits(bits, true);
        directory.Write(std::to_string(i) + ".raw", packed);
        for (const std::string& trailer : kTrailers)
        {
            if (plain.empty())
                EXPECT_EQ(ArchiveErrorOf([&] { Decode(kDeflate, packed + trailer); }),
                          ArchiveError::DistanceTooFar)
                    << bits;
            else
                EXPECT_EQ(Decode(kDeflate, packed + trailer), plain) << bits;
        }
        verdicts += (plain.empty() ? "invalid distance too far back" : plain) + '\n';
    }
    EXPECT_EQ(RunPython(directory, "for name in sorted(glob.glob('*.raw')):\n"
                                   "    try: print(zlib.decompress(open(name, 'rb').read(), -15).decode())\n"
                                   "    except zlib.error as error: print(str(error).split(': ')[-1])\n"),
              verdicts);
}

TEST(Deflate, NamesWhatIsWrongWithAStream)
{
    const std::pair<std::string, ArchiveError> cases[] = {
        {"1 11", ArchiveError::BlockType},
        {"1 00 00000 1000000000000000 1111111111111111", ArchiveError::StoredLength},
        {"1 01 01111 00000 0000", ArchiveError::LiteralCount},
        {"1 01 00000 01111 0000", ArchiveError::DistanceCount},
        {"1 10 11000110", ArchiveError::LiteralCode},
        {"1 10 0000001 11110", ArchiveError::DistanceCode},
        {kDynamicStart + "11 1111111 11 1111111", ArchiveError::PackedTree},
        // Two codes of length 2 and nothing else.
        {kDynamicStart + "00 11 1111111 11 0101011 10 10 01", ArchiveError::MissingBitLengths},
        // The distance code that a single one leaves over, and one from an empty set.
        {kDynamicStart + kLiteralLengths + "01" + "0 11 1", ArchiveError::PackedData},
        {kDynamicStart + kLiteralLengths + "00" + "0 11 0", ArchiveError::PackedData},
        // A header whose own code is empty.
        {"1 01 00000 00000 0000 000 000 000 000", ArchiveError::PackedData},
    };
    for (const auto& [bits, error] : cases)
    {
        for (const std::string& trailer : kTrailers)
            EXPECT_EQ(ArchiveErrorOf([&] { Decode(kDeflate, PackBits(bits, true) + trailer); }), error)
                << bits;
    }

    const std::string threeOfLengthOne = kDynamicStart + "01 11 1111111 11 0101011 01 01 01";
    EXPECT_EQ(FailureOf([&] { Decode(kDeflate, PackBits(threeOfLengthOne, true)); }),
              "Too many bit positions used in Huffman tree");
}

TEST(Deflate, EveryTruncationIsAnError)
{
    for (const std::string& plain : {TextLikeBytes(700), RandomBytes(100), std::string("aaaaaaaab")})
    {
        const std::string packed = Encode(kDeflate, plain);
        for (std::size_t size = 0; size < packed.size(); ++size)
        {
            EXPECT_EQ(ArchiveErrorOf([&] { Decode(kDeflate, packed.substr(0, size)); }),
                      ArchiveError::PrematureEof)
                << size;
        }
    }
}

TEST(Deflate, SurvivesAnyFlippedBit)
{
    const std::string packed = Encode(kDeflate, TextLikeBytes(600) + RepetitiveBytes(3000));
    int errors = 0;
    for (std::size_t bit = 0; bit < 8 * packed.size(); ++bit)
    {
        std::string damaged = packed;
        damaged[bit / 8] ^= 1 << bit % 8;
        errors += !FailureOf([&] { Decode(kDeflate, damaged); }).empty();
    }
    EXPECT_GT(errors, 0);
}
