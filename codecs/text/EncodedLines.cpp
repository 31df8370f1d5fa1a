/*
 * Judges whether a line of text can be uuencoded or xxencoded data by comparing the byte count in
 * its first character with the characters that follow. Both public checks run CheckLine with their
 * own alphabet and membership test. SkipQuotePrefix finds where a line's text starts after quoting
 * marks.
 */
#include "codecs/text/EncodedLines.h"

#include "codecs/text/SixBitLineFilter.h"

namespace
{

constexpr int kGroupCharacters = 4;
constexpr int kGroupBytes = 3;
// Encoders may pad the last group, or add a check character.
constexpr std::size_t kMostExtraCharacters = 3;

bool IsUUCharacter(char c)
{
    return c >= 0x20 && c <= 0x60;
}

bool IsXXCharacter(char c)
{
    // The cast keeps characters above 0x7F from becoming negative indexes.
    return SixBitAlphabet::XX().values[static_cast<unsigned char>(c)] >= 0;
}

EncodedLine CheckLine(std::string_view line, bool allowShort, const SixBitAlphabet& alphabet,
                      bool (*isMember)(char))
{
    // Unless short lines are allowed, only the character of a full line may come first.
    if (line.empty() || (!allowShort && line[0] != alphabet.fullLineCharacter) || !isMember(line[0]))
        return EncodedLine::No;
    const int count = alphabet.values[static_cast<unsigned char>(line[0])];
    if (count < 0 || count > 63)
        return EncodedLine::No;

    std::size_t scanned = 0;
    // The total grows by at most 1 per character, so it can't step over the count. For 1 byte the
    // scan stops after 2 characters, and the other 2 of a padded group count as extra.
    for (const std::string_view rest = line.substr(1);
         scanned < rest.size() && static_cast<int>(kGroupBytes * scanned / kGroupCharacters) != count; ++scanned)
    {
        if (!isMember(rest[scanned]))
            return EncodedLine::No;
    }
    if (line.size() - 1 - scanned > kMostExtraCharacters)
        return EncodedLine::No;
    // With a count of 45, 60 characters are consistent, while 59 give only 44 bytes and make the
    // line short.
    return static_cast<int>(kGroupBytes * scanned / kGroupCharacters) < count ? EncodedLine::Short
                                                                            : EncodedLine::Consistent;
}

} // namespace

EncodedLine CheckUULine(std::string_view line, bool allowShort)
{
    return CheckLine(line, allowShort, SixBitAlphabet::UU(), IsUUCharacter);
}

EncodedLine CheckXXLine(std::string_view line, bool allowShort)
{
    return CheckLine(line, allowShort, SixBitAlphabet::XX(), IsXXCharacter);
}

std::size_t SkipQuotePrefix(std::string_view line)
{
    // For "> > M" this gives 4; a line of nothing but marks gives its whole length.
    const std::size_t start = line.find_first_not_of(" >");
    return start == line.npos ? line.size() : start;
}
