// RAR archives through the console: read like the others, beside unar, and never written.

#include "tests/app/ProgramTest.h"
#include "tests/support/TestData.h"

namespace
{

class ConsoleRar : public CProgramTest
{
protected:
    // Decodes one of libarchive's uuencoded samples into the test's folder; -o overrides the name
    // held in the encoded file, so each test chooses what its archive is called.
    void Sample(const std::string& name, const std::string& as)
    {
        m_directory.MustRun("uudecode -o '" + as + "' '" +
                            SourcePath("build/deps/libarchive/libarchive/test/" + name + ".uu") + "'");
    }
};

TEST_F(ConsoleRar, ListsExtractsAndTestsLikeUnar)
{
    Sample("test_read_format_rar_windows.rar", "a.rar");
    // In the order of the archive.
    EXPECT_EQ(Term(0, "L a.rar").output,
              "Determining archive type\r\ntestdir\r\ntest.txt\r\ntestshortcut.lnk\r\ntestemptydir\r\n");
    // -D keeps unar from wrapping the members in a folder of its own, which would set the two
    // trees one level apart.
    m_directory.MustRun("unar -q -D -o theirs a.rar");
    Term(0, "E ../a.rar", "ours");
    ExpectSameTrees("theirs", "ours");
    EXPECT_TRUE(Term(0, "T a.rar").output.ends_with("\r\nNo errors encountered\r\n"));
}

// Its volumes are found by their names, and what later versions of RAR packed fails alone.
TEST_F(ConsoleRar, ExtractsVolumesAndWhatItCanOfLaterVersions)
{
    // The parts need a common stem and their numbers, set.part1.rar to set.part3.rar, since the
    // commands below name only the first.
    for (const char* part : {"1", "2", "3"})
        Sample(std::string("test_rar_multivolume_single_file.part") + part + ".rar",
               std::string("set.part") + part + ".rar");
    m_directory.MustRun("unar -q -D -o theirs set.part1.rar");
    Term(0, "E ../set.part1.rar", "ours");
    ExpectSameTrees("theirs", "ours");

    Sample("test_read_format_rar_compress_normal.rar", "new.rar");
    const ProgramResult tested = Term(3, "T new.rar");
    EXPECT_TRUE(tested.Says("Unknown compression method Method29."));
    Term(3, "E ../new.rar", "new");
    // The 25 bytes of testlink come out although the run ends with 3, while a member that fails
    // leaves no file, not even an empty one.
    EXPECT_EQ(m_directory.Read("new/testlink").size(), 25u);
    EXPECT_FALSE(m_directory.Exists("new/LibarchiveAddingTest.html"));
}

TEST_F(ConsoleRar, IsNeverWritten)
{
    Sample("test_read_format_rar_windows.rar", "a.rar");
    const std::string before = m_directory.Read("a.rar");
    m_directory.Write("added.txt", "more");
    EXPECT_TRUE(Term(3, "A a.rar added.txt").Says("RAR archives can be read but not written."));
    EXPECT_TRUE(m_directory.Read("a.rar") == before);
    // With no b.rar on the disk this counts as creating, which is refused with a message of its
    // own and must leave no file.
    EXPECT_TRUE(Term(3, "A b.rar added.txt").Says("This version cannot create archives of the type RAR."));
    EXPECT_FALSE(m_directory.Exists("b.rar"));
}

} // namespace
