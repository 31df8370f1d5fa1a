#include "sfx/engine/BitReader.h"

#include "sfx/engine/ArchiveFile.h"
#include "sfx/engine/Decryption.h"
#include "sfx/engine/Engine.h"

#define INPUT_BUFFER_SIZE 4096
#define MAX_PADDING_BYTES 3

int g_inputOverrun;

static U8* inputBuffer;
static U8* nextByte;
static unsigned bytesBuffered;
static U32 bytesUnread;
static unsigned paddingBytes;
static unsigned bitBuffer;
static unsigned bitCount;
#ifdef SFX_FULL
static int decrypting;
#endif

void AllocateInputBuffer(void)
{
    inputBuffer = (U8*)AllocateOrExit(INPUT_BUFFER_SIZE);
}

void StartInput(U32 size)
{
    bytesUnread = size;
    bytesBuffered = paddingBytes = bitBuffer = bitCount = 0;
    g_inputOverrun = 0;
#ifdef SFX_FULL
    decrypting = 0;
#endif
}

#ifdef SFX_FULL
void StartDecrypting(void)
{
    decrypting = 1;
}
#endif

static void FillInputBuffer(void)
{
    unsigned count = INPUT_BUFFER_SIZE;
    if (bytesUnread < count)
        count = (unsigned)bytesUnread;
    nextByte = inputBuffer;
    bytesBuffered = ReadArchive(inputBuffer, count);
    bytesUnread -= bytesBuffered;
}

static unsigned TakeByte(void)
{
    if (!bytesBuffered)
    {
        if (!bytesUnread)
        {
            if (++paddingBytes > MAX_PADDING_BYTES)
                g_inputOverrun = 1;
            return 0;
        }
        FillInputBuffer();
    }
    bytesBuffered--;
#ifdef SFX_FULL
    if (decrypting)
        return DecryptByte(*nextByte++);
#endif
    return *nextByte++;
}

unsigned NeedBits(unsigned count)
{
    while (bitCount < count)
    {
        bitBuffer |= TakeByte() << bitCount;
        bitCount += 8;
    }
    return bitBuffer & BitMask(count);
}

void DropBits(unsigned count)
{
    bitBuffer >>= count;
    bitCount -= count;
}

unsigned GetBits(unsigned count)
{
    unsigned bits;
    if (count > MAX_LOOKAHEAD_BITS)
    {
        bits = GetBits(8);
        return bits | (GetBits(count - 8) << 8);
    }
    bits = NeedBits(count);
    DropBits(count);
    return bits;
}

void SkipToByteBoundary(void)
{
    DropBits(bitCount & 7);
}
