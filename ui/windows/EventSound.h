#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

// The sounds that the user chose for the program's events in the system's sound settings, under the name that
// the program's events have there.
void SetAppEventsName(UINT firstId, UINT secondId);
// Plays the event's sound without waiting: the default scheme's, or the program's own. Once the machine
// turns out to have no wave output, no sound is tried again until the program restarts.
void PlayEventSound(const char* eventName, bool defaultScheme);
bool AreEventSoundsDisabled();
// The key under the current user whose default value names the event's sound file.
CString GetEventSoundKey(const char* eventName, bool defaultScheme);
