/*
 * Puts windows over a ten-byte file and checks that reading, positions and seeking are relative to
 * the window, and that a bad range is reported.
 */
#include "framework/files/ShadowFile.h"

#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"

namespace
{

CRefPtr<CTessaryFile> Window(FileSize offset, FileSize size)
{
    return MakeRef<CShadowFileFile>(TempFile("0123456789"), offset, size);
}

} // namespace

TEST(ShadowFile, ShowsOnlyItsRange)
{
    EXPECT_EQ(ReadAll(Window(2, 5)), "23456");
    EXPECT_EQ(ReadAll(Window(10, 0)), "");
    // An unlimited size runs to the end of the base file, here three bytes from offset 7.
    EXPECT_EQ(ReadAll(Window(7, kUnlimitedSize)), "789");

    const CRefPtr<CIOStream> stream = Window(2, 5)->OpenStream(kModeRead, nullptr, nullptr);
    EXPECT_EQ(stream->GetByte(), '2');
    EXPECT_EQ(stream->GetPosition(), 1);
    // The end is that of the window: position 4 there is offset 6 in the base.
    stream->Seek(-1, SeekOrigin::End);
    EXPECT_EQ(ReadAll(*stream), "6");
}

TEST(ShadowFile, ARangeBeyondTheBaseFileIsAnErrorNotAShortFile)
{
    // Offsets 8 to 10 are asked for, but the last byte is at 9.
    EXPECT_EQ(ArchiveErrorOf([] { ReadAll(Window(8, 3)); }), ArchiveError::PrematureEof);
    EXPECT_EQ(ArchiveErrorOf([] { ReadAll(Window(50, 1)); }), ArchiveError::PrematureEof);
    EXPECT_EQ(ArchiveErrorOf([] { Window(0, -1); }), ArchiveError::BadEntry);
}
