/*
 * The same tests run for the two archiver classes named at the suite's instantiation, which store
 * a member as plain text between a begin line and an end line. The fixture creates the class from
 * its runtime class, opens files with it and extracts them to a folder. A separate test covers the
 * check that recognises a uuencoded block.
 */
#include "archive/formats/pack/PackArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

class Pack : public testing::TestWithParam<const CRuntimeClass*>
{
protected:
    // Nothing recognises these formats; a file is opened with the class itself.
    CRefPtr<CArchiver> Open(const std::string& relative)
    {
        const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(GetParam());
        CProgressManager silent;
        archive->OpenArchive(DiskFile(dir, relative), 0, &silent);
        return archive;
    }

    // The folder is cleared first, because a file from an earlier extraction would spoil the check
    // that exactly one came out.
    std::string ExtractOnly(CArchiver* archive, const std::string& name)
    {
        dir.MustRun("rm -rf out");
        ExtractAll(archive, dir, "out");
        EXPECT_EQ(dir.List("out"), std::vector<std::string>{name});
        return dir.Read("out/" + name);
    }

    CTestDirectory dir;
};

TEST_P(Pack, KeepsTheMemberAsItIs)
{
    // The text ends with a line break so that the end line starts a line of its own.
    const std::string plain = TextLikeBytes(3000) + "\n";
    const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(GetParam());
    AddEntry(archive, "notes.txt", plain);
    SaveTestArchive(archive, dir, "saved.pac");
    EXPECT_EQ(dir.Read("saved.pac"), "begin 644 notes.txt\n" + plain + "end\n");
    EXPECT_EQ(ExtractOnly(Open("saved.pac"), "notes.txt"), plain);
}

TEST_P(Pack, ReadsWhatEndsEarlyOrHasALongName)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string name;
        std::string data;
    };
    const std::string longName(400, 'n');
    // The begin line ends at its CR, so its LF becomes the first byte of the data. The long name
    // is cut where the line reaches 300 characters: 10 for "begin 644 " and 290 of the name.
    const Case cases[] = {
        {"CR LF line ends", "begin 644 b.txt\r\none\r\nend\r\n", "b.txt", "\none\r\n"},
        {"a name longer than the head", "begin 644 " + longName + "\ndata\nend\n", longName.substr(0, 290), ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        dir.Write("in.pac", test.text);
        const CRefPtr<CArchiver> archive = Open("in.pac");
        const std::vector<CRefPtr<CArchiverFile>> entries = archive->GetEntries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(std::string(entries[0]->GetName().View()), test.name);
        // A name of 290 characters is longer than common file systems allow, so that case is not
        // extracted and its data is not compared.
        if (test.name.size() < 100)
        {
            EXPECT_EQ(ExtractOnly(archive, test.name), test.data);
        }
    }
}

TEST_P(Pack, TextWithoutItsEndLineIsIncomplete)
{
    dir.Write("in.pac", "begin 600 a.txt\nline\nmore");
    EXPECT_EQ(ArchiveErrorOf([&] { Open("in.pac"); }), ArchiveError::PrematureEof);
}

INSTANTIATE_TEST_SUITE_P(Formats, Pack, testing::Values(RUNTIME_CLASS(CPackArchiver), RUNTIME_CLASS(CSharArchiver)));

TEST(PackBeginBlock, NeedsABeginLineAndAConsistentDataLine)
{
    const auto test = [](std::string_view text) {
        return IsPackBeginBlock({reinterpret_cast<const BYTE*>(text.data()), text.size()});
    };
    // The first character less 32 gives the byte count of a data line: '#' is 3 bytes in 4
    // characters, and 'M' in the next check is 45 bytes in 60.
    EXPECT_TRUE(test("begin 644 a\n#0V%T\n`\nend\n"));
    EXPECT_TRUE(test("begin 644 a\r\n\r\nM" + std::string(60, 'A') + "\n"));
    // 0x7F is outside the uuencode alphabet and also makes the line one character too long.
    EXPECT_FALSE(test("begin 644 a\n#0\x7FV%T\n"));
    EXPECT_FALSE(test("Begin 644 a\n#0V%T\n"));
    EXPECT_FALSE(test("begin 644\n#0V%T\n"));
    EXPECT_FALSE(test("begin" + std::string(16, ' ') + "644 a\n#0V%T\n"));
    EXPECT_FALSE(test("begin 644 a\n"));
}

} // namespace
