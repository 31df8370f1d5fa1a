#pragma once

#include "platform/String.h"

#include <optional>

namespace os
{

// The Windows path of the running program, or on Windows of one of its modules.
CString GetExecutablePath(HINSTANCE module = nullptr);

// The POSIX side gives "TMP" and "TEMP" as Windows paths, and the system's temporary folder when unset.
std::optional<CString> GetEnvironmentValue(const char* name);
// Replaces every %NAME% that is set.
CString ExpandEnvironment(const char* text);

// Milliseconds since some fixed moment.
std::uint32_t GetTicks();

} // namespace os
