/* Memory and process of the DOS stub. */
#include "sfx/dos/DosCall.h"
#include "sfx/engine/Platform.h"

/* The stack has the rest of the data segment. */
#define HEAP_END ((unsigned)0xE000)

/* The start-up code sets it behind the last variable. */
extern unsigned g_heapTop;

/* The heap is a stack: the engine frees its blocks in the reverse order of their allocation. */
void* Allocate(unsigned size)
{
    U8* block = (U8*)g_heapTop;
    if (size > HEAP_END - g_heapTop)
        return 0;
    g_heapTop += size;
    while (size--)
        block[size] = 0;
    return block;
}

void Release(void* block)
{
    if (block)
        g_heapTop = (unsigned)block;
}

int IsLeadByte(unsigned byte)
{
    (void)byte;
    return 0;
}

void ExitProgram(int code)
{
    CallDos(DOS_EXIT | code, 0, 0, 0);
}
