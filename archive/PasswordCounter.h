#pragma once

#include "platform/collections/Map.h"

// The passwords that an archive knew when the iterator was made. Next comes first, also for the first one.
class CPasswordIterator
{
public:
    void Add(const CString& password) { m_passwords.push_back(password); }
    bool Next() { return ++m_index < std::ssize(m_passwords); }
    const CString& GetCurrent() const { return m_passwords[m_index]; }

private:
    std::vector<CString> m_passwords;
    int m_index = -1;
};

// The passwords that an archive's entries were given, for decryption to try before it asks. One that no entry
// uses any more is still offered. An empty text is no password.
class CPasswordCounter
{
public:
    void AddPassword(const CString& password);
    void RemovePassword(const CString& password);
    CPasswordIterator CreateIterator() const;

private:
    CMap<CString, int> m_useCounts;
};
