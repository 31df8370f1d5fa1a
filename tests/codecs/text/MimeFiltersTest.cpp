/*
 * Tests the quoted-printable and base64 filters and the check for base64 lines. Fixed strings pin
 * down line lengths, padding and errors, while coreutils and qprint serve as independent partners:
 * their output is decoded here, and text encoded here is given to them through files in a test
 * directory. These tools must be installed, or the tests that run them fail.
 */
#include "codecs/text/MimeFilterException.h"
#include "codecs/text/MimeFilters.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

const CRuntimeClass* const kQuoted = RUNTIME_CLASS(CMime1Filter);
const CRuntimeClass* const kBase64 = RUNTIME_CLASS(CMime2Filter);

// Gives the code of the MIME exception that decoding throws, or an empty optional if nothing is
// thrown. An empty optional equals no code, so a decode that wrongly succeeds fails the caller's
// comparison. Along the way it checks that the exception has a message.
std::optional<MimeError> MimeErrorOf(const CRuntimeClass* filter, std::string_view text)
{
    try
    {
        Decode(filter, text);
    }
    catch (CMimeFilterException* e)
    {
        // The code is copied first, since the exception is gone after Delete.
        const MimeError code = e->GetCode();
        CString message;
        EXPECT_TRUE(e->GetMessageText(message));
        EXPECT_FALSE(message.IsEmpty());
        e->Delete();
        return code;
    }
    return {};
}

TEST(Base64Filter, WritesSixtyCharactersALineAndTheCompletion)
{
    EXPECT_EQ(Encode(kBase64, "abc"), "YWJj");
    EXPECT_EQ(Encode(kBase64, "ab"), "YWI=");
    EXPECT_EQ(Encode(kBase64, "a"), "YQ==");
    EXPECT_EQ(Encode(kBase64, ""), "");
    // 45 bytes make 60 characters, a full line, which gets its CR LF even when nothing follows:
    // 62. The 46th byte adds "xx==" without a line end: 66.
    const std::string bytes = RandomBytes(46);
    const std::string text45 = Encode(kBase64, bytes.substr(0, 45));
    EXPECT_EQ(text45.size(), 62u);
    EXPECT_TRUE(text45.ends_with("\r\n"));
    const std::string text46 = Encode(kBase64, bytes);
    EXPECT_EQ(text46.substr(0, 62), text45);
    EXPECT_EQ(text46.size(), 66u);
    EXPECT_TRUE(text46.ends_with("=="));
}

TEST(Base64Filter, DecodesWhatCoreutilsWritesAndTheOtherWay)
{
    CTestDirectory dir;
    // 0 to 3 cover each kind of padding, and 57 bytes fill exactly one 76-character line of
    // coreutils, longer than the lines written here.
    for (const std::size_t length : {0, 1, 2, 3, 57, 1000, 70000})
    {
        SCOPED_TRACE(length);
        const std::string plain = RandomBytes(length, static_cast<unsigned>(length));
        dir.Write("plain", plain);
        EXPECT_TRUE(Decode(kBase64, dir.MustRun("base64 plain")) == plain);
        EXPECT_TRUE(Decode(kBase64, dir.MustRun("base64 plain"), {.pieceSize = 5}) == plain);
        dir.Write("ours", Encode(kBase64, plain));
        // Line ends in base64 are CR LF in mail; coreutils takes LF alone.
        EXPECT_TRUE(dir.MustRun("tr -d '\\r' < ours | base64 -d") == plain);
    }
}

TEST(Base64Filter, SkipsLineEndsAndBlanksAndEndsAtTheFirstEquals)
{
    // Five characters leave 6 bits over, too few for a byte, so "YWJjY" gives just "abc". Six
    // leave 12 bits, and the last 'a' comes out although the equals signs are absent.
    EXPECT_EQ(Decode(kBase64, "Y W\r\nJj"), "abc");
    EXPECT_EQ(Decode(kBase64, "YQ==YWJj"), "a");
    EXPECT_EQ(Decode(kBase64, "YWJjY"), "abc");
    EXPECT_EQ(Decode(kBase64, "YWJjYW"), "abca");
    EXPECT_EQ(MimeErrorOf(kBase64, "YW_j"), MimeError::IllegalCharacter);
    EXPECT_EQ(MimeErrorOf(kBase64, "YWJj\xC3"), MimeError::IllegalCharacter);
}

TEST(QuotedPrintableFilter, DecodesEscapesAndSoftLineBreaks)
{
    struct Case
    {
        std::string text;
        std::string plain;
    };
    const Case cases[] = {
        {"a=3Db", "a=b"},
        {"long=\r\nline", "longline"},
        {"long=\nline", "longline"},
        {"two\r\nlines\r\n", "two\r\nlines\r\n"},
        {"caf=E9", "caf\xE9"},
        {"", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(Decode(kQuoted, test.text), test.plain);
    }
    // Hexadecimal digits must be upper case: "=3D" is read above, "=3d" is refused.
    EXPECT_EQ(MimeErrorOf(kQuoted, "a=3d"), MimeError::IllegalHexadecimal);
    EXPECT_EQ(MimeErrorOf(kQuoted, "a=G0"), MimeError::IllegalHexadecimal);
    // One character after the equals sign isn't enough, even if it is a line end. "long=\nline"
    // passes above because more text follows.
    for (const std::string text : {"a=", "a=3", "a=\n", "a=\r"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(MimeErrorOf(kQuoted, text), MimeError::IncompleteEscape);
    }
}

TEST(QuotedPrintableFilter, EncodesAsItsReadersExpect)
{
    EXPECT_EQ(Encode(kQuoted, "\xE9"), "=E9");
    EXPECT_EQ(Encode(kQuoted, "\t"), "=09");
    EXPECT_EQ(Encode(kQuoted, "a\r\nb"), "a\r\nb");
    // A line is broken after 80 characters, and the equals sign of the soft break comes on top of
    // them.
    EXPECT_EQ(Encode(kQuoted, std::string(90, 'x')), std::string(80, 'x') + "=\r\n" + std::string(10, 'x'));

    CTestDirectory dir;
    // qprint makes line ends LF when it decodes text; as binary it escapes them.
    const std::string plain = TextLikeBytes(5000) + "caf\xE9 = \x01\n";
    // qprint gives back LF for each line end, so a CR LF in the plain text couldn't survive the
    // comparison below.
    ASSERT_EQ(plain.find('\r'), plain.npos);
    dir.Write("ours", Encode(kQuoted, plain));
    EXPECT_TRUE(dir.MustRun("qprint -d ours") == plain);
    dir.Write("plain", plain + "\r\n\r");
    EXPECT_TRUE(Decode(kQuoted, dir.MustRun("qprint -e -b plain")) == plain + "\r\n\r");
}

TEST(Base64Lines, TellBase64TextFromOtherLines)
{
    EXPECT_TRUE(IsBase64Line("TWFu+/=="));
    EXPECT_TRUE(IsBase64Line(""));
    EXPECT_FALSE(IsBase64Line("TWFu!"));
}

} // namespace
