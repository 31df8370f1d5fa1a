#include "sfx/engine/Inflate.h"

#include "sfx/engine/BitReader.h"
#include "sfx/engine/OutputWindow.h"

#define BLOCK_STORED 0
#define BLOCK_FIXED 1
#define BLOCK_DYNAMIC 2

#define FIRST_LENGTH_SYMBOL 257
#define MAX_LITERAL_CODES 286
#define MAX_DISTANCE_CODES 30
#define CODE_LENGTH_CODES 19
#define MIN_CODE_LENGTH_CODES 4

#define REPEAT_PREVIOUS 16
#define REPEAT_FEW_ZEROS 17

static const U16 lengthBases[] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,  15,  17,  19,  23, 27, 31,
                                  35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258, 0,  0};
static const U8 lengthExtraBits[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,          2,         2,
                                     3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, OP_INVALID, OP_INVALID};
static const U16 distanceBases[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
static const U8 distanceExtraBits[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
static const U8 codeLengthOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

/* With these lookup bits no sub-table is wider than MAX_LOOKAHEAD_BITS. */
static const Alphabet literalAlphabet = {FIRST_LENGTH_SYMBOL, 9, lengthBases, lengthExtraBits};
static const Alphabet distanceAlphabet = {0, 6, distanceBases, distanceExtraBits};
static const Alphabet codeLengthAlphabet = {CODE_LENGTH_CODES, 7, 0, 0};

/* The code lengths of a block: literals and lengths first, then distances. */
static U8 blockLengths[MAX_SYMBOLS + MAX_DISTANCE_CODES];

static void FillLengths(unsigned first, unsigned end, unsigned length)
{
    while (first < end)
        blockLengths[first++] = (U8)length;
}

static int CopyBytes(U32 length)
{
    for (; length && !g_inputOverrun; length--)
        PutByte(GetBits(8));
    return g_inputOverrun ? INFLATE_BAD_DATA : INFLATE_OK;
}

static unsigned ReadValue(const DecodeEntry* entry)
{
    return GetBits(entry->operation) + entry->value;
}

static int DecodeBlockData(const DecodeTable* literals, const DecodeTable* distances)
{
    const DecodeEntry* entry;
    unsigned length;
    while ((entry = DecodeSymbol(literals)) != 0)
    {
        if (entry->operation == OP_LITERAL)
        {
            PutByte(entry->value);
            continue;
        }
        if (entry->operation == OP_END_OF_BLOCK)
            return INFLATE_OK;
        length = ReadValue(entry);
        entry = DecodeSymbol(distances);
        if (!entry)
            break;
        RepeatBytes(ReadValue(entry), length);
    }
    return INFLATE_BAD_DATA;
}

static int DecodeWithTables(unsigned literalCount, unsigned distanceCount)
{
    DecodeTable literals, distances;
    int result = BuildDecodeTable(&literals, &literalAlphabet, blockLengths, literalCount);
    if (result == INFLATE_OK)
    {
        /* The distance code may be incomplete, and even empty in a block without matches. */
        result = BuildDecodeTable(&distances, &distanceAlphabet, blockLengths + literalCount, distanceCount);
        if (result <= INFLATE_BAD_DATA)
            result = DecodeBlockData(&literals, &distances);
        FreeDecodeTable(&distances);
    }
    FreeDecodeTable(&literals);
    return result;
}

static int DecodeStoredBlock(void)
{
    unsigned length;
    SkipToByteBoundary();
    length = GetBits(16);
    if ((U16)~GetBits(16) != length)
        return INFLATE_BAD_DATA;
    return CopyBytes((U32)length);
}

static int DecodeFixedBlock(void)
{
    FillLengths(0, MAX_SYMBOLS, 8);
    FillLengths(144, 256, 9);
    FillLengths(256, 280, 7);
    FillLengths(MAX_SYMBOLS, MAX_SYMBOLS + MAX_DISTANCE_CODES, 5);
    return DecodeWithTables(MAX_SYMBOLS, MAX_DISTANCE_CODES);
}

static int ReadBlockLengths(const DecodeTable* table, unsigned count)
{
    const DecodeEntry* entry;
    unsigned next = 0, length = 0, end;
    while (next < count)
    {
        entry = DecodeSymbol(table);
        if (!entry)
            return INFLATE_BAD_DATA;
        if (entry->value < REPEAT_PREVIOUS)
        {
            length = entry->value;
            end = 1;
        }
        else if (entry->value == REPEAT_PREVIOUS)
            end = GetBits(2) + 3;
        else
        {
            length = 0;
            end = entry->value == REPEAT_FEW_ZEROS ? GetBits(3) + 3 : GetBits(7) + 11;
        }
        end += next;
        if (end > count)
            return INFLATE_BAD_DATA;
        FillLengths(next, end, length);
        next = end;
    }
    return INFLATE_OK;
}

static int DecodeDynamicBlock(void)
{
    unsigned literalCount = GetBits(5) + FIRST_LENGTH_SYMBOL;
    unsigned distanceCount = GetBits(5) + 1;
    unsigned codeLengthCount = GetBits(4) + MIN_CODE_LENGTH_CODES;
    DecodeTable table;
    unsigned i;
    int result;

    if (literalCount > MAX_LITERAL_CODES || distanceCount > MAX_DISTANCE_CODES)
        return INFLATE_BAD_DATA;
    FillLengths(0, CODE_LENGTH_CODES, 0);
    for (i = 0; i < codeLengthCount; i++)
        blockLengths[codeLengthOrder[i]] = (U8)GetBits(3);

    result = BuildDecodeTable(&table, &codeLengthAlphabet, blockLengths, CODE_LENGTH_CODES);
    if (result == INFLATE_OK)
        result = ReadBlockLengths(&table, literalCount + distanceCount);
    FreeDecodeTable(&table);
    if (result != INFLATE_OK)
        return result;
    return DecodeWithTables(literalCount, distanceCount);
}

static int DecodeBlock(void)
{
    switch (GetBits(2))
    {
    case BLOCK_STORED:
        return DecodeStoredBlock();
    case BLOCK_FIXED:
        return DecodeFixedBlock();
    case BLOCK_DYNAMIC:
        return DecodeDynamicBlock();
    default:
        return INFLATE_BAD_STRUCTURE;
    }
}

int InflateStream(void)
{
    unsigned last;
    int result;
    do
    {
        last = GetBits(1);
        result = DecodeBlock();
        if (result != INFLATE_OK)
            return result;
    } while (!last);
    FlushWindow();
    return INFLATE_OK;
}

int CopyStoredEntry(U32 length)
{
    int result = CopyBytes(length);
    if (result == INFLATE_OK)
        FlushWindow();
    return result;
}
