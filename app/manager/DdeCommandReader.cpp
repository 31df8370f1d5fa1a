#include "app/manager/DdeCommandReader.h"

#include <cstring>

bool CDdeCommandReader::StartsWith(const char* prefix) const
{
    const int length = static_cast<int>(std::strlen(prefix));
    return m_text.Mid(m_position, length) == prefix;
}

bool CDdeCommandReader::Take(const char* prefix)
{
    if (!StartsWith(prefix))
        return false;
    m_position += static_cast<int>(std::strlen(prefix));
    return true;
}

bool CDdeCommandReader::ReadUntil(char delimiter, CString& value)
{
    const int end = m_text.Find(delimiter, m_position);
    if (end < 0)
        return false;
    value = m_text.Mid(m_position, end - m_position);
    m_position = end;
    return true;
}

bool CDdeCommandReader::ReadUntilQuote(CString& value)
{
    return ReadUntil('"', value);
}
