#include "codecs/lzss/MatchFinder.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

constexpr CMatchFinder::Limits kLimits = {258, 0x7FFF, 258};
// More than the test data has positions: enough to walk any chain to its end.
constexpr int kAllCandidates = 4096;

// The longest match of four bytes or more, the nearest of the longest; 0 for the distance when there is none.
CMatchFinder::Match LongestMatch(const std::string& data, int position)
{
    CMatchFinder::Match best = {CMatchFinder::kHashedBytes - 1, 0};
    const int maxLength = std::min(kLimits.maxLength, static_cast<int>(data.size()) - position);
    const char* const here = data.data() + position;
    for (int distance = 1; distance <= std::min(kLimits.maxDistance, position); ++distance)
    {
        int length = 0;
        while (length < maxLength && here[length] == here[length - distance])
            ++length;
        if (length > best.length)
            best = {length, distance};
    }
    return best;
}

} // namespace

// After a skip of any length, from an even position or an odd one, every string that was passed is in its chain.
TEST(MatchFinder, ASkipEntersEveryStringItPasses)
{
    // Four letters, so that each chain runs through the skipped bytes many times.
    std::string data = RandomBytes(3000, 7);
    for (char& byte : data)
        byte = static_cast<char>('a' + (static_cast<BYTE>(byte) & 3));

    for (const int skip : {1, 2, 31, 32, 33, 64, 257, 2000})
    {
        for (const int start : {100, 101})
        {
            SCOPED_TRACE(testing::Message() << "skip " << skip << " from " << start);
            const auto finder = std::make_unique<CMatchFinder>(kLimits);
            ASSERT_EQ(finder->Append(reinterpret_cast<const BYTE*>(data.data()), static_cast<int>(data.size())),
                      static_cast<int>(data.size()));
            for (int position = 0; position < start; ++position)
                finder->FindAndAdvance(kAllCandidates, 1);
            finder->Skip(skip);

            for (int position = start + skip; position < start + skip + 200; ++position)
            {
                const CMatchFinder::Match expected = LongestMatch(data, position);
                const CMatchFinder::Match found =
                    finder->FindAndAdvance(CMatchFinder::kHashedBytes - 1, kAllCandidates);
                ASSERT_EQ(found.distance, expected.distance) << "at " << position;
                if (expected.distance != 0)
                {
                    ASSERT_EQ(found.length, expected.length) << "at " << position;
                }
            }
        }
    }
}
