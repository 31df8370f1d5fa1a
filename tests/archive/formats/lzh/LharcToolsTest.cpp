// Against lhasa and jlha, in both directions.

#include "archive/formats/lzh/LharcArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

class LharcTools : public testing::Test
{
protected:
    // Text, binary, an empty file, folders, a long name and one with spaces.
    void MakeTree(int longName = 120)
    {
        directory.Write("in/notes.txt", TextLikeBytes(40000));
        directory.Write("in/sub/deep/data.bin", RandomBytes(5000) + std::string(3000, 'z'));
        directory.Write("in/empty", "");
        directory.Write("in/sub/name with spaces.txt", "spaced\n");
        directory.Write("in/sub/" + std::string(longName, 'l'), RepetitiveBytes(70000));
        directory.MustRun("find in -type f -exec touch -d '2025-03-04 05:06:08' {} +");
    }

    void ExpectSameFiles(const std::string& copy)
    {
        const ToolResult result = directory.Run("diff -r in " + copy);
        EXPECT_EQ(result.status, 0) << copy << ": " << result.output;
    }

    CRefPtr<CArchiver> WriteOurs(const std::string& name)
    {
        const auto archive = MakeRef<CLharcArchiver>();
        CopyChildren(DiskFile(directory, "in"), archive,
                     CCompressData({.targetMethod = archive->GetBestCompressMethod()}));
        SaveTestArchive(archive, directory, CString(name));
        return archive;
    }

    CTestDirectory directory;
};

TEST_F(LharcTools, ReadsWhatJlhaWritesAtEveryLevel)
{
    // A level-0 header has room for about 230 bytes of path.
    MakeTree(60);
    // Header levels 0, 1 and 2; -lh5- and the -lh4- of a 4K dictionary.
    for (const std::string command : {"c0", "c1", "c2", "co4", "co5"})
    {
        SCOPED_TRACE(command);
        directory.MustRun("rm -rf out made.lzh; cd in && jlha " + command + " ../made.lzh * >/dev/null");
        ExtractAll(OpenTestArchive(directory, "made.lzh"), directory, "out");
        ExpectSameFiles("out");
    }
}

TEST_F(LharcTools, ToolsReadWhatWeWrite)
{
    MakeTree();
    WriteOurs("ours.lzh");
    const std::string listing = directory.MustRun("lhasa v ours.lzh");
    EXPECT_NE(listing.find("-lh5-"), std::string::npos) << listing;
    directory.MustRun("lhasa t ours.lzh && mkdir lhasa jlha && (cd lhasa && lhasa xq ../ours.lzh) && "
                      "(cd jlha && jlha xq ../ours.lzh)");
    directory.MustRun(
        "7z t ours.lzh >/dev/null && 7z x -oseven ours.lzh >/dev/null && mkdir bsd && "
        "bsdtar -xf ours.lzh -C bsd && lsar -t ours.lzh >/dev/null && unar -q -D -o unar ours.lzh");
    ExtractAll(OpenTestArchive(directory, "ours.lzh"), directory, "own");
    for (const char* copy : {"lhasa", "jlha", "seven", "bsd", "unar", "own"})
        ExpectSameFiles(copy);
}

// Level 0 keeps an MS-DOS time, and level 2, which names with folders get, the seconds since 1970.
TEST_F(LharcTools, TimesSurviveBothWays)
{
    MakeTree();
    const auto times = [&](const std::string& folder) {
        return directory.MustRun("cd " + folder +
                                 " && stat -c '%y %n' notes.txt sub/deep/data.bin | cut -c1-19,36-");
    };
    const std::string expected = times("in");
    WriteOurs("ours.lzh");
    directory.MustRun("mkdir x && cd x && lhasa xq ../ours.lzh");
    EXPECT_EQ(times("x"), expected);

    directory.MustRun("cd in && jlha c2q ../made.lzh * && jlha c0q ../old.lzh notes.txt");
    for (const auto& [name, path] : {std::pair{"ours.lzh", "notes.txt"},
                                     {"ours.lzh", "sub/deep/data.bin"},
                                     {"made.lzh", "notes.txt"},
                                     {"made.lzh", "sub/deep/data.bin"},
                                     {"old.lzh", "notes.txt"}})
    {
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, name);
        EXPECT_EQ(GetEntry(archive, path)->GetTime(),
                  DiskFile(directory, std::string("in/") + path)->GetTime())
            << name << " " << path;
    }
}

// jLHA's library writes every method, even where storing would be shorter: text, binary, runs, one byte and
// nothing, with each of the methods that we decode. Its -lh3- is the one check of that method by another
// program's encoder (unar aborts on every -lh3- member, and lhasa has no decoder for it). Its -lh2- is left
// out: its position code counts each position coded while the code has only its first symbol, so that the
// code differs from LHa's, ours and unar's, which keep that symbol's count at 1 until the code grows, once
// the two counts would order the symbols differently (a little over 120 bytes into a text).
TEST_F(LharcTools, ReadsWhatJlhasLibraryWritesWithEachMethod)
{
    directory.Write("text.txt", TextLikeBytes(40000));
    directory.Write("binary.bin", RandomBytes(5000));
    directory.Write("runs.bin", std::string(3000, 'r') + RepetitiveBytes(20000));
    directory.Write("one", "1");
    directory.Write("nothing", "");
    const std::vector<std::string> names = {"text.txt", "binary.bin", "runs.bin", "one", "nothing"};
    for (const std::string method : {"-lh1-", "-lh3-", "-lh4-", "-lh5-", "-lzs-", "-lz5-"})
    {
        SCOPED_TRACE(method);
        directory.MustRun("rm -f made.lzh && java -cp /usr/share/java/jlha.jar '" +
                          SourcePath("tests/archive/formats/lzh/JlhaWrite.java") + "' made.lzh " + method +
                          " text.txt binary.bin runs.bin one nothing");
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "made.lzh");
        for (const std::string& name : names)
        {
            SCOPED_TRACE(name);
            const CRefPtr<CArchiverFile> entry = GetEntry(archive, name.c_str());
            EXPECT_EQ(entry->GetCompressMethod()->GetCodeBytes(), method);
            std::string bytes;
            EXPECT_EQ(FailureOf([&] { bytes = ReadAll(entry); }), "");
            EXPECT_TRUE(bytes == directory.Read(name));
        }
    }
}

// A member whose method we cannot decode fails alone.
TEST_F(LharcTools, UnknownMethodsFailOnlyTheirMember)
{
    directory.Write("in/a.txt", TextLikeBytes(9000));
    directory.Write("in/b.txt", TextLikeBytes(9000, 2));
    directory.MustRun("cd in && jlha co7q ../seven.lzh a.txt && jlha ao5q ../seven.lzh b.txt");
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "seven.lzh");
    ASSERT_EQ(ListTree(archive), (Names{"a.txt", "b.txt"}));
    EXPECT_NE(std::string(GetEntry(archive, "a.txt")->GetCompressMethod()->GetName().View()).find("-lh7-"),
              std::string::npos);
    EXPECT_NE(FailureOf([&] { ReadAll(GetEntry(archive, "a.txt")); }).find("-lh7-"), std::string::npos);
    EXPECT_EQ(ReadAll(GetEntry(archive, "b.txt")), directory.Read("in/b.txt"));
}

// A self-extractor is a program with the archive behind it. Bytes of the program that look like a method
// name must not be taken for the archive.
TEST_F(LharcTools, OpensArchivesBehindAProgram)
{
    MakeTree();
    directory.MustRun("cd in && jlha c1q ../made.lzh *");
    std::string program = RandomBytes(3000);
    program += "-lh5-\x01\x02 and -lh0- in the program's text";
    program += RandomBytes(2000, 2);
    directory.Write("sfx.exe", "MZ" + program + directory.Read("made.lzh"));
    ExtractAll(OpenTestArchive(directory, "sfx.exe"), directory, "out");
    ExpectSameFiles("out");
}

} // namespace
