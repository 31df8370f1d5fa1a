/* The settings block that the main program writes between the stub and the archive. */
#ifndef SFX_SETTINGS_H
#define SFX_SETTINGS_H

#include "sfx/engine/Config.h"

#define SFX_AUTO_EXTRACT 0x01
#define SFX_USE_CTL3D 0x02
#define SFX_OVERWRITE 0x04
#define SFX_DELETE_TEMP 0x08
#define SFX_ALLOW_DIR_CHANGE 0x10

/* Any other kind of destination is the current directory. */
#define SFX_DEST_TEMP 1
#define SFX_DEST_OWN_DIR 2
#define SFX_DEST_NEW_TEMP 3
#define SFX_DEST_PATH 4

#define SFX_STR_GREETING 0
#define SFX_STR_NOTICE 1
#define SFX_STR_ABOUT 2
#define SFX_STR_MAIN_TEXT 3
#define SFX_STR_DIRECTORY 4
#define SFX_STR_COMMAND 5
#define SFX_STR_WAIT_MODULE 6
#define SFX_STR_ICON 7

extern unsigned g_settingsFlags;
extern unsigned g_destinationKind;

/* Finds, inflates and checks the block, or ends the program. */
void ReadSettingsBlock(void);

char* SettingsString(unsigned index);

/* The bytes from SFX_STR_ICON to the end of the block; 0 when there is no icon. */
unsigned SettingsIconSize(void);

#endif
