/*
 * Has two threads raise one counter under nested locks, so that a lock released too early loses
 * counts.
 */
#include "platform/Sync.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

TEST(SingleLock, NestsAndLetsGoExactlyOnce)
{
    constexpr int kRounds = 200;
    CCriticalSection section;
    int count = 0;
    const auto work = [&] {
        for (int round = 0; round < kRounds; ++round)
        {
            CSingleLock outer(&section, true);
            outer.Lock();
            // This gives back its own level only; its destructor must not unlock again.
            CSingleLock(&section, true).Unlock();
            const int before = count;
            // Invites the other thread between reading and writing.
            std::this_thread::yield();
            count = before + 1;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(count, 2 * kRounds);
}

} // namespace
