/*
 * Uses the address of a heap vector as the handle. Reading copies the bytes; null may be freed but
 * not read.
 */
#include "platform/os/GlobalMemory.h"

namespace os
{

HGLOBAL MakeGlobalMemory(std::span<const BYTE> bytes, UINT)
{
    return new std::vector<BYTE>(bytes.begin(), bytes.end());
}

std::vector<BYTE> ReadGlobalMemory(HGLOBAL memory)
{
    return *static_cast<std::vector<BYTE>*>(memory);
}

void FreeGlobalMemory(HGLOBAL memory)
{
    delete static_cast<std::vector<BYTE>*>(memory);
}

} // namespace os
