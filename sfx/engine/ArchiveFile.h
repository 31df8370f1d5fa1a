/* The bytes of the self-extractor: the stub's own file and, in the full builds, the parts that continue it.
 */
#ifndef SFX_ARCHIVE_FILE_H
#define SFX_ARCHIVE_FILE_H

#include "sfx/engine/Platform.h"
#include "sfx/engine/SfxLayout.h"

extern SfxFile g_ownFile;
extern U32 g_ownFileSize;

void OpenOwnFile(const char* path);

/* The offset of the signature near the start of the own file, or -1. */
int FindSignature(unsigned low, unsigned high);

/* Offsets count over all parts as if they were one file. Parts are opened forward only. */
void SeekArchive(U32 offset);

/* Reads between one and `count` bytes, or ends the program. */
unsigned ReadArchive(U8* buffer, unsigned count);
void ReadArchiveExactly(U8* buffer, unsigned count);

#ifdef SFX_FULL
/* Closes any later part and returns to the own file. */
void RewindArchive(void);
#endif

#endif
