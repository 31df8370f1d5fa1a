/* The two methods the stubs decode, from the bit reader into the output window. Both give an INFLATE_ result
 * and flush the window only on success. */
#ifndef SFX_INFLATE_H
#define SFX_INFLATE_H

#include "sfx/engine/DecodeTable.h"

/* One Deflate stream (RFC 1951). */
int InflateStream(void);

int CopyStoredEntry(U32 length);

#endif
