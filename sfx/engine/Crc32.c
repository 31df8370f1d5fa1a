#include "sfx/engine/Crc32.h"

#define CRC32_POLYNOMIAL ((U32)0xEDB88320L)

static U32 crcTable[256];

void BuildCrcTable(void)
{
    unsigned byte, bit, carry;
    U32 crc;
    for (byte = 0; byte < 256; byte++)
    {
        crc = byte;
        for (bit = 0; bit < 8; bit++)
        {
            carry = (unsigned)crc & 1;
            crc >>= 1;
            if (carry)
                crc ^= CRC32_POLYNOMIAL;
        }
        crcTable[byte] = crc;
    }
}

U32 Crc32Step(U32 crc, unsigned byte)
{
    return (crc >> 8) ^ crcTable[((unsigned)crc ^ byte) & 0xFF];
}
