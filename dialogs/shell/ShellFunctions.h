#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

// The program's ways into the Windows shell.

// Connects to Program Manager, has it execute one command such as "[CreateGroup(\"Tools\")]" and disconnects.
// False when Program Manager is not there or refused; a transaction waits 10 seconds at most.
bool ExecuteProgmanCommand(const CString& command);
// The conversation of a call under way, for whoever must see that none outlives it.
DWORD GetProgmanInstance();

// Opens a file or an address with its associated program.
bool ShellOpenFile(const CString& path, bool beepOnFailure);

// The shortcut file "NAME.lnk" on the user's desktop; empty when the desktop cannot be found.
CString GetDesktopShortcutPath(const CString& name);
bool DesktopShortcutExists(const CString& name);
void CreateDesktopShortcut(const CString& name, const CString& targetPath);
void DeleteDesktopShortcut(const CString& name);
// The result of the last step taken.
HRESULT CreateShellLink(const CString& targetPath, const CString& linkPath, const CString& description);

// The command line of the system's Quick View, empty when it has none. Reading creates nothing.
CString GetQuickViewCommand();
// Runs Quick View on a file, without waiting for it. False when there is no Quick View or it would not start.
bool OpenInQuickView(const CString& path);
