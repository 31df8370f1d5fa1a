#include "framework/multipart/ChunkyFileStream.h"
#include "tests/framework/multipart/PartsFixture.h"
#include "tests/support/TestData.h"

namespace
{

// A folder that claims little room, and notes the labels given to its disks.
class CSmallFolder : public CDosFile
{
public:
    CSmallFolder(CTessaryFile* folder, FileSize room)
        : CDosFile(folder->GetName(), DynamicRefCast<CDosFile>(folder->GetParent())), m_room(room)
    {
        CDosFile::Exists();
    }

    FileSize GetFreeSpace() const override { return m_room; }
    void SetVolumeLabel(const CString& label) override { m_labels.push_back(label.GetString()); }

    FileSize m_room;
    std::vector<std::string> m_labels;
};

class ChunkyWrite : public CPartsFixture
{
protected:
    void Begin(CTessaryFile* folder, SplitMode mode = SplitMode::None, FileSize partSize = 0)
    {
        m_file = MakeRef<CChunkyFile>();
        m_file->SetGuessPartNames(m_guessPartNames);
        m_file->SetSplitting(partSize, mode);
        m_file->SetDestination(folder, "a.zip");
        m_stream = DynamicRefCast<CChunkyFileStream>(m_file->OpenStream(kModeReadWrite, nullptr, &m_user));
    }

    void Write(std::string_view bytes) { m_stream->Write(bytes.data(), static_cast<int>(bytes.size())); }

    void Commit()
    {
        m_stream->CloseAndFinish();
        m_file->FinishParts(true, &m_user);
    }

    // As "name=contents".
    static Names Contents(const CTestDirectory& dir)
    {
        Names files = dir.List();
        for (std::string& file : files)
            file += "=" + dir.Read(file);
        return files;
    }

    CTestDirectory m_floppy{Drive::Removable};
    CRefPtr<CChunkyFile> m_file;
    CRefPtr<CChunkyFileStream> m_stream;
};

TEST_F(ChunkyWrite, ReplacesTheOldArchiveOnlyOnCommit)
{
    m_dir.Write("a.zip", "old");
    Begin(Find(m_dir));
    Write("new");
    m_stream->CloseAndFinish();
    EXPECT_EQ(Read(m_file, 100), "new");
    EXPECT_EQ(m_dir.Read("a.zip"), "old");
    EXPECT_TRUE(m_dir.List()[0].starts_with("PF"));

    m_file->FinishParts(true, &m_user);
    EXPECT_EQ(Read(m_file, 100), "new");
    EXPECT_EQ(m_file->GetPath('\\'), m_dir.Path("a.zip"));
    EXPECT_FALSE(m_file->UsedRemovableMedia());

    m_file->FinishParts(false, &m_user);
    m_file->Delete();
    EXPECT_EQ(Contents(m_dir), Names{"a.zip=new"});
}

TEST_F(ChunkyWrite, LeavesNothingBehindWhenAbortedOrDropped)
{
    m_dir.Write("a0.zip", "old");
    Begin(Find(m_dir), SplitMode::MaximumSize, 2);
    Write("abcde");
    m_file->FinishParts(false, &m_user);
    EXPECT_EQ(Contents(m_dir), Names{"a0.zip=old"});

    Begin(Find(m_dir), SplitMode::MaximumSize, 2);
    Write("abcde");
    m_stream = nullptr;
    m_file = nullptr;
    EXPECT_EQ(Contents(m_dir), Names{"a0.zip=old"});
}

TEST_F(ChunkyWrite, AFailedCommitKeepsEveryOldPart)
{
    const Names old = {"a0.zip=0", "a1.zip=1", "a3.zip=3"};
    for (const std::string& file : old)
        m_dir.Write(file.substr(0, 6), file.substr(7));

    for (const char* busy : {"a0.zip", "a1.zip", "a3.zip"})
    {
        const CRefPtr<CIOStream> reader = Find(m_dir, busy)->OpenStream(kModeSharedRead, nullptr, nullptr);
        Begin(Find(m_dir), SplitMode::MaximumSize, 2);
        Write("abcdefg");
        EXPECT_NE(FailureOf([&] { Commit(); }).find(busy), std::string::npos);
        m_file->FinishParts(false, &m_user);
        EXPECT_EQ(Contents(m_dir), old);
    }

    Begin(Find(m_dir), SplitMode::MaximumSize, 2);
    Write("abcdefg");
    Commit();
    EXPECT_EQ(Contents(m_dir), (Names{"a0.zip=ab", "a1.zip=cd", "a2.zip=ef", "a3.zip=g"}));
    EXPECT_EQ(Read(m_file, 100), "abcdefg");
}

TEST_F(ChunkyWrite, NeverReplacesAFolderOrAReadOnlyPart)
{
    for (const char* obstacle : {"mkdir a1.zip", "rmdir a1.zip; touch a1.zip; chmod a-w a1.zip"})
    {
        m_dir.MustRun(obstacle);
        const Names before = m_dir.List();
        Begin(Find(m_dir), SplitMode::MaximumSize, 2);
        Write("abc");
        EXPECT_EQ(FailureOf([&] { Commit(); }),
                  ("Access to " + m_dir.Path("a1.zip") + " was denied.").GetString());
        m_file->FinishParts(false, &m_user);
        EXPECT_EQ(m_dir.List(), before);
    }
}

TEST_F(ChunkyWrite, AnArchiveEntryTakesTheDataAndStays)
{
    // Acts as a folder of an archive, and as its one entry.
    struct CEntry : CTessaryFile
    {
        CRefPtr<CTessaryFile> FindChild(const CString&) override { return this; }
        CRefPtr<CTessaryFile> CreateChild(const CString& name, UINT, IfExists) override
        {
            return m_disk->CreateChild(name);
        }
        void SwapContents(CTessaryFile* other, CProgressManager*) override
        {
            m_data = CChunkyFile::CopyToTemporary(other, nullptr);
        }
        CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData*, CProgressManager*) override
        {
            return m_data->OpenStream(mode, nullptr, nullptr);
        }

        CRefPtr<CTessaryFile> m_disk;
        CRefPtr<CTessaryFile> m_data;
    };
    const auto entry = MakeRef<CEntry>();
    entry->m_disk = Find(m_dir);
    Begin(entry);
    Write("new");
    Commit();
    EXPECT_EQ(m_dir.List(), Names{});
    EXPECT_EQ(Read(m_file, 100), "new");
}

TEST_F(ChunkyWrite, PatchesAcrossPartsAndFillsGaps)
{
    Begin(Find(m_dir), SplitMode::MaximumSize, 4);
    Write("0123456789");
    m_stream->SeekTo(2);
    Write("abcd");
    m_stream->SeekTo(9);
    Write("XY");
    m_stream->SeekTo(13);
    Write("!");
    Commit();
    EXPECT_EQ(m_dir.MustRun("for f in a?.zip; do tr '\\0' . <$f; echo; done"), "01ab\ncd67\n8XY.\n.!\n");
}

TEST_F(ChunkyWrite, KeepsRecordsWithinOnePart)
{
    Begin(Find(m_dir), SplitMode::MaximumSize, 5);
    std::vector<std::pair<int, FileSize>> places;
    for (const std::string_view record : {"too long", "ab", "cde", "fgh", "i"})
    {
        m_stream->EnsureRoomInPart(std::ssize(record));
        places.emplace_back(m_stream->GetPartIndex(), m_stream->GetOffsetInPart());
        Write(record);
    }
    EXPECT_EQ(places, (decltype(places){{0, 0}, {1, 3}, {2, 0}, {3, 0}, {3, 3}}));
    m_stream->EndPart(true);
    Commit();
    EXPECT_EQ(Contents(m_dir), (Names{"a0.zip=too l", "a1.zip=ongab", "a2.zip=cde", "a3.zip=fghi"}));
}

TEST_F(ChunkyWrite, FreeSpaceSplitsNothingButSpannedDisks)
{
    const struct
    {
        Drive drive;
        SplitMode mode;
        const char* result;
    } cases[] = {{Drive::Fixed, SplitMode::None, "a.zip=abcdef"},
                 {Drive::Removable, SplitMode::None, "a.zip=abcdef"},
                 {Drive::Fixed, SplitMode::SpanAndErase, "a0.zip=abcdef"},
                 {Drive::Fixed, SplitMode::MaximumSize, "a0.zip=abcdef"}};
    for (const auto& [drive, mode, result] : cases)
    {
        const CTestDirectory dir(drive);
        Begin(MakeRef<CSmallFolder>(Find(dir), 2), mode);
        Write("abc");
        m_stream->EnsureRoomInPart(100);
        Write("def");
        Commit();
        EXPECT_EQ(Contents(dir), Names{result});
        EXPECT_EQ(m_file->UsedRemovableMedia(), drive == Drive::Removable);
    }
}

TEST_F(ChunkyWrite, AnEmptyArchiveIsAFile)
{
    Begin(Find(m_dir));
    Commit();
    EXPECT_EQ(Contents(m_dir), Names{"a.zip="});
}

TEST_F(ChunkyWrite, RefusesTwoPartsOfOneName)
{
    struct CSameName : CChunkySearcher
    {
        CString MakePartName(const CString& name, int, bool) const override { return name; }
    };
    Begin(Find(m_dir), SplitMode::MaximumSize, 2);
    m_file->SetSearcher(std::make_unique<CSameName>());
    EXPECT_EQ(FailureOf([&] { Write("abc"); }), "a.zip already exists in the destination directory.");
}

TEST_F(ChunkyWrite, SpansDisksThatLackTheFolder)
{
    const std::string data = RandomBytes(25'000);
    const std::string takeDiskOut = "cat sub/* >>" + m_dir.UnixPath("whole") + " && rm -r sub";
    m_floppy.Write("sub/", "");
    m_user.m_onDisk = [&](int) { m_floppy.MustRun(takeDiskOut); };
    Begin(Find(m_floppy, "sub"), SplitMode::MaximumSize, 10'000);
    Write(data);
    Commit();
    m_file->FinishParts(false, &m_user);

    EXPECT_EQ(m_user.m_asked, (Numbers{2, 3}));
    EXPECT_EQ(m_floppy.List("sub"), Names{"a2.zip"});
    m_floppy.MustRun(takeDiskOut);
    EXPECT_EQ(m_dir.Read("whole"), data);
}

TEST_F(ChunkyWrite, ErasesAndLabelsEachDiskAndFillsIt)
{
    struct CNumberedLabels : CChunkySearcher
    {
        CString GetVolumeLabel(int index) const override { return FormatText("DISK %i", index + 1); }
    };
    const auto folder = MakeRef<CSmallFolder>(Find(m_floppy), 3);
    m_floppy.Write("junk/file", "");
    m_user.m_onDisk = [&](int) { EXPECT_EQ(Contents(m_floppy), Names{"a0.zip=abc"}); };
    Begin(folder, SplitMode::SpanAndErase);
    m_file->SetSearcher(std::make_unique<CNumberedLabels>());
    Write("abcdef");
    Commit();
    EXPECT_EQ(Contents(m_floppy), Names{"a1.zip=def"});
    EXPECT_EQ(folder->m_labels, (Names{"DISK 1", "DISK 2"}));
}

TEST_F(ChunkyWrite, AFullDiskEndsSpanningAndAnAbortSparesEarlierDisks)
{
    const auto folder = MakeRef<CSmallFolder>(Find(m_floppy), 3);
    m_user.m_onDisk = [&](int) { folder->m_room = 0; };
    for (const Numbers& asked : {Numbers{2}, Numbers{}})
    {
        m_user.m_asked.clear();
        Begin(folder, SplitMode::Span);
        EXPECT_TRUE(FailureOf([&] { Write("abcdef"); }).starts_with("Disk full"));
        m_file->FinishParts(false, &m_user);
        EXPECT_EQ(m_user.m_asked, asked);
        EXPECT_EQ(Contents(m_floppy), asked.empty() ? Names{} : Names{"a0.zip=abc"});
    }
    EXPECT_EQ(folder->m_labels, Names(3, "UNLABELED"));
}

TEST_F(ChunkyWrite, FormattingNeedsTheSystemsLibrary)
{
    m_floppy.Write("kept", "1");
    Begin(Find(m_floppy), SplitMode::SpanAndFormatHighest);
    EXPECT_EQ(FailureOf([&] { Write("a"); }), "Couldn't load FMIFS.DLL to format disk.");
    EXPECT_EQ(Contents(m_floppy), Names{"kept=1"});
}

} // namespace
