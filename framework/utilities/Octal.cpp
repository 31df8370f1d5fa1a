#include "framework/utilities/Octal.h"

#include "platform/String.h"

#include <cstring>

std::int64_t ParseOctalField(const char* field, int width)
{
    int i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    std::uint64_t value = 0;
    for (; i < width && field[i] != ' ' && field[i] != '\0'; ++i)
        value = value * 8 + static_cast<BYTE>(field[i] - '0');
    return static_cast<std::int64_t>(value);
}

bool FormatOctalField(std::uint64_t value, char* field, int width)
{
    const int room = width - 1;
    const CString digits = FormatText("%*llo", room - 1, static_cast<unsigned long long>(value));
    if (digits.GetLength() > room)
        return false;
    std::memcpy(field, digits + ' ', room);
    return true;
}

std::uint64_t ParseOctalDigits(const char*& cursor, int maxDigits)
{
    std::uint64_t value = 0;
    for (int i = 0; i < maxDigits && *cursor >= '0' && *cursor <= '7'; ++i)
        value = value * 8 + (*cursor++ - '0');
    return value;
}
