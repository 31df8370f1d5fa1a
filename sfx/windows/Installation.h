/* What the Start button does: choose the destination, extract, run the setup command, clean up. */
#ifndef SFX_INSTALLATION_H
#define SFX_INSTALLATION_H

/* The destination that the settings name, in a buffer of DESTINATION_CAPACITY; empty when they name none or
 * ask for a new temporary directory. */
void GetPresetDestination(char* destination);

void Install(void);

#endif
