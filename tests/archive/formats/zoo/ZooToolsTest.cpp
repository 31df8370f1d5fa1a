// Against unar and lsar, which read Zoo archives. No tool of Debian writes them.

#include "archive/formats/zoo/ZooArchiver.h"
#include "archive/formats/zoo/ZooRecords.h"
#include "codecs/lzw/Zoo1Filter.h"
#include "framework/checksums/CRC16.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// Holds the test directory and the steps that the tests share: a source tree in "in", an archive
// made from it, and a comparison of an extracted copy with that tree.
class ZooTools : public testing::Test
{
protected:
    void MakeTree()
    {
        directory.Write("in/notes.txt", TextLikeBytes(60000));
        // Random bytes that hardly pack, followed by a run that packs well.
        directory.Write("in/sub/deep/data.bin", RandomBytes(5000) + std::string(3000, 'z'));
        directory.Write("in/empty", "");
        directory.Write("in/sub/name with spaces.txt", "spaced\n");
        // Names of 13 and 14 characters: the second needs a long name.
        directory.Write("in/thirteen.txt", "13");
        directory.Write("in/fourteen.txt", "14");
        // A name of 120 letters cannot fit the short name field of an entry.
        directory.Write("in/sub/" + std::string(120, 'l'), RepetitiveBytes(70000));
        // One fixed time makes the later check of times exact. The seconds are even because DOS
        // times count in steps of two.
        directory.MustRun("find in -type f -exec touch -d '2025-03-04 05:06:08' {} +");
    }

    void ExpectSameFiles(const std::string& copy)
    {
        // Run instead of MustRun, so that a difference is reported together with the copy's name
        // and diff's output.
        const ToolResult result = directory.Run("diff -r in " + copy);
        EXPECT_EQ(result.status, 0) << copy << ": " << result.output;
    }

    CRefPtr<CArchiver> WriteOurs(const std::string& name, int method = 2)
    {
        const auto archive = MakeRef<CZooArchiver>();
        CopyChildren(DiskFile(directory, "in"), archive,
                     CCompressData({.targetMethod = archive->FindCompressMethodByCode(method)}));
        SaveTestArchive(archive, directory, CString(name));
        return archive;
    }

    CTestDirectory directory;
};

TEST_F(ZooTools, ToolsReadWhatWeWriteWithEveryMethod)
{
    MakeTree();
    WriteOurs("ours.zoo");
    directory.MustRun("lsar -t ours.zoo && unar -q -o unar -D ours.zoo");
    // Our own reader extracts the same file, so a mistake shared by our writer and reader would
    // still show in unar's copy.
    ExtractAll(OpenTestArchive(directory, "ours.zoo"), directory, "own");
    for (const char* copy : {"unar", "own"})
        ExpectSameFiles(copy);
    // The cut leaves date and time to the second, without fraction and time zone.
    EXPECT_EQ(directory.MustRun("stat -c %y unar/sub/deep/data.bin | cut -c1-19"), "2025-03-04 05:06:08\n");
}

// We write neither method, so the archive is put together here: its LZW data comes from our encoder, and unar
// has to agree with our decoder about it.
TEST_F(ZooTools, LzwAndStoredMembersReadAsUnarReadsThem)
{
    // The position gives the name and the number is the method: m0 is the LZW member with method
    // 1, m1 the stored one with method 0.
    const std::pair<std::string, int> members[] = {{TextLikeBytes(50000), 1}, {RandomBytes(3000), 0}};
    std::string archive = FormatZooArchiveHeader({.firstEntry = kZooHeaderSize});
    int index = 0;
    for (const auto& [plain, method] : members)
    {
        const std::string packed = method == 1 ? Encode(RUNTIME_CLASS(CZoo1Filter), plain) : plain;
        // The checksum covers the plain data, not the packed bytes, so it is the same for both
        // methods.
        CCRC16SwappedFilter crc(0xA001, 0);
        crc.Update(reinterpret_cast<const BYTE*>(plain.data()), static_cast<int>(plain.size()));
        ZooDirEntry entry;
        entry.method = static_cast<BYTE>(method);
        entry.shortName = CString("m" + std::to_string(index++));
        // A DOS date: 45 years after 1980 times 512, plus month 3 times 32, plus day 4, gives
        // 0x5A64.
        entry.date = 0x5A64; // 2025-03-04
        entry.crc = crc.GetCRC();
        entry.size = static_cast<std::uint32_t>(plain.size());
        entry.compressedSize = static_cast<std::uint32_t>(packed.size());
        // At this point archive.size() is where the entry will start. The data lies right behind
        // the entry, and the next entry right behind the data, so both positions must be set
        // before the entry is formatted and appended.
        entry.dataPosition = static_cast<std::uint32_t>(archive.size() + GetZooDirEntrySize(entry));
        entry.next = static_cast<std::uint32_t>(entry.dataPosition + packed.size());
        archive += FormatZooDirEntry(entry) + packed;
    }
    // An entry left at its defaults closes the chain.
    archive += FormatZooDirEntry({});
    directory.Write("made.zoo", archive);
    directory.MustRun("lsar -t made.zoo && unar -q -D -o unar made.zoo");
    const CRefPtr<CArchiver> opened = OpenTestArchive(directory, "made.zoo");
    EXPECT_EQ(ReadAll(GetEntry(opened, "m0")), directory.Read("unar/m0"));
    EXPECT_EQ(ReadAll(GetEntry(opened, "m1")), directory.Read("unar/m1"));
    // Agreement between the two decoders is not enough, so the text is also compared with what was
    // encoded.
    EXPECT_TRUE(directory.Read("unar/m0") == members[0].first);
}

TEST_F(ZooTools, CommentsOfTheArchiveAndItsMembers)
{
    directory.Write("in/a.txt", "abc");
    const auto archive = MakeRef<CZooArchiver>();
    CopyChildren(DiskFile(directory, "in"), archive,
                 CCompressData({.targetMethod = archive->GetBestCompressMethod()}));
    archive->SetComment("about\r\nthe archive");
    GetEntry(archive, "a.txt")->SetComment("first\r\nsecond");
    SaveTestArchive(archive, directory, "ours.zoo");
    // The file holds bare line feeds. The reopened comments have CR LF again, so the conversion
    // works in both directions.
    EXPECT_NE(directory.Read("ours.zoo").find("about\nthe archive"), std::string::npos);

    const CRefPtr<CArchiver> copy = OpenTestArchive(directory, "ours.zoo");
    EXPECT_EQ(copy->GetComment(), "about\r\nthe archive");
    EXPECT_EQ(GetEntry(copy, "a.txt")->GetComment(), "first\r\nsecond");
    EXPECT_EQ(ReadAll(GetEntry(copy, "a.txt")), "abc");
    directory.MustRun("lsar -t ours.zoo");
}

TEST_F(ZooTools, EmptyArchivesAndDeletedEntries)
{
    SaveTestArchive(MakeRef<CZooArchiver>(), directory, "empty.zoo");
    // Even an empty archive has its header and one closing entry.
    EXPECT_EQ(directory.Read("empty.zoo").size(), std::size_t{kZooHeaderSize + kZooEntryFixedSize + 10});
    EXPECT_EQ(ListTree(OpenTestArchive(directory, "empty.zoo")), Names{});

    directory.Write("in/a", "1");
    directory.Write("in/b", "2");
    WriteOurs("two.zoo");
    std::string bytes = directory.Read("two.zoo");
    bytes[kZooHeaderSize + 30] = 1; // the first entry is deleted
    directory.Write("damaged.zoo", bytes);
    // Without its own CRC, the entry could not tell that from damage.
    EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(directory, "damaged.zoo"); }), ArchiveError::BadEntry);
    // These two bytes are the entry's own CRC. Zero counts as no CRC, so the deletion mark is now
    // believed and the entry is left out.
    bytes[kZooHeaderSize + 54] = bytes[kZooHeaderSize + 55] = 0;
    directory.Write("two.zoo", bytes);
    // The short name starts at offset 38. Looking at its letter avoids assuming which file was
    // written first: if the deleted entry is a, then b has to remain.
    const Names kept = {bytes[kZooHeaderSize + 38] == 'a' ? "b" : "a"};
    EXPECT_EQ(ListTree(OpenTestArchive(directory, "two.zoo")), kept);
}

// A chain that points back, entries beyond the end, types that do not exist.
TEST_F(ZooTools, HostileChainsGiveTheFormatsErrors)
{
    directory.Write("in/a", "1");
    directory.Write("in/b", "2");
    WriteOurs("two.zoo");
    const std::string good = directory.Read("two.zoo");
    // The entry's own CRC is taken away, as it would catch all of these first.
    const auto patched = [&](std::size_t at, std::string_view value) {
        // Works on a fresh copy each time, so that every case has exactly one damaged field
        // besides the cleared CRC.
        std::string bytes = good;
        bytes.replace(at, value.size(), value);
        bytes[kZooHeaderSize + 54] = bytes[kZooHeaderSize + 55] = 0;
        return bytes;
    };
    // Offset 6 of the first entry holds the position of the next one. The first two cases below
    // bend it to 42 and to 0x7FFFFFFF, far past the end. The others give the entry type 7, claim a
    // packed size of 0xFFFFFFFF, and cut off 20 bytes, which leaves the closing entry incomplete.
    const std::size_t next = kZooHeaderSize + 6;
    const std::pair<std::string, ArchiveError> cases[] = {
        {patched(next, std::string("\x2A\0\0\0", 4)), ArchiveError::BadEntry},
        {patched(next, std::string("\xFF\xFF\xFF\x7F", 4)), ArchiveError::BadEntry},
        {patched(kZooHeaderSize + 4, "\x07"), ArchiveError::BadEntry},
        {patched(kZooHeaderSize + 24, std::string("\xFF\xFF\xFF\xFF", 4)), ArchiveError::PrematureEof},
        {good.substr(0, good.size() - 20), ArchiveError::PrematureEof},
    };
    for (const auto& [bytes, error] : cases)
    {
        directory.Write("bad.zoo", bytes);
        // The error must come from opening alone, since no entry is read.
        EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(directory, "bad.zoo"); }), error);
    }
}

} // namespace
