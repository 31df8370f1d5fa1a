// The four commands on every format, against the tools that its users have.

#include "framework/registry/RegistryValue.h"
#include "tests/app/ProgramTest.h"
#include "tests/support/TestData.h"

namespace
{

// No tool of Debian's knows Quake packs.
const std::string kPakTool = "/usr/bin/python3 '" + SourcePath("tests/app/pak.py") + "'";

struct Format
{
    std::string extension;
    // Both have the archive as $1; the first runs in the folder of the files.
    std::string create;
    std::string extract;
    bool holdsOneFile;
    // A byte whose change the format can notice; a negative position counts from the end.
    int checkedByte;
};

void PrintTo(const Format& format, std::ostream* stream)
{
    *stream << format.extension;
}

class ConsoleFormats : public CProgramTest, public testing::WithParamInterface<Format>
{
protected:
    ConsoleFormats()
    {
        m_directory.Write("source/Data.bin", RandomBytes(30000));
        if (GetParam().holdsOneFile)
            return;
        m_directory.Write("source/read me.txt", TextLikeBytes(20000));
        m_directory.Write("source/sub/EMPTY", "");
        m_directory.Write("source/sub/deep/runs", RepetitiveBytes(40000));
        SetSetting("AutoDetectASCII", MakeRegistryValue(0u));
    }

    void RunTool(const std::string& folder, const std::string& command)
    {
        m_directory.MustRun("set -e -- ../" + m_archive + "; mkdir -p " + folder + "; cd " + folder + "; " +
                            command);
    }

    const std::string m_archive = "a." + GetParam().extension;
};

TEST_P(ConsoleFormats, ListsExtractsAndTestsTheToolsArchive)
{
    RunTool("source", GetParam().create);
    EXPECT_EQ(Term(0, "L " + m_archive).output,
              std::string("Determining archive type\r\nData.bin\r\n") +
                  (GetParam().holdsOneFile ? "" : "read me.txt\r\nsub\r\n"));

    RunTool("theirs", GetParam().extract);
    Term(0, "E ../" + m_archive, "ours");
    ExpectSameTrees("theirs", "ours");

    EXPECT_TRUE(Term(0, "T " + m_archive).output.ends_with("\r\nNo errors encountered\r\n"));

    std::string bytes = m_directory.Read(m_archive);
    bytes[(bytes.size() + GetParam().checkedByte) % bytes.size()] ^= 0x10;
    m_directory.Write(m_archive, bytes);
    const ProgramResult damaged = Term(3, "T " + m_archive);
    EXPECT_TRUE(damaged.output.ends_with("\r\nAn error occurred\r\n"));
    EXPECT_FALSE(damaged.Says("No errors"));
}

TEST_P(ConsoleFormats, CreatesWhatTheToolReads)
{
    Term(0, "A -r " + m_archive + " source/*");
    RunTool("theirs", GetParam().extract);
    ExpectSameTrees("source", "theirs");
}

// Tar has checksums for its headers only; this is the second one.
constexpr int kTarHeaderByte = 512 + 30208 + 3;
// A pack has none at all; this makes its last member reach beyond the file.
constexpr int kPakSizeByte = -1;

INSTANTIATE_TEST_SUITE_P(
    All, ConsoleFormats,
    testing::Values(Format{"zip", "zip -qr $1 *", "unzip -t $1; unzip $1", false, 1000},
                    Format{"gz", "gzip -c * >$1", "gzip -t $1; cp $1 x.gz; gzip -dN x.gz", true, 1000},
                    Format{"tar", "tar -cf $1 *", "tar -tvf $1; tar -xf $1", false, kTarHeaderByte},
                    Format{"pak", kPakTool + " create $1", kPakTool + " extract $1", false, kPakSizeByte},
                    Format{"lzh", "jlha c2q $1 *", "lhasa t $1; lhasa xq $1", false, 1000},
                    Format{"lha", "jlha c1q $1 *", "lhasa t $1; jlha xq $1", false, 1000},
                    Format{"arj",
                           "arj a -y $1 Data.bin 'read me.txt' >/dev/null && arj a -r -y $1 'sub/*' >/dev/null",
                           "arj t $1 >/dev/null; arj x -y $1 >/dev/null", false, 1000}),
    testing::PrintToStringParamName());

// No tool writes Zoo archives: ours are listed and tested by lsar, and unpacked by unar.
using ConsoleZoo = CProgramTest;

TEST_F(ConsoleZoo, ArchivesBothWays)
{
    m_directory.Write("source/Data.bin", RandomBytes(30000));
    m_directory.Write("source/sub/deep/runs", RepetitiveBytes(40000));
    Term(0, "A -r a.zoo source/*");
    m_directory.MustRun("lsar -t a.zoo && unar -q -D -o theirs a.zoo");
    ExpectSameTrees("source", "theirs");
    EXPECT_EQ(Term(0, "L a.zoo").output, "Determining archive type\r\nData.bin\r\nsub\r\n");
    EXPECT_TRUE(Term(0, "T a.zoo").output.ends_with("\r\nNo errors encountered\r\n"));
    Term(0, "E ../a.zoo", "ours");
    ExpectSameTrees("source", "ours");
}

// A set of volumes from arj, with members that run over several of them.
using ConsoleArjVolumes = CProgramTest;

TEST_F(ConsoleArjVolumes, ListsTestsAndExtractsTheWholeSet)
{
    m_directory.Write("source/Data.bin", RandomBytes(120000));
    m_directory.Write("source/read me.txt", TextLikeBytes(150000));
    m_directory.MustRun("cd source && arj a -m1 -v40K -y ../set.arj Data.bin 'read me.txt' >/dev/null && "
                        "ls ../set.a03");
    EXPECT_EQ(Term(0, "L set.arj").output, "Determining archive type\r\nData.bin\r\nread me.txt\r\n");
    EXPECT_TRUE(Term(0, "T set.arj").output.ends_with("\r\nNo errors encountered\r\n"));
    Term(0, "E ../set.arj", "ours");
    ExpectSameTrees("source", "ours");

    m_directory.MustRun("rm set.a02");
    EXPECT_EQ(Term(3, "T set.arj").output,
              "Determining archive type\r\nPremature EOF in archive.\r\nAn error occurred\r\n");
}

} // namespace
