/* The settings block that the main program writes between the stub and the archive. */
#ifndef SFX_SETTINGS_H
#define SFX_SETTINGS_H

#include "sfx/engine/Config.h"
#include "sfx/engine/SfxLayout.h"

extern unsigned g_settingsFlags;
extern unsigned g_destinationKind;

/* Finds, inflates and checks the block, or ends the program. */
void ReadSettingsBlock(void);

char* SettingsString(unsigned index);

/* The bytes from SFX_STR_ICON to the end of the block; 0 when there is no icon. */
unsigned SettingsIconSize(void);

#endif
