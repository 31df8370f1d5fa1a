/*
 * Mail text goes through a scratch file and the header reader into a headers object kept by the
 * fixture, and the tests then query that object. They pin down folding, repeated names, the header
 * limit and content type errors. The last test gives the archiver's signature check a whole
 * message.
 */
#include "archive/formats/mail/IMailArchiver.h"
#include "archive/formats/mail/MailHeaders.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

namespace
{

class MailHeaders : public testing::Test
{
protected:
    bool Parse(const std::string& text)
    {
        dir.Write("m.eml", text);
        const CRefPtr<CIOStream> stream = DiskFile(dir, "m.eml")->OpenStream(kModeSharedRead, nullptr, nullptr);
        return CMailHeaderReader(*stream).ParseMessageHeaders(headers);
    }

    CTestDirectory dir;
    CMailHeaders headers;
};

TEST_F(MailHeaders, JoinsFoldedLinesAndKeepsTheLastOfEachName)
{
    // The blank line after To ends the headers. In the folded Subject the LF goes, while the CR
    // and the tab stay.
    ASSERT_TRUE(Parse("Subject: one\r\n\ttwo\r\nX-Thing: a\nx-thing: b\nTo: c\n\nbody: not a header\n"));
    EXPECT_EQ(headers.GetHeader("SUBJECT"), "one\r\ttwo");
    EXPECT_EQ(headers.GetHeader("x-thing"), "b");
    EXPECT_EQ(headers.GetHeader("body"), "");
    // Well-formed lines are not enough for true: these names do not count as a mail's.
    EXPECT_FALSE(Parse("Nothing: here\nAt-all: x\n\n"));
    EXPECT_FALSE(Parse(""));
}

TEST_F(MailHeaders, StopsAfterEightyHeaders)
{
    std::string text;
    for (int i = 1; i <= 81; ++i)
        text += "H" + std::to_string(i) + ": v\n";
    // To comes 82nd, past the limit, so the result is false although the first eighty headers are
    // kept.
    ASSERT_FALSE(Parse(text + "To: x\n\n"));
    EXPECT_EQ(headers.GetHeader("h80"), "v");
    EXPECT_EQ(headers.GetHeader("h81"), "");
}

TEST_F(MailHeaders, ParsesTheContentType)
{
    ASSERT_TRUE(Parse("Content-Type: Multipart/Mixed; Boundary=\"AbC\"\nContent-Transfer-Encoding: BASE64\n"
                      "MIME-Version: 1.0\n\n"));
    EXPECT_EQ(headers.GetTopType(), 1);
    EXPECT_EQ(headers.GetSubtype(), "mixed");
    EXPECT_EQ(headers.GetSubtypeKind(), 0);
    EXPECT_EQ(headers.GetParameter("boundary"), "AbC");
    EXPECT_EQ(headers.GetTransferEncoding(), 4);
    EXPECT_EQ(headers.GetMimeVersion(), 256);

    struct Case
    {
        const char* value;
        ArchiveError error;
    };
    const Case cases[] = {{"text/plain charset=x", ArchiveError::ExpectedSemicolon},
                          {"text", ArchiveError::ExpectedSlash},
                          {"text/plain; charset", ArchiveError::ExpectedEquals}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.value);
        // Parse accepts the malformed value; the error comes from ParseContentType.
        ASSERT_TRUE(Parse(std::string("Content-Type: ") + test.value + "\n\n"));
        EXPECT_EQ(ArchiveErrorOf([&] { headers.ParseContentType(); }), test.error);
    }
}

TEST_F(MailHeaders, TheFormatsStricterTest)
{
    // The headers take 26 bytes, so the message has 626 and the 512-byte head lies wholly inside
    // it.
    const std::string message = "From: a\nTo: b\nSubject: c\n\n" + std::string(600, 'x');
    dir.Write("m.eml", message);
    const CRefPtr<CIOStream> stream = DiskFile(dir, "m.eml")->OpenStream(kModeSharedRead, nullptr, nullptr);
    FileSize offset = -1;
    const BYTE* head = reinterpret_cast<const BYTE*>(message.data());
    EXPECT_TRUE(MakeRef<CIMailArchiver>()->TestSignature(*stream, 0, {head, 512}, offset));
    EXPECT_EQ(offset, 0);
    EXPECT_FALSE(MakeRef<CIMailArchiver>()->TestSignature(*stream, 0, {head, 511}, offset));
}

} // namespace
