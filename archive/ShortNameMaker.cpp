#include "archive/ShortNameMaker.h"

#include <cstring>

namespace
{

constexpr int kStemLength = 8;
constexpr int kExtensionLength = 3;

// Upper-cased, without the characters that DOS forbids.
CString Clean(const CString& text)
{
    CString result;
    for (const char character : text.View())
    {
        if (character > ' ' && character <= '~' && !std::strchr("\"&*+,./:;<=>?[\\]^|", character))
            result += character;
    }
    result.MakeUpper();
    return result;
}

struct CleanName
{
    CString stem;
    CString extension; // with its dot
};

CleanName Split(const CString& name)
{
    const int dot = name.ReverseFind('.');
    // A name such as ".profile" has no extension.
    if (dot <= 0)
        return {Clean(name), {}};
    const CString extension = Clean(name.Mid(dot + 1)).Left(kExtensionLength);
    return {Clean(name.Left(dot)), extension.IsEmpty() ? extension : '.' + extension};
}

} // namespace

CString CShortNameMaker::Make(const CString& name)
{
    const CString plain = MakeLoneShortName(name);
    const bool fits = plain.GetLength() == name.GetLength();
    if (fits && m_taken.insert(plain).second)
        return plain;

    const auto [stem, extension] = Split(name);
    for (int& number = m_nextNumber[stem.Left(kStemLength - 2) + extension];;)
    {
        const CString digits = FormatText("%d", number++);
        const int room = kStemLength - 1 - digits.GetLength();
        const CString candidate =
            (stem.GetLength() >= room ? stem.Left(room) + '~' : stem) + digits + extension;
        if (m_taken.insert(candidate).second)
            return candidate;
    }
}

CString MakeLoneShortName(const CString& name)
{
    const auto [stem, extension] = Split(name);
    return stem.Left(kStemLength) + extension;
}
