/* The CRC-32 of ZIP, for checking data and for the keys of its cipher. */
#ifndef SFX_CRC32_H
#define SFX_CRC32_H

#include "sfx/engine/Config.h"

#define CRC32_START ((U32)0xFFFFFFFFL)

void BuildCrcTable(void);
U32 Crc32Step(U32 crc, unsigned byte);

#endif
