#pragma once

#include "framework/cache/HashTable3.h"

#include <memory>

// Owns a limited number of entries, and makes room by deleting those that have gone unused the longest.
class CCacheBuffer : public CObject
{
public:
    ~CCacheBuffer() override { RemoveAll(); }

    // Null when no entry is equal to the probe. Touching counts as a use.
    CCacheEntry* Find(const CCacheEntry* probe, bool touch);

    // These give the new count. Add does not look for an equal entry; Remove takes one that Find gave.
    int Add(std::unique_ptr<CCacheEntry> entry);
    int Remove(CCacheEntry* entry);

    void RemoveAll();
    // Deletes the entries that have gone unused for longer than the maximum age.
    void PurgeExpired();

    void SetMaxAge(CTimeSpan age) { m_maxAge = age; }
    // Takes effect at the next Add.
    void SetMaxEntries(int count) { m_maxEntries = count; }

    // 0 for an empty cache.
    CTime GetNewestTime() const;

private:
    void LinkAtHead(CCacheEntry* entry);
    void Unlink(CCacheEntry* entry);

    int m_maxEntries = 25;
    CTimeSpan m_maxAge{0, 0, 30, 0};
    int m_count = 0;
    CHashTable3 m_table;
    CCacheEntry* m_head = nullptr;
    CCacheEntry* m_tail = nullptr;
};
