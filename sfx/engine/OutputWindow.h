/* The decoder's sliding window, which is also the buffer of its output. */
#ifndef SFX_OUTPUT_WINDOW_H
#define SFX_OUTPUT_WINDOW_H

#include "sfx/engine/Platform.h"

void AllocateWindow(void);

void StartFileOutput(SfxFile file);
#ifdef SFX_HAS_SETTINGS
/* More output than `size` bytes ends the program. */
void StartMemoryOutput(U8* block, unsigned size);
#endif

void PutByte(unsigned byte);
void RepeatBytes(unsigned distance, unsigned length);
void FlushWindow(void);

/* True when everything flushed since the start was written and has this CRC. */
int IsOutputIntact(U32 expectedCrc);

#endif
