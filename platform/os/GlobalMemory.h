#pragma once

#include "platform/Types.h"

#include <span>
#include <vector>

// The memory blocks in which the clipboard and OLE pass data.
namespace os
{

// Null when there is no room.
HGLOBAL MakeGlobalMemory(std::span<const BYTE> bytes, UINT flags);
std::vector<BYTE> ReadGlobalMemory(HGLOBAL memory);
void FreeGlobalMemory(HGLOBAL memory);

} // namespace os
