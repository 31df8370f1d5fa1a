#include "platform/String.h"

#include "platform/os/CodePage.h"
#include "platform/os/Resources.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{

// No trail byte lies this low, so these can be looked for from the end.
constexpr const char* kWhiteSpace = " \t\r\n\v\f";

PRINTF_LIKE(1, 0) CString FormatArguments(const char* format, va_list arguments)
{
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::max(std::vsnprintf(nullptr, 0, format, measured), 0);
    va_end(measured);

    CString result;
    std::vsnprintf(result.GetBuffer(length), length + 1, format, arguments);
    result.ReleaseBuffer(length);
    return result;
}

} // namespace

char* CString::GetBuffer(int minLength)
{
    m_text.resize(std::max(minLength, GetLength()));
    return m_text.data();
}

void CString::ReleaseBuffer(int length)
{
    m_text.resize(length < 0 ? std::strlen(m_text.c_str()) : length);
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    m_text += text;
    return *this;
}

CString& CString::operator+=(char character)
{
    m_text += character;
    return *this;
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

CString CString::Mid(int first, int count) const
{
    return CString(View().substr(std::clamp(first, 0, GetLength()), std::max(count, 0)));
}

int CString::NextIndex(int index) const
{
    return index + (os::IsLeadByte(m_text[index]) && m_text[index + 1] != '\0' ? 2 : 1);
}

int CString::Find(char character, int start) const
{
    for (int i = start; i < GetLength(); i = NextIndex(i))
    {
        if (m_text[i] == character)
            return i;
    }
    return -1;
}

int CString::Find(const char* text, int start) const
{
    const std::string_view wanted = text;
    for (int i = start; i < GetLength(); i = NextIndex(i))
    {
        if (View().substr(i).starts_with(wanted))
            return i;
    }
    return -1;
}

int CString::FindOneOf(const char* characters) const
{
    const std::string_view wanted = characters;
    for (int i = 0; i < GetLength(); i = NextIndex(i))
    {
        if (wanted.find(m_text[i]) != wanted.npos)
            return i;
    }
    return -1;
}

int CString::ReverseFind(char character) const
{
    int found = -1;
    for (int i = 0; i < GetLength(); i = NextIndex(i))
    {
        if (m_text[i] == character)
            found = i;
    }
    return found;
}

void CString::Replace(char oldCharacter, char newCharacter)
{
    for (int i = Find(oldCharacter); i >= 0; i = Find(oldCharacter, i + 1))
        m_text[i] = newCharacter;
}

void CString::MakeUpper()
{
    os::ToUpperCase(m_text.data(), m_text.size());
}

void CString::MakeLower()
{
    os::ToLowerCase(m_text.data(), m_text.size());
}

void CString::TrimLeft()
{
    m_text.erase(0, m_text.find_first_not_of(kWhiteSpace));
}

void CString::TrimRight()
{
    m_text.erase(m_text.find_last_not_of(kWhiteSpace) + 1);
}

int CString::CompareNoCase(const char* other) const
{
    CString a = *this;
    CString b = other;
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b);
}

void CString::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    *this = FormatArguments(format, arguments);
    va_end(arguments);
}

bool CString::LoadString(UINT id)
{
    m_text = os::LoadStringResource(id);
    return !IsEmpty();
}

CString FormatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    CString result = FormatArguments(format, arguments);
    va_end(arguments);
    return result;
}

std::vector<CString> SplitText(const CString& text, char separator)
{
    std::vector<CString> parts;
    int start = 0;
    for (int end; (end = text.Find(separator, start)) >= 0; start = end + 1)
        parts.push_back(text.Mid(start, end - start));
    parts.push_back(text.Mid(start));
    return parts;
}

bool AfxExtractSubString(CString& result, const CString& text, int index, char separator)
{
    const std::vector<CString> parts = SplitText(text, separator);
    const bool found = index >= 0 && index < std::ssize(parts);
    result = found ? parts[index] : CString();
    return found;
}

CString LoadResourceString(UINT id)
{
    return CString(os::LoadStringResource(id));
}

CString FormatResourceString(UINT id, const char* first, const char* second)
{
    const CString format = LoadResourceString(id);
    CString result;
    for (int i = 0; i < format.GetLength(); ++i)
    {
        if (format[i] == '%' && (format[i + 1] == '1' || format[i + 1] == '2'))
            result += format[++i] == '1' ? first : second;
        else
            result += format[i];
    }
    return result;
}
