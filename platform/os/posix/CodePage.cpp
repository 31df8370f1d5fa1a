/*
 * Tells lead bytes from letters and changes case in place, one byte at a time. All of it rests on
 * one locale test: under a Japanese locale the lead-byte ranges count and only A to Z have cases,
 * otherwise no byte is a lead byte and the accented letters have cases too.
 */
#include "platform/os/CodePage.h"

#include "platform/Types.h"

#include <cstdlib>
#include <string_view>

namespace os
{
namespace
{

struct CasePair
{
    BYTE upper;
    BYTE lower;
};

// The letters of code page 1252 whose two cases do not lie 0x20 apart.
constexpr CasePair kIrregularPairs[] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
constexpr BYTE kCaseDistance = 0x20;

bool IsRegularCapital(int byte)
{
    constexpr int kMultiplicationSign = 0xD7;
    return (byte >= 'A' && byte <= 'Z') ||
           (!HasLeadBytes() && byte >= 0xC0 && byte <= 0xDE && byte != kMultiplicationSign);
}

// Regular pairs differ in one bit: for 'a', 0x61 - 0x20 is the capital 0x41, so 0x61 ^ 0x20 gives
// 'A'. 0xFF fails that test, as 0xDF is no capital here, and gets 0x9F from the table.
BYTE ChangeCase(BYTE byte, bool toUpper)
{
    if (IsRegularCapital(toUpper ? byte - kCaseDistance : byte))
        return byte ^ kCaseDistance;
    for (const CasePair& pair : kIrregularPairs)
    {
        if (byte == (toUpper ? pair.lower : pair.upper) && !HasLeadBytes())
            return toUpper ? pair.upper : pair.lower;
    }
    return byte;
}

void ChangeCase(char* text, std::size_t length, bool toUpper)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        // The trail byte is skipped too, since it may have the value of a letter.
        if (IsLeadByte(text[i]))
            ++i;
        else
            text[i] = static_cast<char>(ChangeCase(text[i], toUpper));
    }
}

} // namespace

bool IsLeadByte(char byte)
{
    const BYTE value = byte;
    return ((value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC)) && HasLeadBytes();
}

bool HasLeadBytes()
{
    return IsJapaneseLocale();
}

bool IsJapaneseLocale()
{
    // Read once, so a later change of LC_ALL has no effect.
    static const bool japanese = [] {
        const char* locale = std::getenv("LC_ALL");
        return locale && std::string_view(locale).starts_with("ja");
    }();
    return japanese;
}

void ToUpperCase(char* text, std::size_t length)
{
    ChangeCase(text, length, true);
}

void ToLowerCase(char* text, std::size_t length)
{
    ChangeCase(text, length, false);
}

} // namespace os
