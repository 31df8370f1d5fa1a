#include "app/dragdrop/DroppedFilePath.h"

namespace
{

// Nothing when the code page lacks one of the characters.
bool Narrow(const wchar_t* text, CString& narrow)
{
    BOOL lossy = FALSE;
    char buffer[MAX_PATH * 2] = {};
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, buffer, sizeof buffer, nullptr, &lossy);
    if (length <= 0 || lossy)
        return false;
    narrow = buffer;
    return true;
}

// A path that the ANSI code page cannot spell goes by its short name, which it always can.
CString NarrowPath(const wchar_t* path)
{
    CString narrow;
    if (Narrow(path, narrow))
        return narrow;
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path, shortPath, MAX_PATH);
    if (length > 0 && length < MAX_PATH && Narrow(shortPath, narrow))
        return narrow;
    return {};
}

} // namespace

CString GetDroppedFilePath(HDROP drop, UINT index)
{
    wchar_t path[MAX_PATH] = {};
    if (!DragQueryFileW(drop, index, path, MAX_PATH))
        return {};
    return NarrowPath(path);
}
