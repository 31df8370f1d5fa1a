#include "app/templates/DocTypeIterator.h"

bool CDocTypeIterator::Next()
{
    if (m_position >= m_extensions.GetLength())
        return false;
    if (m_extensions[m_position] == ';')
    {
        m_current = ";";
        ++m_position;
        return true;
    }
    int end = m_extensions.Find(';', m_position + 1);
    if (end < 0)
        end = m_extensions.GetLength();
    m_current = m_extensions.Mid(m_position, end - m_position);
    m_position = end < m_extensions.GetLength() ? end + 1 : end;
    return true;
}
