#pragma once

#include <cstdint>

// Reads blanks, a sign and the digits that follow, wrapping around on overflow; 0 when there are no digits.
std::uint64_t ParseWrappingDecimal(const char* text);

inline int ParseSignedDecimal(const char* text)
{
    return static_cast<int>(ParseWrappingDecimal(text));
}
