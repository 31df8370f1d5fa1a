#include "codecs/lzw/CompressEncoder.h"
#include "framework/streams/IOStream.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

namespace
{

class CStringSink : public CIOStream
{
public:
    CStringSink() : CIOStream(kModeWrite) {}

    std::string bytes;

protected:
    void DeviceWrite(const BYTE* data, int length) override
    {
        bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    }
};

// A whole .Z file: the magic bytes and the flags byte, then the encoder's codes of at most this width.
std::string CompressFile(std::string_view plain, int maxWidth, std::size_t pieceSize,
                         int maxDisplacement = CCompressEncoder::kMaxDisplacement)
{
    CCompressEncoder encoder(maxDisplacement);
    CStringSink sink;
    encoder.Begin(maxWidth, 8);
    const auto* const bytes = reinterpret_cast<const BYTE*>(plain.data());
    for (std::size_t at = 0; at < plain.size(); at += pieceSize)
        encoder.Encode(bytes + at, std::min(pieceSize, plain.size() - at), sink);
    encoder.Finish(sink);
    sink.Flush();
    return std::string("\x1F\x9D") + static_cast<char>(0x80 | maxWidth) + sink.bytes;
}

// Text, noise and runs in turns, so that the ratio drops again and again once the dictionary is full, and
// a run of one byte, whose strings are a chain of consecutive codes.
std::string MixedBytes()
{
    std::string bytes;
    for (unsigned round = 1; round <= 4; ++round)
        bytes += TextLikeBytes(150000, round) + RandomBytes(60000, round) + RepetitiveBytes(40000);
    return bytes + std::string(300000, '\0') + TextLikeBytes(20000, 9);
}

TEST(CompressEncoder, WritesWhatCompressWritesAtEveryWidth)
{
    const std::string plain = MixedBytes();
    CTestDirectory dir;
    dir.Write("plain", plain);
    dir.Write("small", plain.substr(0, 300));
    // compress -b9 writes bad codes once its dictionary is full, so it gets data that does not fill it.
    for (int width = 9; width <= 16; ++width)
    {
        const std::string input = width == 9 ? "small" : "plain";
        const std::string theirs = dir.MustRun("compress -cf -b" + std::to_string(width) + " < " + input);
        const std::string data = width == 9 ? plain.substr(0, 300) : plain;
        // Pieces of one byte, of an odd size and of the whole, so that every kind of code meets the end of
        // a piece somewhere.
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{7777}, data.size() + 1})
        {
            if (pieceSize == 1 && width < 16)
                continue;
            EXPECT_TRUE(CompressFile(data, width, pieceSize) == theirs) << width << " bits, pieces of " << pieceSize;
        }
    }
}

// Strings that cannot sit where a slot could tell them are set aside, with the same codes.
TEST(CompressEncoder, SetsStringsAsideWithTheSameCodes)
{
    const std::string plain = MixedBytes();
    const std::string expected = CompressFile(plain, 16, 0x10000);
    for (const int maxDisplacement : {0, 1, 3})
        EXPECT_TRUE(CompressFile(plain, 16, 0x10000, maxDisplacement) == expected) << maxDisplacement;
}

} // namespace
