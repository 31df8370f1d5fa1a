// The sample archives of lhasa's source package, made by LHarc, LArc and LHA on DOS, the Amiga, OS/2, OS-9 and
// Unix, self-extracting ones among them: every member that lhasa extracts comes out of ours with the same
// bytes, but those of the methods that we list and refuse.

#include "archive/ArchiverLibrary.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

namespace
{

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Lhasa gives the upper-case names of DOS in lower case.
void Collect(CArchiverFile* folder, std::map<std::string, CRefPtr<CArchiverFile>>& entries)
{
    for (const CRefPtr<CArchiverFile>& entry : folder->GetEntries())
    {
        entries[Lower(std::string(entry->GetPath('/').View())) + (entry->IsFolder() ? "/" : "")] = entry;
        if (entry->IsFolder())
            Collect(entry, entries);
    }
}

constexpr std::size_t kMacBinaryHeader = 128;

bool IsRefusedMethod(const CString& method)
{
    return method.Find("-lh6-") >= 0 || method.Find("-lh7-") >= 0 || method.Find("-lhx-") >= 0;
}

TEST(LhasaSamples, ReadsWhatLhasaReads)
{
    CTestDirectory directory;
    const std::vector<std::string> samples = Lines(directory.MustRun(
        "cp -r '" + SourcePath("build/deps/lhasa/test/archives") + "' samples && cd samples && " +
        "find . -type f \\( -name '*.lz[hs]' -o -name 'sfx.*' \\) | sort"));
    ASSERT_GT(samples.size(), 50u);
    int read = 0;
    int refused = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const std::string& sample = samples[i];
        SCOPED_TRACE(sample);
        // Level 3 headers (OS/2's LHA) and PMarc's methods are not read. The self-extractor of the Amiga carries an archive of its
        // own usage text before the real one, which lhasa finds through the program's own pointer to it.
        const std::string name = sample.substr(sample.rfind('/') + 1);
        // The damaged and hostile ones of regression/ have a test of their own.
        if (name.starts_with("h3_") || name == "sfx.run" || sample.starts_with("./pmarc") ||
            sample.starts_with("./regression/"))
            continue;
        const std::string theirs = "theirs" + std::to_string(i);
        directory.MustRun("mkdir " + theirs + " && cd " + theirs + " && lhasa xq '../samples/" + sample + "'");
        CRefPtr<CArchiver> archive;
        ASSERT_EQ(FailureOf([&] { archive = OpenTestArchive(directory, "samples/" + sample); }), "");
        std::map<std::string, CRefPtr<CArchiverFile>> entries;
        Collect(archive, entries);
        for (const std::string& file : directory.List(theirs))
        {
            SCOPED_TRACE(file);
            // Links of Unix hosts, which lhasa makes, are not kept.
            if (directory.Run("test -L '" + theirs + "/" + file + "'").status == 0)
                continue;
            const std::string path = Lower(file);
            ASSERT_TRUE(entries.contains(path));
            CArchiverFile* entry = entries[path];
            if (entry->IsFolder())
                continue;
            const CString method = entry->GetCompressMethod()->GetName();
            if (IsRefusedMethod(method))
            {
                EXPECT_NE(FailureOf([&] { ReadAll(entry); }), "");
                ++refused;
                continue;
            }
            std::string bytes;
            EXPECT_EQ(FailureOf([&] { bytes = ReadAll(entry); }), "") << method;
            const std::string expected = directory.Read(theirs + "/" + file);
            // MacLHA puts a MacBinary header in front of the data, which lhasa takes away; we keep the member
            // as it was stored.
            const bool macBinary = sample.starts_with("./maclha_") && bytes.size() > expected.size() &&
                                   bytes.size() >= kMacBinaryHeader;
            EXPECT_TRUE((macBinary ? bytes.substr(kMacBinaryHeader, expected.size()) : bytes) == expected)
                << method;
            ++read;
        }
    }
    EXPECT_GT(read, 80);
    EXPECT_GT(refused, 5);
}

// Lhasa's damaged and hostile samples (absolute and parent paths, links in the way of files, a name with a
// terminal's escape, a cut -lh5- member) open or fail with the format's error, and reading every member either
// works or fails with one: the cut one fails.
TEST(LhasaSamples, DamagedAndHostileOnesFailCleanly)
{
    CTestDirectory directory;
    const std::vector<std::string> samples = Lines(directory.MustRun(
        "cp -r '" + SourcePath("build/deps/lhasa/test/archives/regression") + "' samples && cd samples && " +
        "ls *.lzh"));
    ASSERT_GE(samples.size(), 8u);
    std::map<std::string, int> failures;
    for (const std::string& sample : samples)
    {
        SCOPED_TRACE(sample);
        CRefPtr<CArchiver> archive;
        if (!FailureOf([&] { archive = OpenTestArchive(directory, "samples/" + sample); }).empty())
        {
            ++failures[sample];
            continue;
        }
        std::map<std::string, CRefPtr<CArchiverFile>> entries;
        Collect(archive, entries);
        for (const auto& [path, entry] : entries)
        {
            if (!entry->IsFolder() && !FailureOf([&] { ReadAll(entry); }).empty())
                ++failures[sample];
        }
    }
    EXPECT_TRUE(failures.contains("truncated.lzh"));
    EXPECT_FALSE(failures.contains("multiple.lzh"));
}

// lha for Unix writes a -lhd- record with an empty name for each folder at level 0, and its symbolic links as
// "link|target" at every level: none of them holds data. A link is an empty file under its own name, and
// saving again keeps it a link.
TEST(LhasaSamples, UnixFoldersAndLinksHoldNoData)
{
    CTestDirectory directory;
    const std::string samples = SourcePath("build/deps/lhasa/test/archives/lha_unix114i/");
    const struct
    {
        const char* sample;
        Names tree;
        const char* listed;
    } cases[] = {
        {"h0_subdir.lzh", {"hello.txt"}, ""},
        {"h1_subdir.lzh", {"subdir/", "subdir/subdir2/", "subdir/subdir2/hello.txt"}, ""},
        {"h2_subdir.lzh", {"subdir/", "subdir/subdir2/", "subdir/subdir2/hello.txt"}, ""},
        {"h0_symlink.lzh", {"symlink"}, "symlink|target"},
        {"h1_symlink.lzh", {"symlink"}, "symlink|target"},
        {"h2_symlink.lzh", {"symlink"}, "symlink|target"},
        {"h1_symlink2.lzh", {"symlink"}, "symlink|path/to/target"},
        {"h2_symlink2.lzh", {"symlink"}, "symlink|path/to/target"},
        {"h1_symlink3.lzh", {"subdir/", "subdir/symlink"}, "subdir/symlink|/absolute/path"},
        {"h2_symlink3.lzh", {"subdir/", "subdir/symlink"}, "subdir/symlink|/absolute/path"},
    };
    for (const auto& [sample, tree, listed] : cases)
    {
        SCOPED_TRACE(sample);
        directory.MustRun("rm -rf out; cp '" + samples + sample + "' in.lzh");
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "in.lzh");
        EXPECT_EQ(ListTree(archive), tree);
        ASSERT_EQ(FailureOf([&] { ExtractAll(archive, directory, "out"); }), "");
        EXPECT_EQ(directory.MustRun("cd out && find . -type f -size +0 | sort"),
                  std::string(sample).find("subdir.") != std::string::npos ? "./" + tree.back() + "\n" : "");
        if (*listed == '\0')
            continue;
        SaveTestArchive(archive, directory, "again.lzh");
        // A level-0 header has the name whole; lhasa puts the two parts of a level-2 one together.
        const std::string saved = directory.Read("again.lzh") + directory.MustRun("lhasa v again.lzh");
        EXPECT_NE(saved.find(listed), std::string::npos);
        EXPECT_EQ(ListTree(OpenTestArchive(directory, "again.lzh")), tree);
    }
}

} // namespace
