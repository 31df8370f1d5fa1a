/*
 * Checks Freeze archives by saving one, opening it again and comparing the bytes. Open keeps the
 * archive in the fixture and hands out its single entry, while the tests drop the old archive
 * before they go back to its file. Shortened copies of a good file show which cuts are found on
 * opening and which count as a premature end.
 */
#include "archive/formats/freeze/FreezeArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

using namespace std::string_literals;

namespace
{

// No Debian tool writes or reads Freeze files, so round trips stand in.
class Freeze : public testing::Test
{
protected:
    CRefPtr<CArchiverFile> Open(const std::string& name)
    {
        archive = OpenTestArchive(dir, name);
        return archive->GetFirstFileEntry();
    }

    CTestDirectory dir;
    CRefPtr<CArchiver> archive = new CFreezeArchiver;
};

// The name "whatever.txt" does not survive: the reader makes "notes" from "notes.frz". The first
// five bytes are the same for all three inputs, so they do not depend on the contents.
TEST_F(Freeze, RoundTripsAndNamesTheMemberAfterTheFile)
{
    for (const std::string& plain : {""s, "x"s, TextLikeBytes(100000) + RandomBytes(20000)})
    {
        archive = new CFreezeArchiver;
        AddEntry(archive, "whatever.txt", plain);
        SaveTestArchive(archive, dir, "notes.frz");
        archive = nullptr;
        EXPECT_EQ(dir.Read("notes.frz").substr(0, 5), "\x1F\x9F\x88\x18\x13");
        const CRefPtr<CArchiverFile> entry = Open("notes.frz");
        EXPECT_EQ(entry->GetName(), "notes");
        EXPECT_EQ(entry->GetCompressMethod()->GetName(), "Freeze");
        EXPECT_TRUE(ReadAll(entry) == plain);
    }
}

// An empty file takes seven bytes, which are recognised; six are not.
TEST_F(Freeze, RecognisesTheShortestFileAndReportsCuts)
{
    AddEntry(archive, "a", TextLikeBytes(5000));
    SaveTestArchive(archive, dir, "whole.frz");
    archive = nullptr;
    const std::string whole = dir.Read("whole.frz");

    // Seven bytes are enough to be recognised, but the codes for the 5000 bytes are missing.
    dir.Write("seven.frz", whole.substr(0, 7));
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(Open("seven.frz")); }), ArchiveError::PrematureEof);
    archive = nullptr;
    dir.Write("six.frz", whole.substr(0, 6));
    EXPECT_EQ(ArchiveErrorOf([&] { Open("six.frz"); }), ArchiveError::Signature);
    dir.Write("cut.frz", whole.substr(0, whole.size() - 1));
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(Open("cut.frz")); }), ArchiveError::PrematureEof);
}

TEST_F(Freeze, HoldsExactlyOneFile)
{
    // The fixture's new archive has no entry yet, so saving it must fail.
    EXPECT_EQ(ArchiveErrorOf([&] { SaveTestArchive(archive, dir, "none.frz"); }), ArchiveError::OneFileRequired);
}

} // namespace
