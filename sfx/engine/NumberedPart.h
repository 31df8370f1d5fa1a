/* Finding the next part of a multi-part archive by the number in the name of the last one. */
#ifndef SFX_NUMBERED_PART_H
#define SFX_NUMBERED_PART_H

#include "sfx/engine/Platform.h"

/* The path, a buffer of PATH_CAPACITY, names the last part on entry and the new one on success. */
int OpenNumberedPart(SfxFile* part, char* path);

#endif
