/*
 * Runs a disk stream against one real file, "f", in a directory of the test's own. Open hands back
 * a counted reference, so a stream that is not kept in a variable is released, and its file
 * closed, at the end of the statement; several steps depend on that before they open the file
 * again.
 */
#include "framework/streams/DiskFileStream.h"

#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"

class DiskFileStream : public testing::Test
{
protected:
    CRefPtr<CDiskFileStream> Open(UINT mode)
    {
        const auto stream = MakeRef<CDiskFileStream>(mode);
        stream->Open(dir.Path("f"), mode);
        return stream;
    }

    CTestDirectory dir;
};

TEST_F(DiskFileStream, CreatesKeepsOrTruncatesAsTheModeSays)
{
    EXPECT_EQ(FileErrorOf([&] { Open(kModeRead); }), FileErrorClass::NotFound);
    dir.Write("f", "old");
    EXPECT_EQ(Open(kModeWrite | kModeCreate | kModeNoTruncate)->GetLength(), 3);
    EXPECT_TRUE(Open(kModeReadWrite | kModeCreate)->IsAtEnd());
    Open(kModeReadWrite | kModeDeleteOnClose);
    EXPECT_FALSE(dir.Exists("f"));
}

TEST_F(DiskFileStream, SharesOnlyWhatTheModeAllows)
{
    dir.Write("f", "x");
    const auto reader = Open(kModeSharedRead);
    EXPECT_EQ(ReadAll(*Open(kModeSharedRead)), "x");
    EXPECT_EQ(FileErrorOf([&] { Open(kModeWrite); }), FileErrorClass::SharingViolation);
    // While the reader is open a writer is refused, so it has to be closed before the last Open
    // can succeed.
    reader->CloseAndFinish();
    Open(kModeWrite);
}

TEST_F(DiskFileStream, WritingGoesOnAtTheNewLength)
{
    dir.Write("f", "0123456789");
    const auto stream = Open(kModeReadWrite);
    // Reading one byte leaves the position at 1, yet "x" lands at 4, the new length. Growing from
    // 5 to 7 adds two zeros, and "y" follows them at 7.
    stream->GetByte();
    stream->SetLength(4);
    stream->Write("x", 1);
    stream->SetLength(7);
    stream->Write("y", 1);
    stream->CloseAndFinish();
    EXPECT_EQ(dir.Read("f"), std::string("0123x\0\0y", 8));
}

TEST_F(DiskFileStream, PendingBytesAreWrittenOnReleaseUnlessAbandoned)
{
    Open(kModeWrite | kModeCreate)->Write("kept", 4);
    const auto stream = Open(kModeWrite);
    stream->Write("lost", 4);
    stream->Abandon();
    EXPECT_EQ(dir.Read("f"), "kept");
}

TEST_F(DiskFileStream, ReachesBeyondFourGigabytes)
{
    dir.MustRun("truncate -s 5G f && printf end >> f");
    const auto stream = Open(kModeSharedRead);
    EXPECT_EQ(stream->Seek(-3, SeekOrigin::End), FileSize{5} << 30);
    EXPECT_EQ(ReadAll(*stream), "end");
}
