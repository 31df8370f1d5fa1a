/*
 * Runs the program's A command on a small tree of files and checks the resulting archives with
 * independent tools such as unzip, bsdtar and lsar. Each test starts from the files that the
 * fixture writes, and later commands in a test often build on the archive left by earlier ones, so
 * their order matters. Refusals go through one helper that compares the whole folder before and
 * after the command.
 */
#include "platform/os/File.h"
#include "tests/app/ProgramTest.h"

namespace
{

class ConsoleAdd : public CProgramTest
{
protected:
    ConsoleAdd()
    {
        // Each file holds its own path, so extracted bytes tell which of two files with the same
        // name was taken.
        for (const char* name :
             {"a.txt", "my data/a.txt", "my data/b.txt", "my data/c.dat", "my data/sub/d.txt"})
            m_directory.Write(name, name);
    }

    std::string ZipNames(const std::string& archive)
    {
        return m_directory.MustRun("unzip -Z1 '" + archive + "' | sort | tr '\\n' ,");
    }

    // The command fails, and the folder is afterwards as it was.
    void ExpectRefusal(int status, const std::string& arguments, const std::string& message)
    {
        // Hashes and paths together reveal changed, renamed, deleted and leftover files, including
        // a half-written archive; empty folders go unnoticed.
        const std::string describe = "find . -type f -exec md5sum {} + | sort";
        const std::string before = m_directory.MustRun(describe);
        const ProgramResult result = Term(status, "A " + arguments);
        EXPECT_TRUE(result.Says(message)) << arguments << '\n' << result.output;
        EXPECT_EQ(m_directory.MustRun(describe), before) << arguments;
    }
};

TEST_F(ConsoleAdd, TakesMatchesFromTheirOwnFolder)
{
    const std::string pattern = m_directory.Path("my data/*.txt").GetString();
    EXPECT_TRUE(Term(0, "A x.zip \"" + pattern + "\" *.none").Says("Nothing matches *.none."));
    // unzip -p joins the contents without a separator; the a.txt of the top folder would have
    // given just "a.txt".
    EXPECT_EQ(m_directory.MustRun("unzip -p x.zip a.txt b.txt"), "my data/a.txtmy data/b.txt");
    EXPECT_EQ(ZipNames("x.zip"), "a.txt,b.txt,");
}

// The program's code page has no "\u015D", and Windows takes "aux.txt" for a device.
TEST_F(ConsoleAdd, AddsNamesOutsideTheCodePageAndReportsThoseOutOfReach)
{
    m_directory.MustRun("printf far >'my data/\xC5\x9D.txt'");
    EXPECT_EQ(Term(0, "A x.zip \"my data\"").output.find("An error"), std::string::npos);
    // The member is found by the tilde of a short name, which stands in for the name that the code
    // page cannot express.
    EXPECT_EQ(m_directory.MustRun("unzip -p x.zip '*~*.txt'"), "far");

    m_directory.MustRun("echo device >'my data/aux.txt'");
    ExpectRefusal(3, "y.zip \"my data\"", "\\my data\\aux.txt contains an invalid path.\r\n");
}

TEST_F(ConsoleAdd, EntersSubfoldersOnlyWhenAskedAndReplacesNothing)
{
    EXPECT_TRUE(Term(0, "A x.zip \"my data/\"").Says("sub: subfolders are added only with -R."));
    // grep -c exits with 1 when it counts 0, hence the "|| true".
    EXPECT_EQ(m_directory.MustRun("unzip -Z1 x.zip | grep -c sub || true"), "0\n");

    m_directory.Write("my data/b.txt", "changed");
    EXPECT_TRUE(Term(0, "A ../x.zip \"../my data\" /r", "other").Says("b.txt: it exists already"));
    // b.txt still has its old bytes, not "changed", while d.txt is new from the same command.
    EXPECT_EQ(m_directory.MustRun("unzip -p x.zip '*/b.txt' '*/d.txt'"), "my data/b.txtmy data/sub/d.txt");
}

TEST_F(ConsoleAdd, KeepsTheNamesAndBytesOfTheMembersThatAreThere)
{
    m_directory.MustRun("seq 2 >UPPER.TXT && zip -q x.zip UPPER.TXT && tar -cf x.tar UPPER.TXT");
    for (const std::string archive : {"x.zip", "x.tar"})
    {
        Term(0, "A " + archive + " UPPER.TXT a.txt");
        // Names come first, then contents: "1\n2\n" from seq, followed by a.txt. Naming UPPER.TXT
        // again adds no second copy.
        EXPECT_EQ(m_directory.MustRun("bsdtar -tf " + archive + "; bsdtar -xOf " + archive),
                  "UPPER.TXT\na.txt\n1\n2\na.txt");
    }
}

TEST_F(ConsoleAdd, NeverSwallowsTheArchiveItself)
{
    Term(0, "A -r \"my data/sub/x.zip\" \"my data\"");
    m_directory.Write("my data/sub/new.txt", "new");
    // The other case and the backslashes must still lead to the same file.
    EXPECT_TRUE(Term(0, "A -r \"MY DATA\\sub\\X.ZIP\" \"my data\"").Says("it is the archive itself"));
    EXPECT_EQ(m_directory.List("my data/sub"), (Names{"d.txt", "new.txt", "x.zip"}));
    const std::string names = ZipNames("my data/sub/x.zip");
    // x.zip would sort after new.txt, so this ending also rules it out.
    EXPECT_TRUE(names.ends_with("my data/sub/d.txt,my data/sub/new.txt,")) << names;
}

TEST_F(ConsoleAdd, ChoosesTheTypeByOptionThenExtensionThenDefault)
{
    // One argument carries both r and the type tar, in mixed case.
    Term(0, "A x.zip -rTtaR a.txt");
    EXPECT_EQ(m_directory.MustRun("bsdtar -tf x.zip"), "a.txt\n");
    // An archive that exists keeps its format.
    Term(0, "A x.zip -tzip \"my data/b.txt\"");
    EXPECT_EQ(m_directory.MustRun("bsdtar -tf x.zip"), "a.txt\nb.txt\n");

    Term(0, "A x.unknown a.txt");
    EXPECT_EQ(ZipNames("x.unknown"), "a.txt,");
    ExpectRefusal(3, "x.rar a.txt", "cannot create archives of the type RAR.");

    // Both extensions of LHarc, and types that the option names.
    Term(0, "A x.lzh a.txt");
    Term(0, "A x.lha a.txt");
    Term(0, "A y.zip -tarj a.txt");
    Term(0, "A z.zip -tzoo a.txt");
    Term(0, "A s.zip -tsit a.txt");
    m_directory.MustRun("lhasa t x.lzh && lhasa t x.lha && 7z t -tarj y.zip && lsar -t z.zip && lsar -t s.zip");
}

TEST_F(ConsoleAdd, WritesNothingUnlessEverythingCanBeAdded)
{
    m_directory.MustRun("zip -qj x.zip 'my data/c.dat'");
    ExpectRefusal(3, "x.zip a.txt missing.txt", "File not found");
    // Two new files would get the same name a.txt, which refuses the command; a name already in
    // the archive is merely skipped.
    ExpectRefusal(3, "x.zip a.txt \"my data/a.txt\"", "already exists");
    ExpectRefusal(3, "new.zip *.none", "Nothing matches");
    // The pattern matches two files, but a gz holds one.
    ExpectRefusal(3, "new.gz \"my data/*.txt\"", "new.gz was not written.");
    ExpectRefusal(3, "missing/new.zip a.txt", "File not found");

    os::CFileHandle lock;
    ASSERT_EQ(lock.Open(m_directory.Path("my data/b.txt"), {.write = true}), os::kSuccess);
    ExpectRefusal(3, "x.zip -r \"my data\"", "sharing violation");
}

TEST_F(ConsoleAdd, LeavesAloneWhatItCannotRewrite)
{
    // The archive starts after 8 bytes in small.exe and after 228894 in large.exe.
    m_directory.MustRun("zip -qj x.zip 'my data/c.dat' && { echo program; cat x.zip; } >small.exe &&"
                        "{ seq 40000; cat x.zip; } >large.exe");
    ExpectRefusal(2, "a.txt \"my data/b.txt\"", "Can't open archive.");
    ExpectRefusal(3, "small.exe a.txt", "holds other data before the archive");
    ExpectRefusal(3, "large.exe a.txt", "holds other data before the archive");

    // A reader keeps the finished file from taking the archive's name.
    os::CFileHandle reader;
    // Sharing for reading lets the program open x.zip, so the failure comes at the replacement,
    // and the new file must be gone afterwards.
    ASSERT_EQ(reader.Open(m_directory.Path("x.zip"), {.read = true, .shareRead = true}), os::kSuccess);
    ExpectRefusal(3, "x.zip a.txt", "An error occurred");
}

} // namespace
