#pragma once

#include "framework/cache/CacheEntry.h"

#include <array>
#include <forward_list>

// A set of cache entries, which it does not own.
class CHashTable3 : public CObject
{
public:
    void Add(CCacheEntry* entry) { m_buckets[GetBucket(entry)].push_front(entry); }
    void Remove(CCacheEntry* entry) { m_buckets[GetBucket(entry)].remove(entry); }

    // The newest entry that is equal to the probe, or null.
    CCacheEntry* Lookup(const CCacheEntry* probe) const
    {
        for (CCacheEntry* entry : m_buckets[GetBucket(probe)])
        {
            if (entry->IsEqual(probe))
                return entry;
        }
        return nullptr;
    }

private:
    static constexpr std::size_t kBucketCount = 511;

    static std::size_t GetBucket(const CCacheEntry* entry) { return entry->GetHashKey() % kBucketCount; }

    std::array<std::forward_list<CCacheEntry*>, kBucketCount> m_buckets;
};
