// Archives put together by hand: the layout that we write, and what no tool at hand produces.

#include "archive/ArchiverLibrary.h"
#include "archive/formats/tar/TarArchiver.h"
#include "framework/files/ShadowFile.h"
#include "platform/ScopeExit.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{

constexpr int kSizeAt = 124;
constexpr int kTimeAt = 136;
// Two blocks of zeros, the usual end of a tar archive.
const std::string kEnd(1024, '\0');

std::string Padded(std::string bytes)
{
    // Rounds up to whole blocks of 512: 1 byte becomes 512, 512 stays, 513 becomes 1024, and empty
    // data takes no block at all.
    bytes.resize((bytes.size() + 511) / 512 * 512);
    return bytes;
}

// Overwrites bytes of a header, and corrects its checksum.
template <class Byte = unsigned char>
std::string Patched(std::string header, int offset, const std::string& bytes)
{
    // The checksum is taken with its own eight bytes counted as blanks, so they are blanked before
    // the sum.
    header.replace(offset, bytes.size(), bytes).replace(148, 8, 8, ' ');
    int sum = 0;
    // Only the header block counts, so a header with its data behind it can be passed too. With
    // signed char as Byte, 0xE9 adds -23 instead of 233, as some old tars summed.
    for (const Byte byte : header.substr(0, 512))
        sum += byte;
    // Seven characters are six octal digits and the closing NUL of the text; the eighth byte stays
    // a blank.
    return header.replace(148, 7, FormatText("%6o", sum).GetString(), 7);
}

std::string Header(const std::string& name, int size, char type = '\0')
{
    // Mode, owner and group take 8 bytes each, the size 12, and the time follows. In octal, 144 is
    // owner 100 and 1750 is time 1000, which later tests expect. The literals need their s suffix,
    // or they would end at the first NUL.
    const std::string numbers =
        "   666 \0   144 \0     1 \0"s + FormatText("%10o ", size).GetString() + "\0      1750 "s;
    return Patched(Padded(name).replace(100, numbers.size(), numbers), 156, {type});
}

std::string Member(const std::string& name, const std::string& data, char type = '\0')
{
    return Header(name, static_cast<int>(data.size()), type) + Padded(data);
}

class TarRecords : public testing::Test
{
protected:
    CRefPtr<CArchiver> Open(const std::string& bytes)
    {
        // Each archive gets a file of its own, so opening a second one in a test does not
        // overwrite the file of the first.
        const std::string name = std::to_string(++m_opened) + ".tar";
        directory.Write(name, bytes);
        return OpenTestArchive(directory, name);
    }

    std::string Save(CArchiver* archive)
    {
        SaveTestArchive(archive, directory, "out.tar");
        return directory.Read("out.tar");
    }

    // The name that an entry gets, after checking that a save does not change it in the archive.
    CString ReadName(const std::string& stored)
    {
        // The single byte of data makes the save carry over contents as well as the name.
        const std::string bytes = Member(stored, "x") + kEnd;
        const CRefPtr<CArchiver> archive = Open(bytes);
        EXPECT_EQ(Save(archive), bytes);
        return archive->GetEntries().at(0)->GetName();
    }

    CTestDirectory directory;

private:
    int m_opened = 0;
};

using JapaneseTarRecords = TarRecords;

TEST_F(TarRecords, NewEntriesHaveTheOldLayout)
{
    const auto archive = MakeRef<CTarArchiver>();
    AddEntry(archive, "d/a", RandomBytes(1000))->SetTime(CTime(1000));
    // Adding "d/a" has made the folder too, so it needs a fixed time of its own for the bytes to
    // be predictable.
    GetEntry(archive, "d")->SetTime(CTime(1000));
    AddEntry(archive, "b", RandomBytes(1024))->SetTime(CTime(1782907201));
    // The folder differs from a file in its type and in mode 777, patched in at offset 103. The
    // time 1782907201 has eleven octal digits, so it fills the whole field and leaves no blank at
    // its end.
    EXPECT_EQ(Save(archive),
              Patched(Header("d/", 0, '5'), 103, "777") + Member("d/a", RandomBytes(1000)) +
                  Patched(Member("b", RandomBytes(1024)), kTimeAt, FormatText("%o", 1782907201).GetString()) +
                  kEnd);
}

TEST_F(TarRecords, ReadsOddButSoundArchives)
{
    const std::string last = Member("z", "last");
    const std::string longest(100, 'n');
    // Each archive holds "z" after, or as, the odd part. An end may be missing, half there or
    // followed by rubbish. The folder "./" brings a data block, while "d" claims 4096 bytes and
    // brings none. A size may be in base 256 or come from an extended header, which wins over the
    // 0 in the plain one. Absolute paths, ".." and drive letters are made harmless in the names.
    const std::pair<std::string, Names> cases[] = {
        {last, {"z"}},
        {last + kEnd.substr(512), {"z"}},
        {last + Padded("\0rubbish"s) + Member("beyond", ""), {"z"}},
        {Member(longest, "x") + last, {longest, "z"}},
        {Patched<signed char>(Header("a", 0), 0, "\xE9") + last, {"z", "\xE9"}},
        {Member(".", "data") + Member("./", "data", '5') + Member("./.a", "") + Member("d/", "") + last,
         {".a", "d/", "z"}},
        {Header("d", 4096, '5') + Header("link", 100, '1') + last, {"d/", "link", "z"}},
        {Patched(last, kSizeAt, "\x80\0\0\0\0\0\0\0\0\0\0\4"s), {"z"}},
        {Member("x", "10 size=4\n", 'X') + Patched(last, kSizeAt, "0\0"s), {"z"}},
        {Member("/abs", "") + Member("../up", "") + Member("c:/d", "") + last,
         {"__/", "__/up", "abs", "c_/", "c_/d", "z"}},
        {Member("y", "", '7') + last, {"y", "z"}}};
    for (const auto& [bytes, names] : cases)
    {
        const CRefPtr<CArchiver> archive = Open(bytes);
        ASSERT_EQ(ListTree(archive), names);
        // Reading "z" shows that the reader found the right start of data after whatever came
        // before.
        EXPECT_EQ(ReadAll(GetEntry(archive, "z")), "last") << names[0];
    }
}

TEST_F(TarRecords, SavingMakesUpNoFolderDetails)
{
    const std::string bytes = Member("etc/motd", "hello") + kEnd;
    const CRefPtr<CArchiver> archive = Open(bytes);
    // The folder "etc" exists only through its file's path, so no header is written for it.
    EXPECT_EQ(Save(archive), bytes);
    GetEntry(archive, "etc/motd")->Delete();
    // With the file gone, nothing else would keep the folder, so now it is written.
    EXPECT_EQ(ListTree(Open(Save(archive))), Names{"etc/"});
}

TEST_F(TarRecords, ExtendedTimesCount)
{
    // Eleven bytes of FF and one of FE are -2 in base 256. The 'g' header applies to the members
    // after it, so "early" keeps its own time; the 'x' header overrides it for the next member
    // only, and its half second is dropped.
    const CRefPtr<CArchiver> archive =
        Open(Patched(Header("early", 0), kTimeAt, std::string(11, '\xFF') + '\xFE') +
             Member("g", "11 mtime=7\n", 'g') + Member("x", "22 mtime=9000000000.5\n", 'x') +
             Header("own", 0) + Header("global", 0));
    EXPECT_EQ(GetEntry(archive, "early")->GetTime(), CTime(-2));
    EXPECT_EQ(GetEntry(archive, "own")->GetTime(), CTime(9000000000));
    EXPECT_EQ(GetEntry(archive, "global")->GetTime(), CTime(7));
}

TEST_F(TarRecords, DamageIsAnError)
{
    using enum ArchiveError;
    const std::string good = Member("a", "data");
    // Puts the records before a sound member, so that an error can only come from them.
    const auto pax = [&](const std::string& text) { return Member("x", text, 'x') + good; };
    // The good member is 1024 bytes, so the cuts fall in the header, the data and the padding.
    // Changing 'a' to 'b' puts the checksum off by one. The size 9223372036854775807 is the
    // largest that 64 bits hold with a sign, where rounding up to a block would overflow. A
    // record's length counts its own digits, so 0, 1 and 99 are all wrong for "path=a". Of the
    // sparse maps, one goes backwards and one ends at 10 in a file of 9.
    const std::pair<std::string, ArchiveError> cases[] = {
        {good.substr(0, 300), PrematureEof},
        {good.substr(0, 514), PrematureEof},
        {good.substr(0, 1000), PrematureEof},
        {good + good.substr(0, 511), PrematureEof},
        {good + Member("long", "name", 'L'), PrematureEof},
        {'b' + good.substr(1), BlockHeader},
        {good + 'b' + good.substr(1), BlockHeader},
        {Patched(good, kSizeAt, std::string(10, '\xFF') + "\xFE\0"s), BlockHeader},
        {Patched(good, kSizeAt, '\x80' + std::string(11, '\xFF')), BlockHeader},
        {pax("28 size=9223372036854775807\n"), PrematureEof},
        {pax("0 path=a\n"), BlockHeader},
        {pax("99 path=a\n"), BlockHeader},
        {pax("1 path=a\n"), BlockHeader},
        {pax("21 GNU.sparse.size=9\n26 GNU.sparse.map=4,2,0,2\n"), BlockHeader},
        {pax("21 GNU.sparse.size=9\n22 GNU.sparse.map=6,4\n"), BlockHeader},
        {pax("25 GNU.sparse.realsize=9\n"), BlockHeader},
        {Member("tail", "data", 'M'), StartingDisk},
        {Member("link", "", '2') + Member("link/passwd", "x"), FileInsideFile}};
    for (const auto& damaged : cases)
        EXPECT_EQ(ArchiveErrorOf([&] { Open(damaged.first); }), damaged.second) << &damaged - cases;
}

// As GNU tar does, with a warning: the member keeps what its header says.
TEST_F(TarRecords, ABadValueInAnExtendedHeaderIsIgnored)
{
    class CWarnedProgress : public CRecordingProgress
    {
    public:
        // Collects the code and returns, so that opening goes on after the warning.
        void ReportError(CArchiverException* error, bool) override { warnings.push_back(error->GetCode()); }

        std::vector<ArchiveError> warnings;
    };

    const std::string member = Member("a", "data") + kEnd;
    // The record lengths are all right, so only the values are at fault.
    const std::pair<char, std::string> cases[] = {{'x', "13 mtime=abc\n"}, {'x', "8 uid=x\n"},
                                                  {'x', "9 gid=-1\n"},     {'x', "14 size=12x34\n"},
                                                  {'x', "13 size=-512\n"}, {'g', "13 mtime=abc\n"}};
    for (const auto& [type, text] : cases)
    {
        SCOPED_TRACE(text);
        directory.Write("bad.tar", Member("PaxHeaders/a", text, type) + member);
        CWarnedProgress progress;
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "bad.tar", &progress);
        EXPECT_EQ(progress.warnings, std::vector{ArchiveError::BlockHeader});
        const CRefPtr<CArchiverFile> entry = GetEntry(archive, "a");
        EXPECT_EQ(ReadAll(entry), "data");
        EXPECT_EQ(entry->GetTime(), CTime(1000));
        EXPECT_EQ(entry->GetOwnerId(), 100u);

        // The warning comes on the first line, so the data starts after the first line break. With
        // no line break, find gives npos, and adding 1 wraps to the start of the output.
        const ToolResult gnu = directory.Run("tar -xOf bad.tar 2>&1");
        EXPECT_EQ(gnu.output.substr(gnu.output.find('\n') + 1, 4), "data") << gnu.output;
    }
}

// A size of 8 GB, which no archive at hand can afford to have, and a time before 1970.
TEST_F(TarRecords, WideNumbersTakeGnusBase256)
{
    // 1 << 33 is 8589934592, one more than eleven octal digits can hold.
    const tarHeaderData header = {.name = "big", .size = FileSize{1} << 33, .modifyTime = -1};
    TarBlock block;
    EXPECT_EQ(FailureOf([&] { EncodeTarHeader(header, block); }),
              "The size, date or owner of big cannot be stored in this type of archive.");
    EncodeTarHeader(header, block, kWideSize | kWideTime);
    // The 0x80 marks base 256, and the number follows with its highest byte first: a 2 with four
    // bytes after it is 2 * 2^32.
    EXPECT_EQ(std::string(&block[kSizeAt], 12), "\x80\0\0\0\0\0\0\2\0\0\0\0"s);
    EXPECT_EQ(std::string(&block[kTimeAt], 12), std::string(12, '\xFF'));
    tarHeaderData decoded;
    ASSERT_TRUE(DecodeTarHeader(decoded, block));
    EXPECT_EQ(decoded.size, header.size);
    EXPECT_EQ(decoded.modifyTime, -1);

    // GNU tar lists it before it finds that the data is missing.
    directory.Write("big.tar", std::string(block.begin(), block.end()));
    // Run rather than MustRun, as tar fails in the end on the missing data.
    const std::string listing = directory.Run("TZ=UTC tar --full-time -tvf big.tar 2>&1").output;
    EXPECT_NE(listing.find(" 8589934592 1969-12-31 23:59:59 big"), std::string::npos) << listing;
}

TEST_F(TarRecords, WhatDoesNotFitFailsTheSave)
{
    // Each value is just out of reach of its octal field: a time below zero, an owner of 2097152
    // where seven digits end at 2097151, and a size of 8 GB.
    const std::function<void(CArchiverFile&)> changes[] = {
        [](CArchiverFile& entry) { entry.SetTime(CTime(-1)); },
        [](CArchiverFile& entry) { entry.SetOwnerId(1 << 21); },
        [](CArchiverFile& entry) {
            // The file itself is empty; only the size claimed for it matters.
            entry.SetStoredData(MakeRef<CShadowFileFile>(TempFile(""), 0, FileSize{1} << 33));
        }};
    for (const auto& change : changes)
    {
        const CRefPtr<CArchiver> archive = Open(Member("a", "data"));
        change(*GetEntry(archive, "a"));
        EXPECT_EQ(FailureOf([&] { Save(archive); }),
                  "The size, date or owner of a cannot be stored in this type of archive.");
        // The failure must not leave a partly written archive behind.
        EXPECT_FALSE(directory.Exists("out.tar"));
    }
}

TEST_F(TarRecords, OnlyTextHasItsLineEndsConverted)
{
    const std::string text = "one\n\ttwo\n";
    // Looks like text for 20000 bytes and only then has a NUL, so a look at the beginning alone
    // would convert it and damage it. The PDF has no such byte at all, yet its offsets would no
    // longer fit after a conversion.
    const std::string installer = TextLikeBytes(20000) + "\0\n"s;
    const std::string pdf = "%PDF-1.4\nxref\n";
    const std::string bytes = Member("text", text) + Member("installer", installer) + Member("pdf", pdf) +
                              Member("binary", "a\n\0"s) + kEnd;
    EXPECT_EQ(ReadAll(GetEntry(Open(bytes), "text")), text);

    GetArchiverLibrary()->SetAutoDetectASCII(true);
    // The setting belongs to the shared library object, so it is put back even when the test stops
    // early.
    const CScopeExit restore([] { GetArchiverLibrary()->SetAutoDetectASCII(false); });
    const CRefPtr<CArchiver> archive = Open(bytes);
    EXPECT_TRUE(GetEntry(archive, "text")->IsText());
    EXPECT_FALSE(GetEntry(archive, "binary")->IsText());
    ExtractAll(archive, directory, "out");
    EXPECT_EQ(directory.Read("out/text"), "one\r\n\ttwo\r\n");
    EXPECT_TRUE(directory.Read("out/installer") == installer);
    EXPECT_EQ(directory.Read("out/pdf"), pdf);
    // Conversion is for extraction only: a save with detection on still gives the same bytes.
    EXPECT_TRUE(Save(archive) == bytes);
}

TEST_F(TarRecords, NamesInUtf8AreTranslated)
{
    // A valid UTF-8 name becomes the code page's single byte, and a lone 0xE9, which is not valid
    // UTF-8, is kept as it is. A character outside the code page is spelled out by its number,
    // U+8868 as "#U8868".
    EXPECT_EQ(ReadName("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(ReadName("caf\xE9"), "caf\xE9");
    EXPECT_EQ(ReadName("\xE8\xA1\xA8"), "#U8868");
}

TEST_F(JapaneseTarRecords, NamesMayBeInEitherEncoding)
{
    // The same character exists in the Japanese code page as 95 5C. Its second byte equals a
    // backslash, and must not be taken for a path separator.
    EXPECT_EQ(ReadName("\xE8\xA1\xA8"), "\x95\x5C");
    EXPECT_EQ(ReadName("\x95\x5C"), "\x95\x5C");
}

} // namespace
