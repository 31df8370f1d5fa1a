// Damaged and hostile headers give the format's errors.

#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/lzh/LharcHeader.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

LharcHeader MakeHeader(const CString& name, std::uint32_t packedSize, std::uint16_t crc = 0)
{
    LharcHeader header;
    header.crc = crc;
    std::memcpy(header.method, "-lh0-", LharcHeader::kMethodLength);
    header.packedSize = packedSize;
    header.size = packedSize;
    header.name = name;
    return header;
}

void FixChecksum(std::string& bytes)
{
    BYTE sum = 0;
    for (std::size_t i = 2; i < static_cast<BYTE>(bytes[0]) + 2u; ++i)
        sum = static_cast<BYTE>(sum + static_cast<BYTE>(bytes[i]));
    bytes[1] = static_cast<char>(sum);
}

// A level-1 header: the level-0 one with room for the first extended header's size.
std::string Level1(const CString& name, std::uint32_t packedSize, std::string_view extensions,
                   std::uint16_t crc = 0)
{
    LharcHeader header =
        MakeHeader(name, packedSize + static_cast<std::uint32_t>(extensions.size()) - 2, crc);
    header.size = packedSize;
    std::string bytes = EncodeLharcHeader(header);
    bytes[20] = 1;
    bytes += extensions;
    bytes[0] = static_cast<char>(bytes[0] + 2);
    FixChecksum(bytes);
    return bytes;
}

TEST(LharcHeader, HostileHeadersFailWithTheFormatsErrors)
{
    std::string longName = EncodeLharcHeader(MakeHeader("a", 1)) + "x";
    longName[21] = static_cast<char>(240); // a name longer than the header
    FixChecksum(longName);

    std::string huge = EncodeLharcHeader(MakeHeader("a", 0x7FFFFFF0)) + "x";
    std::string negative = EncodeLharcHeader(MakeHeader("a", 0xFFFFFFFF)) + "x";

    // The extended header claims 60,000 bytes; the file ends first.
    const std::string beyond = Level1("a", 1, std::string("\x60\xEA", 2)) + std::string(10, '\1');
    // Two file names in one header.
    const std::string twice = Level1("a", 1, std::string("\x04\0\1b\x04\0\1c\0\0", 10)) + "x";
    const std::string tooShort = Level1("a", 1, std::string("\x02\0\0\0", 4)) + "x";

    std::string level2 = EncodeLharcHeader(MakeHeader("d/a", 1)) + "x";
    level2[0] = 30; // shorter than its extended headers

    const std::pair<std::string, ArchiveError> cases[] = {
        {longName, ArchiveError::BadEntry},     {huge, ArchiveError::PrematureEof},
        {negative, ArchiveError::PrematureEof}, {beyond, ArchiveError::PrematureEof},
        {twice, ArchiveError::DuplicateTag},    {tooShort, ArchiveError::BadEntry},
        {level2, ArchiveError::BadEntry},
    };
    CTestDirectory directory;
    for (const auto& [bytes, error] : cases)
    {
        directory.Write("bad.lzh", bytes + std::string(1, '\0'));
        EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(directory, "bad.lzh"); }), error)
            << testing::PrintToString(bytes);
    }
}

TEST(LharcHeader, ReadsExtendedNamesAndOptionalFields)
{
    CTestDirectory directory;
    // A level-1 header whose directory extension gives the path, and whose packed size counts it.
    const std::string level1 = Level1("name", 3, std::string("\x07\0\2dir\xFF\0\0", 9), 0x9738) + "abc";
    // Level 0 with a CRC and no OS byte, and with neither.
    std::string crcOnly = EncodeLharcHeader(MakeHeader("crc", 1, 0xD4C1));
    crcOnly.pop_back();
    crcOnly[0] = static_cast<char>(crcOnly[0] - 1);
    FixChecksum(crcOnly);
    std::string bare = EncodeLharcHeader(MakeHeader("bare", 0));
    bare.resize(bare.size() - 3);
    bare[0] = static_cast<char>(bare[0] - 3);
    FixChecksum(bare);

    // A second member of one name is listed under another, as in ZIP archives.
    directory.Write("good.lzh", level1 + crcOnly + "1" + bare + crcOnly + "1" + std::string(1, '\0'));
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "good.lzh");
    const Names names = ListTree(archive);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(Names(names.begin() + 1, names.end()), (Names{"bare", "crc", "dir/", "dir/name"}));
    for (const char* name : {"crc", "bare"})
        EXPECT_EQ(ReadAll(GetEntry(archive, name)), name == std::string("crc") ? "1" : "");
    EXPECT_EQ(ReadAll(GetEntry(archive, CString(names[0].c_str()))), "1");
    EXPECT_EQ(ReadAll(GetEntry(archive, "dir/name")), "abc");
    EXPECT_EQ(GetEntry(archive, "dir/name")->GetCompressedSize(), 3);
}

// A name with a folder, or one too long for level 0, gets a header of level 2, with the header's own CRC.
TEST(LharcHeader, NamesThatLevel0CannotHoldGetLevel2)
{
    const std::pair<CString, int> cases[] = {
        {CString(std::string(232, 'n')), 0}, {CString(std::string(233, 'n')), 2}, {"d/a", 2}};
    for (const auto& [name, level] : cases)
    {
        const std::string bytes = EncodeLharcHeader(MakeHeader(name, 1));
        EXPECT_EQ(bytes[20], level) << name.GetLength();
        CTestDirectory directory;
        directory.Write("one.lzh", bytes + "x" + std::string(1, '\0'));
        EXPECT_EQ(ListTree(OpenTestArchive(directory, "one.lzh")).back(), std::string(name.View()));
    }
    EXPECT_EQ(EncodeLharcHeader(MakeHeader(CString(std::string(70000, 'n')), 1)), "");
}

// Level 5 and above is no LHarc header; an archive of one zero byte has no entries.
TEST(LharcHeader, RecognitionNeedsALevelThatExists)
{
    std::string bytes = EncodeLharcHeader(MakeHeader("a", 1));
    EXPECT_TRUE(
        IsLharcMethodHead(std::span(reinterpret_cast<const BYTE*>(bytes.data()) + 2, bytes.size() - 2)));
    bytes[20] = 5;
    EXPECT_FALSE(
        IsLharcMethodHead(std::span(reinterpret_cast<const BYTE*>(bytes.data()) + 2, bytes.size() - 2)));
}

} // namespace

namespace
{

// In Shift-JIS the second byte of a character may be that of '\', which a level-0 name has between folders.
TEST(JapaneseLharcHeader, ASecondByteIsNoBackslash)
{
    CTestDirectory directory;
    const std::string bytes = EncodeLharcHeader(MakeHeader("\x95\\\\\x95\\.txt", 1)) + "x";
    directory.Write("sjis.lzh", bytes + std::string(1, '\0'));
    EXPECT_EQ(ListTree(OpenTestArchive(directory, "sjis.lzh")), (Names{"\x95\\/", "\x95\\/\x95\\.txt"}));

    const auto archive = MakeRef<CLharcArchiver>();
    AddEntry(archive, "\x95\\/\x95\\.txt", "data");
    SaveTestArchive(archive, directory, "ours.lzh");
    EXPECT_EQ(ListTree(OpenTestArchive(directory, "ours.lzh")), (Names{"\x95\\/", "\x95\\/\x95\\.txt"}));
}

} // namespace
