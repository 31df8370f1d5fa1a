#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/RarTestArchives.h"
#include "tests/support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

constexpr std::string_view kPayload = "payload";
// Deep enough that a name which climbs out is still found in the scratch folder.
const std::string kDestination = "1/2/3/out";

std::string Repeat(const std::string& text, int count)
{
    return count == 0 ? "" : text + Repeat(text, count - 1);
}

// One sample of our own writer for each format.
std::vector<SampleArchive> GetWriters()
{
    std::vector<SampleArchive> writers;
    for (const SampleArchive& sample : GetSampleArchives())
    {
        if (sample.writer && !sample.namesFromFile &&
            std::ranges::count(writers, sample.writer, &SampleArchive::writer) == 0)
            writers.push_back(sample);
    }
    return writers;
}

class TraversalBase : public testing::Test
{
protected:
    TraversalBase() { m_directory.Write(kDestination + '/', ""); }

    // Returns the paths of the files that arrived, and removes them.
    Names Extract(CArchiver* archive, CProgressManager& progress, std::string& failure) const
    {
        const Names before = m_directory.List();
        failure = FailureOf([&] { ExtractAll(archive, m_directory, kDestination, &progress); });

        Names files = m_directory.List(kDestination);
        std::erase_if(files, [](const std::string& path) { return path.ends_with('/'); });
        DiskFile(m_directory, kDestination)->DeleteContents();
        EXPECT_EQ(m_directory.List(), before) << "Something was created outside the destination";
        return files;
    }

    void ExpectRenamedAndReported(std::string_view bytes) const
    {
        CRecordingProgress progress;
        const CRefPtr<CArchiver> archive = OpenFromMemory(bytes, progress);
        std::string failure;
        EXPECT_EQ(Extract(archive, progress, failure).size(), 1u);
        EXPECT_EQ(failure, "");
        EXPECT_FALSE(progress.renamed.empty()) << "The new name was not reported";

        const Names before = m_directory.List();
        ListFiles(*archive).at(0)->GetTemporaryCopy(true, true, &progress);
        const CRefPtr<CTessaryFile> folder = archive->GetTemporaryDirectory();
        // Deepest last. A device would swallow the data and leave no file.
        EXPECT_EQ(ReadAll(folder->FindByPath(ListTree(folder).at(ListTree(folder).size() - 1).c_str(), '/')),
                  kPayload);
        EXPECT_EQ(m_directory.List(), before);
    }

    const CTestDirectory m_directory;
};

class Traversal : public TraversalBase, public testing::WithParamInterface<SampleArchive>
{
protected:
    // An entry that is linked in by hand escapes the care that CreateChild takes of names.
    std::string Forge(const std::string& name) const
    {
        const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(GetParam().writer);
        const CRefPtr<CArchiverFile> entry = archive->CreateEntry(CString(name), false);
        archive->AddChild(entry);
        archive->IncrementCount(false);
        WriteAll(entry, kPayload);
        CProgressManager silent;
        return SaveToMemory(*archive, silent);
    }
};

using ForeignTraversal = TraversalBase;

} // namespace

TEST_P(Traversal, NamesThatLeadOutAreRenamedAndReported)
{
    const std::string absolute = m_directory.Path("x.y").GetString();
    for (const std::string& name : Names{"../x.y",
                                         "..\\x.y",
                                         "a/../../x.y",
                                         "a\\..\\..\\x.y",
                                         "a/..\\../x.y",
                                         "./../x.y",
                                         ".. /x.y",
                                         ".../x.y",
                                         m_directory.UnixPath("x.y"),
                                         absolute,
                                         absolute.substr(2),
                                         "\\\\?\\" + absolute,
                                         "C:\\x.y",
                                         "C:x.y",
                                         "//server/share/x.y",
                                         "x.y:stream",
                                         "x.y.",
                                         "x.y ",
                                         "..",
                                         "x\n*?.y",
                                         "\x95\\\\..\\..\\x.y",
                                         "\x8D/../../x.y",
                                         "../x.\x8D"})
    {
        SCOPED_TRACE(name);
        ExpectRenamedAndReported(Forge(name));
    }
}

TEST_P(Traversal, DeviceNamesAreRenamedAndReported)
{
    for (const char* name :
         {"nul.txt", "CON.", "Aux.c", "com1.tar.gz", "LPT9 .x", "prn/x.y", "conout$.x", "\\\\.\\NUL.x"})
    {
        SCOPED_TRACE(name);
        ExpectRenamedAndReported(Forge(name));
    }
}

TEST_P(Traversal, VeryLongNamesAreRenamedOrRefused)
{
    for (const std::string& name :
         {Repeat("n", 300) + ".y", Repeat("long/", 100) + "x.y", Repeat("../", 200) + "x.y",
          Repeat("d/", 400) + "x.y", std::string(40000, 'n') + ".y"})
    {
        SCOPED_TRACE(name.substr(0, 20) + " of length " + std::to_string(name.size()));
        CRecordingProgress progress;
        CRefPtr<CArchiver> archive;
        if (!FailureOf([&] { archive = OpenFromMemory(Forge(name), progress); }).empty())
            continue;
        std::string failure;
        const Names files = Extract(archive, progress, failure);
        EXPECT_EQ(files.size(), failure.empty() ? 1u : 0u) << failure;
        EXPECT_TRUE(files.empty() || files[0] == name || !progress.renamed.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Traversal, testing::ValuesIn(GetWriters()),
                         testing::PrintToStringParamName());
// There a byte such as 0x95 makes the next one part of a character, even a backslash.
INSTANTIATE_TEST_SUITE_P(Japanese, Traversal, testing::ValuesIn(GetWriters()),
                         testing::PrintToStringParamName());

// A link to the outside, and then a file through that link.
TEST_F(ForeignTraversal, LinksAreNoWayOut)
{
    m_directory.MustRun(
        "mkdir outside in in/real && cd in && echo data >real/x && ln -s \"$PWD/../outside\" link && "
        "tar -cf ../links.tar link real/x --transform s/real/link/ && "
        "bsdtar --format zip -cf ../links.zip @../links.tar && cd .. && rm -r in");
    for (const char* name : {"links.tar", "links.zip"})
    {
        SCOPED_TRACE(name);
        CRecordingProgress progress;
        std::string failure;
        FailureOf([&] { Extract(OpenTestArchive(m_directory, name, &progress), progress, failure); });
        EXPECT_EQ(m_directory.List("outside"), Names());
    }
}

// The names that these headers carry take the place of the harmless one in the member's own.
TEST_F(ForeignTraversal, TarsExtendedNamesAreRenamedAndReported)
{
    m_directory.Write("x", kPayload);
    for (const std::string format : {"gnu", "pax", "ustar"})
    {
        SCOPED_TRACE(format);
        m_directory.MustRun("tar -P --format " + format + " -cf a.tar x --transform 's,^," +
                            Repeat("./", 50) + "../../,'");
        ExpectRenamedAndReported(m_directory.Read("a.tar"));
    }
}

// RAR has no writer of ours, so its names are forged here, with folders between by backslashes.
TEST_F(ForeignTraversal, RarNamesAreRenamedAndReported)
{
    const std::string absolute = m_directory.Path("x.y").GetString();
    for (const std::string& name : {std::string("..\\..\\x.y"), std::string("a\\..\\..\\..\\x.y"), absolute,
                                    m_directory.UnixPath("x.y"), std::string("C:x.y")})
    {
        SCOPED_TRACE(name);
        rarTestMember member;
        member.name = name;
        member.data = kPayload;
        ExpectRenamedAndReported(RarTestArchive(std::vector<rarTestMember>{member}));
    }
}
