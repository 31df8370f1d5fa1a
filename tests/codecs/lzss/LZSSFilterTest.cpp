/*
 * Tests the LZSS engine through a filter whose packed form can be written and read by hand, at 4
 * bytes a token. The engine finds the matches and hands each token to an Encode override; on the
 * way back it takes a literal or a length from DecodeSymbol and, after a length, the distance from
 * DecodeDistance. Tokenize shows which tokens the encoder chose, while Pack builds sequences
 * beyond the encoder's limits, such as a match of 65535 bytes.
 */
#include "codecs/lzss/LZSSFilter.h"
#include "framework/streams/DataBuffer.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// Writes a token as two 16-bit numbers: 0 and a literal, or a length and a distance. It has no buffer, so
// that the engine sees the very pieces that a test chooses.
class CTokenFilter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CTokenFilter)

public:
    static constexpr int kDictionarySize = 4096;
    static constexpr int kMaxMatch = 60;

    CTokenFilter()
    {
        SetBufferSize(0);
        SetMaxMatch(kMaxMatch);
        SetDictionarySize(kDictionarySize);
    }

protected:
    void EncodeLiteral(BYTE byte) override { EncodeMatch(0, byte); }
    void EncodeMatch(int length, int distance) override { Source().PutBits(length << 16 | distance, 32); }

    int DecodeSymbol(bool& isLiteral) override
    {
        // With no input left, the base class answers for the end of the data. Input that stops
        // inside a token passes this check and fails in GetBits instead.
        if (Source().PeekWindow().empty())
            return CLZSSFilter::DecodeSymbol(isLiteral);
        const int length = Source().GetBits(16);
        isLiteral = length == 0;
        // A literal's byte is the token's second number and is read here; after a length that
        // number stays in the stream for DecodeDistance.
        return isLiteral ? Source().GetBits(16) : length;
    }
    int DecodeDistance() override { return Source().GetBits(16); }
};

class CPrefilledTokenFilter : public CTokenFilter
{
    DECLARE_DYNCREATE(CPrefilledTokenFilter)

public:
    CPrefilledTokenFilter()
    {
        // The two fill bytes differ so that a test can tell which of them a match has read.
        SetWindowSize(kDictionarySize);
        SetWindowPrefill(true);
        SetWindowFillByte('w');
        SetFillByte('f');
    }
};

IMPLEMENT_DYNCREATE(CTokenFilter, CLZSSFilter)
IMPLEMENT_DYNCREATE(CPrefilledTokenFilter, CTokenFilter)

const CRuntimeClass* const kTokens = RUNTIME_CLASS(CTokenFilter);

using Tokens = std::vector<std::pair<int, int>>;

Tokens Tokenize(const std::string& plain, int level = 0)
{
    const std::string packed = Encode(kTokens, plain, {.level = level});
    Tokens tokens;
    for (std::size_t i = 0; i < packed.size(); i += 4)
        tokens.emplace_back(ReadU16BE(&packed[i]), ReadU16BE(&packed[i + 2]));
    return tokens;
}

// The inverse of Tokenize. The second number must fit in 16 bits, or it would spill into the
// length.
std::string Pack(const Tokens& tokens)
{
    std::string packed(4 * tokens.size(), '\0');
    for (std::size_t i = 0; i < tokens.size(); ++i)
        WriteU32BE(static_cast<UINT>(tokens[i].first) << 16 | tokens[i].second, &packed[4 * i]);
    return packed;
}

} // namespace

TEST(LZSSFilter, FindsTheExpectedTokens)
{
    EXPECT_EQ(Tokenize(""), Tokens());
    EXPECT_EQ(Tokenize("aa"), (Tokens{{0, 'a'}, {0, 'a'}}));
    // One literal, then 60 and 39 bytes copied from one byte back, make up the 100.
    EXPECT_EQ(Tokenize(std::string(100, '\0')), (Tokens{{0, 0}, {60, 1}, {39, 1}}));

    // "abc" is passed over for the longer "bcdef" at the next byte.
    const Tokens lazy = Tokenize("abc-bcdef+abcdef");
    // The last "abcdef" starts at offset 10. Its "bcdef" at 11 copies from offset 4, hence the
    // distance of 7.
    EXPECT_EQ(Tokens(lazy.end() - 2, lazy.end()), (Tokens{{0, 'a'}, {5, 7}}));
}

TEST(LZSSFilter, KeepsToItsDistanceLimits)
{
    const auto isFound = [](const std::string& word, int distance) {
        // The dots put the two copies of the word exactly the given distance apart. The "!" ends
        // the match and is the last token, so the match is the one before it.
        const Tokens tokens = Tokenize(word + std::string(distance - word.size(), '.') + word + "!");
        return tokens[tokens.size() - 2] == std::pair<int, int>(word.size(), distance);
    };
    EXPECT_TRUE(isFound("abc", 2000));
    EXPECT_FALSE(isFound("abc", 2001));
    EXPECT_TRUE(isFound("abcd", CTokenFilter::kDictionarySize - 1));
    EXPECT_FALSE(isFound("abcd", CTokenFilter::kDictionarySize));
}

TEST(LZSSFilter, TheSizeOfTheTransfersMakesNoDifference)
{
    const std::string plain = TextLikeBytes(140000) + RandomBytes(20000) + RepetitiveBytes(50000);
    for (const int level : {0, CLZSSFilter::kBestLevel})
    {
        // The whole input fits in one piece of this size, which gives the reference for the
        // smaller ones.
        const std::string packed = Encode(kTokens, plain, {.level = level, .pieceSize = 1 << 20});
        for (const int pieceSize : {1, 1000, 1 << 20})
        {
            EXPECT_TRUE(Encode(kTokens, plain, {.level = level, .pieceSize = pieceSize}) == packed);
            EXPECT_TRUE(Decode(kTokens, packed, {.pieceSize = pieceSize}) == plain);
        }
    }
}

TEST(LZSSFilter, CopiesOverlappingMatchesOfAnyLength)
{
    for (int distance = 1; distance <= 40; ++distance)
    {
        Tokens tokens;
        std::string plain;
        // The text repeats every distance bytes: literals spell the first period, and one match of
        // the longest length that 16 bits hold makes the rest. The piece size splits that match
        // over at least two reads.
        for (int i = 0; i < 0xFFFF + distance; ++i)
            plain += static_cast<char>('0' + i % distance);
        for (int i = 0; i < distance; ++i)
            tokens.emplace_back(0, plain[i]);
        tokens.emplace_back(0xFFFF, distance);
        EXPECT_TRUE(Decode(kTokens, Pack(tokens), {.pieceSize = 999 * distance}) == plain) << distance;
    }
}

TEST(LZSSFilter, MatchesFromBeforeTheStartReadTheFillBytes)
{
    // The match starts 61 bytes before the data. Its first byte comes from the window's own
    // filling, and the other two from the last kMaxMatch bytes before the start, which hold the
    // fill byte.
    const std::string acrossTheFill = Pack({{3, CTokenFilter::kMaxMatch + 1}});
    EXPECT_EQ(Decode(kTokens, acrossTheFill), std::string("\0  ", 3));
    EXPECT_EQ(Decode(RUNTIME_CLASS(CPrefilledTokenFilter), acrossTheFill), "wff");

    // Distances wrap around the window.
    const std::string wrapping = Pack({{0, 'a'}, {1, CTokenFilter::kDictionarySize + 1}, {1, 0}});
    // A distance of 4097 acts as 1 and repeats the 'a'; 0 acts as the full 4096 and reaches a
    // prefilled 'w'.
    EXPECT_EQ(Decode(RUNTIME_CLASS(CPrefilledTokenFilter), wrapping), "aaw");
}

TEST(LZSSFilter, ATokenThatIsCutOffIsAnError)
{
    // Seven bytes leave the second token its length but only half of its distance.
    EXPECT_EQ(ArchiveErrorOf([] {
                  Decode(kTokens, Pack({{0, 'a'}, {5, 1}}).substr(0, 7));
              }),
              ArchiveError::PrematureEof);
}

TEST(LZSSFilter, IsAtItsEndWithTheLastByteOrAtTheLimit)
{
    const std::string packed = Pack({{0, 'a'}, {9, 1}});
    // The tokens make 10 bytes, so a limit of 4 stops three bytes into the match.
    for (const FileSize limit : {FileSize{4}, kUnlimitedSize})
    {
        CDataBuffer buffer(packed.data(), static_cast<int>(packed.size()));
        const CRefPtr<CIOStream> source = buffer.OpenStream(kModeRead);
        const CRefPtr<CFilter> filter = new CTokenFilter;
        filter->Open(nullptr, 0, kModeRead);
        filter->SetSource(source);
        filter->SetLength(limit);

        char plain[10];
        EXPECT_EQ(filter->Read(plain, sizeof plain), std::min<FileSize>(limit, sizeof plain));
        // The end must show right after the last byte, without another read that returns nothing.
        EXPECT_TRUE(filter->IsAtEnd());
    }
}
