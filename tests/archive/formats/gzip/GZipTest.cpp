/*
 * Checks gzip reading and writing against the gzip tool, and for one case against Python's zlib.
 * Member makes real gzip data, which tests join, cut or alter before OpenBytes writes it to a file
 * and opens it. Opening settles the entry's size and may leave a warning in the progress object,
 * while checksum errors come up only when the entry is read. SaveAndGunzip goes the other way and
 * returns what gzip unpacks from our file.
 */
#include "archive/formats/gzip/GZipArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TestData.h"

using namespace std::string_literals;

namespace
{

// Keeps the code of the last error reported during opening, so that tests can tell a warning from
// an error that is thrown.
class CWarnedProgress : public CRecordingProgress
{
public:
    void ReportError(CArchiverException* error, bool) override { warning = error->GetCode(); }

    std::optional<ArchiveError> warning;
};

class GZip : public testing::Test
{
protected:
    static constexpr int kFixedHeaderSize = 10;

    // A member without a name, as gzip makes it.
    std::string Member(const std::string& plain)
    {
        dir.Write("plain", plain);
        // With -n and standard input there is no name or time in the header. It has just the ten
        // fixed bytes, and equal input gives equal members.
        dir.MustRun("gzip -n < plain > member");
        return dir.Read("member");
    }

    CRefPtr<CArchiverFile> Open(const std::string& name)
    {
        // A warning from an earlier file must not be taken for one about this file.
        progress.warning.reset();
        archive = OpenTestArchive(dir, name, &progress);
        return archive->GetFirstFileEntry();
    }

    CRefPtr<CArchiverFile> OpenBytes(const std::string& bytes, const std::string& name = "a.gz")
    {
        // Lets go of the earlier archive before its file is overwritten, as most callers use the
        // name a.gz again.
        archive = nullptr;
        dir.Write(name, bytes);
        return Open(name);
    }

    // The size must be right before anything is read.
    void ExpectContents(CArchiverFile* entry, const std::string& plain)
    {
        EXPECT_EQ(entry->GetSize(), std::ssize(plain));
        EXPECT_TRUE(ReadAll(entry) == plain);
    }

    std::string SaveAndGunzip()
    {
        SaveTestArchive(archive, dir, "saved.gz");
        dir.MustRun("gzip -t saved.gz && gzip -dc saved.gz > unpacked");
        return dir.Read("unpacked");
    }

    const std::string text = TextLikeBytes(100000);
    CTestDirectory dir;
    CWarnedProgress progress;
    // Declared last and so destroyed first, while the progress object and the directory still
    // exist.
    CRefPtr<CArchiver> archive = new CGZipArchiver;
};

} // namespace

TEST_F(GZip, ReadsWhatGzipWritesAtEveryLevel)
{
    const std::string plain = text + RandomBytes(70000) + RepetitiveBytes(50000);
    dir.Write("notes.txt", plain);
    dir.MustRun("touch -d @900000000 notes.txt; for n in $(seq 9); do gzip -$n -c notes.txt > $n.gz; done");
    for (int level = 1; level <= 9; ++level)
    {
        const CRefPtr<CArchiverFile> entry = Open(std::to_string(level) + ".gz");
        EXPECT_EQ(entry->GetName(), "notes.txt");
        EXPECT_EQ(entry->GetTime(), CTime(900000000));
        EXPECT_EQ(entry->GetCompressMethod()->GetName(), "Deflate");
        EXPECT_FALSE(archive->IsModified());
        EXPECT_FALSE(progress.warning);
        ExpectContents(entry, plain);
    }
}

TEST_F(GZip, GzipReadsWhatWeWrite)
{
    for (const std::string& plain : {""s, "x"s, text, RandomBytes(100000)})
    {
        archive = new CGZipArchiver;
        const CRefPtr<CArchiverFile> entry = AddEntry(archive, "notes.txt", plain);
        entry->SetTime(CTime(900000000));
        entry->SetComment(CString('c', 255));
        EXPECT_TRUE(SaveAndGunzip() == plain);
        // -N takes the name and time from the header instead of from saved.gz, and -f overwrites
        // the notes.txt of the round before.
        EXPECT_EQ(dir.MustRun("gzip -dNkf saved.gz && stat -c %Y notes.txt"), "900000000\n");

        const CRefPtr<CArchiverFile> reread = Open("saved.gz");
        EXPECT_EQ(reread->GetComment(), CString('c', 255));
        ExpectContents(reread, plain);
    }

    // The old entry has to go first, as the archive takes only one file. An entry that never got
    // any data is still saved as a member that gzip accepts.
    archive->GetFirstFileEntry()->Delete();
    archive->CreateChild("never-written.txt");
    EXPECT_EQ(SaveAndGunzip(), "");
}

TEST_F(GZip, HoldsOneFileAndNoFolder)
{
    SaveTestArchive(archive, dir, "empty.gz");
    EXPECT_EQ(dir.Read("empty.gz"), "\x1F\x8B");
    AddEntry(archive, "a", "a");
    EXPECT_EQ(ArchiveErrorOf([&] { archive->CreateChild("b"); }), ArchiveError::TooManyFiles);
    // There is already a file in the archive, yet the error is the one about folders, so that
    // check comes before the count of files.
    EXPECT_EQ(ArchiveErrorOf([&] { archive->CreateChild("d", kAttrDirectory); }),
              ArchiveError::TooManyDirectories);
}

TEST_F(GZip, AMemberWithoutANameIsNamedAfterTheFile)
{
    const std::string member = Member("data");
    const std::pair<const char*, const char*> names[] = {
        {"data.tar.gz", "data.tar"}, {"backup.TgZ", "backup.tar"}, {"bare", "bare"}, {"readme.gz", "readme"}};
    for (const auto& [file, entry] : names)
        EXPECT_EQ(OpenBytes(member, file)->GetName(), entry);

    // It gets a name in the file only with an extension.
    SaveTestArchive(archive, dir, "same.gz");
    // The entry is "readme" here, without an extension, and the file comes out byte for byte as it
    // was read. Once renamed to "readme.txt", the name is stored, and opening named.gz does not
    // give "named".
    EXPECT_EQ(dir.Read("same.gz"), member);
    archive->GetFirstFileEntry()->Rename("readme.txt");
    SaveTestArchive(archive, dir, "named.gz");
    EXPECT_EQ(Open("named.gz")->GetName(), "readme.txt");
}

TEST_F(GZip, ReadsEveryOptionalField)
{
    const std::string body = Member(text).substr(kFixedHeaderSize);
    // Builds the ten fixed bytes with the given flags: 0x02 for a header checksum, 0x04 for an
    // extra field, 0x08 for a name and 0x10 for a comment. 0x1E sets all four.
    const auto header = [](char flags) { return "\x1F\x8B\x08"s + flags + "\0\0\0\0\0\3"s; };
    // The length comes first, low byte first: 40 9C is 0x9C40, or 40000.
    const std::string longExtra = "\x40\x9C" + RandomBytes(40000);
    // An empty name falls back to that of the file, a path keeps only its last part, and a comment
    // is cut to 255 characters.
    const std::tuple<std::string, CString, CString> cases[] = {
        {header(0x04) + "\0\0"s, "a", ""},
        {header(0x1E) + longExtra + "name\0note\0CC"s, "name", "note"},
        {header(0x10) + std::string(40000, 'c') + '\0', "a", CString('c', 255)},
        {header(0x08) + '\0', "a", ""},
        {header(0x08) + "../../folder/name\0"s, "name", ""},
        {"\x1F\xEC" + header(0).substr(2), "a", ""},
    };
    for (const auto& [head, name, comment] : cases)
    {
        const CRefPtr<CArchiverFile> entry = OpenBytes(head + body);
        EXPECT_EQ(ListTree(archive), Names{name.GetString()});
        EXPECT_EQ(entry->GetComment(), comment);
        ExpectContents(entry, text);
    }
    // A name without its closing zero runs to the end of the file, which is an error on opening
    // already.
    EXPECT_EQ(ArchiveErrorOf([&] { OpenBytes(header(0x08) + "endless"); }), ArchiveError::PrematureEof);
}

TEST_F(GZip, ReadsAndKeepsAllMembersWhateverThePadding)
{
    const std::string first = Member(text);
    const std::string empty = Member("");
    const std::string last = Member("the end");
    const std::pair<std::string, std::string> cases[] = {
        {first + last, text + "the end"},
        {empty + last + empty + first + empty, "the end" + text},
        {first + '\0', text},
        {empty + std::string(512, '\0'), ""},
        {first + last + std::string(20000, '\0'), text + "the end"},
    };
    for (const auto& [bytes, plain] : cases)
    {
        const CRefPtr<CArchiverFile> entry = OpenBytes(bytes);
        EXPECT_FALSE(progress.warning);
        ExpectContents(entry, plain);
        EXPECT_TRUE(SaveAndGunzip() == plain);

        // New data replaces the contents of all members, so nothing of the old ones may follow it.
        WriteAll(entry, "new data");
        EXPECT_EQ(SaveAndGunzip(), "new data");
    }
    ExpectContents(OpenBytes(first + std::string(100, '\0') + last), text + "the end");
}

// The last eight bytes of a member are its CRC and its size. Without the very last byte the CRC is
// still whole, so the data can be checked and the cut is only a warning. A cut of five bytes, as
// in the next test, breaks the CRC and is an error.
TEST_F(GZip, WarnsOfAFlawedEndAndKeepsTheData)
{
    const std::string member = Member(text);
    const std::pair<std::string, ArchiveError> cases[] = {
        {member + "\r\n", ArchiveError::Signature},
        {member + "\0\0\x1F"s, ArchiveError::Signature},
        {member.substr(0, member.size() - 1), ArchiveError::PrematureEof},
    };
    for (const auto& [bytes, warning] : cases)
    {
        ExpectContents(OpenBytes(bytes), text);
        EXPECT_EQ(progress.warning, warning);
    }
}

TEST_F(GZip, DamageIsAnErrorWhenTheEntryIsRead)
{
    const std::string member = Member(text);
    std::string wrongCRC = member;
    wrongCRC[member.size() - 8] ^= 1;
    std::string wrongSize = member;
    wrongSize[member.size() - 1] ^= 1;
    const std::pair<std::string, ArchiveError> cases[] = {
        {wrongCRC, ArchiveError::CrcMismatch},
        {wrongCRC + member, ArchiveError::CrcMismatch},
        {member + wrongCRC, ArchiveError::CrcMismatch},
        {wrongSize, ArchiveError::PackedData},
        {wrongSize + member, ArchiveError::PackedData},
        {member + wrongSize, ArchiveError::PackedData},
        {member.substr(0, kFixedHeaderSize), ArchiveError::PrematureEof},
        {member.substr(0, member.size() / 2), ArchiveError::PrematureEof},
        {member.substr(0, member.size() - 5), ArchiveError::PrematureEof},
        {member + member.substr(0, 4), ArchiveError::PrematureEof},
        {member + member.substr(0, 100), ArchiveError::PrematureEof},
    };
    for (const auto& [bytes, error] : cases)
    {
        const CRefPtr<CArchiverFile> entry = OpenBytes(bytes);
        // A wrong CRC leaves the size known, as the size field still agrees with the data. In the
        // other cases the size is wrong or cut off.
        EXPECT_EQ(entry->IsSizeKnown(), error == ArchiveError::CrcMismatch);
        EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(entry); }), error) << bytes.size();
    }
}

TEST_F(GZip, GzipAgreesThatAWrongSizeIsDamage)
{
    std::string bytes = Member("12345");
    EXPECT_EQ(ReadAll(OpenBytes(bytes)), "12345");
    // Changes the low byte of the size from 5 to 54, the code of '6'.
    bytes[bytes.size() - 4] = '6';
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(OpenBytes(bytes)); }), ArchiveError::PackedData);
    EXPECT_NE(dir.Run("gzip -t a.gz 2>&1").output.find("length error"), std::string::npos);
}

// Its matches cannot reach into the member before it, as zlib agrees.
TEST_F(GZip, EachMemberStartsWithoutHistory)
{
    // "ccc" as a match of the distance 1 at the start.
    const std::string reachesBack = "\x1F\x8B\x08\0\0\0\0\0\0\3\x03\x02\0\xED\xA4\xBB\x2F\3\0\0\0"s;
    // If the window still held "abc", the match would repeat its last c three times. As each
    // member starts with an empty window, there is nothing at distance 1.
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(OpenBytes(Member("abc") + reachesBack)); }),
              ArchiveError::DistanceTooFar);
    EXPECT_EQ(dir.MustRun("/usr/bin/python3 -c \"import gzip, zlib\ntry: gzip.open('a.gz').read()\n"
                          "except zlib.error as error: print(error)\""),
              "Error -3 while decompressing data: invalid distance too far back\n");
}

TEST_F(GZip, OpeningCanBeCancelled)
{
    progress.CancelAt(1);
    EXPECT_EQ(FailureOf([&] { OpenBytes(Member(text)); }), "cancelled");
}

TEST_F(GZip, AStoredMemberHasItsChecksumToo)
{
    // Method 0 means that the nine bytes are stored as they are. 26 39 F4 CB is their CRC-32,
    // 0xCBF43926, low byte first, and the size 9 follows.
    std::string bytes = "\x1F\x8B\0\x08\1\0\0\0\0\3a.txt\0"s + "123456789\x26\x39\xF4\xCB\x09\0\0\0"s;
    ExpectContents(OpenBytes(bytes), "123456789");
    SaveTestArchive(archive, dir, "same.gz");
    EXPECT_EQ(dir.Read("same.gz"), bytes);

    // The ninth byte from the end is the last one of the data, just before CRC and size. '9'
    // becomes '8', so the size still fits and only the CRC can tell.
    bytes[bytes.size() - 9] ^= 1;
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(OpenBytes(bytes)); }), ArchiveError::CrcMismatch);
}
