/*
 * Checks the cabinet archiver, which reads but does not write, on cabinets from gcab and on small
 * ones that MakeCabinet puts together byte by byte. cabextract reads some of the same files, to
 * show that they are well formed. ReadMembers opens a cabinet and turns it into a map from path to
 * content, leaving the archive in the fixture so that a test can go on to ask about single
 * entries.
 */
#include "archive/formats/cab/CabArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

using namespace std::string_literals;

namespace
{

struct Member
{
    std::string name;
    std::string data;
};

// Sizes in bytes of the areas a cabinet may set aside. At -1 the size fields are left out, at 0
// they are written for an empty header area. A reader learns the folder and data sizes only from
// those fields, so they need a headerReserve of 0 or more, and each must fit in one byte.
struct Layout
{
    int headerReserve = -1; // none
    int folderReserve = 0;
    int dataReserve = 0;
    std::uint16_t type = 0;
};

// Low byte first, whatever the platform: 0x1234 becomes 0x34, 0x12. Higher bits are dropped.
void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A cabinet of stored folders, one data block each, as small as the format allows.
std::string MakeCabinet(const std::vector<std::vector<Member>>& folders, const Layout& layout = {})
{
    const bool reserved = layout.headerReserve >= 0;
    // The fixed header has 36 bytes; the reserve sizes add 2 for the header, 1 for folders and 1
    // for data.
    std::size_t headerSize = 36 + (reserved ? 4 + layout.headerReserve : 0);
    std::size_t fileTable = headerSize + folders.size() * (8 + layout.folderReserve);
    // Offsets count from the start of the cabinet, so the tables are measured before anything is
    // written. With only a.txt holding "first", the file table is at 36 + 8 = 44, the data at 44 +
    // 16 + 5 + 1 = 66, and the whole takes 66 + 8 + 5 = 79 bytes.
    std::size_t dataStart = fileTable;
    int fileCount = 0;
    for (const auto& folder : folders)
    {
        for (const Member& member : folder)
            dataStart += 16 + member.name.size() + 1, ++fileCount;
    }

    std::string data;
    std::string folderTable;
    std::string fileRecords;
    for (std::size_t index = 0; index < folders.size(); ++index)
    {
        std::string plain;
        for (const Member& member : folders[index])
        {
            Put32(fileRecords, static_cast<std::uint32_t>(member.data.size()));
            // Where the member starts in its folder's unpacked bytes: b.txt after the 5 bytes of
            // a.txt gets 5. That is why plain grows only after the record is written.
            Put32(fileRecords, static_cast<std::uint32_t>(plain.size()));
            Put16(fileRecords, static_cast<std::uint32_t>(index));
            Put16(fileRecords, 0x2E21);
            Put16(fileRecords, 0x6000);
            Put16(fileRecords, 0x20);
            fileRecords += member.name + '\0';
            plain += member.data;
        }
        Put32(folderTable, static_cast<std::uint32_t>(dataStart + data.size()));
        Put16(folderTable, 1);
        // Only the label changes with the type; the bytes below are stored in any case.
        Put16(folderTable, layout.type);
        folderTable += std::string(layout.folderReserve, 'f');
        // A checksum of 0 means that none is given.
        Put32(data, 0);
        // Packed and unpacked sizes are equal for stored data. A block holds at most 32 KB, so the
        // members of a folder must stay small.
        Put16(data, static_cast<std::uint32_t>(plain.size()));
        Put16(data, static_cast<std::uint32_t>(plain.size()));
        data += std::string(layout.dataReserve, 'd') + plain;
    }

    std::string cab = "MSCF";
    Put32(cab, 0);
    Put32(cab, static_cast<std::uint32_t>(dataStart + data.size()));
    Put32(cab, 0);
    Put32(cab, static_cast<std::uint32_t>(fileTable));
    Put32(cab, 0);
    Put16(cab, 0x0103);
    Put16(cab, static_cast<std::uint32_t>(folders.size()));
    Put16(cab, static_cast<std::uint32_t>(fileCount));
    // Flag 4 announces the reserve fields, so it must go with the block below.
    Put16(cab, reserved ? 4 : 0);
    Put16(cab, 0x1234);
    Put16(cab, 0);
    if (reserved)
    {
        Put16(cab, static_cast<std::uint32_t>(layout.headerReserve));
        cab += static_cast<char>(layout.folderReserve);
        cab += static_cast<char>(layout.dataReserve);
        cab += std::string(layout.headerReserve, 'h');
    }
    // This order has to match the offsets worked out at the top.
    return cab + folderTable + fileRecords + data;
}

// The format is not recognised by itself: only its class opens it.
class Cab : public testing::Test
{
protected:
    CRefPtr<CArchiver> Open(const std::string& name, FileSize offset = 0)
    {
        archive = new CCabArchiver;
        CProgressManager silent;
        archive->OpenArchive(DiskFile(dir, name), offset, &silent);
        return archive;
    }

    std::map<std::string, std::string> ReadMembers(const std::string& name, FileSize offset = 0)
    {
        Open(name, offset);
        std::map<std::string, std::string> members;
        for (const std::string& path : ListTree(archive))
        {
            if (!path.ends_with('/'))
                members[path] = ReadAll(GetEntry(archive, CString(path.c_str())));
        }
        return members;
    }

    CTestDirectory dir;
    CRefPtr<CArchiver> archive;
};

TEST_F(Cab, ReadsWhatGcabWritesStoredAndWithMSZip)
{
    const std::map<std::string, std::string> files = {{"text.txt", TextLikeBytes(150000)},
                                                      {"noise.bin", RandomBytes(70000)},
                                                      {"empty", ""},
                                                      {"sub/runs.bin", RepetitiveBytes(90000)}};
    for (const auto& [path, bytes] : files)
        dir.Write("in/" + path, bytes);
    // Three of the files are longer than the 32 KB of a block, so the data spreads over several
    // blocks, unlike in MakeCabinet.
    for (const std::string options : {"-c", "-cz"})
    {
        dir.MustRun("rm -f out.cab && cd in && gcab " + options + " ../out.cab text.txt noise.bin empty sub/runs.bin");
        // cabextract agrees that the cabinet is sound.
        dir.MustRun("cabextract -q -t out.cab");
        EXPECT_EQ(ReadMembers("out.cab"), files) << options;
        EXPECT_EQ(GetEntry(archive, "text.txt")->GetCompressMethod()->GetName(),
                  options == "-c" ? "Store" : "MSZIP");
        archive = nullptr;
    }
}

TEST_F(Cab, ListsFoldersAndFilesWithOrWithoutReserves)
{
    const std::vector<std::vector<Member>> folders = {{{"a.txt", "first"}, {"b.txt", "second one"}},
                                                      {{"dir\\c.txt", "third"}}};
    // The backslash in the cabinet comes out as a slash.
    const std::map<std::string, std::string> expected = {
        {"a.txt", "first"}, {"b.txt", "second one"}, {"dir/c.txt", "third"}};
    for (const Layout& layout : {Layout{}, Layout{.headerReserve = 20},
                                 Layout{.headerReserve = 0, .folderReserve = 3, .dataReserve = 5}})
    {
        dir.Write("made.cab", MakeCabinet(folders, layout));
        EXPECT_EQ(dir.MustRun("cabextract -q -d x made.cab && cat x/a.txt x/b.txt x/dir/c.txt && rm -r x"),
                  "firstsecond onethird");
        EXPECT_EQ(ReadMembers("made.cab"), expected) << layout.headerReserve;
        EXPECT_EQ(GetEntry(archive, "b.txt")->GetSize(), 10);
        archive = nullptr;
    }
}

TEST_F(Cab, FindsItsOffsetsBehindAProgram)
{
    dir.Write("made.cab", MakeCabinet({{{"a.txt", "first"}}}));
    dir.MustRun("cat /bin/true made.cab > setup.exe");
    // The first MSCF must be the cabinet's own, so the program in front may not contain these
    // letters.
    const FileSize offset = dir.Read("setup.exe").find("MSCF");
    // Offsets in the cabinet count from its own start, so the reader has to add this one to them.
    EXPECT_EQ(ReadMembers("setup.exe", offset), (std::map<std::string, std::string>{{"a.txt", "first"}}));
}

TEST_F(Cab, UnknownMethodsAndDamageAreReported)
{
    dir.Write("lzx.cab", MakeCabinet({{{"a.txt", "first"}}}, {.type = 0x1503}));
    // Opening succeeds, as the tables are readable; the method matters only when the data is read.
    Open("lzx.cab");
    EXPECT_EQ(FailureOf([&] { ReadAll(GetEntry(archive, "a.txt")); }), "Unknown compression format");
    archive = nullptr;

    dir.Write("in/text.txt", TextLikeBytes(100000));
    dir.MustRun("cd in && gcab -cz ../zip.cab text.txt");
    const std::string whole = dir.Read("zip.cab");
    std::string damaged = whole;
    damaged[whole.size() / 2] ^= 0x55;
    for (const std::string& bytes : {whole.substr(0, whole.size() - 100), whole.substr(0, whole.size() / 2), damaged})
    {
        dir.Write("bad.cab", bytes);
        Open("bad.cab");
        // Any message will do, since a cut and a changed byte may show up in different ways.
        EXPECT_NE(FailureOf([&] { ReadAll(GetEntry(archive, "text.txt")); }), "") << bytes.size();
        archive = nullptr;
    }
}

TEST_F(Cab, IsNeverWritten)
{
    dir.Write("made.cab", MakeCabinet({{{"a.txt", "first"}}}));
    Open("made.cab");
    EXPECT_EQ(ArchiveErrorOf([&] { SaveTestArchive(archive, dir, "copy.cab"); }), ArchiveError::UnknownFormat);
    // The refusal must not leave a file behind.
    EXPECT_FALSE(dir.Exists("copy.cab"));
}

} // namespace
