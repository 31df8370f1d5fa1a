#pragma once

#include "platform/os/win32/Win32.h"

// The clipboard formats (CLIPFORMAT values) of dragging entries out and files in, registered once by
// RegisterShellClipboardFormats.
extern WORD g_cfShellIdListArray;
extern WORD g_cfShellObjectOffsets;
extern WORD g_cfFileName;
extern WORD g_cfFileNameMap;
// Ours: the archive folder that a drag of entries started from.
extern WORD g_cfArchiveSourcePath;

// At start-up; later calls change nothing.
void RegisterShellClipboardFormats();
