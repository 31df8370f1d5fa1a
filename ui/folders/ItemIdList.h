#pragma once

#include "platform/os/win32/Win32.h"

#include <shellapi.h>
#include <shlobj.h>
#include <string>

// Shell item-ID lists, all in blocks of the shell's allocator.

IMalloc* GetShellMalloc();
// A zero-filled block; the caller frees it with the shell's allocator.
void* AllocShellMemory(UINT size);
// The first item ID with its size field, and two more bytes: enough to end a one-level list when they are 0.
LPITEMIDLIST CopyItemIdList(LPCITEMIDLIST list);
LPCITEMIDLIST NextItemId(LPCITEMIDLIST list);
// A one-level list: the first item ID, terminated.
LPITEMIDLIST CopyFirstItemId(LPCITEMIDLIST list);
// With the two-byte terminator; 0 for none.
UINT GetItemIdListSize(LPCITEMIDLIST list);
// The first list without its terminator, then the whole second; the first may be none.
LPITEMIDLIST ConcatItemIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second);
LPITEMIDLIST CopyItemIdListDeep(LPCITEMIDLIST list);
// What the folder shows for one of its items, in the ANSI code page.
bool GetShellDisplayName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, std::string& name);
// The system small-icon list's index of a path or an absolute ID list.
int GetSystemIconIndex(const char* path, UINT flags);
int GetSystemIconIndex(LPCITEMIDLIST list, UINT flags);
// The small icon and the small open icon of an absolute ID list.
void GetSystemIconIndexes(LPCITEMIDLIST list, int& normal, int& open);
