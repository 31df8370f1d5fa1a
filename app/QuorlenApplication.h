#pragma once

#include "platform/app/win32/WinApp.h"
#include "platform/com/win32/ComModule.h"

// The application object: it brings the engine up in the right order, runs the mode that the command line
// asks for, and takes everything down again.
class CQuorlenApplication : public CWinApp
{
protected:
    bool InitInstance() override;
    int ExitInstance() override;
    int ProcessUnhandledException() noexcept override;

private:
    // False when the program is to end, as it does after registering or unregistering.
    bool StartComServer();
    void SetRegistryRoots();
    bool StartWindows();
    bool IsConsoleMode() const;

    CComModule m_comModule;
    bool m_oleInitialized = false;
    bool m_comServerStarted = false;
    int m_exitCode = 0;
};

extern CQuorlenApplication g_application;
