#include "dialogs/shell/ShellFunctions.h"

#include "framework/paths/PathFunctions.h"
#include "platform/ScopeExit.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/Wnd.h"

#include <ddeml.h>
#include <shlobj.h>
#include <shellapi.h>
#include <vector>

namespace
{

constexpr DWORD kProgmanTimeout = 10000;
constexpr const char* kShortcutDescription = "Quorlen shortcut";
constexpr const char* kQuickViewKey = "QuickView\\shell\\open\\command";

// Held only while one call runs.
DWORD g_progmanInstance = 0;

HDDEDATA CALLBACK IgnoreDdeEvent(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

HWND MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}

CString DesktopDirectory()
{
    LPITEMIDLIST folder = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(MainWindow(), CSIDL_DESKTOPDIRECTORY, &folder)) || !folder)
        return {};
    const CScopeExit free([&] { CoTaskMemFree(folder); });
    char path[MAX_PATH] = {};
    if (!SHGetPathFromIDListA(folder, path))
        return {};
    return path;
}

// COM for the length of one call, whether or not the thread has it already.
class CComScope
{
public:
    CComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~CComScope()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }

private:
    HRESULT m_result;
};

} // namespace

bool ExecuteProgmanCommand(const CString& command)
{
    g_progmanInstance = 0;
    if (DdeInitializeA(&g_progmanInstance, &IgnoreDdeEvent, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
    {
        g_progmanInstance = 0;
        return false;
    }
    const CScopeExit end([] {
        DdeUninitialize(g_progmanInstance);
        g_progmanInstance = 0;
    });
    const HSZ name = DdeCreateStringHandleA(g_progmanInstance, "PROGMAN", CP_WINANSI);
    const HCONV conversation = DdeConnect(g_progmanInstance, name, name, nullptr);
    DdeFreeStringHandle(g_progmanInstance, name);
    if (!conversation)
        return false;
    std::vector<BYTE> data(command.GetString(), command.GetString() + command.GetLength() + 1);
    const HDDEDATA result = DdeClientTransaction(data.data(), static_cast<DWORD>(data.size()), conversation, nullptr,
                                                 0, XTYP_EXECUTE, kProgmanTimeout, nullptr);
    DdeDisconnect(conversation);
    return result != nullptr;
}

DWORD GetProgmanInstance()
{
    return g_progmanInstance;
}

bool ShellOpenFile(const CString& path, bool beepOnFailure)
{
    const HINSTANCE result = ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) > 32)
        return true;
    if (beepOnFailure)
        MessageBeep(MB_OK);
    return false;
}

CString GetDesktopShortcutPath(const CString& name)
{
    CString path = DesktopDirectory();
    if (path.IsEmpty() || !AppendPathComponent(path, name) || !ReplaceExtension(path, ".lnk"))
        return {};
    return path;
}

bool DesktopShortcutExists(const CString& name)
{
    const CString path = GetDesktopShortcutPath(name);
    return !path.IsEmpty() && FileExists(path);
}

void CreateDesktopShortcut(const CString& name, const CString& targetPath)
{
    const CString path = GetDesktopShortcutPath(name);
    if (path.IsEmpty())
        return;
    CreateShellLink(targetPath, path, kShortcutDescription);
    SHChangeNotify(SHCNE_CREATE, SHCNF_PATHA, path.GetString(), nullptr);
}

void DeleteDesktopShortcut(const CString& name)
{
    const CString path = GetDesktopShortcutPath(name);
    if (path.IsEmpty())
        return;
    DeleteFileA(path);
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHA, path.GetString(), nullptr);
}

HRESULT CreateShellLink(const CString& targetPath, const CString& linkPath, const CString& description)
{
    const CComScope com;
    IShellLinkA* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                      reinterpret_cast<void**>(&link));
    if (FAILED(result))
        return result;
    IPersistFile* file = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result))
        result = link->SetPath(targetPath);
    if (SUCCEEDED(result))
        result = link->SetDescription(description);
    if (SUCCEEDED(result))
    {
        wchar_t wide[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, linkPath, -1, wide, MAX_PATH);
        result = file->Save(wide, TRUE);
    }
    if (file)
        file->Release();
    link->Release();
    return result;
}

CString GetQuickViewCommand()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kQuickViewKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    const CScopeExit close([&] { RegCloseKey(key); });
    char value[1024] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    return value;
}

bool OpenInQuickView(const CString& path)
{
    const CString viewer = GetQuickViewCommand();
    if (viewer.IsEmpty())
        return false;
    const CString commandLine = FormatText("%s -v -f:%s", viewer.GetString(), path.GetString());
    std::vector<char> line(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS | CREATE_DEFAULT_ERROR_MODE,
                        nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
