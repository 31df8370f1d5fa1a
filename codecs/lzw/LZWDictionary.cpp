/*
 * Keeps the strings of an LZW coder as codes that each name a prefix and one more byte. Allocate
 * comes first and settles the use: an encoder gets a hash index to search, a decoder a stack and
 * string lengths. Clear and RemoveLeaves free codes, and must keep nodes, lengths, index and the
 * remembered miss in step.
 */
#include "codecs/lzw/LZWDictionary.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>
#include <utility>

void CLZWDictionary::Allocate(bool searchable)
{
    m_nodes.resize(kCodeCount);
    if (searchable)
    {
        // At most 65,280 codes share 131,072 slots, so every probe ends at a free one.
        m_index.resize(kIndexMask + 1);
    }
    else
    {
        m_stack.resize(kCodeCount);
        m_lengths.resize(kCodeCount);
    }
}

void CLZWDictionary::Clear()
{
    if (m_nodes.empty())
        return;
    m_missedKey = -1;
    // Both fills need the old limit, so it is reset only by the second.
    if (!m_lengths.empty())
        std::fill_n(m_lengths.begin(), m_usedLimit, 0);
    std::fill_n(m_nodes.begin(), std::exchange(m_usedLimit, kRootCount), Node{});
    std::ranges::fill(m_index, 0);
}

void CLZWDictionary::RemoveLeaves()
{
    // A stream of nothing but such requests yields no data, and so could not even be cancelled.
    if (!std::exchange(m_mayHaveLeaves, false))
        return;

    // Data that repeats itself frees few codes at a time, and so asks for this often.
    const int usedLimit = m_usedLimit;
    Node* const nodes = m_nodes.data();
    m_isPrefix.assign(usedLimit, 0);
    BYTE* const isPrefix = m_isPrefix.data();
    // Every prefix is marked before a code is freed, so one call takes only the outermost codes:
    // with 259 built on 258, 259 goes and 258 stays.
    for (int code = kRootCount; code < usedLimit; ++code)
    {
        if (const int prefix = nodes[code].prefix; nodes[code].used && prefix < usedLimit)
            isPrefix[prefix] = 1;
    }

    std::uint16_t* const lengths = m_lengths.empty() ? nullptr : m_lengths.data();
    bool mayHaveLeaves = false;
    for (int code = kRootCount; code < usedLimit; ++code)
    {
        if (!isPrefix[code])
        {
            mayHaveLeaves |= std::exchange(nodes[code].used, false);
            if (lengths)
                lengths[code] = 0;
        }
    }
    m_mayHaveLeaves = mayHaveLeaves;

    if (!m_index.empty())
    {
        // Emptying single slots would cut linear probes short of the entries behind them, so the
        // index is rebuilt, and the remembered slot is void.
        m_missedKey = -1;
        std::ranges::fill(m_index, 0);
        for (int code = kRootCount; code < usedLimit; ++code)
        {
            if (nodes[code].used)
                AddToIndex(code);
        }
    }
}

void CLZWDictionary::AddToIndex(int code)
{
    if (m_index.empty())
        return;
    const Node& node = m_nodes[code];
    UINT slot = std::exchange(m_missedKey, -1) == (node.prefix << 8 | node.byte)
                    ? m_missedSlot
                    : Hash(node.prefix, node.byte);
    while (m_index[slot])
        slot = (slot + 1) & kIndexMask;
    m_index[slot] = static_cast<std::uint16_t>(code);
}

// Walks from the last byte to the first, filling the stack from its end. Needs the stack of
// Allocate(false).
std::span<const BYTE> CLZWDictionary::Expand(int code)
{
    const Node* const nodes = m_nodes.data();
    BYTE* const bottom = m_stack.data();
    BYTE* const end = bottom + m_stack.size();
    BYTE* first = end;
    while (code >= kRootCount)
    {
        const Node node = nodes[code];
        if (!node.used)
            ThrowArchiverException(ArchiveError::LzwCode);
        *--first = node.byte;
        // Only prefixes that run in a circle get this far.
        if (first == bottom)
            ThrowArchiverException(ArchiveError::LzwStack);
        code = node.prefix;
    }
    *--first = static_cast<BYTE>(code);
    return {first, end};
}
