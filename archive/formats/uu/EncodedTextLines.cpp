/*
 * Recognizes begin and end lines regardless of case and takes the file name out of a begin line.
 */
#include "archive/formats/uu/EncodedTextLines.h"

#include <algorithm>

namespace
{

constexpr std::string_view kBegin = "begin";
constexpr std::size_t kMostModeDigits = 20;

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // Setting bit 0x20 turns B into b; the match is exact as long as the prefix has only letters.
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix,
                              [](char a, char b) { return (a | 0x20) == (b | 0x20); });
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

std::size_t SkipBlanks(std::string_view line, std::size_t at)
{
    while (at < line.size() && line[at] == ' ')
        ++at;
    return at;
}

} // namespace

bool IsBeginLine(std::string_view line)
{
    if (!StartsWithNoCase(line, kBegin))
        return false;
    const std::size_t digits = SkipBlanks(line, kBegin.size());
    std::size_t at = digits;
    while (at < line.size() && IsOctalDigit(line[at]))
        ++at;
    // In "begin 644 a" the digits run from 6 to 9, where the blank must be; "begin 644" alone is
    // refused.
    return at > digits && at < line.size() && line[at] == ' ';
}

bool IsEndLine(std::string_view line)
{
    return line.size() == 3 && StartsWithNoCase(line, "end");
}

CString GetBeginLineName(std::string_view line)
{
    std::size_t at = SkipBlanks(line, kBegin.size());
    for (std::size_t digits = 0; at < line.size() && IsOctalDigit(line[at]) && digits < kMostModeDigits; ++digits)
        ++at;
    at = SkipBlanks(line, at);
    // The text may run on past the line, so the name stops at the first line end.
    const std::size_t end = std::min(line.find_first_of("\r\n", at), line.size());
    return CString(line.substr(std::min(at, end), end - std::min(at, end)));
}
