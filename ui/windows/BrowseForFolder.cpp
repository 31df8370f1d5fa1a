/*
 * Shows the shell's folder dialog with the owner window disabled and turns the chosen item into a
 * path, which is written only on success.
 */
#include "ui/windows/BrowseForFolder.h"

#include <shlobj.h>

namespace
{

HWND GetTopLevelOwner(HWND window)
{
    HWND owner = window;
    while (const HWND parent = GetParent(owner))
        owner = parent;
    return owner;
}

} // namespace

bool BrowseForFolder(UINT titleId, CString& path)
{
    CString title;
    title.LoadString(titleId);
    const HWND owner = GetTopLevelOwner(GetActiveWindow());
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.lpszTitle = title;
    if (owner)
        EnableWindow(owner, FALSE);
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (owner)
        EnableWindow(owner, TRUE);
    if (!chosen)
        return false;
    char folder[MAX_PATH] = {};
    const bool found = SHGetPathFromIDListA(chosen, folder);
    // The shell allocates the chosen item's list and leaves it to the caller, so it goes back to
    // the shell's allocator even when it has no path.
    LPMALLOC allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)))
    {
        allocator->Free(chosen);
        allocator->Release();
    }
    if (found)
        path = folder;
    return found;
}
