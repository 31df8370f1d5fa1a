/*
 * Checks how RAR archives are listed, read and refused, on archives built in memory. The tests
 * shape members with Stored, change their header fields, and have the fixture's Open write the
 * finished bytes to the test's directory and open them. Damaged or cut archives must fail on
 * opening, while a member that cannot be decoded fails only when it is read. Tests that change a
 * setting of the shared library put it back before they compare results.
 */
#include "archive/ArchiverLibrary.h"
#include "archive/formats/rar/RarArchiver.h"
#include "framework/files/Attributes.h"
#include "tests/archive/formats/rar/Rar2TestEncoder.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/RarTestArchives.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

class RarReading : public testing::Test
{
protected:
    CRefPtr<CArchiver> Open(const std::string& bytes, const std::string& name = "a.rar")
    {
        directory.Write(name, bytes);
        return OpenTestArchive(directory, name);
    }

    CTestDirectory directory;
};

rarTestMember Stored(const std::string& name, const std::string& data)
{
    rarTestMember member;
    member.name = name;
    member.data = data;
    return member;
}

TEST_F(RarReading, ListsFoldersTimesAndAttributes)
{
    rarTestMember readOnly = Stored("docs\\a.txt", "alpha");
    readOnly.attributes = 0x21;
    rarTestMember unixFolder = Stored("unix", "");
    unixFolder.host = 3;
    // With a Unix host the attributes are a file mode: 0x41ED is octal 040755, a directory, and
    // 0x8124 below is octal 0100444, a regular file without write permission.
    unixFolder.attributes = 0x41ED;
    rarTestMember unixFile = Stored("unix/b", "beta");
    unixFile.host = 3;
    unixFile.attributes = 0x8124;
    // This folder's own header comes after the file inside it, when the path has already called
    // for a folder; the list must still show docs once.
    rarTestMember folder = Stored("docs", "");
    folder.flags = 7 << 5;
    folder.attributes = 0x10;

    const CRefPtr<CArchiver> archive = Open(RarTestArchive({readOnly, unixFolder, unixFile, folder}));
    EXPECT_EQ(ListTree(archive), (Names{"docs/", "docs/a.txt", "unix/", "unix/b"}));
    CArchiverFile* a = GetEntry(archive, "docs/a.txt");
    EXPECT_EQ(ReadAll(a), "alpha");
    EXPECT_TRUE(a->GetAttributes() & kAttrReadOnly);
    EXPECT_EQ(a->GetTime().GetTime(), CTime(2025, 1, 28, 12, 0, 0).GetTime());
    // A Unix file that its owner may not write.
    EXPECT_TRUE(GetEntry(archive, "unix/b")->GetAttributes() & kAttrReadOnly);
    EXPECT_EQ(ReadAll(GetEntry(archive, "unix/b")), "beta");
}

// An empty RAR 1.5 file has a zero CRC and sizes, like a folder; only the folder's marks make one.
TEST_F(RarReading, AnEmptyRar15FileIsNoFolder)
{
    rarTestMember empty = Stored("empty", "");
    empty.version = 15;
    rarTestMember folder = Stored("folder", "");
    folder.version = 15;
    // The attribute is the only difference from the empty file besides the name, so it alone has
    // to make the folder.
    folder.attributes = 0x10;
    const CRefPtr<CArchiver> archive = Open(RarTestArchive({empty, folder}));
    EXPECT_EQ(ListTree(archive), (Names{"empty", "folder/"}));
    EXPECT_EQ(ReadAll(GetEntry(archive, "empty")), "");
}

TEST_F(RarReading, ListsLaterVersionsAndRefusesThemAlone)
{
    rarTestMember later = Stored("later", "packed bytes");
    later.version = 29;
    later.method = 0x33;
    later.plain = "what it unpacks to";
    rarTestMember latest = later;
    latest.name = "latest";
    latest.version = 36;
    // A readable member stands between the two, so that refusing one member is shown not to spoil
    // the others. Opening must succeed, as the version only matters once data is read.
    const CRefPtr<CArchiver> archive = Open(RarTestArchive({later, Stored("plain", "stored"), latest}));
    EXPECT_EQ(GetEntry(archive, "later")->GetCompressMethod()->GetName(), "Method29");
    EXPECT_EQ(GetEntry(archive, "latest")->GetCompressMethod()->GetName(), "Method36");
    EXPECT_EQ(FailureOf([&] { ReadAll(GetEntry(archive, "later")); }),
              "Unknown compression method Method29.");
    EXPECT_EQ(FailureOf([&] { ReadAll(GetEntry(archive, "latest")); }),
              "Unknown compression method Method36.");
    EXPECT_EQ(ReadAll(GetEntry(archive, "plain")), "stored");
}

TEST_F(RarReading, RefusesEncryptedMembers)
{
    rarTestMember secret = Stored("secret", "not really plain");
    secret.flags = 0x04;
    // Opening is outside the check on purpose: the encrypted member is still listed, and only
    // reading it is refused.
    const CRefPtr<CArchiver> archive = Open(RarTestArchive({secret}));
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(GetEntry(archive, "secret")); }),
              ArchiveError::UnsupportedEncryption);
}

TEST_F(RarReading, HasNoWriter)
{
    const CRefPtr<CArchiver> archive = Open(RarTestArchive({Stored("a", "alpha")}));
    for (const CCompressMethod* method : *archive->GetCompressMethods())
        EXPECT_FALSE(method->CanEncode()) << method->GetName();
    EXPECT_EQ(archive->GetBestCompressMethod(), nullptr);
    EXPECT_EQ(FailureOf([&] { AddEntry(archive, "b", "beta"); }),
              "RAR archives can be read but not written.");
    EXPECT_EQ(FailureOf([&] { SaveTestArchive(archive, directory, "b.rar"); }),
              "RAR archives can be read but not written.");
    // The refusal has to come before the target file is created, or remain without a trace of it.
    EXPECT_FALSE(directory.Exists("b.rar"));
}

TEST_F(RarReading, NamesFromMsDosAreLowerCased)
{
    rarTestMember dos = Stored("DOS\\README.TXT", "x");
    dos.host = 0;
    const std::string bytes = RarTestArchive({dos, Stored("Windows.TXT", "y")});
    // The setting belongs to the library that all tests share, and it applies while an archive is
    // opened, so the same bytes are opened once with it and once without.
    GetArchiverLibrary()->SetLowercaseNames(true);
    const Names lowered = ListTree(Open(bytes));
    GetArchiverLibrary()->SetLowercaseNames(false);
    // Only the member with host 0 changes. The lists are in byte order, where W comes before d but
    // after D, so Windows.TXT moves from first to last.
    EXPECT_EQ(lowered, (Names{"Windows.TXT", "dos/", "dos/readme.txt"}));
    EXPECT_EQ(ListTree(Open(bytes)), (Names{"DOS/", "DOS/README.TXT", "Windows.TXT"}));
}

TEST_F(RarReading, PassesOverOtherBlocksAndOversizedHeaders)
{
    // The long name makes the header too big to be accepted, yet the reader must still get past
    // both it and its data to find the member behind.
    rarTestMember oversized = Stored(std::string(1090, 'n'), "hidden");
    // The four bytes are the size of the data after the block, low byte first: 5, for "hello".
    // Their zeros need the explicit length, as a plain literal would end at the first one.
    const std::string comment = RarTestBlock(0x7A, 0x8000, std::string("\x05\0\0\0", 4) + "CMT") + "hello";
    const std::string archive =
        RarTestArchive({comment, RarTestFileBlock(oversized), RarTestFileBlock(Stored("shown", "yes"))});
    EXPECT_EQ(ListTree(Open(archive)), (Names{"shown"}));
}

// Each header is checked before it is used, and none can send the reader back or out of the file.
TEST_F(RarReading, RefusesDamagedHeaders)
{
    const std::string good = RarTestArchive({Stored("a", "alpha")});
    // The signature takes 7 bytes and the main header 13, so the file's header starts at 20. A
    // block begins with a 2-byte CRC, a type byte and 2 bytes of flags, which puts its size at
    // offset 5.
    const std::size_t block = 20;
    struct damage
    {
        std::string name;
        std::size_t offset;
        std::string bytes;
        ArchiveError error;
    };
    // Sizes 0 and 3 are less than the 7 bytes that every block header has, so they are wrong in
    // themselves. F0 FF is 65520, possible for a header but more than this file holds.
    const damage cases[] = {
        {"size 0", block + 5, std::string(2, '\0'), ArchiveError::BlockHeader},
        {"size 3", block + 5, std::string("\x03\0", 2), ArchiveError::BlockHeader},
        {"size past the end", block + 5, "\xF0\xFF", ArchiveError::PrematureEof},
        {"wrong CRC", block, "\x12\x34", ArchiveError::BlockHeader},
        {"main header's CRC", 7, "\x12\x34", ArchiveError::BlockHeader},
    };
    for (const damage& item : cases)
    {
        SCOPED_TRACE(item.name);
        std::string bytes = good;
        bytes.replace(item.offset, item.bytes.size(), item.bytes);
        EXPECT_EQ(ArchiveErrorOf([&] { Open(bytes); }), item.error);
    }
    // A header cut short, and data cut short.
    EXPECT_EQ(ArchiveErrorOf([&] { Open(good.substr(0, block + 10)); }), ArchiveError::PrematureEof);
    // Opening alone has to notice the missing data, before any member is read.
    EXPECT_EQ(ArchiveErrorOf([&] { Open(good.substr(0, good.size() - 9)); }), ArchiveError::PrematureEof);
}

// Until the reader says how long the archive is, a read past its end has the next part looked for.
TEST_F(RarReading, ACutArchiveTakesNoNeighbourForItsRest)
{
    const std::string whole = RarTestArchive({Stored("a", RandomBytes(2000))});
    // The neighbour holds exactly the missing bytes under the next number, so a reader that went
    // looking for it would open the archive without an error and the test would fail.
    directory.Write("set2.rar", whole.substr(1000));
    GetArchiverLibrary()->SetChunkSettings(CArchiverLibrary::kGuessPartNames);
    const auto error = ArchiveErrorOf([&] { Open(whole.substr(0, 1000), "set1.rar"); });
    GetArchiverLibrary()->SetChunkSettings(0);
    EXPECT_EQ(error, ArchiveError::PrematureEof);
}

TEST_F(RarReading, SolidDataThatRunsOutIsAnError)
{
    CRar2TestEncoder encoder(3, 0x10000);
    const std::string packed = encoder.Generate(20000, false);
    // Only half of the packed data is stored, while the size below promises all that the encoder
    // produced. The headers are valid, so opening succeeds and the decoder is what runs out.
    rarTestMember first = Stored("first", packed.substr(0, packed.size() / 2));
    first.method = 0x33;
    first.explicitSizes = true;
    first.size = encoder.GetProduced();
    rarTestMember second = first;
    second.name = "second";
    second.flags = 0x10;
    CRefPtr<CArchiver> archive;
    ASSERT_EQ(FailureOf([&] { archive = Open(RarTestArchive({first, second}, 0x0008)); }), "");
    // The second member continues the first one's stream, so asking for it first has to fail too.
    // The repeat at the end shows that an earlier failure leaves nothing behind that changes the
    // result.
    for (const char* name : {"second", "first", "second"})
        EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(GetEntry(archive, name)); }), ArchiveError::PrematureEof)
            << name;
}

} // namespace
