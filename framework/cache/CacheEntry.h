#pragma once

#include "platform/Object.h"
#include "platform/Time.h"

// Base of what a CCacheBuffer holds. A lookup uses a temporary entry of the same class as its probe.
class CCacheEntry : public CObject
{
public:
    virtual int GetHashKey() const { return 0; }
    // Whether both stand for the same item.
    virtual bool IsEqual(const CCacheEntry* /*other*/) const { return false; }

    void Touch(CTime now = CTime::Now()) { m_touchTime = now; }
    CTime GetTime() const { return m_touchTime; }

    // The neighbours in the cache's order of use; the next is the one used earlier.
    CCacheEntry* GetNext() const { return m_next; }
    CCacheEntry* GetPrev() const { return m_previous; }
    void SetNext(CCacheEntry* entry) { m_next = entry; }
    void SetPrev(CCacheEntry* entry) { m_previous = entry; }

private:
    CTime m_touchTime = CTime::Now();
    CCacheEntry* m_next = nullptr;
    CCacheEntry* m_previous = nullptr;
};
