#include "platform/app/win32/WinApp.h"

#include "platform/os/win32/Win32.h"

#include <cstdlib>

// Wildcards are for the program to expand, not for the C library.
int _dowildcard = 0;

int CWinApp::RunMain(HINSTANCE instance) noexcept
{
    try
    {
        m_instance = instance;
        m_arguments.assign(__argv, __argv + __argc);
        if (InitInstance())
            RunMessageLoop();
    }
    catch (...)
    {
        m_quitCode = ProcessUnhandledException();
    }

    try
    {
        return ExitInstance();
    }
    catch (...)
    {
        return ProcessUnhandledException();
    }
}

void CWinApp::RunMessageLoop()
{
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    m_quitCode = static_cast<int>(message.wParam);
}
