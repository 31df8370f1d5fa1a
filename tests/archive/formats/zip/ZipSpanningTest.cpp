/*
 * Checks archives that are split into parts, in both directions: sets made by zip are read by our
 * code, and sets that our code saves are read back and given to other tools. A set may be opened
 * from its first or its last part, and the remaining ones are then found by name or requested
 * through the progress manager. The tests also cover changing disks in a removable drive, where
 * the parts are split, and how parts and disks are named.
 */
#include "archive/formats/zip/ZipPartSearcher.h"
#include "framework/multipart/ChunkyFile.h"
#include "tests/archive/formats/zip/ZipTest.h"

namespace
{

class ZipSpanning : public ZipTest
{
protected:
    void SaveSplit(CArchiver* archive, const CString& name, int partSize) const
    {
        CProgressManager silent;
        CDocumentOptionMap options;
        options.SetInt("FormatOperation", static_cast<int>(SplitMode::MaximumSize));
        options.SetInt("MaximumSize", partSize);
        archive->SaveArchive(DiskFile(m_dir), name, &silent, false, options);
    }

    // Four parts. The last one holds nothing but data and the directory.
    void SplitWithZip(const std::string& name, const std::string& options = "") const
    {
        // Random bytes don't compress, so this file alone exceeds three parts of 64k: 3 * 65536 =
        // 196608. It is named last on the command line so that its tail and the directory fill the
        // fourth part. Lying in "in", it is compared by ExpectSameFiles as well.
        m_dir.Write("in/large.bin", RandomBytes(200000));
        m_dir.MustRun("cd in; zip -qr -s 64k " + options + " ../" + name +
                      " text.txt empty docs hollow large.bin");
    }
};

TEST_F(ZipSpanning, ReadsSplitSetsFromEitherEnd)
{
    SplitWithZip("a.zip");
    SplitWithZip("b.zip", "-fz");
    // Encrypted entries have descriptors.
    SplitWithZip("c.zip", "-P secret");
    // By our own naming scheme a2.zip would be the second part of a.zip. It is an unrelated
    // archive here and must not be drawn into the set.
    m_dir.MustRun("zip -q a2.zip in/empty");
    for (const char* name : {"a.z01", "a.zip", "b.z01", "b.zip", "c.z01", "c.zip"})
    {
        SCOPED_TRACE(name);
        const CRefPtr<CArchiver> archive = Open(name);
        archive->AddPassword("secret");
        ExpectSameFiles(archive);
    }
}

TEST_F(ZipSpanning, AsksForPartsThatItCannotFind)
{
    SplitWithZip("a.zip");
    m_dir.MustRun("mv a.z01 1; mv a.z02 2; mv a.z03 3; mv a.zip 4");
    // This turns off the guessing of part names that the fixture turned on, so the parts have to
    // be asked for. The numbers 1 to 4 fit no naming scheme either.
    GetArchiverLibrary()->SetChunkSettings(0);
    struct Answering : CProgressManager
    {
        CRefPtr<CTessaryFile> AskForPart(int part) override
        {
            return folder->FindChild(FormatText("%i", part));
        }
        CRefPtr<CTessaryFile> folder;
    } answering;
    answering.folder = DiskFile(m_dir);
    ExpectSameFiles(Open("4", &answering));
}

TEST_F(ZipSpanning, AMissingPartIsAnError)
{
    SplitWithZip("a.zip");
    m_dir.MustRun("rm a.z03");
    EXPECT_EQ(ArchiveErrorOf([&] { Open("a.z01"); }), ArchiveError::PrematureEof);
    // With a.z01 gone too, the set is opened from the other end, where the directory can be read
    // but the members' start is missing.
    m_dir.MustRun("rm a.z01");
    EXPECT_EQ(ArchiveErrorOf([&] { Open("a.zip"); }), ArchiveError::PrematureEof);
}

TEST_F(ZipSpanning, RealToolsReadOurSets)
{
    // So many that the directory takes several parts too.
    for (int i = 0; i < 100; ++i)
        m_dir.Write("in/many/a rather long name for file number " + std::to_string(i), "data");
    // Packing comes after the loop, or the hundred files would not be in the archive.
    const CRefPtr<CArchiver> archive = Pack();
    SaveSplit(archive, "set1999.zip", 4000);
    ExpectSameFiles(archive);

    // The name of the set ends in digits, to which part numbers are appended: set1999.zip,
    // set19992.zip and so on. set2000.zip looks like a neighbour in a numbered series but doesn't
    // belong to it.
    m_dir.MustRun("zip -q set2000.zip in/empty");
    const std::string count =
        std::to_string(DynamicRefCast<CChunkyFile>(archive->GetArchiveFile())->GetPartCount());
    ExpectSameFiles(Open("set1999.zip"));
    ExpectSameFiles(Open("set1999" + count + ".zip"));

    // The parts are renamed to zip's own scheme, where the last part is the .zip and the earlier
    // ones are .z01, .z02 and so on, so that 7z can find them.
    m_dir.MustRun("n=" + count + R"(; cp set1999.zip b.z01; cp set1999$n.zip b.zip
        for i in $(seq 2 $((n - 1))); do cp set1999$i.zip b.z$(printf %02d $i); done
        7z x -oout b.zip && diff -r in out)");
}

TEST_F(ZipSpanning, DisksAreChangedWhileSavingAndWhileOpening)
{
    // The disks that are not in the drive lie in numbered folders.
    struct DiskChanger : CProgressManager
    {
        void AskForDisk(int part) override
        {
            // The disk in the drive goes to its shelf folder before "inserted" changes, for its
            // number names that folder. A disk never used before gets an empty folder, which is
            // why the files are fetched with find: a wildcard that matches nothing would make mv
            // fail.
            drive.MustRun("mv * " + shelf.UnixPath(std::to_string(inserted)));
            inserted = part;
            shelf.Write(std::to_string(part) + '/', "");
            drive.MustRun("find " + shelf.UnixPath(std::to_string(part)) + " -type f -exec mv {} . ';'");
        }

        CRefPtr<CTessaryFile> AskForPart(int part) override
        {
            AskForDisk(part);
            // A disk holds one part, so the first file in the drive is the part, whatever its
            // name.
            return DiskFile(drive, drive.List().front());
        }

        const CTestDirectory drive{Drive::Removable};
        const CTestDirectory shelf;
        int inserted = 1;
    } changer;
    // The first change of disks moves files into this folder, so it must exist beforehand;
    // AskForDisk creates only the folder of the disk that it inserts.
    changer.shelf.Write("1/", "");

    CDocumentOptionMap options;
    options.SetInt("FormatOperation", static_cast<int>(SplitMode::MaximumSize));
    options.SetInt("MaximumSize", 15000);
    const CRefPtr<CArchiver> archive = Pack();
    EXPECT_TRUE(archive->SaveArchive(DiskFile(changer.drive), "a.zip", &changer, false, options));
    EXPECT_GE(changer.inserted, 3);
    ExpectSameFiles(archive);

    // First with the last disk still in the drive, then from the first.
    ExpectSameFiles(OpenTestArchive(changer.drive, changer.drive.List().front(), &changer));
    changer.AskForDisk(1);
    ExpectSameFiles(OpenTestArchive(changer.drive, "a.zip", &changer));
}

TEST_F(ZipSpanning, TheEndRecordStaysWithItsComment)
{
    const auto archive = MakeRef<CZipArchiver>();
    AddEntry(archive, "a", std::string(100, 'a'));
    archive->SetComment(CString('c', 100));
    SaveSplit(archive, "a.zip", 250);
    EXPECT_TRUE(m_dir.Read("a.zip").starts_with("PK\7\x08PK\3\4"));
    // 22 bytes of end record plus 100 of comment: the second part holds these and nothing else, so
    // the record was not left in the first part with its comment running over into the next.
    EXPECT_EQ(m_dir.Read("a2.zip").size(), 122u);
    for (const char* name : {"a.zip", "a2.zip"})
    {
        EXPECT_EQ(ListTree(Open(name)), Names{"a"});
        EXPECT_EQ(Open(name)->GetComment(), archive->GetComment());
    }
}

TEST_F(ZipSpanning, ASetOfOnePartIsAnOrdinaryArchive)
{
    SaveSplit(Pack(), "a.zip", 1000000);
    ExpectSameFiles(Open("a.zip"));
    ExpectToolsAccept("a.zip");

    SaveSplit(MakeRef<CZipArchiver>(), "empty.zip", 1000000);
    // Even a set that fits into one part starts with the marker PK\7\8; without entries, the end
    // record follows at once.
    EXPECT_TRUE(m_dir.Read("empty.zip").starts_with("PK\7\x08PK\5\6"));
    EXPECT_EQ(ListTree(Open("empty.zip")), Names{});
}

TEST(ZipPartSearcher, NamesPartsAndDisks)
{
    bool makesExtractor = false;
    CZipPartSearcher searcher(makesExtractor);
    EXPECT_EQ(searcher.MakePartName("data.zip", 0, false), "data.zip");
    EXPECT_EQ(searcher.MakePartName("installer.zip", 1, false), "installer2.zip");
    // The searcher sees this change after its construction, so it refers to the variable instead
    // of copying it, and the variable must outlive it.
    makesExtractor = true;
    EXPECT_EQ(searcher.MakePartName("installer.exe", 0, false), "installer.exe");
    // Part indexes count from 0 and names from 1, so index 2 gives 3. For an extractor the base
    // name is cut to six characters, "instal", until the extractor type set below lifts that.
    EXPECT_EQ(searcher.MakePartName("installer.exe", 2, false), "instal3.zip");
    searcher.SetExtractorType(3);
    EXPECT_EQ(searcher.MakePartName("installer.exe", 2, false), "installer3.zip");
    EXPECT_EQ(searcher.GetVolumeLabel(9), "PKBACK# 010");
}

} // namespace
