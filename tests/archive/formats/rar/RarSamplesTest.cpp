// The sample archives of libarchive's source package, read beside unar. Their members were packed by RAR 2.0
// (stored) and 2.9; the latter are listed and refused one by one, and the others read as unar reads them.

#include "archive/ArchiverLibrary.h"
#include "archive/formats/rar/RarArchiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/RarTestArchives.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// One sample archive with the results expected from it. Its first part is the one opened; the
// others have to be found by their names.
struct sampleSet
{
    std::vector<std::string> parts;
    // Members that only a later RAR version can decode.
    int refused;
    // Files whose data must equal unar's. Folders are in neither count.
    int read;
};

// Flattens the tree into a map by full path. Folders get a trailing slash to match the names that
// the directory listing gives, and two entries with the same path would leave only the later one.
void Collect(CArchiverFile* folder, std::map<std::string, CRefPtr<CArchiverFile>>& entries)
{
    for (const CRefPtr<CArchiverFile>& entry : folder->GetEntries())
    {
        entries[std::string(entry->GetPath('/').View()) + (entry->IsFolder() ? "/" : "")] = entry;
        if (entry->IsFolder())
            Collect(entry, entries);
    }
}

class RarSamples : public testing::TestWithParam<sampleSet>
{
protected:
    // As the program's settings have it by default: the volumes are found by their names.
    RarSamples() { GetArchiverLibrary()->SetChunkSettings(CArchiverLibrary::kGuessPartNames); }
    // The library is shared, so the setting must not outlast the test.
    ~RarSamples() override { GetArchiverLibrary()->SetChunkSettings(0); }

    void Unpack()
    {
        // The samples are stored uuencoded. Each part keeps its own name, without which the later
        // volumes would not be found.
        for (const std::string& part : GetParam().parts)
            directory.MustRun("uudecode -o '" + part + "' '" + RarSamplePath(part) + "'");
    }

    CTestDirectory directory;
};

TEST_P(RarSamples, ReadsWhatUnarReads)
{
    Unpack();
    const std::string& first = GetParam().parts.front();
    directory.MustRun("unar -q -D -o theirs '" + first + "'");
    const std::vector<std::string> theirs = directory.List("theirs");

    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, first);
    std::map<std::string, CRefPtr<CArchiverFile>> entries;
    Collect(archive, entries);

    int refused = 0;
    int read = 0;
    for (const std::string& path : theirs)
    {
        SCOPED_TRACE(path);
        // This must end the test, because entries[path] would otherwise add an empty entry for a
        // missing path and the next lines would use it.
        ASSERT_TRUE(entries.contains(path));
        CArchiverFile* entry = entries[path];
        if (entry->IsFolder())
            continue;
        if (entry->GetCompressMethod()->GetName() == "Method29")
        {
            EXPECT_EQ(FailureOf([&] { ReadAll(entry); }), "Unknown compression method Method29.");
            ++refused;
            continue;
        }
        // unar makes the links of Unix hosts; their data is the target.
        const std::string link = directory.Run("readlink 'theirs/" + path + "'").output;
        // For anything but a link, readlink prints nothing and the file itself is compared. For a
        // link it prints the target and a newline, and the newline is cut off.
        const std::string expected =
            link.empty() ? directory.Read("theirs/" + path) : link.substr(0, link.size() - 1);
        EXPECT_TRUE(ReadAll(entry) == expected);
        ++read;
    }
    // Every path of unar's was found above, so equal counts mean that the archive lists nothing
    // beyond them.
    EXPECT_EQ(entries.size(), theirs.size());
    EXPECT_EQ(refused, GetParam().refused);
    EXPECT_EQ(read, GetParam().read);
}

// The volumes STEM1.rar, STEM2.rar, ... with the numbers as wide as given.
std::vector<std::string> Volumes(const std::string& stem, int count, int width)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
    {
        const std::string number = std::to_string(i);
        // Zeros fill the number up to width: 3 becomes "03" for width 2 and "0003" for width 4.
        // The width must be at least the number of digits in count, or the subtraction would wrap
        // around.
        names.push_back(stem + std::string(width - number.size(), '0') + number + ".rar");
    }
    return names;
}

// The two numbers are the files refused and the files read, so {3, 1} stands for four files of
// which one can be decoded.
INSTANTIATE_TEST_SUITE_P(
    Libarchive, RarSamples,
    testing::Values(sampleSet{{"test_read_format_rar.rar"}, 0, 3},
                    sampleSet{{"test_read_format_rar_windows.rar"}, 0, 3},
                    sampleSet{{"test_read_format_rar_subblock.rar"}, 0, 1},
                    sampleSet{{"test_read_format_rar_noeof.rar"}, 0, 1},
                    sampleSet{{"test_read_format_rar_sfx.exe"}, 1, 2},
                    sampleSet{{"test_read_format_rar_compress_normal.rar"}, 3, 1},
                    sampleSet{Volumes("test_rar_multivolume_single_file.part", 3, 1), 0, 1},
                    sampleSet{Volumes("test_rar_multivolume_multiple_files.part", 6, 1), 0, 2},
                    sampleSet{Volumes("test_rar_multivolume_uncompressed_files.part", 10, 2), 0, 12},
                    sampleSet{Volumes("test_read_format_rar_multivolume.part", 4, 4), 4, 1}));

TEST(RarSample, RefusesEncryptedMembersWithoutDecodingThem)
{
    CTestDirectory directory;
    directory.MustRun("uudecode -o a.rar '" + RarSamplePath("test_read_format_rar_encryption_partially.rar") +
                      "'");
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "a.rar");
    // The two messages show that encryption is judged member by member: foo.txt is refused for it,
    // while bar.txt in the same archive gets as far as its compression method.
    EXPECT_EQ(FailureOf([&] { ReadAll(GetEntry(archive, "foo.txt")); }),
              "This file uses an unsuported encryption method.");
    EXPECT_EQ(FailureOf([&] { ReadAll(GetEntry(archive, "bar.txt")); }),
              "Unknown compression method Method29.");
}

} // namespace
