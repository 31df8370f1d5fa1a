/* The entry and the process-wide state of the Windows stubs. */
#ifndef SFX_PROGRAM_H
#define SFX_PROGRAM_H

#include "sfx/windows/SystemLayer.h"

extern HINSTANCE g_instance;
/* The owner of the message boxes; 0 until the dialog initialises. */
extern HWND g_mainDialog;

/* Without a trailing backslash. */
extern char g_ownDirectory[PATH_CAPACITY];
extern char* g_ownFileName;

/* Keeps the windows alive while the stub waits for another program. */
void ProcessPendingMessages(void);

#endif
