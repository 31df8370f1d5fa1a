/*
 * Keeps a scratch folder under two names for the same place: a Windows path for the os functions
 * and a Unix path for the shell. Files are written, read and listed through the first. Commands
 * run through the second: RunInShell writes a script into a job folder of its own, starts it,
 * waits for its status file and then collects the output. Error codes that matter become
 * exceptions in Check.
 */
#include "tests/support/TestDirectory.h"

#include "platform/os/CodePage.h"
#include "platform/os/File.h"
#include "tests/support/Host.h"
#include "tests/support/TestData.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace
{

constexpr auto kToolTimeout = std::chrono::minutes(10);
constexpr auto kPollInterval = std::chrono::milliseconds(2);

void Check(os::Error error, const CString& path)
{
    if (error)
        throw std::runtime_error(FormatText("Error %u on %s", error, path.GetString()).GetString());
}

CString ToBackslashes(const std::string& path)
{
    CString result(path);
    result.Replace('/', '\\');
    return result;
}

// Drive Z: stands for the Unix root: "/tmp/x" becomes "Z:\tmp\x".
CString OnDriveZ(const std::string& unixPath)
{
    return "Z:" + ToBackslashes(unixPath);
}

bool ItemExists(const CString& path)
{
    os::FileInfo info;
    return os::GetFileInfo(path, info) == os::kSuccess;
}

void WriteBytes(const CString& path, std::string_view bytes)
{
    os::CFileHandle file;
    Check(file.Open(path, {.write = true, .disposition = os::Disposition::CreateAlways}), path);
    int done;
    Check(file.Write(bytes.data(), static_cast<int>(bytes.size()), done), path);
}

std::string ReadBytes(const CString& path)
{
    os::CFileHandle file;
    // Sharing for writing as well allows reading a file that something else still has open for
    // writing.
    Check(file.Open(path, {.read = true, .shareRead = true, .shareWrite = true}), path);
    FileSize size;
    Check(file.GetSize(size), path);
    // The whole file is read in one call whose length is an int, so this is for files below 2 GB.
    std::string bytes(size, '\0');
    int done;
    Check(file.Read(bytes.data(), static_cast<int>(size), done), path);
    return bytes;
}

void ListBelow(const CString& folder, const std::string& prefix, std::vector<std::string>& paths)
{
    os::CDirectoryReader reader(folder);
    for (CString name; reader.Next(name);)
    {
        // Following these two would never end, as they lead back to the folder itself and to its
        // parent.
        if (name == "." || name == "..")
            continue;
        os::FileInfo info;
        os::GetFileInfo(folder + '\\' + name, info);
        const bool isFolder = info.attributes & os::kAttributeDirectory;
        // The '/' after a folder also makes this path the prefix for the level below.
        const std::string path = prefix + name.GetString() + (isFolder ? "/" : "");
        paths.push_back(path);
        if (isFolder)
            ListBelow(folder + '\\' + name, path, paths);
    }
}

// Polls, because StartScript may return before the script is done. The steady clock keeps the
// deadline right when the system time is changed.
void WaitForFile(const CString& path, const std::string& command)
{
    const auto deadline = std::chrono::steady_clock::now() + kToolTimeout;
    while (!ItemExists(path))
    {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("Timed out: " + command);
        std::this_thread::sleep_for(kPollInterval);
    }
}

// The script reports through files beside itself; its status appears last, and in one step.
ToolResult RunInShell(const std::string& folder, const std::string& command)
{
    // Jobs get a folder each, so that runs at the same time do not mix up their files.
    const std::string job = "/tmp/" + MakeUniqueName();
    const CString path = OnDriveZ(job);
    Check(os::MakeDirectory(path), path);
    // In a file of its own, the command may hold quotes of either kind without escaping.
    WriteBytes(path + "\\command", command);
    // The folder stands in single quotes, so its name must not contain one. Input comes from
    // /dev/null, so a command that asks for some meets the end at once instead of waiting. TMP and
    // TEMP are dropped because CTestEnvironment sets them to Windows paths. The status is written
    // as "pending" and then renamed; otherwise the waiting side could find the file while it is
    // still empty, and std::stoi would throw.
    WriteBytes(path + "\\script", "job=" + job + "\ncd '" + folder + "' &&" + R"(
        LC_ALL=C.UTF-8 env -u TMP -u TEMP -u LOCPATH /bin/bash $job/command </dev/null >$job/output 2>&1
        echo $? >$job/pending
        mv $job/pending $job/status)");
    host::StartScript(job + "/script");
    WaitForFile(path + "\\status", command);

    // The number ends at the newline that echo adds, where std::stoi stops.
    const ToolResult result{std::stoi(ReadBytes(path + "\\status")), ReadBytes(path + "\\output")};
    // The folder can be removed only when empty. "pending" is not in the list, as it has become
    // "status".
    for (const char* name : {"\\command", "\\script", "\\output", "\\status"})
        os::RemoveFile(path + name);
    os::RemoveEmptyDirectory(path);
    return result;
}

} // namespace

CTestDirectory::CTestDirectory(Drive drive)
{
    const std::string name = MakeUniqueName();
    // Both names must lead to the same folder: it is created through m_path, while commands enter
    // it through m_unixPath. For the removable drive, build/wine/floppy therefore has to be what
    // A: shows.
    m_unixPath = (drive == Drive::Fixed ? "/tmp/" : SourcePath("build/wine/floppy/")) + name;
    m_path = drive == Drive::Fixed ? OnDriveZ(m_unixPath) : "A:\\" + CString(name);
    Check(os::MakeDirectory(m_path), m_path);
}

// An empty folder goes without starting a shell. Otherwise chmod comes first, since rm cannot
// empty a folder that lacks write permission. The shell runs in "/", so as not to stand in the
// folder it deletes.
CTestDirectory::~CTestDirectory()
{
    // Left to rm, which knows links and names that Windows cannot express.
    if (os::RemoveEmptyDirectory(m_path) != os::kSuccess)
        RunInShell("/", "chmod -R u+rwX '" + m_unixPath + "'; rm -rf '" + m_unixPath + "'");
}

CString CTestDirectory::Path(const std::string& relative) const
{
    return relative.empty() ? m_path : m_path + '\\' + ToBackslashes(relative);
}

std::string CTestDirectory::UnixPath(const std::string& relative) const
{
    return relative.empty() ? m_unixPath : m_unixPath + '/' + os::ToUtf8(relative.c_str());
}

void CTestDirectory::Write(const std::string& relative, std::string_view bytes) const
{
    // Makes the parents from the top down: "a/b/c.txt" gives "a", then "a/b". Results are ignored,
    // since a folder may exist already.
    for (std::size_t end = 0; (end = relative.find('/', end + 1)) != relative.npos;)
        os::MakeDirectory(Path(relative.substr(0, end)));
    if (!relative.ends_with('/'))
        WriteBytes(Path(relative), bytes);
}

std::string CTestDirectory::Read(const std::string& relative) const
{
    return ReadBytes(Path(relative));
}

bool CTestDirectory::Exists(const std::string& relative) const
{
    return ItemExists(Path(relative));
}

std::vector<std::string> CTestDirectory::List(const std::string& relative) const
{
    std::vector<std::string> paths;
    ListBelow(Path(relative), "", paths);
    std::ranges::sort(paths);
    return paths;
}

ToolResult CTestDirectory::Run(const std::string& shellCommand) const
{
    return RunInShell(m_unixPath, shellCommand);
}

std::string CTestDirectory::MustRun(const std::string& shellCommand) const
{
    const ToolResult result = Run(shellCommand);
    if (result.status != 0)
        throw std::runtime_error(shellCommand + "\nended with status " + std::to_string(result.status) +
                                 ":\n" + result.output);
    return result.output;
}
