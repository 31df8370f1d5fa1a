/* What the engine tells and asks the user: dialogs on Windows, the console on DOS. */
#ifndef SFX_USER_INTERFACE_H
#define SFX_USER_INTERFACE_H

#include "sfx/engine/Platform.h"
#include "sfx/resources/ResourceIds.h"

/* Show a text (nothing for null) and end the program with EXIT_FAILED. */
void FatalMessage(const char* text);
void FatalMessageId(unsigned id);

/* These take a member's stored name. The two questions end the program when the user cancels. */
int AskReplace(const char* name);
void AskCreateFailed(const char* name);
void WarnNotVerified(const char* name);

/* The text stays valid until the next call or EndProgress. */
void ShowMember(const char* namePart);

#ifdef SFX_HAS_SETTINGS
void EndProgress(void);
#endif

#ifdef SFX_SINGLE
void StartProgress(U32 total);
void AdvanceProgress(unsigned count);
#endif

#ifdef SFX_FULL
/* Sets g_password; false when the user gives up. */
int AskPassword(void);
/* Opens the part that the user chooses and fills a buffer of PATH_CAPACITY, or ends the program. */
SfxFile AskForPart(unsigned number, char* path);
#endif

#ifndef SFX_DOS
void RepaintMainDialog(void);
#endif

#endif
