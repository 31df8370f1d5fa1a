#include "archive/formats/stuffit/StuffitArchiver.h"
#include "codecs/stuffit/Stuffit13Filter.h"
#include "framework/checksums/CRC16.h"
#include "framework/files/CompressData.h"
#include "tests/archive/formats/stuffit/StuffitMWTestEncoder.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace std::string_literals;

namespace
{

constexpr std::int64_t kTime = 900000000;
// The same moment on a Macintosh: seconds since 1904.
constexpr std::uint32_t kMacTime = 900000000u + 2082844800u;

std::uint16_t StuffitCRC(const std::string& bytes)
{
    CCRC16SwappedFilter crc(kCRC16SwappedPolynomial, 0);
    crc.Update(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
    return crc.GetCRC();
}

std::string Bytes(std::span<const BYTE> record)
{
    return std::string(record.begin(), record.end());
}

// A file's header and forks, as a Macintosh would have stored them.
struct Member
{
    std::string name;
    std::string plain;
    BYTE method = 0;
    std::string packed = plain;
    std::string resourceFork = {};
};

std::string FileRecord(const Member& member)
{
    sitEntryData header;
    header.dataMethod = member.method;
    header.name = CString(member.name.substr(0, kStuffitLongestName));
    header.modified = kMacTime;
    header.dataLength = static_cast<std::uint32_t>(member.plain.size());
    header.dataPackedLength = static_cast<std::uint32_t>(member.packed.size());
    header.resourceLength = header.resourcePackedLength = static_cast<std::uint32_t>(member.resourceFork.size());
    header.dataCRC = StuffitCRC(member.plain);
    header.resourceCRC = StuffitCRC(member.resourceFork);
    std::string record = Bytes(EncodeStuffitEntry(header));
    // The field holds 63 bytes, and a longer length must not take more.
    if (member.name.size() > kStuffitLongestName)
    {
        record[2] = static_cast<char>(member.name.size());
        const std::uint16_t crc = StuffitCRC(record.substr(0, kStuffitEntrySize - 2));
        record[kStuffitEntrySize - 2] = static_cast<char>(crc >> 8);
        record[kStuffitEntrySize - 1] = static_cast<char>(crc);
    }
    return record + member.resourceFork + member.packed;
}

std::string FolderStart(const std::string& name)
{
    sitEntryData header;
    header.resourceMethod = kStuffitFolderStart;
    header.name = CString(name);
    return Bytes(EncodeStuffitEntry(header));
}

std::string FolderEnd()
{
    sitEntryData header;
    header.resourceMethod = kStuffitFolderEnd;
    return Bytes(EncodeStuffitEntry(header));
}

std::string Archive(int items, const std::string& records)
{
    sitHeaderData header;
    header.itemCount = static_cast<std::uint16_t>(items);
    header.archiveLength = static_cast<std::uint32_t>(kStuffitHeaderSize + records.size());
    return Bytes(EncodeStuffitHeader(header)) + records;
}

class Stuffit : public testing::Test
{
protected:
    CRefPtr<CArchiver> Open(const std::string& bytes)
    {
        dir.Write("a.sit", bytes);
        return OpenTestArchive(dir, "a.sit");
    }

    // What unar makes of the file, each member's path and its bytes.
    std::map<std::string, std::string> Unar(const std::string& name)
    {
        dir.MustRun("rm -rf unar && unar -q -D -k hidden -o unar " + name);
        std::map<std::string, std::string> files;
        for (const std::string& path : dir.List("unar"))
        {
            // The resource forks, which we leave out.
            const bool fork = path.starts_with("._") || path.find("/._") != std::string::npos;
            if (!path.ends_with('/') && !fork)
                files[path] = dir.Read("unar/" + path);
        }
        return files;
    }

    // Its data forks, named NAME.data.
    std::map<std::string, std::string> MacUnpack(const std::string& name)
    {
        dir.MustRun("rm -rf mu && mkdir mu && cd mu && macunpack -d ../" + name);
        std::map<std::string, std::string> files;
        for (const std::string& path : dir.List("mu"))
        {
            // It writes blanks as underscores, which our names here do not have.
            std::string member = path.substr(0, path.size() - 5);
            std::ranges::replace(member, '_', ' ');
            if (path.ends_with(".data"))
                files[member] = dir.Read("mu/" + path);
        }
        return files;
    }

    std::map<std::string, std::string> Ours(CArchiver* archive)
    {
        dir.MustRun("rm -rf ours");
        ExtractAll(archive, dir, "ours");
        std::map<std::string, std::string> files;
        for (const std::string& path : dir.List("ours"))
        {
            if (!path.ends_with('/'))
                files[path] = dir.Read("ours/" + path);
        }
        return files;
    }

    CTestDirectory dir;
};

CRefPtr<CCompressMethod> Method(const char* name)
{
    for (CCompressMethod* method : *CStuffitArchiver().GetCompressMethods())
    {
        if (method->GetName() == name)
            return method;
    }
    return nullptr;
}

} // namespace

TEST_F(Stuffit, UnarExtractsWhatWeWriteWithEveryMethod)
{
    const std::string text = TextLikeBytes(150000);
    const std::string mixed = RandomBytes(20000) + std::string(5000, '\x90') + RepetitiveBytes(80000);
    for (const char* name : {"Store", "Run Length", "LZW", "Huffman", "LZAH"})
    {
        SCOPED_TRACE(name);
        const CRefPtr<CArchiver> archive = new CStuffitArchiver;
        const CCompressData options({.targetMethod = Method(name)});
        AddEntry(archive, "Read Me", text, options)->SetTime(CTime(kTime));
        AddEntry(archive, "docs/mixed.bin", mixed, options)->SetTime(CTime(kTime));
        AddEntry(archive, "docs/inner/empty", "", options)->SetTime(CTime(kTime));
        AddEntry(archive, "docs/inner/one", "1", options)->SetTime(CTime(kTime));
        AddEntry(archive, "spaces", std::string(50, ' ') + "x", options)->SetTime(CTime(kTime));
        SaveTestArchive(archive, dir, "saved.sit");

        const std::map<std::string, std::string> expected = {
            {"Read Me", text}, {"docs/mixed.bin", mixed}, {"docs/inner/empty", ""}, {"docs/inner/one", "1"},
            {"spaces", std::string(50, ' ') + "x"}};
        EXPECT_TRUE(Unar("saved.sit") == expected);
        // Macunpack reads Huffman data only where it ends with padding of none at all, which unar refuses.
        if (std::string_view(name) != "Huffman")
        {
            EXPECT_TRUE(MacUnpack("saved.sit") == expected);
        }
        // Dates are those of the files, not 17 days earlier.
        EXPECT_EQ(dir.MustRun("stat -c %Y 'unar/Read Me' unar/docs/inner/one"), "900000000\n900000000\n");
        EXPECT_NE(dir.MustRun("lsar -t saved.sit"), "");

        const CRefPtr<CArchiver> reread = OpenTestArchive(dir, "saved.sit");
        EXPECT_TRUE(Ours(reread) == expected);
        EXPECT_EQ(GetEntry(reread, "docs/mixed.bin")->GetTime(), CTime(kTime));
        EXPECT_EQ(GetEntry(reread, "docs/mixed.bin")->GetCompressMethod()->GetName(), name);
    }
}

TEST_F(Stuffit, ReadsWhatUnarReads)
{
    dir.Write("plain", TextLikeBytes(100000) + RandomBytes(30000));
    // Compress at 14 bits makes StuffIt's LZW data after a header of three bytes.
    dir.MustRun("compress -b14 -c < plain | tail -c +4 > lzw");
    const std::string plain = dir.Read("plain");
    const std::string longName(70, 'n');
    const std::string records =
        FileRecord({.name = "top", .plain = "hello"}) + FolderStart("folder") +
        FileRecord({.name = "lzw", .plain = plain, .method = 2, .packed = dir.Read("lzw")}) +
        FileRecord({.name = "escaped", .plain = "A\x90\x90\x90"s, .method = 1, .packed = "A\x90\x00\x90\x03"s}) +
        FileRecord({.name = "forked", .plain = "data fork", .resourceFork = "resource fork"}) +
        FileRecord({.name = longName, .plain = "long"}) + FolderEnd();
    // The count holds only the two items at the top.
    const CRefPtr<CArchiver> archive = Open(Archive(2, records));
    std::map<std::string, std::string> unar = Unar("a.sit");
    EXPECT_EQ(unar.size(), 5u);
    std::map<std::string, std::string> ours = Ours(archive);
    // A length beyond the field takes all of it. Unar cuts every name to the 31 bytes that a Macintosh
    // allows, which we only do when writing.
    EXPECT_EQ(ours.extract("folder/" + longName.substr(0, 63)).mapped(), "long");
    EXPECT_EQ(unar.extract("folder/" + longName.substr(0, 31)).mapped(), "long");
    EXPECT_TRUE(ours == unar);
    EXPECT_EQ(unar.at("folder/escaped"), "A\x90\x90\x90"s);
    EXPECT_EQ(unar.at("folder/forked"), "data fork");
    // Macunpack, which cuts long names in a way of its own, agrees on the rest.
    std::map<std::string, std::string> macunpack = MacUnpack("a.sit");
    std::erase_if(macunpack, [](const auto& file) { return file.first.starts_with("folder/nnn"); });
    EXPECT_TRUE(macunpack == unar);
}

TEST_F(Stuffit, RefusesNamesThatDoNotFitAndOffersOnlyWhatItWrites)
{
    const CRefPtr<CArchiver> archive = new CStuffitArchiver;
    // A Macintosh name has at most 31 bytes, and longer ones come out cut.
    AddEntry(archive, CString('x', 31), "data");
    SaveTestArchive(archive, dir, "fits.sit");
    EXPECT_EQ(dir.MustRun("lsar fits.sit"), "fits.sit: StuffIt\n" + std::string(31, 'x') + "\n");
    for (const CString& path : {CString('x', 32), CString("folder-with-a-name-of-32-bytes--/a")})
    {
        const CRefPtr<CArchiver> tooLong = new CStuffitArchiver;
        AddEntry(tooLong, path, "data");
        EXPECT_NE(FailureOf([&] { SaveTestArchive(tooLong, dir, "long.sit"); }), "");
        EXPECT_FALSE(dir.Exists("long.sit"));
    }

    // Only the methods that we can write are offered.
    std::vector<CString> writable;
    for (CCompressMethod* method : *archive->GetCompressMethods())
    {
        if (method->CanEncode())
            writable.push_back(method->GetName());
    }
    EXPECT_EQ(writable, (std::vector<CString>{"Store", "Run Length", "LZW", "Huffman", "LZAH"}));
}

TEST_F(Stuffit, ReportsMethodsThatItCannotDecode)
{
    const std::string records = FileRecord({.name = "m6", .plain = "abc", .method = 6}) +
                                FileRecord({.name = "m99", .plain = "abc", .method = 99});
    const CRefPtr<CArchiver> archive = Open(Archive(2, records));
    for (const char* name : {"m6", "m99"})
    {
        const CRefPtr<CArchiverFile> entry = GetEntry(archive, name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(FailureOf([&] { ReadAll(entry); }), "Unknown compression format") << name;
    }
}

// SDL_mixer's Macintosh project files, self-extracting StuffIt archives in MacBinary whose forks all use
// the LZSC method: text, a project file of 150K, icons.
TEST_F(Stuffit, ExtractsLzscForksAsUnarDoes)
{
    for (const char* sample : {"MPWmake.sea.bin", "CWProjects.sea.bin"})
    {
        SCOPED_TRACE(sample);
        dir.MustRun("cp '" + SourcePath("build/deps/sdl-mixer1.2/") + sample + "' sample.bin");
        const std::map<std::string, std::string> unar = Unar("sample.bin");
        ASSERT_GT(unar.size(), 2u);
        const CRefPtr<CArchiver> archive = OpenTestArchive(dir, "sample.bin");
        EXPECT_EQ(GetEntry(archive, unar.begin()->first.c_str())->GetCompressMethod()->GetName(), "LZSC");
        std::map<std::string, std::string> ours = Ours(archive);
        // The folders' icons have only a resource fork: unar makes no data file for them, and we an empty
        // one.
        const std::size_t iconFiles = std::erase_if(ours, [&](const auto& file) {
            return !unar.contains(file.first) && file.second.empty() &&
                   file.first.find("Icon") != file.first.npos;
        });
        EXPECT_TRUE(ours == unar) << iconFiles;
    }
}

// The resource forks of the same archives, which the format leaves out, decoded straight from the bytes that
// lsar finds for them, beside unar's AppleDouble files.
TEST_F(Stuffit, DecodesLzscResourceForksAsUnarDoes)
{
    dir.MustRun("cp '" + SourcePath("build/deps/sdl-mixer1.2/CWProjects.sea.bin") + "' sample.bin");
    dir.MustRun("rm -rf unar && unar -q -D -k visible -o unar sample.bin");
    // For each resource fork: a copy of unar's file (an icon's name ends in a CR), the start after the
    // MacBinary header, the packed and the plain size.
    const std::string forks = dir.MustRun(R"py(lsar -L sample.bin | python3 -c '
import re, shutil, sys
for i, entry in enumerate(sys.stdin.read().split("\n  Name:")[1:]):
    field = lambda name: re.search(name + r":\s+(.*)", entry).group(1)
    if "Is a Mac OS resource fork: Yes" in entry:
        shutil.copy("unar/" + entry.split("\n")[0].strip(" ") + ".rsrc", "apple%d" % i)
        print("apple%d" % i, field("Start of data"), field("Length of data"),
              field("Size").split("(")[-1].split()[0])
')py");
    const std::string archive = dir.Read("sample.bin");
    std::istringstream lines(forks);
    int decoded = 0;
    for (std::string name, start, length, size; lines >> name >> start >> length >> size;)
    {
        SCOPED_TRACE(name);
        constexpr std::size_t kMacBinaryHeader = 128;
        const std::string packed = archive.substr(kMacBinaryHeader + std::stoul(start), std::stoul(length));
        CTestEntry entry(std::stoull(size));
        const std::string plain = Decode(RUNTIME_CLASS(CStuffit13Filter), packed, {.entry = &entry});
        // The fork is the last part of unar's AppleDouble file.
        const std::string apple = dir.Read(name);
        ASSERT_GE(apple.size(), plain.size());
        EXPECT_TRUE(apple.substr(apple.size() - plain.size()) == plain);
        EXPECT_EQ(plain.size(), std::stoull(size));
        ++decoded;
    }
    EXPECT_GT(decoded, 10);
}

// No tool writes MW: what our encoder from the method's description makes, unar, lsar and we read back the
// same. Random bytes fill the dictionary after some 17800 bytes: then the codes grow to 15 bits and the
// dictionary stays as it is (unar reads a few thousand bytes more so, and later codes otherwise, so a writer
// must start again, as the encoder does for the longer random data).
TEST_F(Stuffit, MwDataReadsBackInUnarAndUs)
{
    std::string runs;
    for (int i = 0; i < 3000; ++i)
        runs += std::string(static_cast<std::size_t>(1 + i % 37), static_cast<char>('a' + i % 5));
    const struct
    {
        const char* name;
        std::string plain;
        bool restartFirst = false;
        bool restartWhenFull = false;
    } cases[] = {
        {"text", TextLikeBytes(60000)},
        {"full", RandomBytes(22000)},
        {"random", RandomBytes(80000), false, true},
        {"runs", runs + std::string(100000, 'z')},
        {"one", "x"},
        {"restart", TextLikeBytes(3000, 4), true},
    };
    std::string records;
    for (const auto& test : cases)
        records +=
            FileRecord({.name = test.name,
                        .plain = test.plain,
                        .method = 8,
                        .packed = EncodeStuffitMW(test.plain, test.restartFirst, test.restartWhenFull)});
    const CRefPtr<CArchiver> archive = Open(Archive(std::ssize(cases), records));
    EXPECT_EQ(GetEntry(archive, "text")->GetCompressMethod()->GetName(), "MW");
    dir.MustRun("lsar -t a.sit");
    const std::map<std::string, std::string> unar = Unar("a.sit");
    const std::map<std::string, std::string> ours = Ours(archive);
    for (const auto& test : cases)
    {
        EXPECT_TRUE(unar.contains(test.name) && unar.at(test.name) == test.plain) << test.name;
        EXPECT_TRUE(ours.contains(test.name) && ours.at(test.name) == test.plain) << test.name;
    }
}

TEST_F(Stuffit, RejectsDamagedDirectories)
{
    std::string deep;
    for (int depth = 0; depth < 101; ++depth)
        deep += FolderStart("f");
    std::string damaged = FolderStart("folder") + FileRecord({.name = "a", .plain = "x"}) + FolderEnd();
    damaged[0] = 0;
    const std::pair<std::string, ArchiveError> cases[] = {
        {Archive(1, deep), ArchiveError::BadEntry},
        // Without its folder mark, the folder would pass for an empty file and take the count.
        {Archive(1, damaged), ArchiveError::BadEntry},
        {Archive(2, FileRecord({.name = "a", .plain = "x"}) + FolderEnd()), ArchiveError::BadEntry},
        {Archive(1, FileRecord({.name = "a", .plain = "xyz"}).substr(0, kStuffitEntrySize + 2)),
         ArchiveError::PrematureEof},
        {Archive(3, FileRecord({.name = "a", .plain = "x"})), ArchiveError::PrematureEof},
        {Archive(1, FolderStart("open")), ArchiveError::PrematureEof},
    };
    for (const auto& [bytes, error] : cases)
        EXPECT_EQ(ArchiveErrorOf([&] { Open(bytes); }), error);

    std::string hundred;
    for (int depth = 0; depth < 100; ++depth)
        hundred += FolderStart("f");
    for (int depth = 0; depth < 100; ++depth)
        hundred += FolderEnd();
    EXPECT_TRUE(Open(Archive(1, hundred)));
}

TEST_F(Stuffit, UnarReadsHuffmanDataOfEveryLength)
{
    // Between them, the codes end at every bit of a byte, and the shortest fill fewer than 4 bytes.
    const CRefPtr<CArchiver> archive = new CStuffitArchiver;
    const CCompressData options({.targetMethod = Method("Huffman")});
    std::map<std::string, std::string> expected;
    for (int length = 1; length <= 40; ++length)
    {
        std::string plain = RandomBytes(length, length);
        for (char& byte : plain)
            byte = "abc"[static_cast<BYTE>(byte) % 3];
        expected["h" + std::to_string(length)] = plain;
        AddEntry(archive, CString("h" + std::to_string(length)), plain, options);
    }
    SaveTestArchive(archive, dir, "saved.sit");
    EXPECT_TRUE(Unar("saved.sit") == expected);
    EXPECT_TRUE(Ours(OpenTestArchive(dir, "saved.sit")) == expected);
}
