/*
 * Tests the BinHex filter, which puts run-length coded bytes into 6-bit characters. SixBitBytes
 * and SixBitText convert between characters and coded bytes without the filter, so that the tests
 * can look at the run codes on their own or feed in codes that the encoder wouldn't write.
 * Encode's text has no closing colon; the tests append it where they need one.
 */
#include "codecs/text/BinHexFilter.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

const CRuntimeClass* const kBinHex = RUNTIME_CLASS(CBinHexFilter);
constexpr std::string_view kAlphabet = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";

// The bytes that the 6-bit code carries, decoded by hand from the characters.
std::string SixBitBytes(const std::string& text)
{
    std::string bytes;
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : text)
    {
        // Characters outside the alphabet, such as the CR LF between lines, are passed over and
        // don't count towards a group.
        const std::size_t value = kAlphabet.find(c);
        if (value == kAlphabet.npos)
            continue;
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++count % 4 == 0)
            bytes += {static_cast<char>(group >> 16), static_cast<char>(group >> 8), static_cast<char>(group)};
    }
    // Two characters left over hold 12 bits, and a shift by 4 gives their first 8. Three hold 18
    // bits, so the shifts are 10 and 2. Older bits above them fall away in the cast to char. A
    // single character is too short for a byte.
    if (count % 4 >= 2)
        bytes += static_cast<char>(group >> (6 * (count % 4) - 8));
    if (count % 4 == 3)
        bytes += static_cast<char>(group >> (6 * (count % 4) - 16));
    return bytes;
}

// The characters that carry the bytes, without line ends.
std::string SixBitText(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        std::uint32_t group = 0;
        for (std::size_t j = i; j < i + 3; ++j)
            group = group << 8 | (j < bytes.size() ? static_cast<BYTE>(bytes[j]) : 0);
        // One byte needs 2 characters, two need 3 and three need 4. The zero bits that fill up a
        // short group go into the last of them.
        const std::size_t characters = std::min<std::size_t>(bytes.size() - i, 3) + 1;
        for (std::size_t k = 0; k < characters; ++k)
            text += kAlphabet[group >> (18 - 6 * k) & 63];
    }
    return text;
}

TEST(BinHexFilter, CodesRunsAsBinHexDoes)
{
    struct Case
    {
        std::string plain;
        std::string coded;
    };
    // The count includes the byte before the escape, so four 'A' are 41 90 04. The encoder stops a
    // run at 254 (FE) and writes the byte again: 254 + 46 (2E) = 300. The literal before "B" is
    // split because \x04B would be read as one escape.
    const Case cases[] = {
        {"AAAAB", "A\x90\x04" "B"},
        {"\x90", std::string("\x90\x00", 2)},
        {std::string(300, 'x'), "x\x90\xFEx\x90\x2E"},
        {"ab", "ab"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.plain.substr(0, 8));
        const std::string text = Encode(kBinHex, test.plain);
        EXPECT_EQ(SixBitBytes(text), test.coded);
        EXPECT_EQ(Decode(kBinHex, text + ":"), test.plain);
    }
}

// Every group of three coded bytes may stand for three runs of the longest kind.
TEST(BinHexFilter, DecodesGroupsThatAreAllRuns)
{
    std::string coded = "a";
    for (int i = 0; i < 200; ++i)
        coded += "\x90\xFF";
    // A count of FF adds 254 bytes to the one already written, hence 1 + 200 * 254.
    EXPECT_EQ(Decode(kBinHex, SixBitText(coded) + ":"), std::string(1 + 200 * 254, 'a'));
    // Of a group that the colon breaks off, the whole bytes still go through the runs.
    EXPECT_EQ(Decode(kBinHex, SixBitText("x\x90\x05").substr(0, 3) + ":"), "x");
    // The characters after the first group hold one whole byte, the count 5, so 'y' comes out five
    // times.
    EXPECT_EQ(Decode(kBinHex, SixBitText("xy\x90\x05").substr(0, 7) + ":"), "xyyyyy");
}

TEST(BinHexFilter, WritesLinesOf64CharactersAndReadsAroundLineEnds)
{
    const std::string plain = RandomBytes(5000);
    const std::string text = Encode(kBinHex, plain);
    // The first line is one character shorter than the others, which leaves room for the colon
    // that opens the data.
    EXPECT_EQ(text.find("\r\n"), 63u);
    EXPECT_EQ(text.find("\r\n", 65), 65u + 64);
    EXPECT_EQ(Decode(kBinHex, text + ":rest is never read\x01"), plain);
    EXPECT_EQ(Decode(kBinHex, text + ":", {.pieceSize = 3}), plain);
    std::string spaced;
    for (const char c : text)
        spaced += std::string{c, ' ', '\n'};
    // There is no colon here: the end of the data ends the decoding as well.
    EXPECT_EQ(Decode(kBinHex, spaced), plain);
}

TEST(BinHexFilter, AnIllegalCharacterIsReported)
{
    try
    {
        Decode(kBinHex, "ABC~D:");
        ADD_FAILURE() << "Nothing thrown";
    }
    catch (CBinHexFilterException* e)
    {
        // The exception is an MFC object caught by pointer, so the message must be fetched before
        // Delete frees it.
        CString message;
        EXPECT_TRUE(e->GetMessageText(message));
        EXPECT_EQ(message, "Illegal character found in encoded data");
        e->Delete();
    }
}

TEST(BinHexFilter, IsBinHexLine)
{
    const std::string characters(63, 'A');
    EXPECT_EQ(IsBinHexLine(":" + characters), 1);
    // The limit for a line with the colon lies between 49 and 50 characters after it.
    EXPECT_EQ(IsBinHexLine(":" + characters.substr(0, 49)), -1);
    EXPECT_EQ(IsBinHexLine(":" + characters.substr(0, 50)), 1);
    EXPECT_EQ(IsBinHexLine(characters), -1);
    EXPECT_EQ(IsBinHexLine(":" + characters + "~"), -1);
}

} // namespace
