#include "framework/utilities/NameText.h"

#include "platform/os/CodePage.h"

#include <algorithm>

namespace
{

constexpr char kReplacement = '_';

bool IsPrintable(char character)
{
    return static_cast<signed char>(character) >= ' ';
}

bool IsOneOf(char character, std::string_view characters)
{
    return characters.find(character) != characters.npos;
}

bool IsValidInFileName(char character)
{
    return static_cast<BYTE>(character) >= ' ' && !IsOneOf(character, "\"*/:<>?\\|");
}

char ToDosCharacter(char character)
{
    if (character == '\\')
        return '/';
    if (!IsPrintable(character) || IsOneOf(character, " \"&*+,./:;<=>?[]^|\x7F"))
        return kReplacement;
    return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

CString ToDosCharacters(std::string_view text, std::size_t maxLength)
{
    CString result;
    for (const char character : text.substr(0, maxLength))
        result += ToDosCharacter(character);
    return result;
}

} // namespace

void KeepPrintablePrefix(CString& text)
{
    constexpr int kMaxLength = 60;
    const std::string_view all = text.View();
    const auto first = std::ranges::find_if(all, IsPrintable);
    const auto last = std::find_if_not(first, all.end(), IsPrintable);
    text = CString(std::string_view(first, last)).Left(kMaxLength);
}

CString ToForwardSlashes(CString text)
{
    text.Replace('\\', '/');
    return text;
}

bool HasNoLowercaseLetters(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    return upper == text;
}

void MakeValidFileName(CString& name)
{
    constexpr int kMaxLength = 255;
    constexpr BYTE kLowestTrailByte = 0x40;
    int length = 0;
    for (; length < std::min(name.GetLength(), kMaxLength); ++length)
    {
        // A lead byte without a trail byte must go: it would hide a '/' or ':' after it, or swallow the '\'
        // that is joined to the name later.
        const bool lead = os::IsLeadByte(name[length]);
        if (lead && static_cast<BYTE>(name[length + 1]) >= kLowestTrailByte)
            ++length;
        else if (lead || !IsValidInFileName(name[length]))
            name.SetAt(length, kReplacement);
    }
    name = name.Left(length);
}

void MakeDosName(CString& name)
{
    constexpr std::size_t kTitleLength = 8;
    constexpr std::size_t kExtensionLength = 3;
    const std::string_view text = name.View();
    const std::size_t dot = text.find('.');
    CString result = ToDosCharacters(text.substr(0, dot), kTitleLength);
    if (dot != text.npos)
        result += '.' + ToDosCharacters(text.substr(dot + 1), kExtensionLength);
    name = result;
}
