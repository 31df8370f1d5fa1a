#include "sfx/engine/ArchiveFile.h"

#include "sfx/engine/NumberedPart.h"
#include "sfx/engine/UserInterface.h"

#ifdef SFX_16_BIT
#define SEARCH_LIMIT SFX_SEARCH_LIMIT_16
#else
#define SEARCH_LIMIT SFX_SEARCH_LIMIT_32
#endif
#define SEARCH_BLOCK_SIZE 512

SfxFile g_ownFile;
U32 g_ownFileSize;

#ifdef SFX_FULL

static SfxFile currentPart;
static U32 partBase;
/* Taken when the part is opened: by the time the next one is, its disk may have left the drive. */
static U32 partSize;
static unsigned partNumber;
static char lastPartName[PATH_CAPACITY];

static void SwitchToPart(SfxFile part, U32 size)
{
    if (currentPart != g_ownFile)
        CloseFile(currentPart);
    currentPart = part;
    partSize = size;
    SeekFile(part, (U32)0);
}

void RewindArchive(void)
{
    SwitchToPart(g_ownFile, g_ownFileSize);
    partBase = 0;
    partNumber = 1;
    lastPartName[0] = 0;
}

static void OpenNextPart(void)
{
    SfxFile part;
    partNumber++;
    if (!OpenNumberedPart(&part, lastPartName))
        part = AskForPart(partNumber, lastPartName);
    partBase += partSize;
    SwitchToPart(part, MeasureFile(part));
    if (partSize == SIZE_UNKNOWN)
        FatalMessageId(IDS_SFX_INTERNAL_ERROR);
    RepaintMainDialog();
}

void SeekArchive(U32 offset)
{
    while (offset - partBase >= partSize)
        OpenNextPart();
    SeekFile(currentPart, offset - partBase);
}

static unsigned ReadAcrossParts(U8* buffer, unsigned count)
{
    unsigned received = ReadBytes(currentPart, buffer, count);
    if (received)
        return received;
    OpenNextPart();
    return ReadBytes(currentPart, buffer, count);
}

#else

void SeekArchive(U32 offset)
{
    if (offset > g_ownFileSize)
        offset = g_ownFileSize;
    SeekFile(g_ownFile, offset);
}

#define ReadAcrossParts(buffer, count) ReadBytes(g_ownFile, buffer, count)

#endif

void OpenOwnFile(const char* path)
{
    g_ownFile = OpenForReading(path);
    g_ownFileSize = MeasureFile(g_ownFile);
#ifdef SFX_FULL
    currentPart = g_ownFile;
    RewindArchive();
#endif
}

int FindSignature(unsigned low, unsigned high)
{
    unsigned count, i;
    U16 lastLow = 0, lastHigh = 0;
    int examined = 0;
    U8 block[SEARCH_BLOCK_SIZE];

    SeekFile(g_ownFile, (U32)0);
    while ((count = ReadBytes(g_ownFile, block, SEARCH_BLOCK_SIZE)) != 0)
    {
        for (i = 0; i < count; i++)
        {
            if (examined++ == SEARCH_LIMIT)
                return -1;
            lastLow = (U16)((lastLow >> 8) | (lastHigh << 8));
            lastHigh = (U16)((lastHigh >> 8) | (block[i] << 8));
            if (lastLow == low && lastHigh == high)
                return examined - SFX_SIGNATURE_SIZE;
        }
    }
    return -1;
}

unsigned ReadArchive(U8* buffer, unsigned count)
{
    count = ReadAcrossParts(buffer, count);
    if (!count)
        FatalMessageId(IDS_SFX_READ_ERROR);
    return count;
}

void ReadArchiveExactly(U8* buffer, unsigned count)
{
    unsigned done = 0;
    while (done < count)
        done += ReadArchive(buffer + done, count - done);
}
