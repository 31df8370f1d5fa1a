// The formats that hold one file without its name, which the console names after the archive.

#include "tests/app/ProgramTest.h"
#include "tests/support/TestData.h"

namespace
{

class ConsoleSingleFile : public CProgramTest
{
};

TEST_F(ConsoleSingleFile, CreatesWhatTheToolsRead)
{
    const std::string plain = TextLikeBytes(30000) + RandomBytes(5000);
    m_directory.Write("Data.bin", plain);
    // The type comes from the option or from the extension.
    const std::pair<std::string, std::string> cases[] = {
        {"A -tz a.Z Data.bin", "uncompress.real -c a.Z"},
        {"A setup.msc Data.bin", "msexpand < setup.msc"},
        {"A -tmsc other Data.bin", "msexpand < other"},
    };
    for (const auto& [command, tool] : cases)
    {
        Term(0, command);
        EXPECT_TRUE(m_directory.MustRun(tool) == plain) << command;
    }
    // A second file does not fit.
    m_directory.Write("More.bin", "more");
    EXPECT_TRUE(Term(3, "A -tz two.Z Data.bin More.bin").Says("An error occurred"));
}

TEST_F(ConsoleSingleFile, ListsAndExtractsWhatTheToolsWrite)
{
    const std::string plain = TextLikeBytes(30000);
    m_directory.Write("notes.txt", plain);
    // mscompress leaves out the character that the "_" stands for; setup programs' files have it.
    m_directory.MustRun("compress -c notes.txt > Notes.Z && mscompress notes.txt && mv notes.txt_ SETUP.TX_ && "
                        "printf 'T' | dd of=SETUP.TX_ bs=1 seek=9 conv=notrunc 2>/dev/null");
    EXPECT_EQ(Term(0, "L Notes.Z").output, "Determining archive type\r\nnotes\r\n");
    EXPECT_EQ(Term(0, "L SETUP.TX_").output, "Determining archive type\r\nSETUP.TXT\r\n");
    Term(0, "E ../Notes.Z", "out");
    Term(0, "E ../SETUP.TX_", "out");
    EXPECT_TRUE(m_directory.Read("out/notes") == plain);
    EXPECT_TRUE(m_directory.Read("out/SETUP.TXT") == plain);
    EXPECT_TRUE(Term(0, "T Notes.Z").Says("No errors encountered"));
}

// An encoded body cut out of a posting, without its begin line and its end line, is read to its end under the
// name that such a body gets; the text of a mail around it and CR LF line ends make no difference.
TEST_F(ConsoleSingleFile, ReadsAnEncodedBodyWithoutItsBeginAndEndLines)
{
    const std::string plain = RandomBytes(3000);
    m_directory.Write("data.bin", plain);
    m_directory.MustRun("uuenview -x data.bin | sed -e 1d -e '/^end$/d' > body.xx && "
                        "uuencode data.bin data.bin | sed -e 1d -e '/^end$/d' > body.uu && "
                        "(printf 'Subject: data\\n\\nHere:\\n'; cat body.xx; printf -- '-- \\nme\\n') | "
                        "sed 's/$/\\r/' > mail.xx");
    for (const char* body : {"body.xx", "body.uu", "mail.xx"})
    {
        EXPECT_EQ(Term(0, std::string("L ") + body).output, "Determining archive type\r\nNoTitle\r\n");
        EXPECT_TRUE(Term(0, std::string("T ") + body).Says("No errors encountered"));
        Term(0, std::string("E ../") + body, "out");
        EXPECT_TRUE(m_directory.Read("out/NoTitle") == plain) << body;
        m_directory.MustRun("rm -r out");
    }
}

} // namespace
