// Against GNU tar and bsdtar, in both directions.

#include "archive/formats/tar/TarArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Printers.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

class TarTools : public testing::Test
{
protected:
    // Makes the folder "in". Its longest path has about 30 bytes more than twice this length.
    void MakeTree(int nameLength)
    {
        directory.Write("in/.profile", "one\ntwo\n");
        directory.Write("in/empty", "");
        directory.Write("in/hollow/", "");
        directory.Write("in/a/b/block", RandomBytes(1024));
        directory.Write("in/a/" + std::string(nameLength, 'd') + "/" + std::string(nameLength, 'f'),
                        RandomBytes(20001));
        directory.MustRun(
            "find in -exec touch -d '2026-07-01 12:00:01.5' {} +; touch -d 1985-02-03 in/empty");
    }

    void ExpectSameTree(const std::string& copy)
    {
        const ToolResult result =
            directory.Run("list() { cd $1 && find . -mindepth 1 -printf '%p %Ts\\n' | sort; }; "
                          "diff -r in " +
                          copy + " && diff <(list in) <(list " + copy + ")");
        EXPECT_EQ(result.status, 0) << copy << ": " << result.output;
    }

    // In the order of the names.
    std::string ListDetails(const std::string& name)
    {
        return directory.MustRun("set -o pipefail; tar --full-time --xattrs -tvvf " + name +
                                 " 2>/dev/null | tr -s ' ' | sort");
    }

    CTestDirectory directory;
};

TEST_F(TarTools, ReadsEveryDialect)
{
    const std::pair<std::string, int> cases[] = {{"tar --format=v7", 40},
                                                 {"tar --format=ustar", 90},
                                                 {"tar --format=oldgnu -V label", 90},
                                                 {"tar --format=gnu --owner=big:3000000", 101},
                                                 {"tar --format=gnu -g snapshot", 10},
                                                 {"tar --format=pax --pax-option=comment=global", 101},
                                                 {"bsdtar", 101},
                                                 {"bsdtar --format=pax", 90},
                                                 {"bsdtar --format=v7", 40}};
    for (const auto& [tool, nameLength] : cases)
    {
        SCOPED_TRACE(tool);
        directory.MustRun("rm -rf in out");
        MakeTree(nameLength);
        directory.MustRun(tool + " -cf made.tar -C in .");
        ExtractAll(OpenTestArchive(directory, "made.tar"), directory, "out");
        ExpectSameTree("out");
    }
}

TEST_F(TarTools, ToolsReadWhatWeWrite)
{
    MakeTree(101);
    for (const int length : {96, 99, 100})
        directory.Write("in/" + std::string(length, 'n'), "x");
    const auto archive = MakeRef<CTarArchiver>();
    CopyChildren(DiskFile(directory, "in"), archive);
    SaveTestArchive(archive, directory, "ours.tar");

    // Without a word of warning.
    EXPECT_EQ(directory.MustRun("tar -tvf ours.tar 2>&1 >/dev/null"), "");
    directory.MustRun(
        "mkdir gnu bsd; tar -tvf ours.tar && tar -xf ours.tar -C gnu && bsdtar -xf ours.tar -C bsd");
    ExtractAll(OpenTestArchive(directory, "ours.tar"), directory, "own");
    for (const char* copy : {"gnu", "bsd", "own"})
        ExpectSameTree(copy);
}

TEST_F(TarTools, SavingKeepsLinksDevicesAndDetails)
{
    directory.MustRun("mkdir in; cd in; echo data > a; chmod 4750 a; ln a b; ln -s /etc/passwd c; mkfifo d; "
                      "ln -s $(printf 'x%.0s' {1..150}) e; ln -P c f; touch g; ln d h");
    for (const std::string options :
         {"--format=gnu -V label", "--format=pax --pax-option=SCHILY.xattr.user.k:=v"})
    {
        SCOPED_TRACE(options);
        directory.MustRun(
            "tar " + options +
            " --owner=ann:70000 --group=staff:50 -cf made.tar -C in a b c d e f g h -C /dev null");
        const std::string before = ListDetails("made.tar");
        {
            // The second save works from what the first one left in memory.
            const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "made.tar");
            SaveTestArchive(archive, directory, "made.tar");
            SaveTestArchive(archive, directory, "made.tar");
        }
        EXPECT_EQ(ListDetails("made.tar"), before);
        directory.MustRun("bsdtar -tvf made.tar");
    }

    ExtractAll(OpenTestArchive(directory, "made.tar"), directory, "out");
    EXPECT_EQ(directory.MustRun("find out -mindepth 1 ! -type f; grep -r '' out | sort"),
              "out/a:data\nout/b:data\n");
}

// Where the text after the length is 9, 98 or 99 bytes long or a little less than 1000, the length has one
// digit more than the text alone would suggest.
TEST_F(TarTools, KeptRecordsKeepTheirLength)
{
    directory.Write("f", "data");
    for (const int rest : {8, 9, 10, 97, 98, 99, 100, 996, 997, 998, 999, 1000})
    {
        SCOPED_TRACE(rest);
        const std::string text = " x=" + std::string(rest - 4, 'v') + '\n';
        directory.MustRun("tar --format=pax --pax-option=x:=" + text.substr(3, rest - 4) + " -cf made.tar f");
        const std::string made = directory.Read("made.tar");
        const std::size_t start = made.find_last_of(std::string_view("\n\0", 2), made.find(text)) + 1;
        const std::string record = made.substr(start, made.find(text) - start) + text;
        ASSERT_EQ(std::to_string(record.size()) + text, record);

        SaveTestArchive(OpenTestArchive(directory, "made.tar"), directory, "ours.tar");
        EXPECT_NE(directory.Read("ours.tar").find(record), std::string::npos);
        EXPECT_EQ(directory.MustRun("tar -xOf ours.tar 2>&1 | grep -v 'unknown extended header keyword'"),
                  "data\n");
        EXPECT_EQ(ReadAll(GetEntry(OpenTestArchive(directory, "ours.tar"), "f")), "data");
    }
}

TEST_F(TarTools, NumbersBeyondOctalDigitsSurviveASave)
{
    directory.MustRun("mkdir in; echo a > in/old; echo b > in/late; touch -d 1960-01-01 in/old; "
                      "touch -d 2300-01-01 in/late");
    // Each as GNU tar has it: GNU's base 256 in the header, or a record of the pax kind.
    const std::pair<std::string, std::string> cases[] = {{"gnu", "! grep -aq uid= made.tar"},
                                                         {"pax", "grep -aq ' uid=3000000' made.tar"}};
    for (const auto& [format, check] : cases)
    {
        SCOPED_TRACE(format);
        directory.MustRun("rm -rf out; tar --format=" + format +
                          " --owner=big:3000000 --group=wide:4000000 -cf made.tar -C in old late");
        const std::string before = ListDetails("made.tar");
        SaveTestArchive(OpenTestArchive(directory, "made.tar"), directory, "made.tar");
        EXPECT_EQ(ListDetails("made.tar"), before);
        directory.MustRun(check + " && bsdtar -tvf made.tar");
        ExtractAll(OpenTestArchive(directory, "made.tar"), directory, "out");
        ExpectSameTree("out");
    }
}

TEST_F(TarTools, HardLinksSurviveChangesToTheirTarget)
{
    // Saving goes folder by folder, which puts the link d/early ahead of its target.
    directory.MustRun("mkdir d; echo data > a; ln a b; ln a d/early; ln -s a soft; tar --no-recursion -cf "
                      "made.tar d a b d/early soft");
    const auto unpack = [&] {
        return directory.MustRun("rm -rf out; mkdir out; cd out; bsdtar -xf ../out.tar && "
                                 "find * ! -type d -printf '%p %y %n ' -exec cat {} ';' | sort");
    };
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "made.tar");
    GetEntry(archive, "b")->Rename("c");
    SaveTestArchive(archive, directory, "out.tar");
    EXPECT_EQ(unpack(), "a f 3 data\nc f 3 data\nd/early f 3 data\nsoft l 1 data\n");

    GetEntry(archive, "d")->Delete();
    WriteAll(GetEntry(archive, "a"), "new\n");
    WriteAll(GetEntry(archive, "soft"), "file\n");
    SaveTestArchive(archive, directory, "out.tar");
    EXPECT_EQ(unpack(), "a f 1 new\nc f 1 data\nsoft f 1 file\n");
}

TEST_F(TarTools, TheLaterOfTwoVersionsHasTheName)
{
    directory.MustRun(
        "echo old > f; ln f link; tar -cf made.tar f link; rm f; echo new > f; tar -rf made.tar ./f");
    CRecordingProgress progress;
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "made.tar", &progress);
    const CRefPtr<CArchiverFile> old = archive->GetEntries().at(0);
    EXPECT_EQ(archive->GetFileCount(), 3);
    EXPECT_EQ(ReadAll(GetEntry(archive, "f")), "new\n");
    EXPECT_EQ(ReadAll(GetEntry(archive, "link")), "old\n");
    EXPECT_EQ(ReadAll(old), "old\n");
    EXPECT_EQ(progress.renamed, Names{"./f -> " + std::string(old->GetName())});

    SaveTestArchive(archive, directory, "made.tar");
    EXPECT_EQ(directory.MustRun("bsdtar -xOf made.tar"), "old\nnew\n");
}

TEST_F(TarTools, SparseFilesGetTheirHolesBack)
{
    // More extents than the header and one further block of GNU's layout hold, and a hole at each end.
    directory.MustRun("for i in {1..30}; do printf $i | dd of=holes bs=8192 seek=$i status=none; done; "
                      "truncate -s 300000 holes; echo after > next");
    const std::string expected = directory.Read("holes");
    for (const std::string tool :
         {"tar --format=gnu", "tar --format=pax --sparse-version=0.0",
          "tar --format=pax --sparse-version=0.1", "tar --format=pax --sparse-version=1.0"})
    {
        SCOPED_TRACE(tool);
        directory.MustRun(tool + " -S --hole-detection=raw -cf made.tar holes next");
        ASSERT_LT(directory.Read("made.tar").size(), expected.size());
        {
            const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "made.tar");
            ASSERT_EQ(ListTree(archive), (Names{"holes", "next"}));
            EXPECT_TRUE(ReadAll(GetEntry(archive, "holes")) == expected);
            SaveTestArchive(archive, directory, "made.tar");
        }
        directory.MustRun("tar -xOf made.tar | cmp - <(cat holes next)");
    }
}

TEST_F(TarTools, EmptyArchivesOpen)
{
    directory.MustRun("tar -cf gnu.tar -T /dev/null && bsdtar -cf bsd.tar -T /dev/null");
    SaveTestArchive(MakeRef<CTarArchiver>(), directory, "ours.tar");
    for (const char* name : {"gnu.tar", "bsd.tar", "ours.tar"})
        EXPECT_EQ(ListTree(OpenTestArchive(directory, name)), Names{}) << name;
}

} // namespace
