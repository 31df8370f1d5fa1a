#pragma once

#include "platform/String.h"

// The stem, the number in decimal, and the extension if there is one.
CString MakeNumberedName(const CString& stem, std::uint64_t number, const CString& extension);

// What the part after this one may be called, the likeliest first: DATA7.RAR gives DATA8.RAR, DATA8.zip and
// DATA7.R01.
std::vector<CString> GuessNextPartNames(const CString& title, const CString& extension);
