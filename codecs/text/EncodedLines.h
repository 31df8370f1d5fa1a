#pragma once

#include <string_view>

// Tests on one line of text, without its line end, for the readers that look for encoded data in mail.

enum class EncodedLine
{
    No = 0,
    Consistent = 1,
    // Holds fewer characters than its length character says.
    Short = 2
};

// Unless allowShort is set, only a full line of 45 bytes passes.
EncodedLine CheckUULine(std::string_view line, bool allowShort);
EncodedLine CheckXXLine(std::string_view line, bool allowShort);

// Where the line starts once the blanks and ">" marks of quoted mail are passed over.
std::size_t SkipQuotePrefix(std::string_view line);
