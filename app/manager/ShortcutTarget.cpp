/*
 * Follows a .lnk file through the shell's COM objects: the link is loaded through IPersistFile,
 * resolved, then asked for its path, and a failure at any step gives the name back. COM must
 * already be initialized on the calling thread, or the link object cannot be created.
 */
#include "app/manager/ShortcutTarget.h"

#include "platform/os/win32/Win32.h"

#include <objbase.h>
#include <shlobj.h>

namespace
{

// Releases a COM pointer on each return path; copying is barred because two owners would release
// it twice.
template <class Interface>
struct CComRelease
{
    Interface* pointer = nullptr;
    CComRelease() = default;
    CComRelease(const CComRelease&) = delete;
    CComRelease& operator=(const CComRelease&) = delete;
    ~CComRelease()
    {
        if (pointer)
            pointer->Release();
    }
};

} // namespace

CString ResolveShortcut(const CString& name, HWND owner)
{
    if (name.GetLength() < 4 || name.Right(4).CompareNoCase(".lnk") != 0)
        return name;
    CComRelease<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link.pointer))))
        return name;
    CComRelease<IPersistFile> file;
    if (FAILED(link.pointer->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.pointer))))
        return name;
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, name, -1, wide, MAX_PATH);
    if (FAILED(file.pointer->Load(wide, STGM_READ)) || FAILED(link.pointer->Resolve(owner, SLR_ANY_MATCH)))
        return name;
    char target[MAX_PATH] = {};
    // GetPath can succeed with an empty path when the target is no file, hence the second test.
    if (FAILED(link.pointer->GetPath(target, MAX_PATH, nullptr, 0)) || !target[0])
        return name;
    return CString(target);
}
