/*
 * Checks that a save either takes effect whole or leaves the file, the directory and the open
 * archive as they were. The Saving constructor sets up one entry on disk and one pending, and
 * keeps the bytes of a.plain; ExpectNothingChanged compares with those, so it fits only after a
 * save that fails or makes a copy. SavingText starts from an empty archive and looks at line ends.
 */
#include "archive/ArchiveFiles.h"
#include "archive/ArchiveFilter.h"
#include "framework/files/ShadowFile.h"
#include "framework/registry/Registry.h"
#include "tests/archive/PlainArchiver.h"
#include "tests/support/TestData.h"
#include "tests/support/TestRegistry.h"

class Saving : public PlainArchiveTest
{
protected:
    // A saved archive with one unsaved change.
    Saving()
    {
        AddEntry(archive, "d/old", m_oldData);
        // Order matters: d/old must be on disk and the archive reopened before the second entry is
        // added, so that one reads from a.plain and the other from the temporary store.
        Save();
        m_original = dir.Read("a.plain");
        archive = Reopen();
        AddEntry(archive, "new", m_newData);
    }

    bool SaveAs(const CString& name, bool saveCopy = false)
    {
        return archive->SaveArchive(DiskFile(dir), name, &progress, saveCopy, options);
    }

    void ExpectBothEntries(CArchiver* holder)
    {
        EXPECT_TRUE(ReadAll(GetEntry(holder, "d/old")) == m_oldData);
        EXPECT_TRUE(ReadAll(GetEntry(holder, "new")) == m_newData);
    }

    void ExpectNothingChanged()
    {
        EXPECT_EQ(dir.List(), Names{"a.plain"});
        EXPECT_TRUE(dir.Read("a.plain") == m_original);
        EXPECT_TRUE(archive->IsModified());
        ExpectBothEntries(archive);
    }

    CDocumentOptionMap options;

private:
    const std::string m_oldData = RandomBytes(100000, 1);
    const std::string m_newData = RandomBytes(100000, 2);
    std::string m_original;
};

TEST_F(Saving, TheArchiveGoesOnWithTheNewFile)
{
    // The longer name lengthens the header lines by at least 13 characters, so the data of d/old
    // lies further into the new file and a stale position would give wrong bytes.
    GetEntry(archive, "d")->Rename("moves-the-data");
    EXPECT_FALSE(SaveAs("a.plain"));
    EXPECT_FALSE(archive->IsModified());
    EXPECT_EQ(archive->GetComputedSize(), DiskFile(dir, "a.plain")->GetSize());

    GetEntry(archive, "moves-the-data")->Rename("d");
    SaveAs("a.plain");
    EXPECT_EQ(dir.List(), Names{"a.plain"});
    ExpectBothEntries(archive);
    ExpectBothEntries(Reopen());
    EXPECT_EQ(GetEntry(archive, "d/old")->GetFullPath(), dir.Path("a.plain/d/old"));
}

TEST_F(Saving, ACopyLeavesTheArchiveWithItsOldFile)
{
    EXPECT_TRUE(SaveAs("copy.plain", true));
    ExpectBothEntries(Reopen("copy.plain"));
    // The copy goes before the check, which allows only a.plain in the directory and reads both
    // entries, so neither may depend on the copy.
    DiskFile(dir, "copy.plain")->Delete();
    ExpectNothingChanged();
}

TEST_F(Saving, ACancelOrAFullDiskChangesNothing)
{
    // Both entries make 200000 bytes, so the cancel comes when the first is through and the second
    // is about half done.
    progress.CancelAt(150000);
    EXPECT_EQ(FailureOf([&] { SaveAs("a.plain"); }), "cancelled");
    ExpectNothingChanged();

    progress.onPosition = [](FileSize) { ThrowFileException(os::kErrorDiskFull, nullptr); };
    EXPECT_EQ(FileErrorOf([&] { SaveAs("a.plain"); }), FileErrorClass::DiskFull);
    ExpectNothingChanged();
}

TEST_F(Saving, AFileThatSomeoneElseReadsIsNotReplaced)
{
    const CRefPtr<CArchiver> other = Reopen();
    EXPECT_TRUE(FileErrorOf([&] { SaveAs("a.plain"); }));
    ExpectNothingChanged();
}

TEST_F(Saving, VerifyingReadsTheNewFileEvenWhereThereAreTemporaryCopies)
{
    const CTestRegistry registry;
    g_registry.WriteInt("Settings", "VerifySave", 1);
    // The temporary copies are intact, so a check that read them would pass; the error shows that
    // the bytes came from the misplaced data in the new file.
    archive->GetTemporaryCopy(false, true, &progress);
    archive->writesWrongly = true;
    EXPECT_EQ(ArchiveErrorOf([&] { SaveAs("a.plain"); }), ArchiveError::CrcMismatch);
    ExpectNothingChanged();

    archive->writesWrongly = false;
    SaveAs("a.plain");
    ExpectBothEntries(Reopen());
}

TEST_F(Saving, AFailedReplacementLeavesTheEntryAsItWas)
{
    progress.CancelAt(50000);
    for (const char* folder : {"d", ""})
    {
        // In d the file "old" would replace an entry; at the root it would be a new one. A cancel
        // at 50000 of 200000 bytes must leave no trace of either.
        const CRefPtr<CTessaryFile> destination =
            *folder ? archive->FindChild(folder) : CRefPtr<CTessaryFile>(archive);
        EXPECT_EQ(FailureOf([&] {
                      TempFile(RandomBytes(200000), "old")->CopyTo(destination, {}, &plain, &progress);
                  }),
                  "cancelled");
    }
    EXPECT_EQ(ListTree(archive), (Names{"d/", "d/old", "new"}));
    EXPECT_EQ(archive->GetFileCount(), 2);
    ExpectNothingChanged();
}

TEST_F(Saving, AnArchiveThatWasCutShortIsNotSavedAsIfWhole)
{
    archive = nullptr;
    dir.MustRun("truncate -s 50000 a.plain");
    archive = MakeRef<CPlainArchiver>();
    const CRefPtr<CArchiverFile> entry = archive->CreateEntryForPath("f");
    entry->SetStoredData(MakeRef<CShadowFileFile>(DiskFile(dir, "a.plain"), 0, 60000));
    EXPECT_EQ(ArchiveErrorOf([&] { SaveAs("b.plain"); }), ArchiveError::PrematureEof);
    EXPECT_EQ(dir.List(), Names{"a.plain"});
}

TEST_F(Saving, AFileFilterEndsASaveInTheSameWay)
{
    CArchiveFilter filter;
    CArchiveContainer container(archive);
    filter.SetContainer(&container);
    for (const bool success : {false, true})
    {
        options.SetBool(kSaveCopyOption, true);
        const CRefPtr<CChunkyFile> file = filter.CreateWriteFile(DiskFile(dir), "filtered", options);
        WriteAll(file, "bytes");
        filter.FinishSave(file, success, options, &progress);
        EXPECT_EQ(dir.List().size(), success ? 2u : 1u);
    }
    EXPECT_EQ(dir.Read("filtered"), "bytes");
    ExpectBothEntries(archive);
}

using SavingText = PlainArchiveTest;

TEST_F(SavingText, NoLineIsSplitBetweenParts)
{
    const std::string line = std::string(28, 'x') + "\r\n";
    AddEntry(archive, "t", line + line + line + "last");
    archive->copiesLines = true;
    CDocumentOptionMap options;
    options.SetInt(kFormatOperationOption, static_cast<int>(SplitMode::MaximumSize));
    // A line is 30 bytes, so two make 60, one over the limit. p1.txt therefore holds one line, and
    // p2.txt one line, the 4 bytes of "last" and the newline that ends the archive.
    options.SetInt(kMaximumSizeOption, 59);
    archive->SaveArchive(DiskFile(dir), "p.txt", &progress, false, options);
    EXPECT_EQ(dir.Read("p1.txt"), line);
    EXPECT_EQ(dir.Read("p2.txt"), line + "last\n");
}

TEST_F(SavingText, ConvertedLineEndsNeverReachTheHeaders)
{
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "t", "a\nb\n");
    EXPECT_EQ(ReadAll(entry), "a\r\nb\r\n");
    // Conversion makes 6 bytes of 4. The saved header must give the size of the 4 stored bytes, or
    // the reopened entry would run on into the end line.
    EXPECT_EQ(entry->GetTemporaryCopy(false, true, &progress)->GetSize(), 6);
    Save();
    EXPECT_EQ(ReadAll(GetEntry(Reopen(), "t")), "a\nb\n");
}
