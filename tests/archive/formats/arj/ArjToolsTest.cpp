// Against arj, 7z and unar, in both directions.

#include "archive/ArchiverLibrary.h"
#include "archive/formats/arj/ArjArchiver.h"
#include "framework/checksums/CRC32.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// The tree "in" is the reference: whichever side packs it, the extracted copies are compared with
// it. Tests with files of their own skip MakeTree.
class ArjTools : public testing::Test
{
protected:
    // Text, binary, an empty file, folders, a long name and one with spaces.
    void MakeTree()
    {
        directory.Write("in/notes.txt", TextLikeBytes(60000));
        directory.Write("in/sub/deep/data.bin", RandomBytes(5000) + std::string(3000, 'z'));
        directory.Write("in/empty", "");
        directory.Write("in/sub/name with spaces.txt", "spaced\n");
        directory.Write("in/sub/" + std::string(120, 'l'), RepetitiveBytes(70000));
        // ARJ keeps times in the MS-DOS form, whose seconds go in steps of two. An even 08
        // survives that, so the times can be compared for equality later.
        directory.MustRun("find in -type f -exec touch -d '2025-03-04 05:06:08' {} +");
    }

    void ExpectSameFiles(const std::string& copy)
    {
        // Run, not MustRun, so that the differences diff prints become part of the failure
        // message.
        const ToolResult result = directory.Run("diff -r in " + copy);
        EXPECT_EQ(result.status, 0) << copy << ": " << result.output;
    }

    CTestDirectory directory;
};

TEST_F(ArjTools, ReadsEveryMethodThatArjWrites)
{
    MakeTree();
    for (const std::string method : {"0", "1", "2", "3", "4"})
    {
        SCOPED_TRACE(method);
        // Leftovers must go first: arj would update an existing made.arj, and files left in out
        // could hide one that the next round fails to extract.
        directory.MustRun("rm -rf out made.arj; cd in && arj a -m" + method +
                          " -r -y ../made.arj '*' >/dev/null");
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "made.arj");
        EXPECT_EQ(GetEntry(archive, "notes.txt")->GetCompressMethod()->GetCode(), std::stoi(method));
        ExtractAll(archive, directory, "out");
        ExpectSameFiles("out");
        EXPECT_EQ(GetEntry(archive, "notes.txt")->GetTime(), DiskFile(directory, "in/notes.txt")->GetTime());
    }
}

TEST_F(ArjTools, ToolsReadWhatWeWrite)
{
    MakeTree();
    for (const int code : {1, 3, 0})
    {
        SCOPED_TRACE(code);
        const auto archive = MakeRef<CArjArchiver>();
        CopyChildren(DiskFile(directory, "in"), archive,
                     CCompressData({.targetMethod = archive->FindCompressMethodByCode(code)}));
        SaveTestArchive(archive, directory, "ours.arj");
        // The four output folders are cleared for each method, so a copy from the round before
        // cannot pass for a new one.
        directory.MustRun("rm -rf arj seven unar own; arj t ours.arj >/dev/null && mkdir arj && cd arj && "
                          "arj x -y ../ours.arj >/dev/null");
        directory.MustRun("7z t ours.arj >/dev/null && 7z x -oseven ours.arj >/dev/null && "
                          "unar -q -o unar -D ours.arj >/dev/null");
        ExtractAll(OpenTestArchive(directory, "ours.arj"), directory, "own");
        for (const char* copy : {"arj", "seven", "unar", "own"})
            ExpectSameFiles(copy);
    }
}

// We cannot take garbled data apart: such a member fails alone, and is kept as it is when the archive is
// saved.
TEST_F(ArjTools, GarbledMembersFailAlone)
{
    directory.Write("in/plain.txt", TextLikeBytes(5000));
    directory.Write("in/secret.txt", TextLikeBytes(5000, 2));
    // The garbled member goes in first, so the reader has to get past it to reach plain.txt.
    directory.MustRun("cd in && arj a -m1 -gpassword -y ../made.arj secret.txt >/dev/null && "
                      "arj a -m1 -y ../made.arj plain.txt >/dev/null");
    {
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "made.arj");
        ASSERT_EQ(ListTree(archive), (Names{"plain.txt", "secret.txt"}));
        EXPECT_FALSE(FailureOf([&] { ReadAll(GetEntry(archive, "secret.txt")); }).empty());
        EXPECT_EQ(ReadAll(GetEntry(archive, "plain.txt")), directory.Read("in/plain.txt"));
        // Saves over the file that the members were read from, so the garbled bytes have to be
        // carried across. The arj test below passes only if they and the marks of their garbling
        // came through.
        SaveTestArchive(archive, directory, "made.arj");
    }
    directory.MustRun("arj t -gpassword made.arj");
}

TEST_F(ArjTools, CommentsAndEmptyArchives)
{
    directory.Write("in/a.txt", "abc");
    const auto archive = MakeRef<CArjArchiver>();
    CopyChildren(DiskFile(directory, "in"), archive);
    // 305 characters, more than a one-byte length could hold, with a line break inside.
    GetEntry(archive, "a.txt")->SetComment(CString(std::string(300, 'c') + "\r\nend"));
    SaveTestArchive(archive, directory, "ours.arj");
    EXPECT_EQ(GetEntry(OpenTestArchive(directory, "ours.arj"), "a.txt")->GetComment(),
              CString(std::string(300, 'c') + "\r\nend"));
    directory.MustRun("arj t ours.arj");

    SaveTestArchive(MakeRef<CArjArchiver>(), directory, "empty.arj");
    const std::string empty = directory.Read("empty.arj");
    // The header id followed by a header size of zero is ARJ's end mark. The explicit length 4
    // keeps the zeros, at which the string would otherwise stop.
    EXPECT_TRUE(empty.ends_with(std::string("\x60\xEA\0\0", 4)));
    EXPECT_EQ(ListTree(OpenTestArchive(directory, "empty.arj")), Names{});
    // arj itself deletes an archive that has lost its last file, and counts one without files as an error.
    EXPECT_NE(directory.Run("arj l empty.arj").output.find(" 0 file(s)"), std::string::npos);
    directory.MustRun("7z t empty.arj");
}

// A self-extractor's program, and ZIP data, hold the id bytes: only a header with its CRC counts.
TEST_F(ArjTools, OnlyHeadersWithTheirCRCAreRecognised)
{
    MakeTree();
    directory.MustRun("cd in && arj a -m1 -r -y ../made.arj '*' >/dev/null");
    std::string program = "MZ" + RandomBytes(3000);
    // Each false header gives a size of 0x20, 32 bytes, and the 50 that follow cover those and the
    // 4 of a CRC. So it is the CRC that must rule it out, not a lack of data.
    for (int i = 0; i < 20; ++i)
        program += std::string("\x60\xEA\x20\0", 4) + RandomBytes(50, i);
    directory.Write("sfx.exe", program + directory.Read("made.arj"));
    ExtractAll(OpenTestArchive(directory, "sfx.exe"), directory, "out");
    ExpectSameFiles("out");

    // The last four of the 13 bytes stand where the CRC of the 5-byte header "abcde" belongs, and
    // zero is not its CRC. The run of 0x60 in front makes a search meet the first id byte 200
    // times without the second.
    directory.Write("ids", std::string(200, '\x60') + std::string("\x60\xEA\x05\0abcde\0\0\0\0", 13));
    // Stored without packing, the headers of made.arj lie in plain view inside the ZIP file,
    // correct CRCs included, and still must not win.
    directory.MustRun("zip -q0 ids.zip ids made.arj");
    EXPECT_EQ(ListTree(OpenTestArchive(directory, "ids.zip")), (Names{"ids", "made.arj"}));
}

TEST_F(ArjTools, DamagedHeadersGiveTheFormatsErrors)
{
    directory.Write("in/a.txt", "abc");
    const auto archive = MakeRef<CArjArchiver>();
    CopyChildren(DiskFile(directory, "in"), archive);
    SaveTestArchive(archive, directory, "ours.arj");
    const std::string good = directory.Read("ours.arj");
    // The archive's own header has the same id at 0; searching from 4 finds the next one, the
    // header of a.txt.
    const std::size_t local = good.find("\x60\xEA", 4);
    ASSERT_NE(local, std::string::npos);

    std::string badCrc = good;
    // Byte 10 is past the id and the size, 2 bytes each, so this damages what the header CRC
    // covers and leaves the length alone.
    badCrc[local + 10] ^= 1;
    std::string tooLarge = good;
    // The size is stored low byte first: 2601 is 0x0A29, giving 0x29 and then 0x0A. ARJ allows
    // 2600 at most, so this does not count as a header at all.
    tooLarge[local + 2] = static_cast<char>(2601 & 0xFF);
    tooLarge[local + 3] = static_cast<char>(2601 >> 8);
    const std::string cut = good.substr(0, local + 20);
    const std::pair<std::string, ArchiveError> cases[] = {{badCrc, ArchiveError::BadEntry},
                                                          {tooLarge, ArchiveError::Signature},
                                                          {cut, ArchiveError::PrematureEof}};
    for (const auto& [bytes, error] : cases)
    {
        directory.Write("bad.arj", bytes);
        EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(directory, "bad.arj"); }), error);
    }
}

} // namespace

namespace
{

// Guessing the names of further parts is on. An archive whose end is missing must not take a sibling file for
// its continuation: these formats know their length once they have read their first header.
class FurtherParts : public testing::Test
{
protected:
    // The setting belongs to the shared library object, so the destructor sets it to 0 for the
    // tests that follow, even after a failure.
    FurtherParts() { GetArchiverLibrary()->SetChunkSettings(CArchiverLibrary::kGuessPartNames); }
    ~FurtherParts() override { GetArchiverLibrary()->SetChunkSettings(0); }

    CTestDirectory directory;
};

TEST_F(FurtherParts, AreNotGuessedForArchivesOfOneFile)
{
    directory.Write("a.txt", TextLikeBytes(3000));
    directory.Write("b.txt", TextLikeBytes(3000, 2));
    // made2.lzh and made.a01 are the bait: whole archives under names that could pass for the next
    // part, while the two being opened have lost their last bytes, for made.arj the 4 of the end
    // mark.
    directory.MustRun("jlha c2q made.lzh a.txt && jlha c2q made2.lzh b.txt && truncate -s -1 made.lzh && "
                      "arj a -y made.arj a.txt >/dev/null && arj a -y made.a01 b.txt >/dev/null && "
                      "truncate -s -4 made.arj");
    EXPECT_EQ(ListTree(OpenTestArchive(directory, "made.lzh")), Names{"a.txt"});
    EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(directory, "made.arj"); }), ArchiveError::PrematureEof);
}

} // namespace

namespace
{

std::uint32_t CRC32Of(const std::string& bytes)
{
    CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
    crc.Update(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
    // The filter holds the running value; CRC-32 ends with an inversion, which is done here to
    // match GetFinalCRC32.
    return ~crc.GetCRC();
}

// Sets of volumes that arj makes, each member packed anew in every volume it reaches.
class ArjVolumes : public FurtherParts
{
protected:
    void MakeSet(const std::string& method)
    {
        directory.MustRun("rm -rf in out other set.*");
        directory.Write("in/random.bin", RandomBytes(150'000));
        directory.Write("in/notes.txt", TextLikeBytes(230'000));
        directory.Write("in/small.txt", "small\n");
        // Noise does not pack, so 150000 bytes and their headers overflow three volumes of 50K.
        // The closing ls makes the setup fail if set.a03 was not made, since the tests rely on a
        // set that long.
        directory.MustRun("cd in && arj a -m" + method +
                          " -v50K -y ../set.arj random.bin notes.txt small.txt "
                          ">/dev/null && ls ../set.a03");
    }
};

TEST_F(ArjVolumes, MembersSplitOverVolumesReadAsOneFile)
{
    for (const std::string method : {"0", "1", "4"})
    {
        SCOPED_TRACE(method);
        MakeSet(method);
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "set.arj");
        EXPECT_EQ(ListTree(archive), (Names{"notes.txt", "random.bin", "small.txt"}));
        const CRefPtr<CArchiverFile> random = GetEntry(archive, "random.bin");
        EXPECT_EQ(random->GetSize(), 150'000);
        // The CRC of the whole file, before any of it is read.
        EXPECT_EQ(GetFinalCRC32(random->GetCRC()), CRC32Of(directory.Read("in/random.bin")));
        EXPECT_EQ(GetFinalCRC32(GetEntry(archive, "notes.txt")->GetCRC()),
                  CRC32Of(directory.Read("in/notes.txt")));
        EXPECT_TRUE(archive->IsReadOnly());
        ExtractAll(archive, directory, "out");
        EXPECT_EQ(directory.Run("diff -r in out").status, 0);
    }
}

// A piece whose start lies in a volume before the one opened is passed over.
TEST_F(ArjVolumes, AVolumeOpenedInTheMiddleListsWhatBeginsThere)
{
    MakeSet("1");
    // random.bin ends in set.a03, where notes.txt begins.
    directory.MustRun("arj l set.a03 | grep -q notes.txt");
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "set.a03");
    EXPECT_EQ(ListTree(archive), (Names{"notes.txt", "small.txt"}));
    ExtractAll(archive, directory, "out");
    // random.bin began in an earlier volume and is not in out, so the two files are compared
    // singly instead of with diff -r.
    directory.MustRun("cmp out/notes.txt in/notes.txt && cmp out/small.txt in/small.txt");
}

TEST_F(ArjVolumes, DamagedOrMissingVolumesGiveErrors)
{
    struct Case
    {
        const char* damage;
        ArchiveError error;
    };
    const Case cases[] = {
        {"rm set.a02", ArchiveError::PrematureEof},
        // The headers that follow are then sought inside the next volume.
        {"truncate -s -100 set.a02", ArchiveError::Signature},
        // A stored byte in the middle of random.bin's second piece.
        // The second volume of another set, whose piece belongs to another member.
        {"mkdir other && cp in/random.bin other/other.bin && cd other && "
         "arj a -m0 -v50K -y set.arj other.bin >/dev/null && cp set.a01 ../set.a01",
         ArchiveError::PrematureEof},
        {"printf 'X' | dd of=set.a01 bs=1 seek=20000 conv=notrunc 2>/dev/null", ArchiveError::CrcMismatch},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.damage);
        // Each kind of damage needs a fresh set. Method 0 stores the data, so an overwritten byte
        // alters the content and shows in the CRC, with no unpacking that could fail first.
        MakeSet("0");
        directory.MustRun(test.damage);
        EXPECT_EQ(
            ArchiveErrorOf([&] { ExtractAll(OpenTestArchive(directory, "set.arj"), directory, "out"); }),
            test.error);
    }
}

} // namespace
