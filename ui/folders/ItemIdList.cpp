/*
 * Copies, joins and measures shell item-ID lists, and asks the shell for display names and icon
 * indexes. A list is a run of IDs, each starting with its own size in bytes, ended by a size of 0.
 * New lists come from AllocShellMemory, whose zero fill supplies the terminator in CopyItemIdList,
 * and belong to the caller.
 */
#include "ui/folders/ItemIdList.h"

#include <cstring>

IMalloc* GetShellMalloc()
{
    // The allocator is fetched on the first call and its one reference is kept, so callers must
    // not release it. A failure is remembered as null.
    static IMalloc* malloc = [] {
        IMalloc* shell = nullptr;
        return SUCCEEDED(SHGetMalloc(&shell)) ? shell : nullptr;
    }();
    return malloc;
}

void* AllocShellMemory(UINT size)
{
    IMalloc* malloc = GetShellMalloc();
    void* block = malloc ? malloc->Alloc(size) : nullptr;
    if (block)
        std::memset(block, 0, size);
    return block;
}

LPCITEMIDLIST NextItemId(LPCITEMIDLIST list)
{
    // On the terminator the size is 0 and the same pointer comes back, so loops must test cb
    // before stepping.
    return reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(list) + list->mkid.cb);
}

LPITEMIDLIST CopyItemIdList(LPCITEMIDLIST list)
{
    if (!list)
        return nullptr;
    // An ID of 20 bytes gives a block of 22, of which 20 are copied.
    const UINT size = list->mkid.cb + 2;
    auto* copy = static_cast<LPITEMIDLIST>(AllocShellMemory(size));
    if (copy)
        std::memcpy(copy, list, list->mkid.cb);
    return copy;
}

LPITEMIDLIST CopyFirstItemId(LPCITEMIDLIST list)
{
    // The copy's two extra bytes are zero: the terminator.
    return CopyItemIdList(list);
}

UINT GetItemIdListSize(LPCITEMIDLIST list)
{
    if (!list)
        return 0;
    // IDs of 20 and 30 bytes give 2 + 20 + 30 = 52.
    UINT size = 2;
    for (; list->mkid.cb; list = NextItemId(list))
        size += list->mkid.cb;
    return size;
}

LPITEMIDLIST ConcatItemIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    const UINT head = first ? GetItemIdListSize(first) - 2 : 0;
    // Without a second list the two zero bytes still end the result. Lists of 52 and 22 bytes join
    // to 50 + 22 = 72.
    const UINT tail = second ? GetItemIdListSize(second) : 2;
    auto* list = static_cast<BYTE*>(AllocShellMemory(head + tail));
    if (!list)
        return nullptr;
    if (head)
        std::memcpy(list, first, head);
    if (second)
        std::memcpy(list + head, second, tail);
    return reinterpret_cast<LPITEMIDLIST>(list);
}

LPITEMIDLIST CopyItemIdListDeep(LPCITEMIDLIST list)
{
    const UINT size = GetItemIdListSize(list);
    // Only a null list has size 0. An empty list has size 2 and is copied.
    if (!size)
        return nullptr;
    auto* copy = static_cast<LPITEMIDLIST>(AllocShellMemory(size));
    if (copy)
        std::memcpy(copy, list, size);
    return copy;
}

bool GetShellDisplayName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, std::string& name)
{
    STRRET text{};
    if (FAILED(folder->GetDisplayNameOf(item, flags, &text)))
        return false;
    switch (text.uType)
    {
    case STRRET_WSTR: {
        char buffer[MAX_PATH * 2] = {};
        // The last byte is kept out of the conversion and stays 0, so the name is terminated.
        WideCharToMultiByte(CP_ACP, 0, text.pOleStr, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
        name = buffer;
        // The folder allocated this string for the caller to free.
        if (IMalloc* malloc = GetShellMalloc())
            malloc->Free(text.pOleStr);
        return true;
    }
    case STRRET_OFFSET:
        // The offset counts from the start of the item ID itself.
        name = reinterpret_cast<const char*>(item) + text.uOffset;
        return true;
    case STRRET_CSTR:
        name = text.cStr;
        return true;
    default:
        return false;
    }
}

int GetSystemIconIndex(const char* path, UINT flags)
{
    SHFILEINFOA info{};
    SHGetFileInfoA(path, 0, &info, sizeof info, flags | SHGFI_SYSICONINDEX);
    return info.iIcon;
}

int GetSystemIconIndex(LPCITEMIDLIST list, UINT flags)
{
    SHFILEINFOA info{};
    // SHGFI_PIDL makes the first argument be read as an ID list instead of a path. The zeroed
    // structure gives index 0 if the call fails.
    SHGetFileInfoA(reinterpret_cast<const char*>(list), 0, &info, sizeof info, flags | SHGFI_PIDL | SHGFI_SYSICONINDEX);
    return info.iIcon;
}

void GetSystemIconIndexes(LPCITEMIDLIST list, int& normal, int& open)
{
    normal = GetSystemIconIndex(list, SHGFI_SMALLICON);
    open = GetSystemIconIndex(list, SHGFI_SMALLICON | SHGFI_OPENICON);
}
