/*
 * Parses decimal text in unsigned arithmetic, where overflow is defined to wrap.
 */
#include "framework/utilities/Decimal.h"

std::uint64_t ParseWrappingDecimal(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool negative = *text == '-';
    if (negative || *text == '+')
        ++text;

    std::uint64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + (*text - '0');
    // "-5" gives 2^64 - 5, which ParseSignedDecimal narrows to -5.
    return negative ? 0 - value : value;
}
