/*
 * Checks the program from outside, by its exit code, its exact output, its windows and the files
 * it leaves. Most tests start it through the fixture's Run and Term. Those about redirection and
 * the start script go through a Linux shell instead, because the fixture would replace the output
 * handle.
 */
#include "framework/registry/RegistryValue.h"
#include "tests/app/ProgramTest.h"
#include "tests/app/WindowProgram.h"
#include "tests/support/TestData.h"

namespace
{

using Startup = CProgramTest;

const std::string kUsage = "Quorlen 1.0 (Quorlen32)\r\n"
                           "List of frequently used commands and switches. Use -? option for more help.\r\n";
const std::string kListing = "Determining archive type\r\na.txt\r\n";
// Ends in "&&", so each user appends the command that follows the zip.
constexpr const char* kMakeZip = "echo text >a.txt && zip -q a.zip a.txt && ";

TEST_F(Startup, RefusesWrongCommandLines)
{
    const std::pair<const char*, std::string> cases[] = {
        {"", kUsage},
        {"LL a.zip", kUsage},
        {"Z a.zip", kUsage},
        {"A -r", kUsage},
        {"A a.zip -?", "Unknown option specified.\r\n"},
        {"A a.zip /rz", "Unknown option specified.\r\n"},
        {"A a.zip -tzipr", "Unknown archive type specified.\r\n"},
        {"A a.zip -t", "Unknown archive type specified.\r\n"},
        {"A a.zip -tzip -tzip", "Archive class can only be specified once.\r\n"}};
    for (const auto& [arguments, message] : cases)
        EXPECT_EQ(Term(1, arguments).output, message) << arguments;
    // Several cases are "A" commands with a usable archive name, so an empty folder shows that the
    // refusal came before anything was created.
    EXPECT_EQ(m_directory.List(), Names{});
}

TEST_F(Startup, AcceptsIdleOptions)
{
    m_directory.MustRun(kMakeZip + std::string("rm a.txt"));
    // Equality with the bare listing shows that the options, before and after the archive name,
    // add no output. The switch counts in upper case too.
    EXPECT_EQ(Run("/TERM l -dvMqxy -g other.zip /g? -Gtext a.zip -g").output, kListing);
    EXPECT_EQ(m_directory.List(), Names{"a.zip"});
}

// "X a.zip && rm a.zip" must not lose the archive.
TEST_F(Startup, FailsTheCommandsThatAreNotAvailable)
{
    m_directory.MustRun(kMakeZip + std::string("rm a.txt"));
    // The file named on the command line was deleted above, so only the copy inside the archive is
    // left to lose.
    for (const std::string command : {"D", "F", "M", "U", "V", "x"})
    {
        const ProgramResult result = Term(1, command + " a.zip a.txt");
        EXPECT_TRUE(result.Says("is not available.")) << result.output;
    }
    EXPECT_EQ(m_directory.List(), Names{"a.zip"});
    EXPECT_EQ(m_directory.MustRun("unzip -Z1 a.zip"), "a.txt\n");
}

// Anything but "/term" first, or a whole "RegServer" argument, starts the windows.
TEST_F(Startup, OnlyTheExactSwitchesCount)
{
    // The copy called "L" tells the two readings of "-term L" apart: here L must open as an
    // archive, not act as the list command.
    m_directory.MustRun("echo text >a.txt && zip -q a.zip a.txt && cp a.zip my-RegServer && cp a.zip L");
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"-term L", {"L"}},
        {"a.zip /term", {"a.zip"}},
        {"-RegServer a.zip", {"a.zip"}},
        {"my-RegServer", {"my-RegServer"}}};
    for (const auto& [arguments, windows] : cases)
    {
        CWindowProgram program(arguments, m_directory.Path());
        ASSERT_TRUE(program.WaitForMainWindow()) << arguments;
        EXPECT_TRUE(program.WaitForChildTitles(windows)) << arguments;
        EXPECT_EQ(program.CloseMessageBoxes(), std::vector<std::string>{}) << arguments;
        EXPECT_EQ(program.Close(), 0) << arguments;
    }
}

TEST_F(Startup, RegistersAndUnregistersWithoutStarting)
{
    for (const char* arguments : {"-RegServer", "/unregserver"})
    {
        // Run and not Term, because Term would put "/term" in front of the switch.
        const ProgramResult result = Run(arguments);
        EXPECT_EQ(result.status, 0) << arguments;
        EXPECT_EQ(result.output, "") << arguments;
    }
}

TEST_F(Startup, UsesTheChosenTemporaryFolderOnlyWhenItCan)
{
    // The store's file is gone when the program ends, but it has changed its folder's time.
    m_directory.MustRun("mkdir chosen && touch -d 2001-01-01 chosen && echo text >a.txt");
    // Creating or deleting a file in a folder sets the folder's time to now, so the year stops
    // being 2001 once the program has used it.
    const auto wasUsed = [&] { return !m_directory.MustRun("date -r chosen +%Y").starts_with("2001"); };
    // The path alone must change nothing: the fixture has removed "TempDirectoryOption", which the
    // second part sets to 1.
    SetSetting("TempDirectory", MakeRegistryValue(m_directory.Path("chosen")));
    Term(0, "A 1.zip a.txt");
    EXPECT_FALSE(wasUsed());

    SetSetting("TempDirectoryOption", MakeRegistryValue(1u));
    Term(0, "A 2.zip a.txt");
    EXPECT_TRUE(wasUsed());

    // With a folder that does not exist the command must still succeed, and the archive must hold
    // the text.
    SetSetting("TempDirectory", MakeRegistryValue(m_directory.Path("missing")));
    Term(0, "A 3.zip a.txt");
    EXPECT_EQ(m_directory.MustRun("unzip -p 3.zip"), "text\n");
}

TEST_F(Startup, WritesToWhatALinuxShellRedirects)
{
    m_directory.MustRun(kMakeZip + std::string("wine '" PROGRAM_PATH "' /term L a.zip >out.txt"));
    EXPECT_EQ(m_directory.Read("out.txt"), kListing);
    // Each write to /dev/full fails as on a full disk, so status 3 shows that lost output is
    // reported.
    EXPECT_EQ(m_directory.Run("wine '" PROGRAM_PATH "' /term L a.zip >/dev/full").status, 3);
}

TEST_F(Startup, TheRunScriptWorksInTheCallersFolder)
{
    // The names contain spaces, so the test fails if the script splits its arguments again.
    const std::string script = "'" + SourcePath("scripts/run.sh") + "' /term ";
    m_directory.MustRun("echo text >'a b.txt' && " + script + "A 'new archive.zip' 'a b.txt'");
    EXPECT_EQ(m_directory.MustRun("unzip -p 'new archive.zip' 'a b.txt'"), "text\n");
    // A text file is no archive, and the script must pass on the program's exit code 2.
    EXPECT_EQ(m_directory.Run(script + "L 'a b.txt'").status, 2);
}

} // namespace
