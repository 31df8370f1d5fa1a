#pragma once

#include "platform/Object.h"
#include "platform/String.h"

// The base of a program's one application object, which WinMain hands the process to.
class CWinApp : public CObject
{
public:
    // Starts up, runs the message loop and shuts down. Returns the exit code and lets no exception out.
    int RunMain(HINSTANCE instance) noexcept;

    HINSTANCE GetInstance() const { return m_instance; }
    // The command line split by the C library's rules, beginning with the program's name.
    const std::vector<CString>& GetArguments() const { return m_arguments; }

    // The maker's key below "Software", in which the class library keeps what it remembers.
    void SetRegistryKey(UINT stringId) { m_registryKey.LoadString(stringId); }
    const CString& GetRegistryKey() const { return m_registryKey; }

protected:
    // False ends the program without a message loop.
    virtual bool InitInstance() = 0;
    // Also runs after a start-up that failed.
    virtual int ExitInstance() { return m_quitCode; }
    // Called from the handler of an exception that ended one of the steps. Returns the exit code.
    virtual int ProcessUnhandledException() noexcept = 0;

private:
    void RunMessageLoop();

    HINSTANCE m_instance = nullptr;
    std::vector<CString> m_arguments;
    CString m_registryKey;
    int m_quitCode = 0;
};
