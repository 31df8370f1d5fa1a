/*
 * Packs are built byte by byte from Header and Record and compared with what the archiver reads
 * and writes. A pack is a 12-byte header, the members' data and a directory of 64-byte records,
 * which may stand before or after the data. Open writes in.pak and Save writes out.pak, so saving
 * an opened pack does not overwrite its source.
 */
#include "archive/formats/pak/QuakePackArchiver.h"
#include "framework/files/ShadowFile.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// Four bytes, low byte first: 20020 is 0x4E34 and becomes 34 4E 00 00.
std::string Number(std::uint32_t value)
{
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

std::string Header(std::uint32_t directoryOffset, std::uint32_t directoryLength)
{
    return "PACK" + Number(directoryOffset) + Number(directoryLength);
}

// The name field is padded with zeros to 56 bytes; with two numbers of four bytes the record has
// 64. A name of exactly 56 has no zero after it.
std::string Record(std::string name, std::uint32_t offset, std::uint32_t length)
{
    name.resize(56);
    return name + Number(offset) + Number(length);
}

class QuakePack : public testing::Test
{
protected:
    CRefPtr<CArchiver> Open(const std::string& bytes)
    {
        directory.Write("in.pak", bytes);
        return OpenTestArchive(directory, "in.pak");
    }

    std::string Save(CArchiver* archive)
    {
        SaveTestArchive(archive, directory, "out.pak");
        return directory.Read("out.pak");
    }

    CTestDirectory directory;
    CRefPtr<CArchiver> pack = MakeRef<CQuakePackArchiver>();
};

TEST_F(QuakePack, WritesTheLayoutAndReadsItBack)
{
    const std::string map = RandomBytes(20000);
    AddEntry(pack, "a", "one\ntwo\n");
    AddEntry(pack, "maps/start.bsp", map);
    AddEntry(pack, "maps/empty", "");
    // The data starts at 12, right after the header. The 8 bytes of a put the map at 20, and its
    // 20000 put the directory at 20020, with 3 * 64 = 192 bytes. The empty member gets the offset
    // where the next data would go.
    const std::string expected = Header(20020, 192) + "one\ntwo\n" + map + Record("a", 12, 8) +
                                 Record("maps/start.bsp", 20, 20000) + Record("maps/empty", 20020, 0);
    EXPECT_TRUE(Save(pack) == expected);

    for (CArchiver* archive : {pack, Open(expected)})
    {
        EXPECT_EQ(ListTree(archive), (Names{"a", "maps/", "maps/empty", "maps/start.bsp"}));
        EXPECT_EQ(ReadAll(GetEntry(archive, "a")), "one\ntwo\n");
        EXPECT_TRUE(ReadAll(GetEntry(archive, "maps/start.bsp")) == map);
    }
    pack = nullptr;
    EXPECT_TRUE(Save(OpenTestArchive(directory, "in.pak")) == expected);
}

TEST_F(QuakePack, AnEmptyPackOpensAgain)
{
    EXPECT_EQ(Save(pack), Header(12, 0));
    EXPECT_EQ(ListTree(Open(Header(12, 0))), Names{});
}

TEST_F(QuakePack, ReadsWhatOtherToolsWrite)
{
    // The directory comes first, data is shared, and the names are odd.
    const std::string full(56, 'n');
    // Four records take 256 bytes, so "data" starts at 268 and the member at 270 reads "ta". A
    // name ends at its first zero, hence the explicit length 9 to get the rest into the field. On
    // extraction a final slash is dropped and ".." becomes "__".
    pack = Open(Header(12, 256) + Record(full, 268, 4) + Record(std::string("a\0rubbish", 9), 270, 2) +
                Record("slash/", 268, 1) + Record("../up", 269, 1) + "data");
    ExtractAll(pack, directory, "out");
    EXPECT_EQ(directory.List("out"), (Names{"__/", "__/up", "a", full, "slash"}));
    EXPECT_EQ(directory.Read("out/" + full), "data");
    EXPECT_EQ(directory.Read("out/a"), "ta");
    EXPECT_EQ(directory.Read("out/slash"), "d");
}

TEST_F(QuakePack, ANameThatFillsItsFieldIsWrittenBackAsRead)
{
    const std::string full = "maps/" + std::string(51, 'n');
    const std::string bytes = Header(12, 128) + Record(full, 140, 1) + Record("b", 141, 1) + "xy";
    ASSERT_EQ(bytes.size(), 12 + 128 + 2);
    pack = Open(bytes);
    // Saving moves the data ahead of the directory, so the offsets 140 and 141 become 12 and 13.
    EXPECT_TRUE(Save(pack) == Header(14, 128) + "xy" + Record(full, 12, 1) + Record("b", 13, 1));

    // Renamed, it is a new name like any other.
    GetEntry(pack, full.c_str())->Rename(CString('m', 51));
    // The new name also has 56 characters, but a name that was not read from a pack may have 55 at
    // most.
    EXPECT_EQ(CString(FailureOf([&] { Save(pack); })),
              "The name maps/" + CString('m', 51) + " is too long for this type of archive.");
}

// The limit is on what is added: a pack that other tools made with more is read and saved whole.
TEST_F(QuakePack, HoldsMoreMembersThanCanBeAdded)
{
    constexpr int kCount = 4001;
    std::string records;
    for (int i = 0; i < kCount; ++i)
        records += Record("m" + std::to_string(i), 12, 1);
    // All records point at the one byte at offset 12.
    const std::string bytes = Header(13, kCount * 64) + "x" + records;
    pack = Open(bytes);
    EXPECT_EQ(pack->GetFileCount(), kCount);
    EXPECT_EQ(ArchiveErrorOf([&] { AddEntry(pack, "one more", "y"); }), ArchiveError::TooManyFiles);

    const std::string saved = Save(pack);
    // Shared data is written once for each member, so 4001 bytes stand where there was one.
    EXPECT_EQ(saved.size(), 12 + kCount + kCount * 64);
    EXPECT_EQ(Open(saved)->GetFileCount(), kCount);
}

TEST_F(QuakePack, DamageIsAnError)
{
    const std::string record = Record("a", 12, 1);
    // In turn: a header one byte short, a directory ending one byte past the file, one that
    // overlaps the header, one whose end wraps to 0 in 32 bits, and a header that does not start
    // the file though its directory offset is right.
    for (const std::string& bytes :
         {Header(12, 0).substr(0, 11), Header(13, 64) + record, Header(0, 64) + record,
          Header(64, 0xFFFFFFC0) + record, ' ' + Header(13, 64) + record})
        EXPECT_EQ(ArchiveErrorOf([&] { Open(bytes); }), ArchiveError::Signature);
    // The 65 bytes are there, but they are not a whole number of records.
    EXPECT_EQ(ArchiveErrorOf([&] { Open(Header(12, 65) + record + "x"); }), ArchiveError::PrematureEof);

    // The file has 76 bytes and the member would end at 77. The pack still opens; reading the
    // member fails.
    pack = Open(Header(12, 64) + Record("a", 70, 7));
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(GetEntry(pack, "a")); }), ArchiveError::PrematureEof);
}

TEST_F(QuakePack, WhatDoesNotFitFailsTheSave)
{
    // 55 characters, the longest name that can be added. One more fails the save below.
    const CString longest = "d/" + CString('n', 53);
    AddEntry(pack, longest, "x");
    const std::string saved = Save(pack);

    const CRefPtr<CArchiverFile> entry = AddEntry(pack, longest + 'n', "x");
    EXPECT_EQ(CString(FailureOf([&] { Save(pack); })),
              "The name " + longest + "n is too long for this type of archive.");
    // Without this the next save would fail on the name again and not on the size.
    entry->Delete();

    // The stated length nearly fills 32 bits by itself, and the data cannot start before offset
    // 12.
    pack->CreateEntryForPath("huge")->SetStoredData(MakeRef<CShadowFileFile>(TempFile(""), 0, 0xFFFFFFFF));
    EXPECT_NE(FailureOf([&] { Save(pack); }).find("huge cannot be stored"), std::string::npos);
    // The failed saves have left the earlier file as it was.
    EXPECT_EQ(directory.Read("out.pak"), saved);
}

} // namespace
