/*
 * Members are compressed and expanded in both directions, with mscompress, msexpand and, under
 * Wine, Windows' expand as the other side. Save builds a file with one member and returns its
 * bytes; Open reads a file back through the fixture's archive. Some tests patch single header
 * bytes between the two.
 */
#include "archive/formats/mscompress/MSCompressArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Host.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

using namespace std::string_literals;

namespace
{

class MSCompress : public testing::Test
{
protected:
    // The archive stays in the fixture so that it is still there while the test reads the returned
    // entry.
    CRefPtr<CArchiverFile> Open(const std::string& name)
    {
        archive = OpenTestArchive(dir, name);
        return archive->GetFirstFileEntry();
    }

    // Replaces the archive the fixture held and leaves none behind, so an entry from an earlier
    // Open should not be used after this.
    std::string Save(const std::string& member, std::string_view bytes, const std::string& name)
    {
        archive = new CMSCompressArchiver;
        AddEntry(archive, CString(member.c_str()), bytes);
        SaveTestArchive(archive, dir, CString(name.c_str()));
        archive = nullptr;
        return dir.Read(name);
    }

    // Spaces at the start match the ring that expanders start with.
    const std::string plain = std::string(40, ' ') + TextLikeBytes(120000) + RandomBytes(20000) +
                              RepetitiveBytes(30000);
    CTestDirectory dir;
    CRefPtr<CArchiver> archive;
};

// mscompress 0.4 packs files of a few bytes wrongly, so that msexpand cannot restore them either.
TEST_F(MSCompress, ReadsWhatMscompressWrites)
{
    for (const std::string& bytes : {TextLikeBytes(5000), plain})
    {
        dir.Write("plain.txt", bytes);
        // The old output is removed first, since the loop packs to the same name twice.
        dir.MustRun("rm -f plain.txt_ && mscompress plain.txt");
        const CRefPtr<CArchiverFile> entry = Open("plain.txt_");
        // mscompress leaves the character out, and the name as it is.
        EXPECT_EQ(entry->GetName(), "plain.txt_");
        EXPECT_EQ(entry->GetSize(), std::ssize(bytes));
        EXPECT_EQ(entry->GetCompressMethod()->GetName(), "MS Compress");
        EXPECT_TRUE(ReadAll(entry) == bytes);
    }
}

TEST_F(MSCompress, MsexpandReadsWhatWeWriteWithNothingAfterTheData)
{
    for (const std::string& bytes : {""s, "abc"s, std::string(3000, ' '), plain})
    {
        const std::string saved = Save("SETUP.EXE", bytes, "SETUP.EX_");
        // Eight signature bytes, the mode 'A', the character that the underscore replaced, and the
        // size in four bytes, low byte first: 14 in all. A size of 3000 is stored as B8 0B 00 00.
        // The literal is split because A and E are hex digits and would otherwise join the \x33
        // escape.
        std::string header = "SZDD\x88\xF0\x27\x33" "AE"s;
        for (int shift = 0; shift < 32; shift += 8)
            header += static_cast<char>(bytes.size() >> shift);
        EXPECT_EQ(saved.substr(0, 14), header);
        EXPECT_TRUE(dir.MustRun("msexpand < SETUP.EX_") == bytes);
        EXPECT_TRUE(ReadAll(Open("SETUP.EX_")) == bytes);
    }
}

TEST_F(MSCompress, NamesTheMemberAfterTheFileAndTheHeader)
{
    // The stored character replaces a final underscore. It is ignored when the name has none, and
    // a zero leaves the underscore in place.
    const std::tuple<std::string, char, std::string> cases[] = {
        {"SETUP.EX_", 'E', "SETUP.EXE"},
        {"notes.txt", 'q', "notes.txt"},
        {"README.TX_", '\0', "README.TX_"},
    };
    for (const auto& [file, character, member] : cases)
    {
        std::string bytes = Save("x", "data", "saved");
        bytes[9] = character;
        archive = nullptr;
        dir.Write(file, bytes);
        const CRefPtr<CArchiverFile> entry = Open(file);
        EXPECT_EQ(entry->GetName(), member.c_str());
        EXPECT_EQ(ReadAll(entry), "data");
    }
}

TEST_F(MSCompress, RejectsShortHeadsOtherModesAndMissingMembers)
{
    const std::string saved = Save("a.txt", "data", "a.tx_");
    EXPECT_EQ(saved[9], 't');
    // Eleven bytes end inside the 14-byte header, so opening already fails.
    dir.Write("short", saved.substr(0, 11));
    EXPECT_EQ(ArchiveErrorOf([&] { Open("short"); }), ArchiveError::Signature);

    std::string other = saved;
    // Byte 8 is the mode. An unknown one still lets the file open and fails when the data is read.
    other[8] = 'B';
    dir.Write("other", other);
    const CRefPtr<CArchiverFile> entry = Open("other");
    EXPECT_NE(FailureOf([&] { ReadAll(entry); }), "");

    archive = new CMSCompressArchiver;
    EXPECT_EQ(ArchiveErrorOf([&] { SaveTestArchive(archive, dir, "none"); }), ArchiveError::OneFileRequired);
}

// Windows' own expander, where there is one.
TEST_F(MSCompress, ExpandReadsWhatWeWrite)
{
    if (!host::IsUnderWine())
        GTEST_SKIP() << "Only under Wine";
    Save("plain.txt", plain, "plain.tx_");
    dir.MustRun("wine expand.exe plain.tx_ expanded.txt >/dev/null 2>&1");
    EXPECT_TRUE(dir.Read("expanded.txt") == plain);
}

} // namespace
