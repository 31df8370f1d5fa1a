/* Two-level lookup tables for the canonical Huffman codes of Deflate. */
#ifndef SFX_DECODE_TABLE_H
#define SFX_DECODE_TABLE_H

#include "sfx/engine/Config.h"

#define MAX_SYMBOLS 288

/* Results of building a table and of decoding. */
#define INFLATE_OK 0
#define INFLATE_BAD_DATA 1
#define INFLATE_BAD_STRUCTURE 2
#define INFLATE_NO_MEMORY 3

/* An operation below OP_END_OF_BLOCK is a number of extra bits to add to the value. One above OP_LITERAL
 * leads to the sub-table that starts at the value and is indexed by (operation - OP_LITERAL) more bits. */
#define OP_END_OF_BLOCK 15
#define OP_LITERAL 16
#define OP_INVALID 99

typedef struct
{
    U8 operation;
    U8 bits;
    U16 value;
} DecodeEntry;

/* The first level and its sub-tables share one allocation. */
typedef struct
{
    DecodeEntry* entries;
    unsigned lookupBits;
} DecodeTable;

/* The first `simpleCount` symbols stand for themselves (256 for the end of the block), the others for a base
 * with extra bits. */
typedef struct
{
    unsigned simpleCount;
    unsigned lookupBits;
    const U16* bases;
    const U8* extraBits;
} Alphabet;

/* An incomplete code gives INFLATE_BAD_DATA and still a usable table; a lone one-bit code counts as complete.
 * Call FreeDecodeTable whatever the result. */
int BuildDecodeTable(DecodeTable* table, const Alphabet* alphabet, const U8* lengths, unsigned count);
void FreeDecodeTable(DecodeTable* table);

/* Takes the next code from the bit reader; null for an invalid code and behind the end of the input. */
const DecodeEntry* DecodeSymbol(const DecodeTable* table);

#endif
