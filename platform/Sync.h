#pragma once

#include <mutex>

// A lock that the thread holding it may take again.
class CCriticalSection
{
public:
    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a critical section at most once, and gives it up when the scope ends.
class CSingleLock
{
public:
    explicit CSingleLock(CCriticalSection* section, bool initialLock = false) : m_section(section)
    {
        if (initialLock)
            Lock();
    }

    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock() { Unlock(); }

    void Lock()
    {
        if (!m_locked)
            m_section->Lock();
        m_locked = true;
    }

    void Unlock()
    {
        if (m_locked)
            m_section->Unlock();
        m_locked = false;
    }

    bool IsLocked() const { return m_locked; }

private:
    CCriticalSection* m_section;
    bool m_locked = false;
};
