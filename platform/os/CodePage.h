#pragma once

#include "platform/String.h"

#include <optional>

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

// The OEM code page is the one of MS-DOS and the console: 437 beside 1252, and 932 under a Japanese locale.
// Characters that the ANSI code page lacks become '?', or a similar one.
CString FromOem(std::string_view oem);
// Nothing when the OEM code page cannot hold every character.
std::optional<std::string> ToOem(const CString& text);

} // namespace os
