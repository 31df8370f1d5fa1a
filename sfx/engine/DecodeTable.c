#include "sfx/engine/DecodeTable.h"

#include "sfx/engine/BitReader.h"
#include "sfx/engine/Platform.h"

#define MAX_CODE_BITS 15
#define END_OF_BLOCK_SYMBOL 256

/* The code whose table is being built. Each code is kept in the order in which its bits arrive. */
static const U8* codeLengths;
static unsigned symbolCount;
static U16 codes[MAX_SYMBOLS];

static unsigned ReverseBits(unsigned bits, unsigned count)
{
    unsigned reversed = 0;
    for (; count; count--, bits >>= 1)
        reversed = (reversed << 1) | (bits & 1);
    return reversed;
}

static int AssignCodes(void)
{
    unsigned length, symbol;
    unsigned next = 0, space = 1, longest = 0;
    for (length = 1; length <= MAX_CODE_BITS; length++)
    {
        next <<= 1;
        space <<= 1;
        for (symbol = 0; symbol < symbolCount; symbol++)
        {
            if (codeLengths[symbol] != length)
                continue;
            if (next == space)
                return INFLATE_BAD_STRUCTURE;
            codes[symbol] = (U16)ReverseBits(next++, length);
            longest = length;
        }
    }
    return next == space || longest == 1 ? INFLATE_OK : INFLATE_BAD_DATA;
}

/* Notes for every first-level slot how many further bits its longest code has; returns the entries needed. */
static unsigned MeasureSubTables(U8* widths, unsigned lookupBits)
{
    unsigned slots = 1 << lookupBits;
    unsigned total = slots;
    unsigned i;
    U8* width;
    for (i = 0; i < slots; i++)
        widths[i] = 0;
    for (i = 0; i < symbolCount; i++)
    {
        width = widths + (codes[i] & (slots - 1));
        if (codeLengths[i] > lookupBits + *width)
            *width = (U8)(codeLengths[i] - lookupBits);
    }
    for (i = 0; i < slots; i++)
    {
        if (widths[i])
            total += 1 << widths[i];
    }
    return total;
}

static void SetEntry(DecodeEntry* entry, unsigned operation, unsigned bits, unsigned value)
{
    entry->operation = (U8)operation;
    entry->bits = (U8)bits;
    entry->value = (U16)value;
}

static int AllocateEntries(DecodeTable* table)
{
    /* The array last, so that bcc reaches the others in shorter instructions (sfx/README.md). */
    unsigned lookupBits = table->lookupBits;
    unsigned slots = 1 << lookupBits;
    unsigned nextSubTable = slots;
    unsigned i, total;
    DecodeEntry* entry;
    U8 widths[1 << MAX_LOOKAHEAD_BITS];

    total = MeasureSubTables(widths, lookupBits);
    entry = (DecodeEntry*)Allocate(total * sizeof(DecodeEntry));
    table->entries = entry;
    if (!entry)
        return 0;
    for (i = 0; i < total; i++, entry++)
    {
        entry->operation = OP_INVALID;
        if (i < slots && widths[i])
        {
            SetEntry(entry, OP_LITERAL + widths[i], lookupBits, nextSubTable);
            nextSubTable += 1 << widths[i];
        }
    }
    return 1;
}

/* Fills every slot whose low bits are the symbol's code. */
static void EnterSymbol(DecodeTable* table, unsigned symbol, unsigned operation, unsigned value)
{
    DecodeEntry* level = table->entries;
    unsigned width = table->lookupBits;
    unsigned length = codeLengths[symbol];
    unsigned slot = codes[symbol];
    if (length > width)
    {
        const DecodeEntry* link = level + (slot & BitMask(width));
        slot >>= width;
        length -= width;
        width = link->operation - OP_LITERAL;
        level += link->value;
    }
    for (; !(slot >> width); slot += 1 << length)
        SetEntry(level + slot, operation, length, value);
}

int BuildDecodeTable(DecodeTable* table, const Alphabet* alphabet, const U8* lengths, unsigned count)
{
    unsigned simpleCount = alphabet->simpleCount;
    unsigned symbol;
    int result;

    codeLengths = lengths;
    symbolCount = count;
    table->entries = 0;
    table->lookupBits = alphabet->lookupBits;
    result = AssignCodes();
    if (result == INFLATE_BAD_STRUCTURE)
        return result;
    if (!AllocateEntries(table))
        return INFLATE_NO_MEMORY;

    for (symbol = 0; symbol < count; symbol++)
    {
        if (!lengths[symbol])
            continue;
        if (symbol < simpleCount)
            EnterSymbol(table, symbol, symbol == END_OF_BLOCK_SYMBOL ? OP_END_OF_BLOCK : OP_LITERAL, symbol);
        else
            EnterSymbol(table, symbol, alphabet->extraBits[symbol - simpleCount],
                        alphabet->bases[symbol - simpleCount]);
    }
    return result;
}

void FreeDecodeTable(DecodeTable* table)
{
    Release(table->entries);
}

const DecodeEntry* DecodeSymbol(const DecodeTable* table)
{
    const DecodeEntry* level = table->entries;
    unsigned width = table->lookupBits;
    const DecodeEntry* entry;
    for (;;)
    {
        entry = level + NeedBits(width);
        if (entry->operation == OP_INVALID || g_inputOverrun)
            return 0;
        DropBits(entry->bits);
        if (entry->operation <= OP_LITERAL)
            return entry;
        width = entry->operation - OP_LITERAL;
        level += entry->value;
    }
}
