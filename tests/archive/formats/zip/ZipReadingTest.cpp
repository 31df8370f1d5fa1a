/*
 * Checks how zip archives are opened, listed and unpacked, including damaged, ambiguous and
 * foreign ones. Most tests make archives in the scratch folder, either with command-line tools or
 * with a Python script appended to kBuilder, then open them and compare names, comments and data
 * with what went in. Several cases also run unzip, 7z or Python on the same file, so that an
 * expectation rests on a second reader too. In kBuilder's output a local header takes 30 bytes
 * plus its name, a central header 46 plus name, extra field and comment, and an end record 22 plus
 * comment; the offsets written in the tests depend on these sizes.
 */
#include "tests/archive/formats/zip/ZipTest.h"
#include "tests/support/Files.h"
#include "tests/support/RecordingProgress.h"

namespace
{

using ZipReading = ZipTest;

// Python that builds archives byte by byte.
const std::string kBuilder = R"(
def fields(name, data, flags=0, method=0, sized=True, extra=b''):
    sizes = (zlib.crc32(data), len(data), len(data)) if sized else (0, 0, 0)
    return struct.pack('<5H3I2H', 20, flags, method, 0, 33, *sizes, len(name), len(extra))
def local(name, data=b'', extra=b'', **options):
    return b'PK\3\4' + fields(name, data, extra=extra, **options) + name + extra + data
def streamed(name, data, signature):
    return local(name, data, flags=8, sized=False) + signature + struct.pack('<3I', zlib.crc32(data), len(data), len(data))
def central(name, data=b'', offset=0, disk=0, comment=b'', attributes=0, host=0, extra=b'', version=20):
    return (b'PK\1\2' + bytes([version, host]) + fields(name, data, extra=extra) +
            struct.pack('<3H2I', len(comment), disk, 0, attributes, offset) + name + extra + comment)
def end(count=0, size=0, offset=0, comment=b''):
    return b'PK\5\6' + struct.pack('<4H2IH', 0, 0, count, count, size, offset, len(comment)) + comment
def archive(body, *headers, comment=b''):
    return body + b''.join(headers) + end(len(headers), len(b''.join(headers)), len(body), comment)
def unicode_field(id, text, utf8):
    return struct.pack('<2HBI', id, 5 + len(utf8), 1, zlib.crc32(text)) + utf8
def save(name, data):
    open(name, 'wb').write(data)
)";

TEST_F(ZipReading, ReadsWhatRealToolsWrite)
{
    // The prefixed archives keep offsets that ignore the 5000 or 130000 bytes put before them,
    // except adjusted.zip, where zip -A corrects them. junk.zip has 20000 bytes after its end
    // record. The long-junk archives have 50000 + 40000 = 90000, more than the 65535 bytes that
    // the longest comment can take, so looking back just one comment's length from the end would
    // miss the record.
    m_dir.MustRun(R"(cd in
        zip -q -0 inner.zip text.txt
        for level in 0 1 6 9; do zip -qr -$level ../level$level.zip .; done
        zip -qr -0 - . | cat >../piped.zip
        zip -qr -fz ../zip64.zip .
        7z a ../7z.zip .
        bsdtar -cf ../bsdtar.zip --format zip *
        find . -depth | zip -q ../folders-last.zip -@
        cd ..
        head -c 5000 /bin/ls | cat - level6.zip >prefixed.zip
        cp prefixed.zip adjusted.zip && zip -qA adjusted.zip
        head -c 130000 /dev/zero | tr '\0' x | cat - level6.zip >long-prefix.zip
        cat level0.zip in/docs/noise.bin >junk.zip
        for f in piped zip64 bsdtar; do cat $f.zip in/docs/deep/runs.bin in/text.txt >long-junk-$f.zip; done)");
    for (const std::string& name : m_dir.List())
    {
        SCOPED_TRACE(name);
        // Whatever lies outside "in" is taken for an archive of it, so a script above that leaves
        // any other file in the scratch folder makes this loop fail.
        if (!name.starts_with("in/"))
            ExpectSameFiles(Open(name));
    }
}

TEST_F(ZipReading, ReadsWhatCameFromAPipe)
{
    // Data from a pipe have no file name, hence the lookups of "-" and "Untitled" below. The
    // output of zip goes through a pipe as well, where it can't seek back to fill in sizes in the
    // local header.
    m_dir.MustRun("cat in/text.txt | zip -q - - | cat >zip.zip; cat in/text.txt | 7z a -si 7z.zip");
    EXPECT_TRUE(ReadAll(GetEntry(Open("zip.zip"), "-")) == m_dir.Read("in/text.txt"));
    EXPECT_TRUE(ReadAll(GetEntry(Open("7z.zip"), "Untitled")) == m_dir.Read("in/text.txt"));
}

TEST_F(ZipReading, ReadsAndKeepsShrunkAndImplodedEntries)
{
    for (const std::string name : {"shrunk", "imploded-4k-2trees", "imploded-8k-3trees"})
    {
        SCOPED_TRACE(name);
        const std::string sample = SourcePath("tests/archive/formats/zip/samples/" + name + ".zip.b64");
        // unzip unpacks the sample into a folder with the sample's own name, and that folder then
        // serves as the reference in place of "in".
        m_dir.MustRun("f=" + name + "; base64 -d '" + sample + "' >$f.zip && unzip -d $f $f.zip");
        const CRefPtr<CArchiver> archive = Open(name + ".zip");
        ExpectSameFiles(archive, name);
        // Saving is checked by unzip and not by our own reader, which could share a mistake with
        // the writer.
        SaveTestArchive(archive, m_dir, "saved.zip");
        m_dir.MustRun("unzip -t saved.zip");
    }
}

TEST_F(ZipReading, ReadsDetails)
{
    // The time has an even number of seconds because the DOS time in a zip header counts in steps
    // of two; an odd one might not survive. With -c zip reads the entry's comment from its input,
    // with -z the archive's.
    m_dir.MustRun("cd in; touch -d '1999-12-31 23:58:56' text.txt; echo note | zip -qc ../a.zip text.txt; "
                  "echo about | zip -qz ../a.zip");
    const CRefPtr<CArchiver> archive = Open("a.zip");
    const CRefPtr<CArchiverFile> entry = GetEntry(archive, "text.txt");
    EXPECT_EQ(archive->GetComment(), "about");
    EXPECT_FALSE(archive->IsModified());
    EXPECT_EQ(entry->GetComment(), "note");
    EXPECT_EQ(entry->GetTime(), CTime(1999, 12, 31, 23, 58, 56));
    EXPECT_EQ(entry->GetSize(), 40000);
    EXPECT_EQ(entry->GetCompressMethod()->GetName(), "Deflate");
    EXPECT_FALSE(entry->IsText());
}

TEST_F(ZipReading, ConvertsNames)
{
    // There are no central headers here, so the names can come only from the local ones. The
    // backslash has to become a folder separator: DOS\README.TXT is listed under "DOS/".
    RunPython(kBuilder + R"(
save('a.zip', local(b'DOS\\README.TXT') + local(b'ReadMe.txt') + local(b'/') + local(b'../../up') + end()))");
    EXPECT_EQ(ListTree(Open("a.zip")).front(), "DOS/");
    // The setting belongs to the shared library object and would outlast this test if the
    // fixture's destructor didn't reset it. The archive is opened again afterwards, since the
    // first one was read under the old setting.
    GetArchiverLibrary()->SetLowercaseNames(true);
    const CRefPtr<CArchiver> archive = Open("a.zip");
    // Four members go in and three files are counted. The path ../../up must not leave a folder
    // called ".." in the tree, where it could lead an extraction out of its target.
    EXPECT_EQ(archive->GetFileCount(), 3);
    EXPECT_TRUE(GetEntry(archive, "dos/readme.txt") && GetEntry(archive, "ReadMe.txt"));
    EXPECT_FALSE(archive->HasChildNamed(".."));
}

TEST_F(ZipReading, ReadsNamesOfMsDosAndWindowsInTheOemCodePage)
{
    // Host and version go into the central header's "made by" field, and the same bytes are stored
    // each time, so differing results can only come from that field. In code page 437, 0x99 and
    // 0x84 are the letters that code page 1252 has at 0xD6 and 0xE4. Host 11 is there twice
    // because its version decides: 20 leaves the bytes alone, 50 has them converted.
    RunPython(kBuilder + R"(
for host, version in ((0, 20), (3, 20), (6, 20), (11, 20), (11, 50)):
    save('host%d-%d.zip' % (host, version), archive(local(b'\x99lf\x84sser.txt', b'x'),
         central(b'\x99lf\x84sser.txt', b'x', host=host, version=version, comment=b'F\x84sser'))))");
    struct Case
    {
        const char* file;
        const char* name;
        const char* comment;
    };
    // Unix keeps the bytes that it had, and so do the programs for NTFS but PKZIP 2.50.
    const Case cases[] = {{"host0-20.zip", "\xD6lf\xE4sser.txt", "F\xE4sser"},
                          {"host3-20.zip", "\x99lf\x84sser.txt", "F\x84sser"},
                          {"host6-20.zip", "\xD6lf\xE4sser.txt", "F\xE4sser"},
                          {"host11-20.zip", "\x99lf\x84sser.txt", "F\x84sser"},
                          {"host11-50.zip", "\xD6lf\xE4sser.txt", "F\xE4sser"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const CRefPtr<CArchiver> archive = Open(c.file);
        EXPECT_EQ(ListTree(archive), Names{c.name});
        // A comment goes through the same conversion as the name, so a change to the rule for one
        // must cover the other.
        EXPECT_EQ(archive->GetEntries()[0]->GetComment(), c.comment);
        // Info-ZIP turns code page 437 into ISO 8859-1, which is 1252 where names are concerned.
        EXPECT_EQ(m_dir.MustRun(std::string("LC_ALL=C unzip -Z1 ") + c.file), c.name + std::string("\n"));
    }
}

TEST_F(ZipReading, NamesInTheOemCodePageAreSavedAsTheyWere)
{
    // Box drawing, which code page 1252 lacks, and what earlier versions wrote in code page 1252.
    RunPython(kBuilder + R"(
names = [b'\xC9\xCD\xBB.txt', b'\xE9t\xE9/\xE0 la plage']
save('a.zip', archive(b''.join(local(n, b'x') for n in names), *(central(n, b'x') for n in names))))");
    const CRefPtr<CArchiver> archive = Open("a.zip");
    // The added entry gives the archive something new to save, while the old names must still come
    // out byte for byte, though they were converted for display when read.
    AddEntry(archive, "new", "y");
    SaveTestArchive(archive, m_dir, "b.zip");
    // Python decodes a name without the UTF-8 flag as code page 437, so encoding it back yields
    // the stored bytes. The third name's folder had no member of its own; saving writes one for
    // it, just before its content.
    EXPECT_EQ(RunPython("print([i.filename.encode('cp437') for i in zipfile.ZipFile('b.zip').infolist()])"),
              "[b'\\xc9\\xcd\\xbb.txt', b'\\xe9t\\xe9/', b'\\xe9t\\xe9/\\xe0 la plage', b'new']\n");
}

TEST_F(ZipReading, ReadsInfoZipsUnicodeFields)
{
    RunPython(kBuilder + R"(
name, utf8 = b'Olfasser.txt', '\u00d6lf\u00e4sser.txt'.encode()
note = unicode_field(0x6375, b'Fasser', 'F\u00e4sser'.encode())
save('fields.zip', archive(local(name, b'x', extra=unicode_field(0x7075, name, utf8)),
                           central(name, b'x', host=3, comment=b'Fasser', extra=unicode_field(0x7075, name, utf8) + note)))
save('stale.zip', archive(local(name, b'x'), central(name, b'x', host=3, comment=b'Fasser',
                                                     extra=unicode_field(0x7075, b'other', utf8) + unicode_field(0x6375, b'other', b'F\xc3\xa4sser')))))");
    // Each field carries the CRC of the plain text that it translates. In fields.zip the CRCs
    // match and the UTF-8 text wins. In stale.zip they were taken of "other", as if a tool had
    // renamed the entry without updating the field, so the plain name and comment stand.
    const std::pair<const char*, std::pair<CString, CString>> cases[] = {
        {"fields.zip", {"\xD6lf\xE4sser.txt", "F\xE4sser"}}, {"stale.zip", {"Olfasser.txt", "Fasser"}}};
    for (const auto& [file, texts] : cases)
    {
        SCOPED_TRACE(file);
        const CRefPtr<CArchiverFile> entry = Open(file)->GetEntries()[0];
        EXPECT_EQ(entry->GetName(), texts.first);
        EXPECT_EQ(entry->GetComment(), texts.second);
    }
    EXPECT_EQ(m_dir.MustRun("7z l -slt fields.zip | grep '^Path = .*txt'"),
              "Path = \xC3\x96lf\xC3\xA4sser.txt\n");
}

TEST_F(ZipReading, TheCentralDirectoryNamesTheEntries)
{
    RunPython(kBuilder + R"(
save('other.zip', archive(local(b'b', b'1'), central(b'a', b'1')))
save('missing.zip', archive(local(b'', b'1'), central(b'a', b'1'))))");
    for (const char* file : {"other.zip", "missing.zip"})
    {
        SCOPED_TRACE(file);
        EXPECT_EQ(ListTree(Open(file)), Names{"a"});
        // The name comes from the directory, but the data are found with the local header's own
        // name length: in missing.zip that is 0, so they start at byte 30, where the central
        // name's length of 1 would give 31 and skip them.
        EXPECT_EQ(ReadAll(GetEntry(Open(file), "a")), "1");
        EXPECT_EQ(m_dir.MustRun(std::string("unzip -Z1 ") + file), "a\n");
    }
}

TEST_F(ZipReading, AnArchiveInTheCommentIsJustAComment)
{
    RunPython(kBuilder + R"(
inner = archive(local(b'inner', b'1'), central(b'inner', b'1'))
save('inner', inner)
save('outer.zip', archive(local(b'outer', b'2'), central(b'outer', b'2'), comment=inner))
save('prefixed.zip', b'stub' + archive(local(b'outer', b'2'), central(b'outer', b'2'), comment=inner)))");
    // The inner end record lies nearer to the end of the file and is valid in itself, so the first
    // one met when searching backwards is the wrong one. With the four bytes of "stub" in front,
    // the outer record's offsets are off as well, and it must still be preferred.
    for (const char* file : {"outer.zip", "prefixed.zip"})
    {
        SCOPED_TRACE(file);
        const CRefPtr<CArchiver> archive = Open(file);
        EXPECT_EQ(ListTree(archive), Names{"outer"});
        EXPECT_EQ(ReadAll(GetEntry(archive, "outer")), "2");
        // The comment contains zero bytes from the inner headers, so its whole view is compared
        // and not a C string, which would end at the first of them.
        EXPECT_TRUE(archive->GetComment().View() == m_dir.Read("inner"));
    }
    // As 7-Zip reads it; Info-ZIP and Python take the comment's end record for the archive's.
    EXPECT_EQ(m_dir.MustRun("7z l -ba outer.zip | grep -o '[a-z]*$'"), "outer\n");
}

// False end records are cheap to make: a comment may hold any number of them, each of which may even
// reach exactly to the end of the file.
TEST_F(ZipReading, ACommentFullOfEndRecordsHidesNoMember)
{
    RunPython(kBuilder + R"(
nested = b''
for _ in range(20):
    nested = end(comment=nested)
for name, comment in (('bare', b'PK\5\6' * 20 + b'!' * 30), ('nested', nested)):
    save(name, comment)
    save(name + '.zip', archive(local(b'outer', b'2'), central(b'outer', b'2'), comment=comment)))");
    // In "nested" each record's comment is exactly the records after it, with lengths from 0 to 19
    // * 22 = 418, so every one ends where the file does. In "bare" the 30 filler bytes exceed the
    // 18 that follow a signature in an end record, so even the last signature has a whole record's
    // worth of bytes behind it.
    for (const char* name : {"bare", "nested"})
    {
        SCOPED_TRACE(name);
        const CRefPtr<CArchiver> archive = Open(std::string(name) + ".zip");
        EXPECT_EQ(ListTree(archive), Names{"outer"});
        EXPECT_TRUE(archive->GetComment().View() == m_dir.Read(name));

        // The saved file carries the same misleading comment, so it is opened again to show that
        // our own output can be read back.
        SaveTestArchive(archive, m_dir, "saved.zip");
        const CRefPtr<CArchiver> saved = Open("saved.zip");
        EXPECT_EQ(ListTree(saved), Names{"outer"});
        EXPECT_EQ(ReadAll(GetEntry(saved, "outer")), "2");
        EXPECT_TRUE(saved->GetComment().View() == m_dir.Read(name));
    }
}

TEST_F(ZipReading, ACommentCutOffByTheEndOfTheFileIsWhatIsThere)
{
    RunPython(kBuilder + R"(
good = archive(local(b'a', b'1'), central(b'a', b'1'), comment=b'cut off here')
save('cut.zip', good[:-4])
save('no-directory.zip', local(b'a', b'1') + end(comment=b'cut off here')[:-4]))");
    // The end record announces 12 bytes of comment and 8 are left, which must not disqualify it.
    // In no-directory.zip it also counts no entries, so "a" has to be found through its local
    // header.
    for (const char* file : {"cut.zip", "no-directory.zip"})
    {
        SCOPED_TRACE(file);
        const CRefPtr<CArchiver> archive = Open(file);
        EXPECT_EQ(ListTree(archive), Names{"a"});
        EXPECT_EQ(archive->GetComment(), "cut off ");
    }
    EXPECT_EQ(m_dir.Run("unzip -Z1 cut.zip").output.find("a\n") != std::string::npos, true);
}

TEST_F(ZipReading, RefusesMembersThatShareTheirData)
{
    // The second member's header lies inside the first one's data, as in a zip bomb of overlapped members.
    RunPython(kBuilder + R"(
inner = local(b'b', b'data')
save('overlap.zip', archive(local(b'a', inner), central(b'a', inner), central(b'b', b'data', offset=31))))");
    // The first header and its name take 30 + 1 bytes, so offset 31 is where the data of "a"
    // begin, and a proper header for "b" stands there. Each member is sound alone; the fault shows
    // when their extents are compared, 0 to 66 for "a" and 31 to 66 for "b".
    EXPECT_EQ(FailureOf([&] { Open("overlap.zip"); }),
              "Invalid zip file with overlapped components (possible zip bomb).");
    const ToolResult unzip = m_dir.Run("unzip -t overlap.zip");
    EXPECT_NE(unzip.status, 0);
    EXPECT_NE(unzip.output.find("overlapped components"), std::string::npos) << unzip.output;
}

TEST_F(ZipReading, TheLocalZip64SizesAreTheOnesUsed)
{
    // The central header's sizes are wrong, and would cut the data short.
    RunPython(kBuilder + R"(
def header(data, sizes):
    return struct.pack('<5H3I2H', 45, 0, 0, 0, 33, zlib.crc32(data), 0xFFFFFFFF, 0xFFFFFFFF, 1, 20) + struct.pack('<2H2Q', 1, 16, *sizes)
local64 = b'PK\3\4' + header(b'data', (4, 4))[:30 - 4] + b'a' + header(b'data', (4, 4))[26:] + b'data'
central64 = b'PK\1\2' + bytes([45, 0]) + header(b'data', (2, 2))[:26] + struct.pack('<3H2I', 0, 0, 0, 0, 0) + b'a' + header(b'data', (2, 2))[26:]
save('zip64.zip', local64 + central64 + end(1, len(central64), len(local64))))");
    // The 32-bit sizes are 0xFFFFFFFF in both headers, which sends the reader to the Zip64 extra
    // field: it says 4 in the local header and 2 in the central one. Going by the latter would
    // give "da".
    const CRefPtr<CArchiver> archive = Open("zip64.zip");
    const CRefPtr<CArchiverFile> entry = GetEntry(archive, "a");
    EXPECT_EQ(entry->GetSize(), 4);
    EXPECT_EQ(ReadAll(entry), "data");
    EXPECT_EQ(m_dir.MustRun("unzip -p zip64.zip a"), "data");
}

TEST_F(ZipReading, KeepsDuplicatesApart)
{
    RunPython(kBuilder + R"(
body = local(b'a', b'1') + local(b'a', b'2')
save('right.zip', archive(body, central(b'a', b'2', 32, comment=b'second'), central(b'a', b'1', comment=b'first')))
save('wrong-offsets.zip', archive(body, central(b'a', b'1', 5, comment=b'first'), central(b'a', b'2', 7, comment=b'second'))))");
    // Each local member takes 32 bytes, so 32 is the true offset of the second. right.zip lists
    // them in reverse, yet they are expected in the order of their data. In wrong-offsets.zip
    // nothing starts at 5 or 7, and the headers are paired with the members in sequence.
    for (const char* name : {"right.zip", "wrong-offsets.zip"})
    {
        const CRefPtr<CArchiver> archive = Open(name);
        const auto entries = archive->GetEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0]->GetName(), "a");
        // Comment and data are joined because the comment comes from the central header and the
        // data from the local member: "first2" would mean that the two were paired wrongly.
        EXPECT_EQ(entries[0]->GetComment() + ReadAll(entries[0]).c_str(), "first1");
        EXPECT_EQ(entries[1]->GetComment() + ReadAll(entries[1]).c_str(), "second2");
    }
}

// Into a folder that the extraction makes, the second of two members whose names differ only in case still
// has to ask.
TEST_F(ZipReading, DuplicatesAskBeforeReplacingWhatTheyExtracted)
{
    RunPython(kBuilder + R"(
body = local(b'd/a', b'1') + local(b'd/A', b'2') + local(b'd/b', b'3')
save('twice.zip', archive(body, central(b'd/a', b'1'), central(b'd/A', b'2', 34), central(b'd/b', b'3', 68))))");
    const CRefPtr<CArchiver> archive = Open("twice.zip");
    for (const bool replaces : {false, true})
    {
        // Each round needs a folder that didn't exist before, so that "A" can clash only with the
        // "a" extracted a moment earlier. That is why the folder is deleted at the end of the
        // loop.
        m_dir.Write("out/", "");
        CRecordingProgress progress;
        progress.replaces = replaces;
        const CCompressData plain;
        GetEntry(archive, "d")->CopyTo(DiskFile(m_dir, "out"), {}, &plain, &progress);
        // Names ignore case on this side, and which spelling a replacement keeps is the system's affair.
        EXPECT_EQ(progress.replaceQuestions, Names{"A"});
        Names names = m_dir.List("out");
        for (std::string& name : names)
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::tolower(c); });
        EXPECT_EQ(names, (Names{"d/", "d/a", "d/b"}));
        EXPECT_EQ(ReadAll(DiskFile(m_dir, "out/d/a")), replaces ? "2" : "1");
        DiskFile(m_dir, "out")->Delete();
    }
}

TEST_F(ZipReading, FindsTheEndOfDataWithoutTheDirectory)
{
    RunPython(kBuilder + R"(
inner = archive(streamed(b'x', b'inner', b'PK\7\x08'), central(b'x', b'inner'))
save('inner', inner)
last = local(b'b', b'last') + end()
save('signed.zip', b'PK\7\x08' + streamed(b'a', inner, b'PK\7\x08') + last)
save('unsigned.zip', streamed(b'a', inner, b'') + last)
save('missing.zip', local(b'a', b'data', flags=8) + last)
save('short.zip', local(b'a', b'data') + b'padding' + last))");
    // The data of "a" are an archive with a descriptor, headers and an end record of its own, so
    // stopping at the first signature would cut them short. A descriptor counts only if its CRC
    // and sizes fit the data before it, whether or not it has a signature. missing.zip sets the
    // flag for a descriptor but has its sizes in the header, and short.zip has seven stray bytes
    // before the next member.
    const std::pair<const char*, std::string> cases[] = {{"signed.zip", m_dir.Read("inner")},
                                                         {"unsigned.zip", m_dir.Read("inner")},
                                                         {"missing.zip", "data"},
                                                         {"short.zip", "data"}};
    for (const auto& [name, data] : cases)
    {
        const CRefPtr<CArchiver> archive = Open(name);
        ASSERT_EQ(ListTree(archive), (Names{"a", "b"})) << name;
        EXPECT_EQ(ReadAll(GetEntry(archive, "a")), data) << name;
        EXPECT_EQ(ReadAll(GetEntry(archive, "b")), "last") << name;
    }
}

TEST_F(ZipReading, GoesByTheDirectoryWhereThereIsOne)
{
    RunPython(kBuilder + R"(
old = local(b'a', b'old') + b'gap'
save('updated.zip', archive(old + local(b'a', b'new') + b'signing block', central(b'a', b'new', len(old), disk=1, attributes=3)))
save('decoy.zip', b'MZ' + local(b'in the program') + b'code' + archive(local(b'a', b'new'), central(b'a', b'new', attributes=3))))");
    // In updated.zip the directory points to offset 34 + 3 = 37, past the old member and the gap,
    // so the old data must not appear. In decoy.zip 2 + 44 + 4 = 50 bytes precede the archive and
    // the offsets don't count them; the local header among these bytes must not become an entry.
    for (const char* name : {"updated.zip", "decoy.zip"})
    {
        const CRefPtr<CArchiver> archive = Open(name);
        ASSERT_EQ(ListTree(archive), Names{"a"}) << name;
        EXPECT_EQ(ReadAll(GetEntry(archive, "a")), "new");
        // Attributes are stored in the central header alone, so this also shows that it was
        // matched with its member: 3 is read-only (1) plus hidden (2).
        EXPECT_EQ(GetEntry(archive, "a")->GetAttributes(), kAttrReadOnly | kAttrHidden);
    }
}

TEST_F(ZipReading, ReadsASelfExtractorWhoseEntryOffsetsLeaveOutTheStub)
{
    RunPython(kBuilder + R"(
body = b'MZ stub' + local(b'a', b'1') + local(b'b', b'2')
save('a.exe', archive(body, central(b'a', b'1'), central(b'b', b'2', 32, comment=b'note'))))");
    // The end record's directory offset counts the 7 bytes of the stub, but the entries' offsets 0
    // and 32 don't: the members start at 7 and 39. The shift therefore can't be worked out from
    // where the directory lies, as it can for decoy.zip.
    const CRefPtr<CArchiver> archive = Open("a.exe");
    EXPECT_EQ(ListTree(archive), (Names{"a", "b"}));
    EXPECT_EQ(ReadAll(GetEntry(archive, "b")), "2");
    EXPECT_EQ(GetEntry(archive, "b")->GetComment(), "note");
}

TEST_F(ZipReading, RefusesBrokenArchives)
{
    RunPython(kBuilder + R"(
good = archive(local(b'a', b'data'), central(b'a', b'data'))
save('no-end.zip', good[:-22])
save('cut-after-inner.zip', local(b'inner.zip', good) + b'PK')
save('no-local.zip', archive(local(b'a'), central(b'a'), central(b'b', offset=5)))
save('head-lost.zip', b'..' + archive(local(b'a') + local(b'b'), central(b'a'), central(b'b', offset=31))[2:])
save('disk.zip', archive(local(b'a'), central(b'a', disk=2)))
save('signature.zip', local(b'a') + central(b'a') + b'junk' + end())
save('long-name.zip', local(b'a') + local(b'n' * 4001) + end()))");
    // cut-after-inner.zip contains a complete archive as a member's data, whose end record must
    // not pass for the missing outer one. In head-lost.zip two dots replace the "PK" of the first
    // local header, while the second is intact. signature.zip has junk where another header or the
    // end record should follow.
    const std::pair<const char*, ArchiveError> cases[] = {
        {"no-end.zip", ArchiveError::PrematureEof},   {"cut-after-inner.zip", ArchiveError::PrematureEof},
        {"no-local.zip", ArchiveError::NoLocalEntry}, {"head-lost.zip", ArchiveError::NoLocalEntry},
        {"disk.zip", ArchiveError::StartingDisk},     {"signature.zip", ArchiveError::Signature},
        {"long-name.zip", ArchiveError::BadEntry}};
    for (const auto& [name, error] : cases)
        EXPECT_EQ(ArchiveErrorOf([&] { Open(name); }), error) << name;
}

TEST_F(ZipReading, RefusesEntriesThatCannotBeDecoded)
{
    RunPython(kBuilder + R"(
save('a.zip', local(b'reduced', b'data', method=2) + local(b'bzip2', b'data', method=12) +
     local(b'strong', b'x' * 20, flags=0x41) + local(b'short', b'x' * 11, flags=1) + local(b'nothing', flags=1) +
     local(b'tree', b'\4' + b'\xf5' * 5, method=6) + local(b'void', method=6) +
     local(b'damaged', b'data').replace(b'data', b'date') + end()))");
    // Opening has to succeed: one undecodable entry must not keep the others from being listed, so
    // each error is expected only when that entry is read.
    const CRefPtr<CArchiver> archive = Open("a.zip");
    // An empty message means that reading succeeded: "nothing" and "void" have no data, so neither
    // an encryption header nor a tree is demanded. "short" is one byte under the 12 of an
    // encryption header. The CRC of "damaged" was computed before its "data" became "date".
    const std::pair<const char*, const char*> cases[] = {
        {"reduced", "Unknown compression format"},
        {"bzip2", "Unknown compression format"},
        {"strong", "This file uses an unsuported encryption method."},
        {"short", "Zip encryption header missing or short"},
        {"nothing", ""},
        {"tree", "Bad packed tree."},
        {"void", ""},
        {"damaged", "CRCs of compressed and uncompressed files differ."}};
    for (const auto& [name, message] : cases)
        EXPECT_EQ(FailureOf([&] { ReadAll(GetEntry(archive, name)); }), message) << name;
}

TEST_F(ZipReading, SurvivesDamageAnywhere)
{
    m_dir.MustRun("echo text text text text >a; zip -q -fz - a in/empty | cat >a.zip");
    const std::string good = m_dir.Read("a.zip");
    // Each position is tried twice, once with all bits of its byte inverted and once with the file
    // cut off before it. The number of opened archives grows with the file's length, so the sample
    // is kept tiny.
    for (std::size_t i = 0; i < good.size(); ++i)
    {
        std::string bad = good;
        bad[i] = static_cast<char>(~bad[i]);
        for (const std::string& bytes : {bad, good.substr(0, i)})
        {
            // Whether an error is reported doesn't matter, so the result is dropped; what counts
            // is that the code returns. Test follows the opening so that the decoders meet the
            // damage too.
            FailureOf([&] {
                CProgressManager silent;
                const CCompressData options;
                const auto archive = MakeRef<CZipArchiver>();
                archive->OpenArchive(TempFile(bytes), 0, &silent);
                archive->Test(&options, &silent);
            });
        }
    }
}

TEST(ZipRecognition, TestsWhetherARecordIsPlausible)
{
    // The offset starts as 0 and must come back as 7, the position passed in, so accepting a
    // header without reporting where it lies counts as a refusal.
    const auto accepts = [](ZipLocalHeader header, std::size_t size = ZipLocalHeader::kSize) {
        BYTE bytes[ZipLocalHeader::kSize];
        FormatZipLocalHeader(header, bytes);
        FileSize offset = 0;
        return MakeRef<CZipArchiver>()->TestSignature(*MakeRef<CIOStream>(), 7, {bytes, size}, offset) &&
               offset == 7;
    };
    EXPECT_TRUE(accepts({20, 0, 8, 0, 0, {}, 4000, 0}));
    // Nine bytes are less than a whole header, so the same values that were just accepted are
    // refused.
    EXPECT_FALSE(accepts({20, 0, 8, 0, 0, {}, 4000, 0}, 9));
    EXPECT_FALSE(accepts({20, 0, 8, 0, 0, {}, 4001, 0}));
    EXPECT_FALSE(accepts({61, 0, 8, 0, 0, {}, 1, 0}));
    EXPECT_FALSE(accepts({20, 0, 51, 0, 0, {}, 1, 0}));
    EXPECT_FALSE(accepts({20, 0x8000, 8, 0, 0, {}, 0, 0}));
}

} // namespace
