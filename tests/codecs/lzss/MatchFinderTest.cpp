#include "codecs/lzss/MatchFinder.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The finder for long searches takes its links in groups, and finds what the other finds, candidate for
// candidate: the same match, whatever the limits, through stale links and at the edge of reach.
TEST(MatchFinder, GroupedLinksFindWhatSingleLinksFind)
{
    // A string as far back as a match reaches, and a longer copy of it just beyond.
    std::string edge = RandomBytes(50000, 5);
    edge.replace(0, 40, "a string that comes back, and goes on so");
    edge.replace(10000, 40, "a string that comes back, but ends here.");
    edge.replace(10000 + 32767, 40, "a string that comes back, and goes on so");
    // Long enough for links to come round to the same values.
    std::string letters = RandomBytes(300000, 9);
    for (char& byte : letters)
        byte = static_cast<char>('a' + (static_cast<BYTE>(byte) & 3));
    const std::string text = TextLikeBytes(200000);
    const std::string samples[] = {edge, letters, text + RandomBytes(70000) + text};

    for (const std::string& data : samples)
    {
        for (const int maxCandidates : {1, 4, 5, 100})
        {
            SCOPED_TRACE(testing::Message() << data.size() << " bytes, " << maxCandidates << " candidates");
            const auto single = std::make_unique<CMatchFinder>(kLimits);
            const auto grouped = std::make_unique<CGroupedMatchFinder>(kLimits);
            const BYTE* bytes = reinterpret_cast<const BYTE*>(data.data());
            int left = static_cast<int>(data.size());
            while (left > 0 || single->GetLookahead() > 0)
            {
                if (left > 0 && single->GetLookahead() < 1000)
                {
                    const int taken = single->Append(bytes, left);
                    ASSERT_EQ(grouped->Append(bytes, left), taken);
                    bytes += taken;
                    left -= taken;
                }
                const int toBeat = static_cast<int>(single->GetPosition() % 7);
                const CMatchFinder::Match expected = single->FindAndAdvance(toBeat, maxCandidates);
                const CMatchFinder::Match found = grouped->FindAndAdvance(toBeat, maxCandidates);
                ASSERT_EQ(found.distance, expected.distance) << "at " << single->GetPosition() - 1;
                ASSERT_EQ(found.length, expected.length) << "at " << single->GetPosition() - 1;
                if (expected.distance != 0 && expected.length > 8)
                {
                    const int skip = std::min(expected.length - 1, single->GetLookahead());
                    single->Skip(skip);
                    grouped->Skip(skip);
                }
            }
        }
    }
}

namespace
{

// Two finders whose memory starts as zeros compare byte for byte as their tables and input: no slot that one
// has not set holds what the allocation left there.
class CZeroedFinder
{
public:
    CZeroedFinder() : m_finder(new (m_storage) CMatchFinder(kLimits)) {}
    CZeroedFinder(const CZeroedFinder&) = delete;
    CZeroedFinder& operator=(const CZeroedFinder&) = delete;
    ~CZeroedFinder() { m_finder->~CMatchFinder(); }

    CMatchFinder* operator->() const { return m_finder; }
    bool HasTheStateOf(const CZeroedFinder& other) const
    {
        return std::memcmp(m_storage, other.m_storage, sizeof m_storage) == 0;
    }

private:
    alignas(CMatchFinder) std::byte m_storage[sizeof(CMatchFinder)] = {};
    CMatchFinder* m_finder;
};

} // namespace

// A match that reaches back less than its length is passed by repeating its links, and leaves the chains, the
// heads and the rest as passing it string by string does, whatever the pattern's length, the match's first
// bytes already passed, the links' wrapping round and the end of the data.
TEST(MatchFinder, ARepeatingMatchIsPassedAsStringByString)
{
    // Runs of patterns of 1 to 9, 16, 17 and 90 bytes between noise; long enough for the links to come round
    // to the same values.
    std::string data;
    const std::string noise = RandomBytes(400000, 3);
    for (std::size_t piece = 0; data.size() < 300000; ++piece)
    {
        const std::size_t period = std::array<std::size_t, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 90}[piece % 12];
        const std::string pattern = noise.substr(piece * 97 % 300000, period);
        for (std::size_t length = 300 + piece * 37 % 700; length > 0; length -= std::min(length, period))
            data += pattern.substr(0, length);
        data += noise.substr(piece * 31 % 300000, piece % 3 * 20);
    }
    data += "abcabcabcab";

    for (const int maxCandidates : {1, 3, kAllCandidates})
    {
        SCOPED_TRACE(testing::Message() << maxCandidates << " candidates");
        const auto oneByOne = std::make_unique<CZeroedFinder>();
        const auto repeating = std::make_unique<CZeroedFinder>();
        const BYTE* bytes = reinterpret_cast<const BYTE*>(data.data());
        int left = static_cast<int>(data.size());
        const auto findBoth = [&] {
            const int toBeat = static_cast<int>((*oneByOne)->GetPosition() % 5);
            const CMatchFinder::Match expected = (*oneByOne)->FindAndAdvance(toBeat, maxCandidates);
            const CMatchFinder::Match found = (*repeating)->FindAndAdvance(toBeat, maxCandidates);
            EXPECT_EQ(found.distance, expected.distance);
            EXPECT_EQ(found.length, expected.length);
            return expected;
        };
        int repeatingMatches = 0;
        while (left > 0 || (*oneByOne)->GetLookahead() > 0)
        {
            if (left > 0 && (*oneByOne)->GetLookahead() < 600)
            {
                const int taken = (*oneByOne)->Append(bytes, left);
                ASSERT_EQ((*repeating)->Append(bytes, left), taken);
                bytes += taken;
                left -= taken;
            }
            const CMatchFinder::Match match = findBoth();
            if (match.distance == 0 || match.length < 8)
                continue;
            // Every other match is passed from its second byte, as after a search that found nothing better.
            int passed = 1;
            if ((*oneByOne)->GetPosition() % 2 == 0)
            {
                findBoth();
                passed = 2;
            }
            const FileSize start = (*oneByOne)->GetPosition() - passed;
            (*oneByOne)->Skip(match.length - passed);
            (*repeating)->SkipMatch(match, passed);
            ASSERT_TRUE(repeating->HasTheStateOf(*oneByOne)) << "after the match at " << start;
            repeatingMatches += match.distance < match.length;
        }
        EXPECT_GT(repeatingMatches, 500);
    }
}
