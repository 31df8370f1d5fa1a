/*
 * Fills a cache with numbered entries and checks which survive its size limit and its age limit.
 * Lookups go through a temporary probe entry, and their touch flag decides whether they count as
 * use.
 */
#include "framework/cache/CacheBuffer.h"

#include <gtest/gtest.h>

namespace
{

// Neighbouring numbers share a hash key.
class CNumberEntry : public CCacheEntry
{
public:
    explicit CNumberEntry(int number) : m_number(number) {}
    // 6 and 7 both give 3, so a lookup has to tell them apart with IsEqual.
    int GetHashKey() const override { return m_number / 2; }
    bool IsEqual(const CCacheEntry* other) const override
    {
        return static_cast<const CNumberEntry*>(other)->m_number == m_number;
    }

private:
    int m_number;
};

class CacheBuffer : public testing::Test
{
protected:
    int Add(int number) { return m_cache.Add(std::make_unique<CNumberEntry>(number)); }

    CCacheEntry* Find(int number, bool touch = false)
    {
        const CNumberEntry probe(number);
        return m_cache.Find(&probe, touch);
    }

    CCacheBuffer m_cache;
};

TEST_F(CacheBuffer, EvictsTheLeastRecentlyUsedEntry)
{
    for (int number = 0; number < 25; ++number)
        EXPECT_EQ(Add(number), number + 1);
    // Touching 0 leaves 1 as the oldest, because looking 1 up without touch does not renew it.
    // Adding 25 therefore evicts 1 and the count stays 25.
    Find(0, true);
    Find(1, false);
    EXPECT_EQ(Add(25), 25);
    for (int number = 0; number <= 25; ++number)
        EXPECT_EQ(Find(number) != nullptr, number != 1) << number;

    m_cache.SetMaxEntries(2);
    Find(7, true);
    EXPECT_EQ(Add(26), 2);
    EXPECT_EQ(m_cache.Remove(Find(7)), 1);
    EXPECT_NE(Find(26), nullptr);
}

TEST_F(CacheBuffer, PurgesOnlyWhatHasGoneUnusedTooLong)
{
    EXPECT_EQ(m_cache.GetNewestTime(), CTime());
    for (int number = 0; number < 4; ++number)
    {
        Add(number);
        Find(number)->Touch(CTime::Now() - CTimeSpan(number == 2 ? 900 : 1801));
    }
    // Of the three entries aged 1801, this renews 0, so 0 and 2 outlast the purge.
    Find(0, true);
    m_cache.PurgeExpired();
    for (int number = 0; number < 4; ++number)
        EXPECT_EQ(Find(number) != nullptr, number % 2 == 0) << number;
    EXPECT_EQ(m_cache.GetNewestTime(), Find(0)->GetTime());
}

} // namespace
