/*
 * Starts the program as a process of its own and works it from outside through its window handles.
 * Top-level windows are found by enumerating the desktop and keeping those that belong to the
 * process id. WaitForMainWindow stores the window that the child titles and Close then use, so it
 * has to come before them. Requests to the program are posted, so the caller does not wait for
 * them to be handled.
 */
#include "tests/app/WindowProgram.h"

#include <stdexcept>

namespace
{

constexpr DWORD kExitTimeout = 30000;

struct WindowSearch
{
    DWORD processId;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    // A null class name matches every class. Hidden windows are left out, so a window counts only
    // once it is shown.
    if (owner == search->processId && IsWindowVisible(window) &&
        (!search->className || std::string(className) == search->className))
        search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> FindTopWindows(DWORD processId, const char* className)
{
    WindowSearch search{processId, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string TextOf(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

} // namespace

CWindowProgram::CWindowProgram(const std::string& arguments, const CString& folder)
{
    // CreateProcessA gets no application name, so it takes the program from the quoted first part
    // of this line; the quotes keep a path with spaces whole.
    std::string commandLine = "\"Z:" PROGRAM_PATH "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &m_process))
        throw std::runtime_error("Cannot start " + commandLine);
}

CWindowProgram::~CWindowProgram()
{
    if (IsRunning())
    {
        TerminateProcess(m_process.hProcess, 1);
        // TerminateProcess returns before the process is gone, so its end is awaited here.
        WaitForSingleObject(m_process.hProcess, kExitTimeout);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool CWindowProgram::IsRunning() const
{
    return WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

HWND CWindowProgram::WaitForMainWindow()
{
    WaitFor([&] {
        for (HWND window : FindTopWindows(m_process.dwProcessId, nullptr))
        {
            // Only a window with a direct MDIClient child counts, so a dialog shown earlier is
            // passed over.
            if (FindWindowExA(window, nullptr, "MDIClient", nullptr))
                m_mainWindow = window;
        }
        // A program that has ended stops the wait at once instead of using up the time limit.
        return m_mainWindow != nullptr || !IsRunning();
    });
    return m_mainWindow;
}

std::vector<std::string> CWindowProgram::GetChildTitles() const
{
    std::vector<std::string> titles;
    const HWND client = m_mainWindow ? FindWindowExA(m_mainWindow, nullptr, "MDIClient", nullptr) : nullptr;
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
    {
        // MDIClient also parents the icon titles of minimized children; those have an owner and
        // are skipped.
        if (GetWindow(child, GW_OWNER) == nullptr)
            titles.push_back(TextOf(child));
    }
    return titles;
}

bool CWindowProgram::WaitForChildTitles(const std::vector<std::string>& titles)
{
    // The order counts: GetWindow walks down the Z order, so the frontmost child comes first.
    return WaitFor([&] { return GetChildTitles() == titles; });
}

std::vector<std::string> CWindowProgram::CloseMessageBoxes()
{
    std::vector<std::string> texts;
    for (HWND box : FindTopWindows(m_process.dwProcessId, "#32770"))
    {
        // The progress window, with its log, is no message box.
        if (FindWindowExA(box, nullptr, "Edit", nullptr))
            continue;
        std::string text;
        for (HWND item = GetWindow(box, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT))
        {
            char className[32] = {};
            GetClassNameA(item, className, sizeof className);
            if (std::string(className) == "Static")
                text += TextOf(item);
        }
        texts.push_back(text);
        // The box may still be up on return, so a second call straight away can list it again.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    }
    return texts;
}

int CWindowProgram::Close()
{
    if (m_mainWindow)
        PostMessageA(m_mainWindow, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(m_process.hProcess, kExitTimeout) != WAIT_OBJECT_0)
        return -1;
    DWORD status = 0;
    GetExitCodeProcess(m_process.hProcess, &status);
    return static_cast<int>(status);
}

HWND FindDescendant(HWND parent, int id, bool shownOnly)
{
    struct Search
    {
        int id;
        bool shownOnly;
        HWND found = nullptr;
        static BOOL CALLBACK Each(HWND window, LPARAM data)
        {
            auto* search = reinterpret_cast<Search*>(data);
            // IsWindowVisible also looks at the parents, so a control on a hidden page does not
            // count as shown.
            if (GetDlgCtrlID(window) == search->id && (!search->shownOnly || IsWindowVisible(window)))
            {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        }
    } search{id, shownOnly};
    EnumChildWindows(parent, &Search::Each, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
