#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

#include <shellapi.h>

// A file of a shell drop, in the ANSI code page; one that it cannot spell goes by its short name. Empty when
// there is no such file, or no name the code page can hold.
CString GetDroppedFilePath(HDROP drop, UINT index);
