/*
 * Checks that an empty Quorlen archive is saved as two bytes, that saving fails once it has a
 * member, and that the CRC in its trailer is read and written back unchanged.
 */
#include "archive/formats/quorlen/QuorlenArchiver.h"
#include "framework/checksums/CRC32.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

TEST(QuorlenFormat, OffersNoMethodAndLosesNoMember)
{
    const CRefPtr<CArchiver> archive = new CQuorlenArchiver;
    const CCompressMethod* method = archive->FindCompressMethodByCode(1);
    EXPECT_EQ(method->GetName(), "Quorlen ELS");
    // Nothing reads what its filter writes.
    EXPECT_FALSE(method->GetCapabilities() & kCanEncode);

    CTestDirectory dir;
    SaveTestArchive(archive, dir, "empty.q");
    EXPECT_EQ(dir.Read("empty.q"), "\x1F\x8B");

    archive->CreateEntryForPath("member", false, '/');
    EXPECT_EQ(ArchiveErrorOf([&] { SaveTestArchive(archive, dir, "member.q"); }), ArchiveError::UnknownFormat);
    // The failed save must not leave a partial file behind.
    EXPECT_FALSE(dir.Exists("member.q"));
}

TEST(QuorlenFormat, ReadsAndWritesItsTrailer)
{
    const CRefPtr<CQuorlenArchiver> archive = new CQuorlenArchiver;
    const auto stream = TempFile("\x01\x02\x03\x04")->OpenStream(kModeRead, nullptr, nullptr);
    archive->ReadTrailer(*stream);
    // The trailer holds the complement of the CRC, low byte first: 01 02 03 04 is 0x04030201,
    // whose complement is 0xFBFCFDFE.
    EXPECT_EQ(dynamic_cast<const CCRC32Value*>(archive->GetCRC())->GetCRC(), 0xFBFCFDFEu);

    const auto file = TempFile("");
    const auto out = file->OpenStream(kModeWrite, nullptr, nullptr);
    archive->WriteTrailer(*out);
    out->CloseAndFinish();
    EXPECT_EQ(ReadAll(file), "\x01\x02\x03\x04");
}

} // namespace
