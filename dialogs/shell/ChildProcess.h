#pragma once

#include "framework/streams/DataBuffer.h"
#include "platform/String.h"
#include "platform/os/win32/Win32.h"

class CProgressManager;

// Runs one command line as a program of its own and keeps what it writes to its standard output, such as the
// report of a virus scanner.
class CChildProcess : public CObject
{
public:
    CChildProcess() = default;
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;
    ~CChildProcess() override;

    // The program's main window starts minimised.
    void SetMinimized(bool minimized = true) { m_minimized = minimized; }

    // False when the program ended with an exit code other than 0; its output is kept all the same. Throws
    // CChildException kCreateProcess when it cannot be started. While it runs, the thread's windows go on
    // handling their messages, and the progress manager may cancel: the program is then ended and the
    // cancel passes on. The output goes through a file in the temporary folder, which is gone afterwards
    // whatever happened.
    bool Run(const CString& commandLine, const CString& currentDirectory, CProgressManager* progress = nullptr);

    const BYTE* GetOutput() const { return m_output.GetData(); }
    int GetOutputLength() const { return m_output.GetLength(); }

    // Where the capture files go: the program's own temporary folder when one is set, else the system's.
    static CString GetCaptureDirectory();

private:
    void StartProcess(const CString& commandLine, const CString& currentDirectory, HANDLE output);
    // False when the wait failed.
    bool WaitForExit(CProgressManager* progress);
    void CloseProcess();

    CDataBuffer m_output;
    PROCESS_INFORMATION m_process{};
    HANDLE m_captureFile = INVALID_HANDLE_VALUE;
    bool m_minimized = false;
};
