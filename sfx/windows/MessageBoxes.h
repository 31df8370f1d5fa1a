/* The message boxes of the Windows stubs; the engine's are declared in UserInterface.h. */
#ifndef SFX_MESSAGE_BOXES_H
#define SFX_MESSAGE_BOXES_H

#include "sfx/windows/SystemLayer.h"

#ifdef SFX_WIN32
/* From now on every box carries the dialog's title. */
void TakeMessageCaption(HWND dialog);
#endif

/* One of the author's texts: greeting, notice or About. */
void ShowInformation(HWND owner, const char* text);

/* A warning with the given MB_ buttons; returns the answer, except that Cancel ends the program. */
int ShowWarning(unsigned id, const char* text, unsigned buttons);

#endif
