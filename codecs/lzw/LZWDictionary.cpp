#include "codecs/lzw/LZWDictionary.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>
#include <utility>

void CLZWDictionary::Allocate(bool searchable)
{
    m_nodes.resize(kCodeCount);
    if (searchable)
        m_index.resize(kIndexMask + 1);
    else
        m_stack.resize(kCodeCount);
}

void CLZWDictionary::Clear()
{
    std::fill_n(m_nodes.begin(), std::exchange(m_usedLimit, kRootCount), Node{});
    std::ranges::fill(m_index, 0);
}

void CLZWDictionary::RemoveLeaves()
{
    // A stream of nothing but such requests yields no data, and so could not even be cancelled.
    if (!std::exchange(m_mayHaveLeaves, false))
        return;

    std::vector<bool> isPrefix(kCodeCount);
    for (int code = kRootCount; code < m_usedLimit; ++code)
    {
        if (IsUsed(code))
            isPrefix[m_nodes[code].prefix] = true;
    }

    std::ranges::fill(m_index, 0);
    for (int code = kRootCount; code < m_usedLimit; ++code)
    {
        if (!isPrefix[code])
            m_mayHaveLeaves |= std::exchange(m_nodes[code].used, false);
        else if (IsUsed(code))
            AddToIndex(code);
    }
}

void CLZWDictionary::AddToIndex(int code)
{
    if (m_index.empty())
        return;
    UINT slot = Hash(m_nodes[code].prefix, m_nodes[code].byte);
    while (m_index[slot])
        slot = (slot + 1) & kIndexMask;
    m_index[slot] = static_cast<std::uint16_t>(code);
}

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
