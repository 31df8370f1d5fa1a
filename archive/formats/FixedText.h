#pragma once

#include "platform/String.h"

#include <algorithm>
#include <span>

// Text in a field of fixed width, padded with NULs.

// The text may fill the field, without a NUL.
inline CString ReadFixedText(std::span<const char> field)
{
    return CString(std::string_view(field.begin(), std::find(field.begin(), field.end(), '\0')));
}

// Cuts the text to the field: what must not be cut is checked beforehand.
inline void WriteFixedText(std::string_view text, std::span<char> field)
{
    std::fill(field.begin() + text.copy(field.data(), field.size()), field.end(), '\0');
}
