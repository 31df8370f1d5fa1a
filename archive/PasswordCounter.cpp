#include "archive/PasswordCounter.h"

void CPasswordCounter::AddPassword(const CString& password)
{
    if (!password.IsEmpty())
        ++m_useCounts[password];
}

void CPasswordCounter::RemovePassword(const CString& password)
{
    if (int count = 0; m_useCounts.Lookup(password, count))
        m_useCounts[password] = count - 1;
}

CPasswordIterator CPasswordCounter::CreateIterator() const
{
    CPasswordIterator iterator;
    CString password;
    int count = 0;
    for (POSITION position = m_useCounts.GetStartPosition(); position;)
    {
        m_useCounts.GetNextAssoc(position, password, count);
        iterator.Add(password);
    }
    return iterator;
}
