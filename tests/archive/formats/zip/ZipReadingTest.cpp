#include "tests/archive/formats/zip/ZipTest.h"

namespace
{

using ZipReading = ZipTest;

// Python that builds archives byte by byte.
const std::string kBuilder = R"(
def fields(name, data, flags=0, method=0, sized=True):
    sizes = (zlib.crc32(data), len(data), len(data)) if sized else (0, 0, 0)
    return struct.pack('<5H3I2H', 20, flags, method, 0, 33, *sizes, len(name), 0)
def local(name, data=b'', **options):
    return b'PK\3\4' + fields(name, data, **options) + name + data
def streamed(name, data, signature):
    return local(name, data, flags=8, sized=False) + signature + struct.pack('<3I', zlib.crc32(data), len(data), len(data))
def central(name, data=b'', offset=0, disk=0, comment=b'', attributes=0):
    return b'PK\1\2\x14\0' + fields(name, data) + struct.pack('<3H2I', len(comment), disk, 0, attributes, offset) + name + comment
def end(count=0, size=0, offset=0):
    return b'PK\5\6' + struct.pack('<4H2IH', 0, 0, count, count, size, offset, 0)
def archive(body, *headers):
    return body + b''.join(headers) + end(len(headers), len(b''.join(headers)), len(body))
def save(name, data):
    open(name, 'wb').write(data)
)";

TEST_F(ZipReading, ReadsWhatRealToolsWrite)
{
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
        if (!name.starts_with("in/"))
            ExpectSameFiles(Open(name));
    }
}

TEST_F(ZipReading, ReadsWhatCameFromAPipe)
{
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
        m_dir.MustRun("f=" + name + "; base64 -d '" + sample + "' >$f.zip && unzip -d $f $f.zip");
        const CRefPtr<CArchiver> archive = Open(name + ".zip");
        ExpectSameFiles(archive, name);
        SaveTestArchive(archive, m_dir, "saved.zip");
        m_dir.MustRun("unzip -t saved.zip");
    }
}

TEST_F(ZipReading, ReadsDetails)
{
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
    RunPython(kBuilder + R"(
save('a.zip', local(b'DOS\\README.TXT') + local(b'ReadMe.txt') + local(b'/') + local(b'../../up') + end()))");
    EXPECT_EQ(ListTree(Open("a.zip")).front(), "DOS/");
    GetArchiverLibrary()->SetLowercaseNames(true);
    const CRefPtr<CArchiver> archive = Open("a.zip");
    EXPECT_EQ(archive->GetFileCount(), 3);
    EXPECT_TRUE(GetEntry(archive, "dos/readme.txt") && GetEntry(archive, "ReadMe.txt"));
    EXPECT_FALSE(archive->HasChildNamed(".."));
}

TEST_F(ZipReading, KeepsDuplicatesApart)
{
    RunPython(kBuilder + R"(
body = local(b'a', b'1') + local(b'a', b'2')
save('right.zip', archive(body, central(b'a', b'2', 32, comment=b'second'), central(b'a', b'1', comment=b'first')))
save('wrong-offsets.zip', archive(body, central(b'a', b'1', 5, comment=b'first'), central(b'a', b'2', 7, comment=b'second'))))");
    for (const char* name : {"right.zip", "wrong-offsets.zip"})
    {
        const CRefPtr<CArchiver> archive = Open(name);
        const auto entries = archive->GetEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0]->GetName(), "a");
        EXPECT_EQ(entries[0]->GetComment() + ReadAll(entries[0]).c_str(), "first1");
        EXPECT_EQ(entries[1]->GetComment() + ReadAll(entries[1]).c_str(), "second2");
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
    for (const char* name : {"updated.zip", "decoy.zip"})
    {
        const CRefPtr<CArchiver> archive = Open(name);
        ASSERT_EQ(ListTree(archive), Names{"a"}) << name;
        EXPECT_EQ(ReadAll(GetEntry(archive, "a")), "new");
        EXPECT_EQ(GetEntry(archive, "a")->GetAttributes(), kAttrReadOnly | kAttrHidden);
    }
}

TEST_F(ZipReading, ReadsASelfExtractorWhoseEntryOffsetsLeaveOutTheStub)
{
    RunPython(kBuilder + R"(
body = b'MZ stub' + local(b'a', b'1') + local(b'b', b'2')
save('a.exe', archive(body, central(b'a', b'1'), central(b'b', b'2', 32, comment=b'note'))))");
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
    const CRefPtr<CArchiver> archive = Open("a.zip");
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
    for (std::size_t i = 0; i < good.size(); ++i)
    {
        std::string bad = good;
        bad[i] = static_cast<char>(~bad[i]);
        for (const std::string& bytes : {bad, good.substr(0, i)})
        {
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
    const auto accepts = [](ZipLocalHeader header, std::size_t size = ZipLocalHeader::kSize) {
        BYTE bytes[ZipLocalHeader::kSize];
        FormatZipLocalHeader(header, bytes);
        FileSize offset = 0;
        return MakeRef<CZipArchiver>()->TestSignature(*MakeRef<CIOStream>(), 7, {bytes, size}, offset) &&
               offset == 7;
    };
    EXPECT_TRUE(accepts({20, 0, 8, 0, 0, {}, 4000, 0}));
    EXPECT_FALSE(accepts({20, 0, 8, 0, 0, {}, 4000, 0}, 9));
    EXPECT_FALSE(accepts({20, 0, 8, 0, 0, {}, 4001, 0}));
    EXPECT_FALSE(accepts({61, 0, 8, 0, 0, {}, 1, 0}));
    EXPECT_FALSE(accepts({20, 0, 51, 0, 0, {}, 1, 0}));
    EXPECT_FALSE(accepts({20, 0x8000, 8, 0, 0, {}, 0, 0}));
}

} // namespace
