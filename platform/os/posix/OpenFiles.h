#pragma once

#include "platform/os/File.h"

#include <string>

// Windows' share modes, kept among the files that this process has open.
namespace os
{

Error RegisterOpenFile(int descriptor, const std::string& path, const OpenRequest& request);
// Also removes a file that was opened to be deleted on close.
void UnregisterOpenFile(int descriptor);

// Whether the file, or any file below the folder, is open.
bool IsInUse(const std::string& path);

} // namespace os
