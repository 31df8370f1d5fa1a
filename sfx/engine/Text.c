#include "sfx/engine/Text.h"

#include "sfx/engine/Platform.h"

unsigned TextLength(const char* text)
{
    unsigned length = 0;
    while (*text++)
        length++;
    return length;
}

int CopyText(char* buffer, const char* text, unsigned capacity)
{
    while (*text && --capacity)
        *buffer++ = *text++;
    *buffer = 0;
    return *text == 0;
}

int AppendText(char* buffer, const char* text, unsigned capacity)
{
    unsigned length = TextLength(buffer);
    return CopyText(buffer + length, text, capacity - length);
}

int ToUpper(int character)
{
    if (character >= 'a' && character <= 'z')
        character -= 'a' - 'A';
    return character;
}

const char* SkipPrefix(const char* text, const char* prefix)
{
    while (*prefix)
    {
        if (ToUpper(*text++) != *prefix++)
            return 0;
    }
    return text;
}

char* FormatDecimal(char* buffer, unsigned value)
{
    buffer += DECIMAL_CAPACITY - 1;
    *buffer = 0;
    do
    {
        *--buffer = (char)('0' + value % 10);
        value /= 10;
    } while (value);
    return buffer;
}

char* NextSeparator(char* path)
{
    for (; *path && *path != '\\'; path++)
    {
        if (IsLeadByte((U8)*path) && path[1])
            path++;
    }
    return path;
}

char* FileNameOf(char* path)
{
    char* separator;
    while (*(separator = NextSeparator(path)))
        path = separator + 1;
    return path;
}

void AppendSeparator(char* path, unsigned capacity)
{
    if (*FileNameOf(path))
        AppendText(path, "\\", capacity);
}

int IsDotEntry(const char* name)
{
    return name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2]));
}

#ifndef SFX_16_BIT
unsigned ReadU16(const U8* bytes)
{
    return bytes[0] | ((unsigned)bytes[1] << 8);
}

U32 ReadU32(const U8* bytes)
{
    return ((U32)ReadU16(bytes + 2) << 16) | ReadU16(bytes);
}
#endif
