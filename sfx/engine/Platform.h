/* What the engine needs of the operating system. Paths are separated by backslashes. */
#ifndef SFX_PLATFORM_H
#define SFX_PLATFORM_H

#include "sfx/engine/Config.h"

typedef int SfxFile;
#define NO_FILE (-1)
#define SIZE_UNKNOWN ((U32)0xFFFFFFFFL)

#define EXIT_FAILED 1

/* These give NO_FILE on failure. The last two also refuse devices, which names like "NUL" open in any folder.
 */
SfxFile OpenForReading(const char* path);
SfxFile OpenForUpdate(const char* path);
SfxFile CreateNewFile(const char* path);
void CloseFile(SfxFile file);

/* Returns the number of bytes read: 0 at the end of the file and on errors. */
unsigned ReadBytes(SfxFile file, void* buffer, unsigned count);
/* True when every byte was written. The count is never 0. */
int WriteBytes(SfxFile file, const void* bytes, unsigned count);
void SeekFile(SfxFile file, U32 offset);
/* The size or SIZE_UNKNOWN. May move the file's position. */
U32 MeasureFile(SfxFile file);
/* Empties a file that has just been opened. */
void TruncateFile(SfxFile file);
void SetDosFileTime(SfxFile file, unsigned date, unsigned time);

/* True when the directory did not exist and does now. */
int MakeDirectory(const char* path);
/* Drive A is 1. */
void SelectDrive(int drive);

/* True for the first byte of a two-byte character, whose second byte may look like a backslash. */
int IsLeadByte(unsigned byte);

/* Zero-filled memory or null. Release accepts null. */
void* Allocate(unsigned size);
void Release(void* block);

void ExitProgram(int code);

#endif
