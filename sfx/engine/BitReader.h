/* The bits of one member, or of the settings block, least significant first. */
#ifndef SFX_BIT_READER_H
#define SFX_BIT_READER_H

#include "sfx/engine/Config.h"

/* Keeps the bit buffer within one 16-bit register. */
#define MAX_LOOKAHEAD_BITS 9

#define BitMask(count) ((1 << (count)) - 1)

/* Set once a decoder has asked for more than look-ahead explains. From the end of its input it gets zero
 * bits, which may well be valid codes, for ever. */
extern int g_inputOverrun;

void AllocateInputBuffer(void);

/* Starts on `size` bytes at the archive's position. Nothing behind them is read, so that no part is opened
 * ahead of the next header. */
void StartInput(U32 size);

#ifdef SFX_FULL
/* Passes the rest of this input through DecryptByte. */
void StartDecrypting(void);
#endif

/* The next bits, at most MAX_LOOKAHEAD_BITS, which stay in the buffer until they are dropped. */
unsigned NeedBits(unsigned count);
void DropBits(unsigned count);
/* Takes up to 16 bits. */
unsigned GetBits(unsigned count);
void SkipToByteBoundary(void);

#endif
