#include "sfx/engine/OutputWindow.h"

#include "sfx/engine/Crc32.h"
#include "sfx/engine/Engine.h"
#include "sfx/engine/UserInterface.h"

#define WINDOW_SIZE ((unsigned)0x8000)

static U8* window;
static unsigned position;
static U32 crc;
static SfxFile outputFile;
static int writeFailed;

void AllocateWindow(void)
{
    window = (U8*)AllocateOrExit(WINDOW_SIZE);
}

void StartFileOutput(SfxFile file)
{
    outputFile = file;
    position = 0;
    crc = CRC32_START;
    writeFailed = 0;
}

#ifdef SFX_HAS_SETTINGS

static U8* memoryOutput;
static unsigned memoryRoom;

void StartMemoryOutput(U8* block, unsigned size)
{
    StartFileOutput(NO_FILE);
    memoryOutput = block;
    memoryRoom = size;
}

static void WriteToMemory(unsigned count)
{
    const U8* source = window;
    if (count > memoryRoom)
        FatalMessageId(IDS_SFX_INTERNAL_ERROR);
    memoryRoom -= count;
    while (count--)
        *memoryOutput++ = *source++;
}

#endif

void FlushWindow(void)
{
    unsigned count = position;
    unsigned i;
    if (!count)
        return;
    position = 0;
    for (i = 0; i < count; i++)
        crc = Crc32Step(crc, window[i]);

#ifdef SFX_HAS_SETTINGS
    if (outputFile == NO_FILE)
    {
        WriteToMemory(count);
        return;
    }
#endif
#ifdef SFX_SINGLE
    AdvanceProgress(count);
#endif
    if (!WriteBytes(outputFile, window, count))
        writeFailed = 1;
}

void PutByte(unsigned byte)
{
    window[position] = (U8)byte;
    if (++position == WINDOW_SIZE)
        FlushWindow();
}

void RepeatBytes(unsigned distance, unsigned length)
{
    while (length--)
        PutByte(window[(position - distance) & (WINDOW_SIZE - 1)]);
}

int IsOutputIntact(U32 expectedCrc)
{
    return !writeFailed && ~crc == expectedCrc;
}
