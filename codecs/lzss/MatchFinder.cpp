#include "codecs/lzss/MatchFinder.h"

#include <numeric>

template <typename Group>
CHashChainFinder<Group>::CHashChainFinder(const Limits& limits) : m_limits(limits)
{
    if constexpr (kGroupLinks > 1)
        m_chains.fill(0);
}

template <typename Group>
int CHashChainFinder<Group>::Append(const BYTE* data, int length)
{
    // Moving by the whole range of a link leaves every link as it is.
    if (m_cursor >= kLinkRange + kHistorySize && m_end == kCapacity)
    {
        std::memmove(m_bytes, m_bytes + kLinkRange, m_end - kLinkRange);
        m_base += kLinkRange;
        m_cursor -= kLinkRange;
        m_end -= kLinkRange;
        m_aheadPosition = -1;
    }

    const int count = std::min(length, kCapacity - m_end);
    std::memcpy(m_bytes + m_end, data, count);
    m_end += count;
    ZeroBytes(m_bytes + m_end, sizeof(std::size_t));
    return count;
}

// The stores are what a skipped byte costs, so the links of two neighbours go to the chain in one, an aligned
// word. Each string's heads are still entered before the next one's are read, as one by one. A wider Group
// reads the slot that its link leads to, which may be the one just written, so its strings go one by one.
template <typename Group>
void CHashChainFinder<Group>::EnterRun(int position, int stop)
{
    if constexpr (kGroupLinks > 1)
    {
        for (; position < stop; ++position)
            Enter(position);
    }
    else
    {
        if (position % 2 != 0)
            Enter(position++);
        for (; position + 1 < stop; position += 2)
        {
            const Link first = EnterHeads(position);
            const Link second = EnterHeads(position + 1);
            WriteU32LE(first | static_cast<std::uint32_t>(second) << 16, &m_chains[position & (kHistorySize - 1)]);
        }
        if (position < stop)
            Enter(position);
    }
}

// Within a match at distance d, each string is the one d bytes before it, so the latest string of its hash lies
// at most d bytes back. From the match's second round of d bytes on, the d strings behind a string are copies of
// the d before the string d bytes back, so its link lies as far back as that string's. The heads end as the
// match's last round leaves them, since every string of a round before has a later copy there.
template <typename Group>
bool CHashChainFinder<Group>::EnterRepeatedStrings(int start, const Match& match)
{
    // A wider Group's slot holds more than the one link.
    if constexpr (kGroupLinks > 1)
        return false;
    const int distance = match.distance;
    const int stop = std::min(start + match.length, m_end - kHashedBytes + 1);
    // The strings that lie inside the match.
    const int inside = std::min(start + match.length - kHashedBytes + 1, stop);
    const int repeated = std::max(m_cursor, start + distance);
    if (inside - repeated < kRepeatedRun)
        return false;

    EnterStrings(m_cursor, repeated);
    // Further on, a machine word of links at a time, from the word a whole number of rounds back: far enough
    // for several words to be on their way at once, and on the same word boundaries, so that each load takes
    // what one store wrote. A word of two links, in the 32-bit build, gains less than its first loads lose
    // waiting for the single links stored just before, so that build stores them all one by one.
    constexpr int kLanes = sizeof(std::uintptr_t) / sizeof(Link);
    const int wordStep = std::lcm(distance, kLanes * kWordsInFlight);
    const int words = kLanes < 4 ? inside
                                 : std::min((std::max(start + wordStep, repeated) + kLanes - 1) / kLanes * kLanes,
                                            inside);
    for (int round = 0; round < distance; ++round)
    {
        Link link = static_cast<Link>(m_chains[(repeated + round - distance) & (kHistorySize - 1)] + distance);
        for (int position = repeated + round; position < words; position += distance)
        {
            m_chains[position & (kHistorySize - 1)] = link;
            link = static_cast<Link>(link + distance);
        }
    }
    int position = words;
    if (wordStep < kHistorySize)
    {
        constexpr std::uintptr_t kLaneOnes = static_cast<std::uintptr_t>(0x0001000100010001u);
        constexpr std::uintptr_t kLaneTops = kLaneOnes << (kLinkBits - 1);
        // Each lane's link moves on by the step; the lanes' top bits are added apart, so no carry crosses.
        const std::uintptr_t added = kLaneOnes * static_cast<std::uintptr_t>(wordStep);
        for (; position + kLanes <= inside; position += kLanes)
        {
            std::uintptr_t links;
            std::memcpy(&links, &m_chains[(position - wordStep) & (kHistorySize - 1)], sizeof links);
            links = ((links & ~kLaneTops) + added) ^ (links & kLaneTops);
            std::memcpy(&m_chains[position & (kHistorySize - 1)], &links, sizeof links);
        }
    }
    for (; position < inside; ++position)
    {
        m_chains[position & (kHistorySize - 1)] =
            static_cast<Link>(m_chains[(position - distance) & (kHistorySize - 1)] + distance);
    }
    for (position = std::max(inside - distance, repeated); position < inside; ++position)
        EnterHeads(position);
    EnterStrings(inside, stop);
    return true;
}

template class CHashChainFinder<std::uint16_t>;
template class CHashChainFinder<std::uintptr_t>;
