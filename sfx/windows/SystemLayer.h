/* The Windows API, and what 16-bit and 32-bit Windows each do in their own way. */
#ifndef SFX_SYSTEM_LAYER_H
#define SFX_SYSTEM_LAYER_H

#include "sfx/engine/Platform.h"

/* FAR_DATA and FAR_CALLBACK turn a pointer into what a structure or message of the system holds. A procedure
 * that the system calls is announced with DECLARE_CALLBACK. */
#ifdef SFX_WIN16
#include "sfx/win16/Api.h"
#else
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commdlg.h>
#define FAR_DATA(pointer) (pointer)
#define FAR_CALLBACK(name) name
#define DECLARE_CALLBACK(type, name) type CALLBACK name(HWND, UINT, WPARAM, LPARAM)
#endif

/* Heap copies of a message, the second with its placeholder filled; null without memory. */
char* LoadStringCopy(unsigned id);
char* FormatMessageId(unsigned id, const char* text);

/* The next two fill a buffer of PATH_CAPACITY. The temporary directory is empty when the system names none.
 */
void GetCurrentPath(char* path);
void GetTempDirectory(char* path);
/* Changes the drive as well. */
int ChangeDirectory(const char* path);

/* Takes a buffer of DESTINATION_CAPACITY. What cannot be deleted stays; true when nothing does. */
int DeleteTree(char* directory);

/* Starts the command in the current directory and waits for it, then for the wait target. False when it did
 * not start. */
int RunAndWait(const char* command, const char* waitTarget);

/* The icon of the settings block, or 0. */
HICON LoadSettingsIcon(void);

/* The 3-D controls library, or 0. */
HINSTANCE LoadCtl3dLibrary(void);
/* Calls a function of that library, with the stub's instance handle or without arguments; 0 when it is
 * missing. */
int CallCtl3d(HINSTANCE library, const char* function, int passInstance);

#ifdef SFX_WIN16
HFONT CreateProgressFont(void);
#endif

#endif
