/*
 * Runs the console's E, L and T commands on archives that are missing, damaged, oddly named or at
 * odds with the disk, and checks exit code, messages and extracted files together. Most archives
 * are made on the spot by shell tools or by a short Python script whose members contain their own
 * names, so joined file contents show which members were written. Extraction mostly runs in a
 * subfolder, which is why the archive is then given with a leading "..".
 */
#include "framework/registry/RegistryValue.h"
#include "tests/app/ProgramTest.h"
#include "tests/support/TestData.h"

namespace
{

using ConsoleReading = CProgramTest;
using JapaneseConsole = CProgramTest;

// A command that writes a.zip; each member holds its own name.
std::string ZipWithNames(const std::string& pythonList)
{
    // The quoted 'END' stops the shell from expanding anything in the script, so the list reaches
    // Python as written and may be any expression that yields names.
    return "/usr/bin/python3 - <<'END'\n"
           "import zipfile\n"
           "with zipfile.ZipFile('a.zip', 'w') as z:\n"
           "    for name in " +
           pythonList +
           ": z.writestr(name, name)\n"
           "END";
}

TEST_F(ConsoleReading, TellsAMissingArchiveFromAnUnreadableOne)
{
    m_directory.Write("plain.zip", "no archive");
    m_directory.Write("folder.zip/", "");
    for (const std::string command : {"E", "L", "T"})
    {
        EXPECT_EQ(Term(3, command + " missing.zip").output,
                  "File not found (missing.zip).\r\nAn error occurred\r\n");
        EXPECT_TRUE(Term(2, command + " plain.zip").output.ends_with("\r\nCan't open archive.\r\n"));
    }
    EXPECT_TRUE(Term(2, "L folder.zip").Says("was denied"));
}

TEST_F(ConsoleReading, GoesOnAfterMembersThatFail)
{
    // -0 stores the text unpacked, so sed can find BROKEN and change it at equal length: offsets
    // stay valid and only the checksum of d/2 fails. Member 4 alone is encrypted, and 5 comes
    // after both failures to show that the run goes on.
    m_directory.MustRun(
        "mkdir d && echo first >d/1 && echo BROKEN >d/2 && echo third >d/3 && echo secret >4 &&"
        "echo last >5 && zip -q0 a.zip d/1 d/2 d/3 && zip -qP word a.zip 4 && zip -q a.zip 5 &&"
        "sed -i s/BROKEN/broken/ a.zip");
    for (const std::string command : {"T", "E"})
    {
        const ProgramResult result = Term(3, command + " ..\\a.zip", "out");
        EXPECT_TRUE(result.Says("\nd\\2: ") && result.Says("\n4: ")) << result.output;
        EXPECT_TRUE(result.output.ends_with(" 5\r\nAn error occurred\r\n")) << result.output;
    }
    EXPECT_EQ(m_directory.List("out"), (Names{"5", "d/", "d/1", "d/3"}));
}

// lha for Unix's folder records without a name and its links are no data that could fail.
TEST_F(ConsoleReading, ExtractsLharcFoldersAndLinksOfUnix)
{
    const std::string samples = SourcePath("build/deps/lhasa/test/archives/lha_unix114i/");
    for (const char* sample : {"h0_subdir.lzh", "h2_subdir.lzh", "h0_symlink.lzh", "h1_symlink3.lzh"})
        m_directory.MustRun(std::string("cp ") + samples + sample + " .");
    EXPECT_TRUE(Term(0, "E ..\\h0_subdir.lzh", "out").Says("Copying hello.txt"));
    const ProgramResult folders = Term(0, "E ..\\h2_subdir.lzh", "out");
    EXPECT_TRUE(folders.Says("Copying hello.txt")) << folders.output;
    const ProgramResult link = Term(0, "E ..\\h0_symlink.lzh", "out");
    EXPECT_TRUE(link.Says("Copying symlink\r\n")) << link.output;
    const ProgramResult deeper = Term(0, "E ..\\h1_symlink3.lzh", "out");
    EXPECT_TRUE(deeper.Says("Copying symlink")) << deeper.output;
    EXPECT_TRUE(Term(0, "T h1_symlink3.lzh").output.ends_with("No errors encountered\r\n"));
    // The four extractions share one folder, so this is the sum of their results.
    EXPECT_EQ(m_directory.List("out"), (Names{"hello.txt", "subdir/", "subdir/subdir2/",
                                              "subdir/subdir2/hello.txt", "subdir/symlink", "symlink"}));
}

TEST_F(ConsoleReading, KeepsExistingFilesAndFillsExistingFolders)
{
    m_directory.MustRun(ZipWithNames("['old', 'd/old', 'd/new']"));
    m_directory.Write("old", "mine");
    m_directory.Write("d/old", "mine");
    const ProgramResult result = Term(0, "E a.zip");
    EXPECT_TRUE(result.Says("Skipped old: ") && result.Says("Skipped d\\old: ")) << result.output;
    // Both old files still hold "mine" and d/new holds its own name: "mine" + "mine" + "d/new".
    // Skipping is no failure, hence the 0 above.
    EXPECT_EQ(m_directory.MustRun("cat old d/old d/new"), "minemined/new");
}

TEST_F(ConsoleReading, FailsMembersThatHaveNoPlaceOnTheDisk)
{
    // On Windows makefile is the same name as Makefile, just extracted, and blocked/inner needs a
    // folder where a file stands. Unlike the skipped files of the test before, these count as
    // errors.
    m_directory.MustRun(ZipWithNames("['Makefile', 'makefile', 'blocked/inner', 'last']"));
    m_directory.Write("out/blocked", "mine");
    const ProgramResult result = Term(3, "E ../a.zip", "out");
    EXPECT_TRUE(result.Says("\nmakefile: ") && result.Says("\nblocked: ")) << result.output;
    EXPECT_EQ(m_directory.MustRun("cat out/*"), "Makefileminelast");
}

TEST_F(ConsoleReading, SaysWhyAMemberCannotBeWritten)
{
    m_directory.MustRun(ZipWithNames("['d/' + 'y' * 250 + '/z', 'last']"));
    const ProgramResult result = Term(3, "E a.zip");
    EXPECT_TRUE(result.Says(std::string(250, 'y') + " is too long a name for Windows.\r\n")) << result.output;
    EXPECT_TRUE(result.output.ends_with("\r\nAn error occurred\r\n")) << result.output;
    EXPECT_EQ(m_directory.Read("last"), "last");
}

TEST_F(ConsoleReading, HostileNamesReachNeitherOtherFoldersNorTheTerminal)
{
    // The raw string leaves the escapes to Python. In code page 1252 the last name becomes the
    // bytes C2 9B "2J", and 9B is the one-byte form of ESC [, which a terminal could obey.
    m_directory.MustRun(
        ZipWithNames(R"(['../up', '/rooted', 'nul', 'a\x1b[2J\r\nb%s%n%1', '\xc2\u203a2J'])"));
    const ProgramResult listed = Term(0, "L a.zip");
    // ESC, CR and LF each turn into one "?", while the format marks %s, %n and %1 must come
    // through untouched.
    EXPECT_TRUE(listed.Says("\na?[2J??b%s%n%1\r\n") && listed.Says("\n\xC2?2J\r\n")) << listed.output;

    const ProgramResult extracted = Term(0, "E ../../a.zip", "out/inner");
    EXPECT_TRUE(extracted.Says("Renamed ../up to __/up\r\n") && extracted.Says("Renamed nul to nulX\r\n"))
        << extracted.output;
    EXPECT_FALSE(extracted.Says("\x1B"));
    // Followed literally, ../up would land in out beside inner; all five members must be inside
    // inner instead.
    EXPECT_EQ(m_directory.MustRun("ls out; find out/inner -type f | wc -l"), "inner\n5\n");
}

TEST_F(ConsoleReading, SettingsDecideOnLineEndsAndCase)
{
    // The zero byte marks the second file as binary, so its line feed must stay as it is. zip -k
    // records the entry as made under MS-DOS, and such a name is listed in lower case by default.
    m_directory.MustRun(R"(printf 'a\nb\n' >UPPER.TXT && printf 'a\n\0' >binary &&
                           tar -cf a.tar UPPER.TXT binary && zip -qk a.zip UPPER.TXT)");
    Term(0, "E ../a.tar", "default");
    EXPECT_EQ(m_directory.Read("default/UPPER.TXT"), "a\r\nb\r\n");
    EXPECT_EQ(m_directory.Read("default/binary"), m_directory.Read("binary"));
    EXPECT_TRUE(Term(0, "L a.zip").Says("\nupper.txt\r"));

    SetSetting("LowercaseNames", MakeRegistryValue(0u));
    EXPECT_TRUE(Term(0, "L a.zip").Says("\nUPPER.TXT\r"));
}

TEST_F(JapaneseConsole, KeepsNamesWhoseBytesLookLikeSeparatorsOrControls)
{
    // In Shift-JIS these are two characters: the second byte of the first is 5C, a backslash, and
    // 83 81 lies in the range of the C1 controls. Code that walks bytes instead of characters
    // would split or mask the name.
    const std::string name = "\x95\x5C\x83\x81";
    m_directory.Write(name + "/" + name + ".bin", "data");
    Term(0, "A " + name + "/" + name + " " + name + "/*.bin");
    EXPECT_TRUE(Term(0, "E ../" + name + "/" + name, "out").Says(name + ".bin"));
    EXPECT_EQ(m_directory.Read("out/" + name + ".bin"), "data");
}

} // namespace
