#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

#include <chrono>
#include <string>
#include <vector>

// The program started with its windows, in a folder, for as long as the object lives; it is ended by force
// when a test leaves it running.
class CWindowProgram
{
public:
    CWindowProgram(const std::string& arguments, const CString& folder);
    CWindowProgram(const CWindowProgram&) = delete;
    CWindowProgram& operator=(const CWindowProgram&) = delete;
    ~CWindowProgram();

    // The main window once it is shown; null when it did not come.
    HWND WaitForMainWindow();
    // The archive windows in the main window, by their titles.
    std::vector<std::string> GetChildTitles() const;
    // Waits until the main window holds archive windows of these titles. False when it did not happen.
    bool WaitForChildTitles(const std::vector<std::string>& titles);
    // The text of every message box the program shows now, each closed with its default button.
    std::vector<std::string> CloseMessageBoxes();
    // Closes the main window and waits for the end. The exit code, or -1 when the program did not end.
    int Close();
    bool IsRunning() const;
    DWORD GetProcessId() const { return m_process.dwProcessId; }
    HWND GetMainWindow() const { return m_mainWindow; }

private:
    PROCESS_INFORMATION m_process{};
    HWND m_mainWindow = nullptr;
};

// Waits for `condition` for at most `milliseconds`, letting this thread's messages run.
template <class Condition>
bool WaitFor(Condition&& condition, int milliseconds = 20000)
{
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    while (!condition())
    {
        if (static_cast<int>(end - GetTickCount()) <= 0)
            return false;
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(20);
    }
    return true;
}

// Waits for what the program does without handling this thread's own messages: windows that earlier tests of the
// process left behind should not run meanwhile.
template <class Condition>
bool Poll(Condition&& condition, int milliseconds = 20000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Sleep(20);
    }
    return true;
}

// The first window below `parent`, at any depth, with this control id; only a shown one unless told otherwise.
HWND FindDescendant(HWND parent, int id, bool shownOnly = true);
