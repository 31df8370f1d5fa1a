#include "framework/multipart/PartNames.h"
#include "tests/framework/multipart/PartsFixture.h"
#include "tests/support/TestData.h"

namespace
{

// Takes the files that begin with '<', without that.
class CMarkSearcher : public CChunkySearcher
{
    bool LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length) override
    {
        start = 1;
        length = file->GetSize() - 1;
        return stream->GetByte() == '<';
    }
};

class ChunkyRead : public CPartsFixture
{
protected:
    CRefPtr<CChunkyFile> Open(CTessaryFile* first, std::unique_ptr<CChunkySearcher> searcher = {})
    {
        const auto file = MakeRef<CChunkyFile>();
        file->SetGuessPartNames(m_guessPartNames);
        if (searcher)
            file->SetSearcher(std::move(searcher));
        file->OpenExisting(first, &m_user);
        return file;
    }

    void ExpectPrematureEnd(CChunkyFile* file)
    {
        EXPECT_EQ(ArchiveErrorOf([&] { Read(file, 100); }), ArchiveError::PrematureEof);
    }

    // Makes set.arj, set.a01, set.a02 and set.a03, and answers them joined.
    std::string MakeArjSet()
    {
        m_dir.Write("data", RandomBytes(35'000));
        m_dir.MustRun("arj a -v10000 -y set.arj data && cat set.arj set.a0[123] >whole && ! ls set.a04");
        return m_dir.Read("whole");
    }
};

TEST(PartNames, FollowTheNumberInTheTitleOrTheExtension)
{
    using Names = std::vector<CString>;
    EXPECT_EQ(GuessNextPartNames("ARCHIVE", "ZIP"), (Names{"ARCHIVE2.ZIP", "ARCHIVE2.zip", "ARCHIVE.Z01"}));
    EXPECT_EQ(GuessNextPartNames("BACKUP9", "A09"), (Names{"BACKUP10.A09", "BACKUP10.zip", "BACKUP9.A10"}));
    EXPECT_EQ(GuessNextPartNames("20240101120000", ""), (Names{"20240101120001", "20240101120001.zip"}));
}

TEST_F(ChunkyRead, JoinsTheVolumesOfArj)
{
    const std::string whole = MakeArjSet();
    m_dir.MustRun("chmod a-w set.*");
    const auto file = Open(Find(m_dir, "set.arj"));
    EXPECT_EQ(file->GetName(), "CChunkyFile (\"set.arj\")");
    EXPECT_EQ(file->GetKnownLength(), kUnlimitedSize);

    EXPECT_EQ(Read(file, whole.size()), whole);
    EXPECT_EQ(file->GetPartCount(), 4);
    EXPECT_EQ(file->GetKnownLength(), std::ssize(whole));

    file->CloseStreams();
    EXPECT_EQ(Read(file, 100'000, 5'000), whole.substr(5'000));
    EXPECT_EQ(m_user.m_asked, Numbers{});
}

TEST_F(ChunkyRead, AsksForAMissingVolumeAndGuessesOnFromThere)
{
    const std::string whole = MakeArjSet();
    m_dir.MustRun("mkdir elsewhere && mv set.a02 set.a03 elsewhere");
    m_user.m_onPart = [&](int) { return Find(m_dir, "elsewhere/set.a02"); };
    EXPECT_EQ(Read(Open(Find(m_dir, "set.arj")), whole.size()), whole);
    EXPECT_EQ(m_user.m_asked, Numbers{3});
}

TEST_F(ChunkyRead, LeavesASiblingAloneUnlessTheReaderRunsOffTheEnd)
{
    m_dir.Write("backup1.zip", "first");
    m_dir.Write("backup2.zip", "second");
    const auto file = Open(Find(m_dir, "backup1.zip"));
    const CRefPtr<CIOStream> stream = file->OpenStream(kModeSharedRead, nullptr, &m_user);
    char buffer[100];
    EXPECT_EQ(stream->Read(buffer, 2), 2);
    EXPECT_EQ(stream->Read(buffer, sizeof buffer), 3);
    file->SetLengthKnown(true);
    EXPECT_EQ(stream->Read(buffer, sizeof buffer), 0);
    EXPECT_TRUE(stream->IsAtEnd());
    EXPECT_EQ(file->GetPartCount(), 1);
}

TEST_F(ChunkyRead, OnlyAsksWhenGuessingIsOff)
{
    m_guessPartNames = false;
    m_dir.Write("a.zip", "first");
    m_dir.Write("a2.zip", std::string(100, 'x'));
    ExpectPrematureEnd(Open(Find(m_dir, "a.zip")));
    EXPECT_EQ(m_user.m_asked, Numbers{2});
}

TEST_F(ChunkyRead, NeverContinuesAFileWithItself)
{
    for (const Drive drive : {Drive::Fixed, Drive::Removable})
    {
        const CTestDirectory dir(drive);
        dir.Write("cut.zip", "short");
        m_user.m_asked.clear();
        m_user.m_onPart = [&](int) { return Find(dir, "CUT.ZIP"); };
        const auto file = Open(Find(dir, "cut.zip"));
        ExpectPrematureEnd(file);
        EXPECT_EQ(file->GetPartCount(), 1);
        EXPECT_EQ(m_user.m_asked, (Numbers{2, 2}));
    }
}

TEST_F(ChunkyRead, PassesOverWhatTheSearcherRefuses)
{
    m_dir.Write("a.uue", "<one ");
    m_dir.Write("a2.uue", "refused");
    m_dir.Write("a2.zip/", "");
    m_dir.Write("a.u01", "<");
    m_dir.Write("a.u02", "<two");
    EXPECT_EQ(Read(Open(Find(m_dir, "a.uue"), std::make_unique<CMarkSearcher>()), 7), "one two");
    EXPECT_EQ(m_user.m_asked, Numbers{});

    m_user.m_onPart = [&](int) { return Find(m_dir, "a2.uue"); };
    ExpectPrematureEnd(Open(Find(m_dir, "a.uue"), std::make_unique<CMarkSearcher>()));
}

TEST_F(ChunkyRead, CopiesEachRemovableDiskSoThatItCanBeChanged)
{
    const CTestDirectory floppy(Drive::Removable);
    floppy.Write("span.zip", "disk1");
    floppy.Write("span2.zip", "not guessed");
    m_user.m_onPart = [&](int part) {
        floppy.Write("span.zip", "disk" + std::to_string(part));
        return Find(floppy, "span.zip");
    };
    const auto file = Open(Find(floppy, "span.zip"));
    EXPECT_EQ(file->GetName(), "CChunkyFile (\"span.zip\")");
    EXPECT_EQ(Read(file, 15), "disk1disk2disk3");
    file->CloseStreams();
    EXPECT_EQ(Read(file, 15), "disk1disk2disk3");
    EXPECT_EQ(m_user.m_asked, (Numbers{2, 3}));
}

TEST_F(ChunkyRead, ReachesBeyondFourGigabytes)
{
    constexpr FileSize kFirstSize = 5'000'000'000;
    m_dir.MustRun("truncate -s 4999999999 big.z01 && printf x >>big.z01 && printf yz >big.z02");
    EXPECT_EQ(Read(Open(Find(m_dir, "big.z01")), 3, kFirstSize - 1), "xyz");
}

TEST_F(ChunkyRead, TakesPartsAndOffsetsFromItsCaller)
{
    m_dir.Write("a", "stub:one");
    m_dir.Write("b", "two");
    const auto file = Open(Find(m_dir, "a"));
    EXPECT_TRUE(file->AppendPartFile(Find(m_dir, "b")));
    file->AddWritePart(Find(m_dir, "a"), 1, 3);
    file->SetPartDataOffset(0, 5);
    file->SetLengthKnown(true);
    EXPECT_EQ(Read(file, 100), "onetwotub");

    file->FinishParts(false, &m_user);
    EXPECT_EQ(m_dir.List(), (Names{"a", "b"}));
}

} // namespace
