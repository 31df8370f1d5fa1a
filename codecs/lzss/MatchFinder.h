#pragma once

#include "framework/utilities/ByteOrder.h"

#include <algorithm>
#include <array>
#include <span>

// What every match finder of the LZ77 encoders deals in.
class CMatchFinderBase
{
public:
    // This many bytes before the cursor are always at hand.
    static constexpr int kHistorySize = 0x8000;
    static constexpr int kShortestMatch = 3;
    // A string needs this many bytes to be entered.
    static constexpr int kHashedBytes = 4;

    struct Match
    {
        int length;
        // 0 when nothing was found.
        int distance;
    };

    struct Limits
    {
        int maxLength;
        // Below the history size.
        int maxDistance;
        // A match of this length ends the search.
        int niceLength;
    };
};

// The input of an LZ77 encoder, with an index of the strings that have passed.
//
// Strings are chained by a hash of four bytes, so that the search wastes few steps on poor candidates; for
// matches of three bytes only the latest occurrence is kept. The tables hold positions modulo 64K and are
// never cleaned: a stale one is just a candidate that fails the comparison.
//
// Each string's chain slot is a Group: its own link to the string before it, in the low bits, and after it, in
// a wider Group, the links that the chain went on with when the string was entered. A long walk then takes
// several links from one load instead of waiting for each in turn, and finds the same candidates in the same
// order. Entering a string costs a load more, which only a long search pays for.
template <typename Group>
class CHashChainFinder : public CMatchFinderBase
{
public:
    explicit CHashChainFinder(const Limits& limits);

    // Takes as much as there is room for, and answers how much that was.
    int Append(const BYTE* data, int length);

    // The input position of the cursor, and the bytes from there on.
    FileSize GetPosition() const { return m_base + m_cursor; }
    int GetLookahead() const { return m_end - m_cursor; }
    const BYTE* Locate(FileSize position) const { return m_bytes + (position - m_base); }

    // Passes one byte, and answers the longest match above the given length that starts with it.
    Match FindAndAdvance(int lengthToBeat, int maxCandidates);
    // Passes the bytes of no match, or the rest of one.
    void Skip(int count);
    // Passes the rest of a match whose first bytes, so many, are behind the cursor. Leaves the tables as Skip
    // does.
    void SkipMatch(const Match& match, int passed);

private:
    using Link = std::uint16_t;
    static constexpr int kLinkBits = 16;
    static constexpr int kGroupLinks = sizeof(Group) / sizeof(Link);
    // The top bit of each link in a Group.
    static constexpr Group kHighBits = static_cast<Group>(0x8000800080008000u);

    static constexpr int kCapacity = 4 * kHistorySize;
    static constexpr int kLinkRange = 0x10000;
    static constexpr int kChainHashBits = 16;
    static constexpr int kShortHashBits = 14;
    // A skip this long is worth a loop of its own; a shorter one stays inline, where the call cost more.
    static constexpr int kLongSkip = 32;
    // So many strings of a match beyond its first round pay for repeating their links instead of entering them.
    static constexpr int kRepeatedRun = 64;
    // Words of repeated links that are copied at once.
    static constexpr int kWordsInFlight = 4;

    struct Candidates
    {
        Link latestShort;
        Link chainHead;
        // A wider Group's: the slot that the head leads to, as it was before the new string took its own.
        Group headSlot;
    };

    // Multiplied, the three bytes of a short string are the four bytes' product shifted by a byte, so one
    // product gives both hashes.
    static std::uint32_t Scramble(std::uint32_t bytes) { return bytes * 0x9E3779B1u; }
    static UINT ChainHash(std::uint32_t product) { return product >> (32 - kChainHashBits); }
    static UINT ShortHash(std::uint32_t product) { return (product << 8) >> (32 - kShortHashBits); }
    static int CountEqualBytes(const BYTE* a, const BYTE* b, int maxLength);
    Candidates Enter(int position);
    // Enters the string of a search as Enter does, and reads what the next string's entry will, so that the two
    // loads of a wider Group's entry, the head and then its slot, are on their way while this search goes on.
    Candidates EnterAndFetchAhead(int position);
    // The heads of the string at a position are on their way while the finder works on up to it. (The 32-bit
    // build has no instruction for that, and leaves it out.)
    void FetchHeads(int position)
    {
        const std::uint32_t product = Scramble(ReadU32LE(m_bytes + position));
        __builtin_prefetch(&m_chainHeads[ChainHash(product)]);
        __builtin_prefetch(&m_latestShort[ShortHash(product)]);
    }
    // The walk of a wider Group, from the first link after the chain's head.
    template <typename TryCandidate>
    void WalkGroups(const Candidates& candidates, UINT reach, TryCandidate& tryCandidate);
    // Walks on from a link within reach one slot at a time, as long as the candidates say to go on.
    template <typename TryCandidate>
    void FollowSlots(Link link, UINT reach, TryCandidate& tryCandidate);
    // Enters a string in the hash tables only, and answers the link that belongs in its chain slot.
    Link EnterHeads(int position);
    // Enters the strings from one position up to another, for a long skip.
    void EnterRun(int position, int stop);
    void EnterStrings(int position, int stop);
    // A match that reaches back less than its length repeats itself, and so do the links of its strings: answers
    // whether it could be passed by repeating them, which spares the hash tables all but the last round.
    bool EnterRepeatedStrings(int start, const Match& match);

    Limits m_limits;
    // The input position of the first byte held.
    FileSize m_base = 0;
    int m_cursor = 0;
    int m_end = 0;

    std::array<Link, 1 << kShortHashBits> m_latestShort{};
    std::array<Link, 1 << kChainHashBits> m_chainHeads{};
    // A single link is read only where its string was entered; a wider Group also takes in the slot of a string
    // that was not, so it starts as zeros.
    std::array<Group, kHistorySize> m_chains;
    // What the entry of the string at this position reads, as the search just before it read it. Entries only go
    // forward and every search reads afresh, so it still holds when the search of that string comes; -1 once the
    // bytes have moved, when a position names another string.
    int m_aheadPosition = -1;
    Candidates m_ahead{};
    // Comparisons go by words, and may look beyond the last byte.
    BYTE m_bytes[kCapacity + sizeof(std::size_t)];
};

// For searches of a few candidates.
using CMatchFinder = CHashChainFinder<std::uint16_t>;
// For long searches: a machine word of links to a slot, so that the 32-bit build keeps a group in one register.
using CGroupedMatchFinder = CHashChainFinder<std::uintptr_t>;

template <typename Group>
inline int CHashChainFinder<Group>::CountEqualBytes(const BYTE* a, const BYTE* b, int maxLength)
{
    for (int length = kHashedBytes; length < maxLength; length += sizeof(std::size_t))
    {
        if (const std::size_t difference = ReadWordLE(a + length) ^ ReadWordLE(b + length))
            return std::min(length + std::countr_zero(difference) / 8, maxLength);
    }
    return maxLength;
}

template <typename Group>
inline typename CHashChainFinder<Group>::Candidates CHashChainFinder<Group>::Enter(int position)
{
    const std::uint32_t product = Scramble(ReadU32LE(m_bytes + position));
    Link& latestShort = m_latestShort[ShortHash(product)];
    Link& chainHead = m_chainHeads[ChainHash(product)];
    Candidates earlier = {latestShort, chainHead, 0};
    if constexpr (kGroupLinks == 1)
    {
        m_chains[position & (kHistorySize - 1)] = chainHead;
    }
    else
    {
        earlier.headSlot = m_chains[chainHead & (kHistorySize - 1)];
        m_chains[position & (kHistorySize - 1)] = earlier.headSlot << kLinkBits | chainHead;
    }
    latestShort = chainHead = static_cast<Link>(position);
    return earlier;
}

template <typename Group>
inline typename CHashChainFinder<Group>::Candidates CHashChainFinder<Group>::EnterAndFetchAhead(int position)
{
    const std::uint32_t product = Scramble(ReadU32LE(m_bytes + position));
    Link& latestShort = m_latestShort[ShortHash(product)];
    Link& chainHead = m_chainHeads[ChainHash(product)];
    Candidates earlier = m_ahead;
    if (position != m_aheadPosition)
        earlier = {latestShort, chainHead, m_chains[chainHead & (kHistorySize - 1)]};
    m_chains[position & (kHistorySize - 1)] = earlier.headSlot << kLinkBits | earlier.chainHead;
    latestShort = chainHead = static_cast<Link>(position);

    // Mostly the next search is at the next byte, or the skip that follows this one enters it.
    const int next = position + 1;
    if (m_end - next >= kHashedBytes)
    {
        const std::uint32_t nextProduct = Scramble(ReadU32LE(m_bytes + next));
        const Link nextHead = m_chainHeads[ChainHash(nextProduct)];
        m_ahead = {m_latestShort[ShortHash(nextProduct)], nextHead, m_chains[nextHead & (kHistorySize - 1)]};
        m_aheadPosition = next;
    }
    return earlier;
}

template <typename Group>
[[gnu::always_inline]] inline CMatchFinderBase::Match CHashChainFinder<Group>::FindAndAdvance(int lengthToBeat,
                                                                                              int maxCandidates)
{
    const int position = m_cursor++;
    const int maxLength = std::min(m_limits.maxLength, m_end - position);
    Match best = {lengthToBeat, 0};
    if (m_end - position < kHashedBytes)
        return best;
    Candidates candidates;
    if constexpr (kGroupLinks == 1)
    {
        candidates = Enter(position);
        FetchHeads(position + 1);
    }
    else
    {
        candidates = EnterAndFetchAhead(position);
    }
    if (lengthToBeat >= maxLength)
        return best;

    const BYTE* const here = m_bytes + position;
    const std::uint32_t firstBytes = ReadU32LE(here);
    const UINT reach = std::min(m_limits.maxDistance, position);
    if (lengthToBeat < kShortestMatch)
    {
        const UINT distance = static_cast<Link>(position - candidates.latestShort);
        if (distance - 1 < reach && (ReadU32LE(here - distance) ^ firstBytes) << 8 == 0)
            best = {kShortestMatch, static_cast<int>(distance)};
    }

    // Only a candidate that agrees in the four bytes up to the one beyond the best match can be better.
    int tail = std::max(best.length - kShortestMatch, 0);
    std::uint32_t tailBytes = ReadU32LE(here + tail);
    // Answers whether the search is over.
    const auto tryCandidate = [&](UINT distance) {
        const BYTE* const there = here - distance;
        if (ReadU32LE(there + tail) == tailBytes && ReadU32LE(there) == firstBytes)
        {
            if (const int length = CountEqualBytes(here, there, maxLength); length > best.length)
            {
                best = {length, static_cast<int>(distance)};
                if (length >= m_limits.niceLength || length == maxLength)
                    return true;
                tail = length - kShortestMatch;
                tailBytes = ReadU32LE(here + tail);
            }
        }
        return --maxCandidates <= 0;
    };
    if constexpr (kGroupLinks == 1)
        FollowSlots(candidates.chainHead, reach, tryCandidate);
    else
        WalkGroups(candidates, reach, tryCandidate);
    return best;
}

template <typename Group>
template <typename TryCandidate>
[[gnu::always_inline]] inline void CHashChainFinder<Group>::FollowSlots(Link link, UINT reach,
                                                                        TryCandidate& tryCandidate)
{
    const int position = m_cursor - 1;
    for (;; link = static_cast<Link>(m_chains[link & (kHistorySize - 1)]))
    {
        const UINT distance = static_cast<Link>(position - link);
        if (distance - 1 >= reach || tryCandidate(distance))
            break;
    }
}

// A group holds the chain as it was when its string was entered, which is the chain as it is while each link
// leads farther back: a slot within reach is taken only by a string that comes later than the one before it.
// A link that does not lead farther back is a stale one that chance has brought within reach, and the walk goes
// on from its slot as from a new head.
template <typename Group>
template <typename TryCandidate>
[[gnu::always_inline]] inline void CHashChainFinder<Group>::WalkGroups(const Candidates& candidates, UINT reach,
                                                                       TryCandidate& tryCandidate)
{
    const int position = m_cursor - 1;
    UINT distance = static_cast<Link>(position - candidates.chainHead);
    // Where the new string took the head's slot, the head lies 32K back, out of reach.
    if (distance - 1 >= reach || tryCandidate(distance))
        return;
    // How much farther back than the last candidate the next may lie.
    UINT budget = reach - distance;
    Link last = candidates.chainHead;
    Group group = candidates.headSlot;
    for (;;)
    {
        // The next group is on its way while this one is tried.
        Group following = m_chains[(group >> (kGroupLinks - 1) * kLinkBits) & (kHistorySize - 1)];
        // How far each link lies behind the one before it, lane by lane, without borrows between the lanes:
        // from 1 to the budget where it leads farther back and within reach, above 32K where it does not.
        const Group before = group << kLinkBits | last;
        Group steps = ((before | kHighBits) - (group & ~kHighBits)) ^ ((before ^ ~group) & kHighBits);
        last = static_cast<Link>(group >> (kGroupLinks - 1) * kLinkBits);
#pragma GCC unroll 4
        for (int i = 0; i < kGroupLinks; ++i, steps >>= kLinkBits, group >>= kLinkBits)
        {
            const UINT step = static_cast<Link>(steps);
            if (step - 1 >= budget)
            {
                distance = static_cast<Link>(distance + step);
                if (distance - 1 >= reach)
                    return;
                // A stale link within reach leads to a string whose slot is as it was entered: the chain goes on
                // from there.
                last = static_cast<Link>(group);
                following = m_chains[last & (kHistorySize - 1)];
                budget = reach - distance;
                if (tryCandidate(distance))
                    return;
                break;
            }
            budget -= step;
            distance += step;
            if (tryCandidate(distance))
                return;
        }
        group = following;
    }
}

template <typename Group>
inline typename CHashChainFinder<Group>::Link CHashChainFinder<Group>::EnterHeads(int position)
{
    const std::uint32_t product = Scramble(ReadU32LE(m_bytes + position));
    Link& chainHead = m_chainHeads[ChainHash(product)];
    const Link earlier = chainHead;
    m_latestShort[ShortHash(product)] = chainHead = static_cast<Link>(position);
    return earlier;
}

template <typename Group>
inline void CHashChainFinder<Group>::EnterStrings(int position, int stop)
{
    if (stop - position >= kLongSkip)
    {
        EnterRun(position, stop);
    }
    else
    {
        for (; position < stop; ++position)
            Enter(position);
    }
}

template <typename Group>
inline void CHashChainFinder<Group>::Skip(int count)
{
    EnterStrings(m_cursor, std::min(m_cursor + count, m_end - kHashedBytes + 1));
    m_cursor += count;
}

template <typename Group>
inline void CHashChainFinder<Group>::SkipMatch(const Match& match, int passed)
{
    const int count = match.length - passed;
    if constexpr (kGroupLinks == 1)
    {
        if (m_cursor + count + kHashedBytes <= m_end)
            FetchHeads(m_cursor + count);
        if (match.distance + kRepeatedRun < match.length && EnterRepeatedStrings(m_cursor - passed, match))
        {
            m_cursor += count;
            return;
        }
    }
    Skip(count);
}
