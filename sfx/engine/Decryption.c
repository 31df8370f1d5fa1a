#include "sfx/engine/Decryption.h"

#include "sfx/engine/BitReader.h"
#include "sfx/engine/Crc32.h"
#include "sfx/engine/UserInterface.h"

#define ENCRYPTION_HEADER_SIZE 12
#define KEY_MULTIPLIER ((U32)134775813L)

char g_password[PASSWORD_CAPACITY];

static U32 key0, key1, key2;

static void UpdateKeys(unsigned byte)
{
    key0 = Crc32Step(key0, byte);
    key1 = (key1 + ((unsigned)key0 & 0xFF)) * KEY_MULTIPLIER + 1;
    key2 = Crc32Step(key2, (unsigned)(key1 >> 24));
}

static void InitKeys(const char* password)
{
    key0 = 0x12345678L;
    key1 = 0x23456789L;
    key2 = 0x34567890L;
    while (*password)
        UpdateKeys((U8)*password++);
}

static unsigned KeyStreamByte(void)
{
    unsigned t = (unsigned)key2 | 2;
    return ((t * (t ^ 1)) >> 8) & 0xFF;
}

unsigned DecryptByte(unsigned byte)
{
    byte ^= KeyStreamByte();
    UpdateKeys(byte);
    return byte;
}

static unsigned DecryptHeader(const U8* header)
{
    unsigned i;
    InitKeys(g_password);
    for (i = 1; i < ENCRYPTION_HEADER_SIZE; i++)
        DecryptByte(*header++);
    return DecryptByte(*header);
}

int CheckPassword(unsigned checkByte)
{
    U8 header[ENCRYPTION_HEADER_SIZE];
    unsigned i;
    for (i = 0; i < ENCRYPTION_HEADER_SIZE; i++)
        header[i] = (U8)GetBits(8);
    while (DecryptHeader(header) != checkByte)
    {
        if (!AskPassword())
            return 0;
    }
    StartDecrypting();
    return 1;
}
