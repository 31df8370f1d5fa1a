#pragma once

#include "platform/Types.h"

#include <span>
#include <string>

namespace os
{

// The string in the user's language and the ANSI code page; empty when there is none.
std::string LoadStringResource(UINT id);

// The bytes of a resource of the program's own type; empty when there is none, as always on POSIX.
std::span<const BYTE> LoadBinaryResource(const char* type, UINT id);

// A value of the US English, Unicode block of a file's version resource; empty when there is none, as always
// on POSIX.
std::string GetVersionValue(const char* path, const char* name);

int ShowMessageBox(const char* text, UINT type);

} // namespace os
