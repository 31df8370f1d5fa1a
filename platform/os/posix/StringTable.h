#pragma once

#include "platform/Types.h"

#include <span>

namespace os
{

struct StringTableEntry
{
    UINT id;
    const char* english;  // code page 1252
    const char* japanese; // code page 932
};

// Sorted by id. Generated from resources/strings by tools/make_string_table.py.
extern const std::span<const StringTableEntry> kStringTable;

} // namespace os
