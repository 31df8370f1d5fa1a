// Starts a stub under Wine and works its windows for the Python tests (see wine_stub.py). It reads one
// command to a line, with tabs between the words, and answers each with one line of JSON.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int kTextCapacity = 2048;
// Below every main dialog.
constexpr int kAsideTop = 600;
constexpr UINT kSendTimeoutMs = 120000;

using Words = std::vector<std::string>;
using Windows = std::vector<HWND>;

PROCESS_INFORMATION g_stub;
// A second program that a test runs beside the stub.
PROCESS_INFORMATION g_companion;

std::string JsonText(const wchar_t* text)
{
    std::string json = "\"";
    for (; *text; ++text)
    {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", *text);
        json += escaped;
    }
    return json + '"';
}

template <typename Describe>
std::string JsonList(const Windows& windows, Describe describe)
{
    std::string json;
    for (HWND window : windows)
        json += (json.empty() ? "" : ",") + describe(window);
    return '[' + json + ']';
}

std::string Field(const std::string& name, long value)
{
    return '"' + name + "\":" + std::to_string(value) + ',';
}

DWORD_PTR Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result);
    return result;
}

std::string WindowFields(HWND window)
{
    wchar_t className[kTextCapacity] = L"", text[kTextCapacity] = L"";
    GetClassNameW(window, className, kTextCapacity);
    // Only what the window alone knows is asked of it, because it answers only between its jobs.
    if (lstrcmpiW(className, L"Edit") == 0)
        Send(window, WM_GETTEXT, kTextCapacity, reinterpret_cast<LPARAM>(text));
    else
        InternalGetWindowText(window, text, kTextCapacity);
    RECT area{};
    GetWindowRect(window, &area);
    return Field("handle", reinterpret_cast<long>(window)) + Field("id", GetDlgCtrlID(window)) +
           Field("style", GetWindowLongW(window, GWL_STYLE)) + Field("left", area.left) +
           Field("top", area.top) + Field("right", area.right) + Field("bottom", area.bottom) +
           "\"kind\":" + JsonText(className) + ",\"text\":" + JsonText(text);
}

BOOL CALLBACK Collect(HWND window, LPARAM windows)
{
    reinterpret_cast<Windows*>(windows)->push_back(window);
    return TRUE;
}

std::string DescribeDialog(HWND dialog)
{
    Windows controls;
    EnumChildWindows(dialog, Collect, reinterpret_cast<LPARAM>(&controls));
    return '{' + WindowFields(dialog) + ",\"controls\":" +
           JsonList(controls, [](HWND control) { return '{' + WindowFields(control) + '}'; }) + '}';
}

// The stub, its setup program and its companion. Other tests may have windows on the same display, and Wine's
// own processes may be children of the stub too.
std::set<DWORD> OwnProcesses()
{
    std::set<DWORD> processes{g_stub.dwProcessId, g_companion.dwProcessId};
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    {
        if (entry.th32ParentProcessID == g_stub.dwProcessId && lstrcmpiA(entry.szExeFile, "SETUP.EXE") == 0)
            processes.insert(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return processes;
}

std::string DescribeState()
{
    DWORD exitCode = 0;
    if (GetExitCodeProcess(g_stub.hProcess, &exitCode) && exitCode != STILL_ACTIVE)
        return '{' + Field("exit_code", static_cast<long>(exitCode)) + "\"dialogs\":[]}";

    Windows dialogs;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&dialogs));
    std::erase_if(dialogs, [processes = OwnProcesses()](HWND window) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return !IsWindowVisible(window) || !processes.contains(process);
    });
    return "{\"exit_code\":null,\"dialogs\":" + JsonList(dialogs, DescribeDialog) + '}';
}

void Stop()
{
    if (!g_stub.hProcess)
        return;
    for (DWORD id : OwnProcesses())
    {
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id);
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
    // The handles have kept the ids from passing to other processes.
    for (PROCESS_INFORMATION* started : {&g_stub, &g_companion})
    {
        CloseHandle(started->hProcess);
        CloseHandle(started->hThread);
        *started = {};
    }
}

bool Start(PROCESS_INFORMATION& process, const std::string& directory, std::string commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                          directory.c_str(), &startup, &process);
}

// The tests' display has no window manager, for which Wine would wait two seconds whenever a window closes.
void DoWithoutWindowManager()
{
    for (const std::string program : {"SFX.EXE", "SETUP.EXE", "winevdm.exe"})
    {
        const std::string key = "Software\\Wine\\AppDefaults\\" + program + "\\X11 Driver";
        RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), "Managed", REG_SZ, "N", sizeof "N");
    }
}

long ActOnWindow(const Words& words)
{
    const std::string& command = words[0];
    HWND window = reinterpret_cast<HWND>(std::stol(words.at(1)));
    if (command == "raise")
        return SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (command == "move_aside")
        return SetWindowPos(window, nullptr, 0, kAsideTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (command == "type")
        return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(words.at(2).c_str()));
    const UINT message = std::stoul(words.at(2));
    const WPARAM wParam = std::stoul(words.at(3));
    if (command == "post")
        return PostMessageW(window, message, wParam, 0);
    return static_cast<long>(Send(window, message, wParam, 0));
}

std::string Answer(const Words& words)
{
    const std::string& command = words[0];
    if (command == "state")
        return DescribeState();
    if (command == "start" || command == "start_beside")
        return std::to_string(Start(command == "start" ? g_stub : g_companion, words.at(1), words.at(2)));
    if (command == "setenv")
        return std::to_string(SetEnvironmentVariableA(words.at(1).c_str(), words.at(2).c_str()));
    if (command == "unsetenv")
        return std::to_string(SetEnvironmentVariableA(words.at(1).c_str(), nullptr));
    if (command != "stop")
        return std::to_string(ActOnWindow(words));
    Stop();
    return "1";
}

} // namespace

int main()
{
    // Keeps Wine's desktop process running from one stub to the next.
    GetDesktopWindow();
    DoWithoutWindowManager();
    Words words(1);
    for (int character; (character = std::getchar()) != EOF;)
    {
        if (character == '\t')
            words.emplace_back();
        else if (character != '\n')
            words.back() += static_cast<char>(character);
        else
        {
            std::puts(Answer(words).c_str());
            std::fflush(stdout);
            words = Words(1);
        }
    }
    Stop();
}
