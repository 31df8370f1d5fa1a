#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

// The file that a shell shortcut (.lnk) points to, found again when it has moved; the name itself when it is no
// shortcut or its target cannot be found.
CString ResolveShortcut(const CString& name, HWND owner);
