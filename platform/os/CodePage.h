#pragma once

#include "platform/String.h"

// The system's ANSI code page. The POSIX side uses 932 under a Japanese locale and 1252 otherwise.
namespace os
{

// Whether the byte starts a double-byte character.
bool IsLeadByte(char byte);
bool HasLeadBytes();

bool IsJapaneseLocale();

void ToUpperCase(char* text, std::size_t length);
void ToLowerCase(char* text, std::size_t length);

std::string ToUtf8(const CString& text);
// Characters that the code page lacks become '?', or a similar one.
CString FromUtf8(const std::string& text);

} // namespace os
