#include "dialogs/shell/ChildProcess.h"

#include "dialogs/shell/ChildException.h"
#include "framework/progress/ProgressManager.h"
#include "framework/settings/Configuration.h"
#include "platform/ScopeExit.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{

// How often the progress manager is asked whether the user has cancelled.
constexpr DWORD kPollMilliseconds = 100;

CString MakeCaptureFileName()
{
    char path[MAX_PATH] = {};
    if (!GetTempFileNameA(CChildProcess::GetCaptureDirectory(), "stup", 0, path))
        ThrowChildException(CChildException::kCreateProcess);
    return path;
}

// Handles what the thread's windows have been sent, so that they paint and their buttons work. A quit
// message is put back for the loop that owns it.
void PumpWaitingMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

CChildProcess::~CChildProcess()
{
    CloseProcess();
}

CString CChildProcess::GetCaptureDirectory()
{
    const TempDirectorySetting setting = CConfiguration::GetTempDirectory();
    if (setting.option != 0 && !setting.directory.IsEmpty())
    {
        const DWORD attributes = GetFileAttributesA(setting.directory);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return setting.directory;
    }
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof path, path);
    return length && length < sizeof path ? CString(path) : CString(".");
}

bool CChildProcess::Run(const CString& commandLine, const CString& currentDirectory, CProgressManager* progress)
{
    m_output.Empty();
    const CString captureName = MakeCaptureFileName();
    // The name is taken now; the file goes whatever happens from here on.
    const CScopeExit removeCapture([&] {
        if (m_captureFile != INVALID_HANDLE_VALUE)
            CloseHandle(m_captureFile);
        m_captureFile = INVALID_HANDLE_VALUE;
        DeleteFileA(captureName);
    });
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    m_captureFile = CreateFileA(captureName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (m_captureFile == INVALID_HANDLE_VALUE)
        ThrowChildException(CChildException::kCreateProcess);

    StartProcess(commandLine, currentDirectory, m_captureFile);
    const CScopeExit close([&] { CloseProcess(); });
    bool result = true;
    try
    {
        if (WaitForExit(progress))
        {
            DWORD exitCode = 0;
            if (GetExitCodeProcess(m_process.hProcess, &exitCode) && exitCode != 0)
                result = false;
        }
    }
    catch (...)
    {
        // A cancel: the program must not go on writing into a file that is about to go.
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, 5000);
        throw;
    }

    LARGE_INTEGER size{};
    GetFileSizeEx(m_captureFile, &size);
    const int length = static_cast<int>(std::min<LONGLONG>(size.QuadPart, std::numeric_limits<int>::max()));
    SetFilePointer(m_captureFile, 0, nullptr, FILE_BEGIN);
    BYTE* bytes = m_output.GetBufferSetLength(length);
    DWORD read = 0;
    if (length > 0 && !ReadFile(m_captureFile, bytes, static_cast<DWORD>(length), &read, nullptr))
        read = 0;
    m_output.SetLength(static_cast<int>(read));
    return result;
}

void CChildProcess::StartProcess(const CString& commandLine, const CString& currentDirectory, HANDLE output)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = static_cast<WORD>(m_minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    startup.hStdOutput = output;
    startup.hStdInput = nullptr;
    startup.hStdError = nullptr;
    // The system may write into the command line.
    std::vector<char> line(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        currentDirectory.IsEmpty() ? nullptr : currentDirectory.GetString(), &startup, &m_process))
    {
        m_process = {};
        ThrowChildException(CChildException::kCreateProcess);
    }
}

bool CChildProcess::WaitForExit(CProgressManager* progress)
{
    for (;;)
    {
        const DWORD woken = MsgWaitForMultipleObjects(1, &m_process.hProcess, FALSE, kPollMilliseconds, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0)
            return true;
        if (woken == WAIT_FAILED)
            return false;
        PumpWaitingMessages();
        // A progress manager that lets the user cancel throws from here.
        if (progress)
            progress->Advance(0);
    }
}

void CChildProcess::CloseProcess()
{
    if (m_process.hThread)
        CloseHandle(m_process.hThread);
    if (m_process.hProcess)
        CloseHandle(m_process.hProcess);
    m_process = {};
}
