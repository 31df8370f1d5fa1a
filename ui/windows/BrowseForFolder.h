#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

// The system's folder browser over the active window, titled by the string. False on cancel or when the
// chosen item is no folder of the file system; else the path is the chosen folder's.
bool BrowseForFolder(UINT titleId, CString& path);
