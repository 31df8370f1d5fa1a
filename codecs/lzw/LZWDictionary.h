#pragma once

#include "platform/Types.h"

#include <span>
#include <vector>

// The strings of an LZW coder. Codes below 256 are the single bytes; every other code is unused, or stands
// for the string of another code, its prefix, and one more byte.
class CLZWDictionary
{
public:
    static constexpr int kRootCount = 256;
    static constexpr int kMaxCodeWidth = 16;
    static constexpr int kNoCode = -1;

    // Only an encoder needs to search.
    void Allocate(bool searchable);
    // Also before Allocate, when it does nothing.
    void Clear();
    // Frees every code that is the prefix of no other.
    void RemoveLeaves();

    bool IsUsed(int code) const { return m_nodes[code].used; }
    void Add(int code, int prefix, BYTE byte);
    void SetLastByte(int code, BYTE byte) { m_nodes[code].byte = byte; }
    // The code of the prefix followed by the byte, or kNoCode.
    int Find(int prefix, BYTE byte) const;

    // The string of a code, valid until the next call. Throws when the code has none.
    std::span<const BYTE> Expand(int code);
    // For a decoder: writes the string of a code straight to the output, when it fits in the room and every
    // code on its way is used and as long as when it was added. Answers its length, or 0 where Expand is to
    // decide.
    int ExpandInto(int code, BYTE* output, std::size_t room) const;

private:
    struct Node
    {
        std::uint16_t prefix;
        BYTE byte;
        bool used;
    };

    static constexpr int kCodeCount = 1 << kMaxCodeWidth;
    static constexpr int kIndexBits = kMaxCodeWidth + 1;
    static constexpr UINT kIndexMask = (1u << kIndexBits) - 1;

    int GetLength(int code) const { return code < kRootCount ? 1 : m_lengths[code]; }

    static UINT Hash(int prefix, BYTE byte)
    {
        return (prefix << 8 | byte) * 0x9E3779B1u >> (32 - kIndexBits);
    }
    void AddToIndex(int code);

    std::vector<Node> m_nodes;
    // No code from here on is used.
    int m_usedLimit = kRootCount;
    bool m_mayHaveLeaves = false;
    // An open hash table of codes; 0 marks a free slot.
    std::vector<std::uint16_t> m_index;
    // Where the last search that found nothing ended, for the string that it looked for: an encoder adds that
    // string next, in that free slot, unless the index has changed since.
    mutable int m_missedKey = -1;
    mutable UINT m_missedSlot = 0;
    std::vector<BYTE> m_stack;
    // Of a decoder's strings, or 0 for an unused code, so that a string can be written backwards where it
    // belongs. Apart from the nodes, whose size of four bytes keeps the walk along the prefixes short.
    std::vector<std::uint16_t> m_lengths;
    std::vector<BYTE> m_isPrefix;
};

inline int CLZWDictionary::Find(int prefix, BYTE byte) const
{
    UINT slot = Hash(prefix, byte);
    for (; const int code = m_index[slot]; slot = (slot + 1) & kIndexMask)
    {
        if (m_nodes[code].prefix == prefix && m_nodes[code].byte == byte)
            return code;
    }
    m_missedKey = prefix << 8 | byte;
    m_missedSlot = slot;
    return kNoCode;
}

inline void CLZWDictionary::Add(int code, int prefix, BYTE byte)
{
    m_nodes[code] = {static_cast<std::uint16_t>(prefix), byte, true};
    m_mayHaveLeaves = true;
    if (code >= m_usedLimit)
        m_usedLimit = code + 1;
    if (!m_index.empty())
        AddToIndex(code);
    else
        m_lengths[code] = static_cast<std::uint16_t>(GetLength(prefix) + 1);
}

// Every code on the way from a used one is used, and one shorter than the code before it, where no code was
// added to an unused prefix: a freed code's length is 0, so what is built on it is too short to get this far.
// The room bounds every write all the same.
inline int CLZWDictionary::ExpandInto(int code, BYTE* output, std::size_t room) const
{
    const Node* const nodes = m_nodes.data();
    const int length = GetLength(code);
    if (code >= kRootCount && (!nodes[code].used || length < 2))
        return 0;
    if (static_cast<std::size_t>(length) > room)
        return 0;
    BYTE* cursor = output + length;
    while (code >= kRootCount)
    {
        if (cursor == output + 1)
            return 0;
        const int prefix = nodes[code].prefix;
        *--cursor = nodes[code].byte;
        code = prefix;
    }
    if (cursor != output + 1)
        return 0;
    *output = static_cast<BYTE>(code);
    return length;
}
