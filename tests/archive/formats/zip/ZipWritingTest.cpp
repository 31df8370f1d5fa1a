/*
 * Builds or opens Zip archives in a test directory, saves them and has the result judged by
 * independent readers: Info-ZIP, 7z, bsdtar and Python's zipfile. A test fills or changes an
 * archive in memory, passes it to SaveTestArchive, and then compares extracted files, a printed
 * header listing or raw bytes with what it expects. Several tests open a.zip and save under that
 * same name, so the data of untouched entries has to travel from the old file into the new one.
 * Both fixture names stand for the one class ZipTest and differ only as suite names.
 */
#include "tests/archive/formats/zip/ZipTest.h"

namespace
{

using ZipWriting = ZipTest;
using JapaneseZipWriting = ZipTest;

TEST_F(ZipWriting, RealToolsReadNewArchives)
{
    for (const int method : {kZipMethodStore, kZipMethodDeflate})
    {
        const CRefPtr<CArchiver> archive = Pack(Packing(method));
        SaveTestArchive(archive, m_dir, "a.zip");
        // The computed size has to match the file to the byte, so it must count the headers and
        // the end record as well as the packed data.
        EXPECT_EQ(archive->GetComputedSize(), std::ssize(m_dir.Read("a.zip")));
        ExpectSameFiles(archive);
        ExpectToolsAccept("a.zip");
        m_dir.MustRun("rm -rf out; unzip -d out a.zip && diff -r in out");
    }
}

TEST_F(ZipWriting, WritesTheHeaderFields)
{
    const auto archive = MakeRef<CZipArchiver>();
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "docs/a.txt", "hello", Packing());
    entry->SetTime(CTime(2001, 2, 3, 4, 5, 6));
    entry->SetAttributes(kAttrReadOnly | kAttrArchive, kAttrAll);
    entry->SetComment("note");
    GetEntry(archive, "docs")->SetTime(CTime(1990, 1, 1, 0, 0, 0));
    // This child gets a time but no data, and is still listed as a stored entry. CTime(0) lies in
    // 1970, before DOS dates begin, so the header has to show the earliest date, 1980-01-01.
    GetEntry(archive, "docs")->CreateChild("never written")->SetTime(CTime(0));
    archive->SetComment("about");
    SaveTestArchive(archive, m_dir, "a.zip");
    // In the listing, 33 is read-only (1) plus archive (32), and method 8 is deflate. The folder
    // asks for version 1.0 to extract (10), the files for 2.0 (20). Flag bits of 0 mean that the
    // sizes stand in the local header itself, with no data descriptor behind the data.
    EXPECT_EQ(RunPython(R"(z = zipfile.ZipFile('a.zip')
print(z.comment, z.testzip())
for i in z.infolist():
    print(i.filename, i.date_time, i.create_system, i.create_version, i.extract_version, i.flag_bits, i.compress_type, i.external_attr, i.comment))"),
              "b'about' None\n"
              "docs/ (1990, 1, 1, 0, 0, 0) 0 20 10 0 0 0 b''\n"
              "docs/a.txt (2001, 2, 3, 4, 5, 6) 0 20 20 0 8 33 b'note'\n"
              "docs/never written (1980, 1, 1, 0, 0, 0) 0 20 20 0 0 0 b''\n");
}

TEST_F(ZipWriting, AnEmptyArchiveIsItsEndRecord)
{
    const auto archive = MakeRef<CZipArchiver>();
    archive->SetComment("void");
    SaveTestArchive(archive, m_dir, "a.zip");
    // Four signature bytes, 16 zero bytes for the disk numbers, counts, size and offset, then the
    // comment length 4 as a little-endian word and the comment. The explicit length 6 is needed
    // because the literal contains a zero byte.
    EXPECT_EQ(m_dir.Read("a.zip"), "PK\5\6" + std::string(16, '\0') + std::string("\4\0void", 6));
    EXPECT_EQ(Open("a.zip")->GetComment(), "void");
    EXPECT_EQ(ListTree(Open("a.zip")), Names{});
}

TEST_F(ZipWriting, ChangesAnArchiveThatWasWrittenToAPipe)
{
    // Since zip cannot seek back in a pipe, it puts sizes and CRCs behind the data and flags that
    // in the local headers. The directory in is changed right after packing, so that it already
    // shows the state that the archive has to reach below.
    m_dir.MustRun("cd in; zip -qr - . | cat >../a.zip; rm docs/noise.bin; mv empty void");
    m_dir.Write("new/text.txt", "replaced");
    m_dir.Write("new/added", TextLikeBytes(3000));
    m_dir.MustRun("cp new/* in");

    struct Replacing : CProgressManager
    {
        bool ConfirmReplace(CTessaryFile*, CTessaryFile*) override { return true; }
    } replacing;
    const CRefPtr<CArchiver> archive = Open("a.zip");
    // These three steps repeat on the archive what the shell did to the directory: one deletion,
    // one rename, and the files of new copied in. text.txt exists in both, so the copy relies on
    // ConfirmReplace returning true.
    GetEntry(archive, "docs/noise.bin")->Delete();
    GetEntry(archive, "empty")->Rename("void");
    CopyChildren(DiskFile(m_dir, "new"), archive, Packing(), &replacing);
    SaveTestArchive(archive, m_dir, "a.zip");

    ExpectSameFiles(Open("a.zip"));
    ExpectToolsAccept("a.zip");
    // A reader that cannot seek depends on the local headers and their flags.
    m_dir.MustRun("mkdir out && cat a.zip | bsdtar -xf - -C out && diff -r in out");
}

TEST_F(ZipWriting, KeepsPermissionsAndLinks)
{
    m_dir.MustRun("cd in; chmod 751 text.txt; ln -s text.txt link; zip -qy ../a.zip text.txt link empty");
    const CRefPtr<CArchiver> archive = Open("a.zip");
    // Only the DOS attributes of this entry change. They live in the low byte of the external
    // attributes, while the Unix mode sits in the upper 16 bits, hence the mask of 255 in the
    // check below.
    GetEntry(archive, "empty")->SetAttributes(kAttrHidden, kAttrHidden);
    SaveTestArchive(archive, m_dir, "a.zip");
    EXPECT_EQ(m_dir.MustRun("unzip -qd out a.zip; cd out; stat -c %a text.txt; readlink link"),
              "751\ntext.txt\n");
    EXPECT_EQ(RunPython("print(zipfile.ZipFile('a.zip').getinfo('empty').external_attr & 255)"), "2\n");
}

TEST_F(ZipWriting, KeepsEntriesThatItCannotDecode)
{
    m_dir.MustRun("cd in; 7z a -mem=AES256 -psecret ../a.zip docs; 7z a -mm=LZMA ../a.zip text.txt");
    const CRefPtr<CArchiver> archive = Open("a.zip");
    // Confirms that the entry really is unreadable here; otherwise the rest would not show that
    // undecodable data is copied as it stands.
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(GetEntry(archive, "docs/noise.bin")); }),
              ArchiveError::UnsupportedEncryption);
    AddEntry(archive, "empty", "");
    WriteAll(GetEntry(archive, "docs/deep/runs.bin"), m_dir.Read("in/docs/deep/runs.bin"));
    SaveTestArchive(archive, m_dir, "a.zip");
    // 7z needs the password for the entries that were kept. unzip gets none and can still test
    // runs.bin, because writing that entry again replaced its encrypted data with plain packed
    // data.
    m_dir.MustRun(
        "7z x -psecret -oout a.zip && diff -r -x hollow in out && unzip -t a.zip docs/deep/runs.bin");
}

// The raw string leaves the escapes to Python, which stores these non-ASCII names as UTF-8. No
// entry is written for the folder itself.
const char kUtf8Archive[] = R"(
with zipfile.ZipFile('a.zip', 'w') as z:
    for name in ('caf\u00e9/\u8868.txt', 'caf\u00e9/\U0001F600'):
        z.writestr(name, 'data')
    z.infolist()[0].comment = '\u00e9\u8868'.encode())";
const char kListUtf8Archive[] =
    "print(ascii([(i.filename, i.comment.decode()) for i in zipfile.ZipFile('a.zip').infolist()]))";

TEST_F(ZipWriting, KeepsUtf8Names)
{
    RunPython(kUtf8Archive);
    const CRefPtr<CArchiver> archive = Open("a.zip");
    // A character that the ANSI code page lacks appears as #U and its hexadecimal code, while \xE9
    // has a place there and stays one byte.
    EXPECT_EQ(ListTree(archive), (Names{"caf\xE9/", "caf\xE9/#U1F600", "caf\xE9/#U8868.txt"}));
    WriteAll(GetEntry(archive, "caf\xE9/#U1F600"), "new");
    AddEntry(archive, "caf\xE9/\xFC", "");
    SaveTestArchive(archive, m_dir, "a.zip");
    // The escaped forms must not reach the file: the Unicode names come back even for the entry
    // whose data was replaced. The folder, which had no entry of its own, now has one in front.
    EXPECT_EQ(RunPython(kListUtf8Archive), R"([('caf\xe9/', ''), ('caf\xe9/\u8868.txt', '\xe9\u8868'), )"
                                           R"(('caf\xe9/\U0001f600', ''), ('caf\xe9/\xfc', '')])"
                                           "\n");
}

TEST_F(JapaneseZipWriting, ASecondByteIsNoBackslash)
{
    RunPython(kUtf8Archive);
    EXPECT_EQ(ListTree(Open("a.zip")), (Names{"caf#U00E9/", "caf#U00E9/#U1F600", "caf#U00E9/\x95\\.txt"}));

    const auto archive = MakeRef<CZipArchiver>();
    AddEntry(archive, "\x95\\/\x95\\.txt", "data");
    SaveTestArchive(archive, m_dir, "b.zip");
    EXPECT_EQ(ListTree(Open("b.zip")), (Names{"\x95\\/", "\x95\\/\x95\\.txt"}));
}

TEST_F(ZipWriting, WritesNamesInTheOemCodePageWhereItHoldsThem)
{
    // One flag, 2048, declares both name and comment of an entry to be UTF-8, so they are encoded
    // together. The first entry fits code page 437 entirely and gets flag 0, with \xE4 stored as
    // 0x84. In the second the name forces UTF-8 on a comment that would have fitted; in the third
    // the comment forces it on a plain name.
    const auto archive = MakeRef<CZipArchiver>();
    AddEntry(archive, "\xD6lf\xE4sser.txt", "1")->SetComment("F\xE4sser");
    // Code page 437 has no thorn and no euro sign.
    AddEntry(archive, "\xDEorn \x80.txt", "2")->SetComment("\xE4");
    AddEntry(archive, "plain", "3")->SetComment("\xDE");
    SaveTestArchive(archive, m_dir, "a.zip");
    EXPECT_EQ(ListTree(Open("a.zip")), (Names{"plain", "\xD6lf\xE4sser.txt", "\xDEorn \x80.txt"}));
    EXPECT_EQ(GetEntry(Open("a.zip"), "\xD6lf\xE4sser.txt")->GetComment(), "F\xE4sser");
    EXPECT_EQ(GetEntry(Open("a.zip"), "plain")->GetComment(), "\xDE");

    EXPECT_EQ(RunPython("print(ascii([(i.filename, i.flag_bits, i.comment) for i in "
                        "zipfile.ZipFile('a.zip').infolist()]))"),
              R"([('\xd6lf\xe4sser.txt', 0, b'F\x84sser'), ('\xdeorn \u20ac.txt', 2048, b'\xc3\xa4'), )"
              R"(('plain', 2048, b'\xc3\x9e')])"
              "\n");
    // Info-ZIP turns code page 437 into ISO 8859-1.
    EXPECT_EQ(m_dir.MustRun("LC_ALL=C unzip -Z1 a.zip | grep -a sser"), "\xD6lf\xE4sser.txt\n");
}

// Python's ZipInfo.extra is the central header's; the local header's is read here.
const char kListExtraFields[] = R"(
z = zipfile.ZipFile('a.zip')
for i in z.infolist():
    z.fp.seek(i.header_offset + 26)
    n, m = struct.unpack('<2H', z.fp.read(4))
    z.fp.seek(n, 1)
    print(i.filename, i.extra.hex(), z.fp.read(m).hex(), len(i.comment)))";

// The name length stands at offset 26 of a local header and the extra length at 28, so the script
// reads both, skips the name and prints the local extra field next to the central one. The two can
// differ for the same entry, and both have to survive.
TEST_F(ZipWriting, KeepsTheExtraFieldsAndCommentsOfUnchangedEntries)
{
    m_dir.MustRun("cd in; touch -d '2011-01-01 10:00:00' text.txt empty; zip -q ../a.zip text.txt empty");
    RunPython(R"(
with zipfile.ZipFile('a.zip', 'a') as z:
    i = zipfile.ZipInfo('noted')
    i.extra = b'\xfe\xca\x03\x00abc'
    i.comment = b'c' * 1000
    z.writestr(i, 'x'))");
    const std::string before = RunPython(kListExtraFields);
    // 5554 is "UT" in hexadecimal, the tag of Info-ZIP's timestamp field. Without it the
    // comparisons below would prove nothing.
    ASSERT_NE(before.find("text.txt 5554"), std::string::npos) << before;

    const CRefPtr<CArchiver> archive = Open("a.zip");
    AddEntry(archive, "new", "y");
    SaveTestArchive(archive, m_dir, "a.zip");
    EXPECT_EQ(RunPython(kListExtraFields), before + "new   0\n");
    ExpectToolsAccept("a.zip");

    // A time of its own in an extra field would stand against the new one.
    const CRefPtr<CArchiver> changed = Open("a.zip");
    GetEntry(changed, "text.txt")->SetTime(CTime(2020, 2, 2, 12, 0, 0));
    SaveTestArchive(changed, m_dir, "a.zip");
    EXPECT_NE(m_dir.MustRun("unzip -l a.zip").find("2020-02-02 12:00   text.txt"), std::string::npos);
    // Both extra fields of the changed entry are gone: the name, three blanks around two empty
    // strings, and comment length 0. "text.txt   0", the line break and "empty" make the 18
    // characters.
    EXPECT_EQ(RunPython(kListExtraFields).substr(0, 18), "text.txt   0\nempty");
}

TEST_F(ZipWriting, ExtractsWhatWasAdded)
{
    // Mixed line ends would reveal any newline conversion on the way in or out.
    const std::string text = "one\ntwo\r\nthree\rfour";
    for (const int method : {kZipMethodStore, kZipMethodDeflate})
    {
        SCOPED_TRACE(method);
        const auto archive = MakeRef<CZipArchiver>();
        AddEntry(archive, "a.txt", text, Packing(method));
        // Read once before the save and once after it from the same object, as the entry has to
        // stay readable in both states.
        EXPECT_EQ(ReadAll(GetEntry(archive, "a.txt")), text);
        SaveTestArchive(archive, m_dir, "a.zip");
        EXPECT_EQ(ReadAll(GetEntry(archive, "a.txt")), text);
        EXPECT_EQ(m_dir.MustRun("unzip -p a.zip"), text);
    }
}

TEST_F(ZipWriting, SizesAreUnsignedAndHaveALimit)
{
    const auto archive = MakeRef<CZipArchiver>();
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "huge", "", Packing());
    // As a signed 32-bit number this would be -2. No data of that length exists; only the size
    // field is under test.
    entry->SetSize(0xFFFFFFFE);
    SaveTestArchive(archive, m_dir, "a.zip");
    EXPECT_EQ(GetEntry(Open("a.zip"), "huge")->GetSize(), 0xFFFFFFFE);

    const std::string saved = m_dir.Read("a.zip");
    // One more than 32 bits can hold; cut down to the field it would become 0. The save has to
    // fail and leave the earlier a.zip as it was.
    entry->SetSize(0x100000000);
    EXPECT_EQ(FailureOf([&] { SaveTestArchive(archive, m_dir, "a.zip"); }),
              "The archive or one of its files is too large for the Zip format.");
    EXPECT_EQ(m_dir.Read("a.zip"), saved);
}

TEST_F(ZipWriting, RefusesMoreEntriesThanItCanCount)
{
    const auto archive = MakeRef<CZipArchiver>();
    // Runs kZipMaxCount + 1 times and raises counts without creating entries. The argument
    // alternates between 0 and 1, so neither value alone passes the limit; their sum does.
    for (int i = 0; i <= kZipMaxCount; ++i)
        archive->IncrementCount(i % 2);
    EXPECT_EQ(ArchiveErrorOf([&] { SaveTestArchive(archive, m_dir, "a.zip"); }), ArchiveError::TooManyFiles);
}

} // namespace
