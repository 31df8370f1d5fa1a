/*
 * Tests the uuencode and xxencode filters and the functions that judge whether a line looks like
 * such text. Both codes start each line with a character for its number of bytes, at most 45, and
 * end with a line of length 0; they differ in their alphabets. The filters see neither the "begin"
 * nor the "end" line. Fixed strings cover damaged mail, and sharutils confirms the uuencoded text.
 */
#include "codecs/text/EncodedLines.h"
#include "codecs/text/SixBitLineFilter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

namespace
{

const CRuntimeClass* const kUU = RUNTIME_CLASS(CUUEncodeFilter);
const CRuntimeClass* const kXX = RUNTIME_CLASS(CXXEncodeFilter);

std::string Repeat(char c, std::size_t count)
{
    return std::string(count, c);
}

TEST(SixBitLineFilter, EndsWithOneZeroLengthLineAfterEveryLength)
{
    struct Case
    {
        std::size_t length;
        std::string uuLines; // the length characters of the lines, in order
    };
    // A uuencode length is the character 32 above it: '!' is 1, '*' is 10 and 'M' is 45, with '`'
    // for 0. 46 bytes therefore give a full line, a line of one byte and the end, while 45 and 90
    // get no additional short line.
    const Case cases[] = {{0, "`"}, {10, "*`"}, {45, "M`"}, {90, "MM`"}, {46, "M!`"}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.length);
        const std::string plain = RandomBytes(test.length);
        CTestEntry entry;
        const std::string text = Encode(kUU, plain, {.entry = &entry});
        std::string lengths;
        // Goes from the start of one line to the next. This relies on the text ending with a line
        // end: otherwise find gives npos, and npos + 1 is 0, the start again.
        for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
            lengths += text[at];
        EXPECT_EQ(lengths, test.uuLines);
        EXPECT_EQ(entry.GetSize(), FileSize(test.length));
        EXPECT_EQ(Decode(kUU, text), plain);
        EXPECT_EQ(Decode(kXX, Encode(kXX, plain)), plain);
    }
    // "Cat" is the 6-bit values 16, 54, 5 and 52, which are "0V%T" when 32 is added. The same
    // values are "Eq3o" in the alphabet of xxencode, below.
    EXPECT_EQ(Encode(kUU, "Cat"), "#0V%T\n`\n");
    EXPECT_EQ(Encode(kXX, ""), "+\n");
    EXPECT_EQ(Encode(kUU, RandomBytes(45)).find('\n'), 61u);
}

TEST(SixBitLineFilter, DecodesLinesAsTheyComeInMail)
{
    // The full line is 1 length character, 60 data characters and the LF. The cases take 61 of
    // them to put their own line end after it.
    const std::string full = Encode(kUU, RandomBytes(45)).substr(0, 62);
    const std::string plain = Decode(kUU, full + "`\n");
    struct Case
    {
        const char* what;
        std::string text;
        std::string plain;
    };
    // Characters absent from the end of a line count as blanks, which are zero bits: "# " promises
    // 3 bytes and gives three zeros. Characters beyond the promised groups are ignored.
    const Case cases[] = {
        {"CR LF and empty lines", "\r\n\r\n" + full.substr(0, 61) + "\r\n\r\n`\r\n", plain},
        {"CR alone", full.substr(0, 61) + "\r\r`\r", plain},
        {"extra characters after the groups", full.substr(0, 61) + "XY\n`\n", plain},
        {"trailing blanks dropped by the sender", "#0V%T\n`\n", "Cat"},
        {"trailing blanks dropped by the sender", "# \n`\n", std::string(3, '\0')},
        {"nothing read after the end", "#0V%T\n`\n#0V%T\n", "Cat"},
        {"a blank is length 0", "#0V%T\n \n", "Cat"},
        {"no lines at all", "", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Decode(kUU, test.text), test.plain);
    }
    EXPECT_EQ(Decode(kXX, "1Eq3o\n+\n"), "Cat");
    // Small pieces cross the lines.
    const std::string big = RandomBytes(5000);
    EXPECT_EQ(Decode(kUU, Encode(kUU, big), {.pieceSize = 7}), big);
}

TEST(SixBitLineFilter, TextThatEndsEarlyIsPrematureEof)
{
    // No text here has the line of length 0, and that alone makes it incomplete, even where
    // "#0V%T" gives all its 3 bytes. An entirely empty text is no error, as the test above shows.
    for (const std::string text : {"#0V%T\n", "#0V%T", "M0V%T0V%T0V%T0V%T0V%T0V%T0V%T0V%T0V%T0V%T\n"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(ArchiveErrorOf([&] { Decode(kUU, text); }), ArchiveError::PrematureEof);
    }
}

TEST(SixBitLineFilter, AgreesWithSharutilsBothWays)
{
    CTestDirectory dir;
    // 44, 45 and 46 lie around the end of a full line. Lengths that are no multiple of 3 also
    // compare the padding, as the texts must be identical.
    for (const std::size_t length : {0, 1, 44, 45, 46, 90, 1000})
    {
        SCOPED_TRACE(length);
        const std::string plain = RandomBytes(length, static_cast<unsigned>(length));
        dir.Write("plain", plain);
        // sed removes the "begin" and "end" lines but keeps the line of length 0, which the filter
        // writes itself.
        const std::string theirs = dir.MustRun("uuencode plain name | sed '1d;$d'");
        EXPECT_EQ(Encode(kUU, plain), theirs);
        EXPECT_EQ(Decode(kUU, theirs), plain);
    }
}

TEST(EncodedLines, CheckUULine)
{
    struct Case
    {
        std::string line;
        bool allowShort;
        EncodedLine expected;
    };
    // 'M' promises 45 bytes, so 60 characters. Up to 3 more are accepted, a fourth is not, and 40
    // make the line Short. '*' promises 10 bytes, which take 4 groups or 16 characters. The end
    // line passes only if short lines are allowed. Lower case letters aren't in the uuencode
    // alphabet.
    const Case cases[] = {
        {"M" + Repeat('A', 60), false, EncodedLine::Consistent},
        {"M" + Repeat('A', 60), true, EncodedLine::Consistent},
        {"M" + Repeat('A', 63), true, EncodedLine::Consistent},
        {"M" + Repeat('A', 40), true, EncodedLine::Short},
        {"M" + Repeat('A', 64), true, EncodedLine::No},
        {"M" + Repeat('a', 60), true, EncodedLine::No},
        {"`", true, EncodedLine::Consistent},
        {"`", false, EncodedLine::No},
        {"L" + Repeat('A', 59), false, EncodedLine::No},
        {"*" + Repeat('A', 16), true, EncodedLine::Consistent},
        {"", true, EncodedLine::No},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.line);
        EXPECT_EQ(CheckUULine(test.line, test.allowShort), test.expected);
    }
}

TEST(EncodedLines, CheckXXLineAndQuotePrefix)
{
    // In the xxencode alphabet 'h' is 45, the full line, whereas 'M' is 24 and would need just 32
    // characters. The line with "=" has the right length and fails for that character alone.
    EXPECT_EQ(CheckXXLine("h" + Repeat('z', 60), false), EncodedLine::Consistent);
    EXPECT_EQ(CheckXXLine("h" + Repeat('z', 60), true), EncodedLine::Consistent);
    EXPECT_EQ(CheckXXLine("h" + Repeat('z', 30) + "=" + Repeat('z', 29), true), EncodedLine::No);
    EXPECT_EQ(CheckXXLine("+", true), EncodedLine::Consistent);
    EXPECT_EQ(CheckXXLine("M" + Repeat('z', 60), true), EncodedLine::No);

    // The result is the number of blanks and '>' to skip, so a line of nothing but blanks is
    // skipped whole.
    EXPECT_EQ(SkipQuotePrefix(" > >M"), 4u);
    EXPECT_EQ(SkipQuotePrefix(""), 0u);
    EXPECT_EQ(SkipQuotePrefix("   "), 3u);
}

} // namespace
