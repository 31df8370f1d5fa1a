/*
 * Checks files, paths, drives, environment variables and the test directory against the results
 * and error codes of Windows. Most tests make a temporary directory, act on it through the os
 * functions, and then look at it again through those functions or through a shell tool, which
 * shows what programs outside see. Helpers reduce an opening to its error code and a query to its
 * result. The Japanese test needs names to be read as double-byte text.
 */
#include "platform/os/File.h"

#include "platform/os/Process.h"
#include "platform/os/Volume.h"
#include "tests/support/Host.h"
#include "tests/support/Printers.h"
#include "tests/support/TestDirectory.h"

#include <functional>

// These run on both sides, and so keep the POSIX side true to Windows.
namespace
{

using Names = std::vector<std::string>;

// Lets others read at the same time, but not write or delete.
constexpr os::OpenRequest kSharedRead{.read = true, .shareRead = true};
// Shares nothing, and empties a file that already exists.
constexpr os::OpenRequest kCreate{.write = true, .disposition = os::Disposition::CreateAlways};

// The handle is a temporary that ends with the return statement, so only the error code is left
// for the caller.
os::Error TryOpen(const CString& path, const os::OpenRequest& request)
{
    return os::CFileHandle().Open(path, request);
}

os::FileInfo InfoOf(const CString& path)
{
    os::FileInfo info;
    // An ASSERT can't be used in a function that returns a value, so a failure is recorded with
    // the path and the info is returned all the same.
    EXPECT_EQ(os::GetFileInfo(path, info), os::kSuccess) << path;
    return info;
}

TEST(OsFile, ReadsWritesSeeksAndCuts)
{
    const CTestDirectory dir;
    os::CFileHandle file;
    ASSERT_EQ(
        file.Open(dir.Path("a"), {.read = true, .write = true, .disposition = os::Disposition::CreateNew}),
        os::kSuccess);
    int done;
    EXPECT_EQ(file.Write("abcdef", 6, done), os::kSuccess);
    // Offsets count from the start of the file: from position 6, a relative step of -1 would have
    // been valid.
    EXPECT_EQ(file.Seek(-1), os::kErrorNegativeSeek);
    file.Seek(4);
    // The end moves to the current position, 4, which leaves "abcd". Reading 8 bytes from position
    // 1 then succeeds with a count of just 3.
    file.SetEnd();
    file.Seek(1);
    char buffer[8];
    EXPECT_EQ(file.Read(buffer, sizeof buffer, done), os::kSuccess);
    EXPECT_EQ(std::string(buffer, done), "bcd");
}

TEST(OsFile, ReportsWindowsErrors)
{
    const CTestDirectory dir;
    dir.Write("folder/file", "");
    EXPECT_EQ(TryOpen(dir.Path("missing"), kSharedRead), os::kErrorFileNotFound);
    // A missing parent folder has its own code, distinct from that of a missing file in an
    // existing folder.
    EXPECT_EQ(TryOpen(dir.Path("missing/file"), kCreate), os::kErrorPathNotFound);
    EXPECT_EQ(TryOpen(dir.Path("folder"), kSharedRead), os::kErrorAccessDenied);
    EXPECT_EQ(TryOpen(dir.Path("a?b"), kCreate), os::kErrorInvalidName);
    // Which error a name of 250 characters gives is left open; it must just fail.
    EXPECT_NE(TryOpen(dir.Path(std::string(250, 'x')), kCreate), os::kSuccess);
    // The name differs from "folder/file" in case alone, so CreateNew has to find the existing
    // file.
    EXPECT_EQ(TryOpen(dir.Path("FOLDER/File"), {.write = true, .disposition = os::Disposition::CreateNew}),
              os::kErrorFileExists);
    EXPECT_EQ(os::MakeDirectory(dir.Path("Folder")), os::kErrorAlreadyExists);
    EXPECT_EQ(os::RemoveEmptyDirectory(dir.Path("folder")), os::kErrorDirectoryNotEmpty);
    EXPECT_EQ(os::RemoveFile(dir.Path("folder")), os::kErrorAccessDenied);
}

TEST(OsFile, OpenFilesKeepToTheirShareModes)
{
    const CTestDirectory dir;
    dir.Write("held", "old");
    dir.Write("other", "new");
    os::CFileHandle held;
    held.Open(dir.Path("held"), kSharedRead);

    EXPECT_EQ(TryOpen(dir.Path("held"), kSharedRead), os::kSuccess);
    // The open handle shares reading only, and it has to be found under a name in other case.
    EXPECT_EQ(TryOpen(dir.Path("HELD"), kCreate), os::kErrorSharingViolation);
    EXPECT_EQ(os::RemoveFile(dir.Path("held")), os::kErrorSharingViolation);
    EXPECT_EQ(os::Rename(dir.Path("held"), dir.Path("moved"), false), os::kErrorSharingViolation);
    // A held target gives a different code from a held source, and the check below shows that its
    // content is still there.
    EXPECT_EQ(os::Rename(dir.Path("other"), dir.Path("held"), true), os::kErrorAccessDenied);
    EXPECT_EQ(dir.Read("held"), "old");

    held.Close();
    // With the handle closed, the existing target alone stops the rename, until the last argument
    // allows replacing it.
    EXPECT_EQ(os::Rename(dir.Path("other"), dir.Path("held"), false), os::kErrorAlreadyExists);
    EXPECT_EQ(os::Rename(dir.Path("other"), dir.Path("held"), true), os::kSuccess);
    EXPECT_EQ(dir.Read("held"), "new");

    held.Open(dir.Path("held"), {.read = true, .deleteOnClose = true});
    held.Close();
    // "other" was renamed to "held", and "held" went with its handle, so nothing is left.
    EXPECT_EQ(dir.List(), Names{});
}

TEST(OsFile, KeepsAttributesAndTimes)
{
    using Setter = std::function<void(const char*, CTime, std::uint32_t)>;
    const Setter oneByOne = [](const char* path, CTime time, std::uint32_t attributes) {
        // In the second call the file is already read-only from the first, so setting its times
        // must work on a read-only file too.
        EXPECT_EQ(os::SetTimes(path, time), os::kSuccess);
        EXPECT_EQ(os::SetAttributes(path, attributes), os::kSuccess);
    };
    const Setter together = [](const char* path, CTime time, std::uint32_t attributes) {
        EXPECT_EQ(os::SetTimesAndAttributes(path, time, attributes), os::kSuccess);
    };
    const std::uint32_t attributes = os::kAttributeReadOnly | os::kAttributeHidden | os::kAttributeArchive;
    // Each setter gets a fresh directory, so that neither builds on what the other left.
    for (const Setter& set : {oneByOne, together})
    {
        const CTestDirectory dir;
        dir.Write("file", "abc");
        const CString path = dir.Path("file");
        set(path, CTime(3'000'000'001), attributes);

        EXPECT_EQ(InfoOf(path).attributes, attributes);
        EXPECT_EQ(InfoOf(path).size, 3);
        // 3,000,000,001 seconds exceeds 2,147,483,647, the largest signed 32-bit value, so a
        // narrower time anywhere on the way would show.
        EXPECT_EQ(InfoOf(path).lastWrite, CTime(3'000'000'001));
        EXPECT_EQ(dir.MustRun("stat -c %Y file"), "3000000001\n");
        EXPECT_EQ(TryOpen(path, kCreate), os::kErrorAccessDenied);
        EXPECT_EQ(os::RemoveFile(path), os::kErrorAccessDenied);

        // No attributes clear them, rather than leave them as they were.
        set(path, CTime(3'000'000'003), 0);
        // The archive attribute is masked out, so its state after clearing doesn't matter here.
        EXPECT_EQ(InfoOf(path).attributes & (os::kAttributeReadOnly | os::kAttributeHidden), 0u);
        EXPECT_EQ(InfoOf(path).lastWrite, CTime(3'000'000'003));
        EXPECT_EQ(os::RemoveFile(path), os::kSuccess);
        EXPECT_EQ(os::SetTimesAndAttributes(path, CTime(3'000'000'001), 0), os::kErrorFileNotFound);
    }
}

// As a copy ends: written, then given its details before the only opening it had closes.
TEST(OsFile, TakesAttributesAndTimesThroughTheHandleThatWroteIt)
{
    const CTestDirectory dir;
    const CString path = dir.Path("file");
    const std::uint32_t attributes = os::kAttributeReadOnly | os::kAttributeHidden | os::kAttributeArchive;
    {
        os::CFileHandle file;
        ASSERT_EQ(file.Open(path, {.write = true, .disposition = os::Disposition::CreateNew}), os::kSuccess);
        int done = 0;
        EXPECT_EQ(file.Write("abc", 3, done), os::kSuccess);
        // The file becomes read-only while still open for writing. Closing must then succeed and
        // must not replace the time just set.
        EXPECT_EQ(file.SetTimesAndAttributes(CTime(3'000'000'001), attributes), os::kSuccess);
        EXPECT_EQ(file.Close(), os::kSuccess);
    }
    EXPECT_EQ(InfoOf(path).attributes, attributes);
    EXPECT_EQ(InfoOf(path).size, 3);
    EXPECT_EQ(dir.MustRun("stat -c %Y file"), "3000000001\n");
    EXPECT_EQ(TryOpen(path, kCreate), os::kErrorAccessDenied);
}

TEST(OsFile, ResolvesPathsAsText)
{
    const CTestDirectory dir;
    const CString before = os::GetWorkingDirectory();
    // The relative cases below resolve against this directory, so the test stops if it can't be
    // set.
    ASSERT_EQ(os::SetWorkingDirectory(dir.Path()), os::kSuccess);
    // None of these paths exist. A trailing separator stays, trailing dots and spaces go, "Z:a"
    // starts from the working directory on that drive, and ".." stops at the root.
    const std::pair<CString, CString> cases[] = {{"a/./b\\..\\c", dir.Path("a/c")}, {"a\\", dir.Path("a/")},
                                                 {"Z:a. .", dir.Path("a")},         {".", dir.Path()},
                                                 {"\\..\\..\\a", "Z:\\a"},          {"C:\\a\\..", "C:\\"}};
    for (const auto& [path, full] : cases)
        EXPECT_EQ(os::GetFullPath(path), full);
    // The working directory belongs to the whole process, so later tests would inherit the change.
    os::SetWorkingDirectory(before);
}

TEST(OsFile, NamesIgnoreCaseAndReachToolsInUtf8)
{
    const CTestDirectory dir;
    dir.Write("Caf\xE9/a", "1");
    EXPECT_EQ(dir.Read("CAF\xC9/A"), "1");
    // Old and new name match when case is ignored, yet this must not count as an existing target,
    // even without permission to replace.
    EXPECT_EQ(os::Rename(dir.Path("caf\xE9/a"), dir.Path("caf\xE9/A"), false), os::kSuccess);
    // The folder keeps the case it was created with, although it was since reached as "CAF\xC9"
    // and "caf\xE9".
    EXPECT_EQ(dir.List(), (Names{"Caf\xE9/", "Caf\xE9/A"}));
    EXPECT_EQ(dir.MustRun("ls Café"), "A\n");
}

TEST(JapaneseOsFile, TrailBytesAreNoSeparators)
{
    const CTestDirectory dir;
    // The second bytes are 0x5C and 0x7C, the codes of '\' and '|'. Read byte by byte, the first
    // would split the name and the second would be invalid in it.
    dir.Write("\x95\x5C/\x83\x7C", "1");
    EXPECT_EQ(dir.List(), (Names{"\x95\x5C/", "\x95\x5C/\x83\x7C"}));
    EXPECT_EQ(dir.MustRun("cat 表/ポ"), "1");
}

TEST(OsVolume, KnowsTheDrives)
{
    EXPECT_EQ(os::GetDriveRoots(), (std::vector<CString>{"A:\\", "C:\\", "Z:\\"}));
    EXPECT_EQ(os::GetTypeOfDrive("a:\\"), os::DriveType::Removable);
    EXPECT_EQ(os::GetTypeOfDrive("C:\\"), os::DriveType::Fixed);
    EXPECT_EQ(os::GetTypeOfDrive("Q:\\"), os::DriveType::Other);
    EXPECT_GT(os::GetFreeBytes("A:\\"), 0);
    EXPECT_EQ(os::GetFreeBytes("Q:\\"), 0);
    // A drive counts as a directory with or without its backslash.
    for (const char* root : {"C:", "C:\\"})
        EXPECT_TRUE(InfoOf(root).attributes & os::kAttributeDirectory);
    EXPECT_EQ(os::GetDriveLabel("Q:\\"), "");
}

TEST(OsProcess, ExpandsTheVariablesThatAreSet)
{
    host::SetEnvironment("QUORLEN_LONG", std::string(300, 'x').c_str());
    // Names match in any case, an unset variable stays as written with its percent signs, and so
    // does a single '%'.
    EXPECT_EQ(os::ExpandEnvironment("%Quorlen_Long%\\%QUORLEN_UNSET%\\5%"),
              CString('x', 300) + "\\%QUORLEN_UNSET%\\5%");
    EXPECT_FALSE(os::GetEnvironmentValue("QUORLEN_UNSET"));
    EXPECT_GT(InfoOf(os::GetExecutablePath()).size, 0);
}

TEST(TestDirectory, RunsToolsAndCleansUp)
{
    CString path;
    {
        const CTestDirectory dir(Drive::Removable);
        path = dir.Path();
        // Both output streams arrive in one text. The file is made read-only so that the cleanup
        // has to cope with one.
        const ToolResult result = dir.Run("echo out; echo err >&2; touch made; chmod a-w made; exit 3");
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.output, "out\nerr\n");
        EXPECT_TRUE(dir.Exists("made"));
    }
    os::FileInfo info;
    // The path was copied out of the inner scope, where the directory's destructor has run by now.
    EXPECT_EQ(os::GetFileInfo(path, info), os::kErrorFileNotFound);
}

} // namespace
