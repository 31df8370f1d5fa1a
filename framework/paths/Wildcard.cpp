#include "framework/paths/Wildcard.h"

#include <algorithm>

namespace
{

// One element for each character: a single byte in upper case, or a double-byte character as it stands.
std::u16string FoldCharacters(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();

    std::u16string characters;
    for (int i = 0; i < text.GetLength(); i = text.NextIndex(i))
    {
        if (text.NextIndex(i) == i + 1)
            characters += static_cast<BYTE>(upper[i]);
        else
            characters +=
                static_cast<char16_t>(static_cast<BYTE>(text[i]) << 8 | static_cast<BYTE>(text[i + 1]));
    }
    return characters;
}

// Going back to the latest '*' only is enough, and keeps patterns with many of them from taking for ever.
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern)
{
    while (pattern.starts_with(u' '))
        pattern.remove_prefix(1);
    if (pattern.ends_with(u"*.*"))
        pattern.remove_suffix(2);

    bool afterStar = false;
    for (std::size_t matched = 0;;)
    {
        const bool patternLeft = matched < pattern.size();
        if (patternLeft && pattern[matched] == u'*')
        {
            name.remove_prefix(matched);
            pattern.remove_prefix(matched + 1);
            matched = 0;
            afterStar = true;
        }
        else if (matched == name.size())
        {
            return !patternLeft;
        }
        else if (patternLeft && (pattern[matched] == u'?' || pattern[matched] == name[matched]))
        {
            ++matched;
        }
        else if (afterStar)
        {
            name.remove_prefix(1);
            matched = 0;
        }
        else
        {
            return false;
        }
    }
}

} // namespace

bool MatchesWildcardList(const CString& name, const CString& patterns)
{
    if (patterns.IsEmpty())
        return true;
    const std::u16string characters = FoldCharacters(name);
    return std::ranges::any_of(SplitText(patterns, ';'), [&](const CString& pattern) {
        return MatchesPattern(characters, FoldCharacters(pattern));
    });
}
