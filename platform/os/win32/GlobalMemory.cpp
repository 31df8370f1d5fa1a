#include "platform/os/GlobalMemory.h"

#include "platform/os/win32/Win32.h"

#include <algorithm>

namespace os
{

HGLOBAL MakeGlobalMemory(std::span<const BYTE> bytes, UINT flags)
{
    const HGLOBAL memory = GlobalAlloc(flags, bytes.size());
    if (memory)
    {
        std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(GlobalLock(memory)));
        GlobalUnlock(memory);
    }
    return memory;
}

std::vector<BYTE> ReadGlobalMemory(HGLOBAL memory)
{
    std::vector<BYTE> bytes(GlobalSize(memory));
    std::copy_n(static_cast<const BYTE*>(GlobalLock(memory)), bytes.size(), bytes.begin());
    GlobalUnlock(memory);
    return bytes;
}

void FreeGlobalMemory(HGLOBAL memory)
{
    GlobalFree(memory);
}

} // namespace os
