/*
 * Runs the built program as a child process in a scratch folder and returns its exit code with
 * what it printed. The constructor opens two registry keys and puts fixed values there, while the
 * destructor restores what it found. Output is collected in a second directory, so it never shows
 * up when a test lists its scratch folder.
 */
#include "tests/app/ProgramTest.h"

#include "framework/registry/RegistryValue.h"
#include "framework/settings/Configuration.h"
#include "platform/os/win32/Win32.h"
#include "resources/strings/settings.h"

namespace
{

constexpr DWORD kTimeoutMilliseconds = 10 * 60 * 1000;

HANDLE CreateInheritableFile(const CString& path)
{
    // The TRUE makes the handle inheritable. Without it the child would get a handle value that
    // means nothing in its own process.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // CREATE_ALWAYS empties the file, so a second run in the same test does not read the first
    // run's text.
    return CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, 0,
                       nullptr);
}

int RunProcess(std::string commandLine, const CString& folder, const CString& outputPath)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = CreateInheritableFile(outputPath);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        folder, &startup, &process);
    // The child holds its own copy by now. Closing ours before the check covers the failed start
    // as well.
    CloseHandle(startup.hStdOutput);
    if (!started)
        throw std::runtime_error("Cannot start " + commandLine);

    // After a timeout this value serves twice: the process is ended with it and the caller gets
    // it, so a hung program reports 259.
    DWORD status = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, kTimeoutMilliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

} // namespace

CProgramTest::CProgramTest()
{
    const CString key =
        MakeProgramKeyPath(LoadResourceString(IDS_REGISTRY_MAKER), LoadResourceString(IDS_REGISTRY_PRODUCT));
    EXPECT_EQ(os::OpenKey(os::kCurrentUser, key + CConfiguration::kSection, true, m_settings), os::kSuccess);
    // The Wine prefix is also the one in which scripts/run.sh keeps its user's settings.
    for (const char* name : {"AutoDetectASCII", "LowercaseNames", "TempDirectoryOption", "VerifySave"})
        SetSetting(name, std::nullopt);
    // The wizard, which a start without arguments shows, would wait for somebody too.
    SetSetting("StartupOptions", MakeRegistryValue(std::uint32_t{0}));
    EXPECT_EQ(os::OpenKey(os::kCurrentUser, key + "TipOfDay", true, m_tips), os::kSuccess);
    if (os::RegistryValue old; os::QueryValue(m_tips.get(), "ShowTips", old) == os::kSuccess)
        m_savedShowTips = old;
    SetShowTips(2);
}

void CProgramTest::SetShowTips(std::uint32_t value)
{
    os::SetValue(m_tips.get(), "ShowTips", MakeRegistryValue(value));
}

CProgramTest::~CProgramTest()
{
    for (const auto& [name, value] : m_savedSettings)
        SetSetting(name.c_str(), value);
    if (m_savedShowTips)
        os::SetValue(m_tips.get(), "ShowTips", *m_savedShowTips);
    else
        os::DeleteValue(m_tips.get(), "ShowTips");
    EXPECT_EQ(m_directory.MustRun("find . -iname 'P[FD]*.TMP'"), "");
}

void CProgramTest::SetSetting(const char* name, const std::optional<os::RegistryValue>& value)
{
    os::RegistryValue old;
    const bool existed = os::QueryValue(m_settings.get(), name, old) == os::kSuccess;
    // try_emplace keeps the first entry, so a setting changed twice still returns to its value
    // from before the test. It also leaves the map unchanged while the destructor walks it and
    // calls this method.
    m_savedSettings.try_emplace(name, existed ? std::optional(old) : std::nullopt);
    if (value)
        os::SetValue(m_settings.get(), name, *value);
    else
        os::DeleteValue(m_settings.get(), name);
}

ProgramResult CProgramTest::Run(const std::string& arguments, const std::string& folder)
{
    if (!folder.empty())
        m_directory.Write(folder + '/', "");
    // Wine maps drive Z: to the root of the Linux file system, so a Linux path works behind it.
    const int status =
        RunProcess("\"Z:" PROGRAM_PATH "\" " + arguments, m_directory.Path(folder), m_outputs.Path("output"));
    return {status, m_outputs.Read("output")};
}

ProgramResult CProgramTest::Term(int status, const std::string& arguments, const std::string& folder)
{
    const ProgramResult result = Run("/term " + arguments, folder);
    EXPECT_EQ(result.status, status) << arguments << '\n' << result.output;
    return result;
}

void CProgramTest::ExpectSameTrees(const std::string& first, const std::string& second)
{
    // diff exits with 0 only when it finds no difference, and -q names the differing files for the
    // failure message.
    const ToolResult difference = m_directory.Run("diff -rq '" + first + "' '" + second + "'");
    EXPECT_EQ(difference.status, 0) << difference.output;
}
