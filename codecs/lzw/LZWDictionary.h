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
    // Writes the string of a code straight to the output, when it fits in the room and every code on its way
    // is used and as long as when it was added. Answers its length, or 0 where Expand is to decide.
    int ExpandInto(int code, BYTE* output, std::size_t room) const;

private:
    struct Node
    {
        std::uint16_t prefix;
        // Of the string; kept beside it so that a decoder can write the string backwards where it belongs.
        // Codes freed and taken again may leave it out of date: ExpandInto then finds the difference.
        std::uint16_t length;
        BYTE byte;
        bool used;
    };

    static constexpr int kCodeCount = 1 << kMaxCodeWidth;
    static constexpr int kIndexBits = kMaxCodeWidth + 1;
    static constexpr UINT kIndexMask = (1u << kIndexBits) - 1;

    int GetLength(int code) const { return code < kRootCount ? 1 : m_nodes[code].length; }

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
    std::vector<BYTE> m_stack;
};

inline int CLZWDictionary::Find(int prefix, BYTE byte) const
{
    for (UINT slot = Hash(prefix, byte); const int code = m_index[slot]; slot = (slot + 1) & kIndexMask)
    {
        if (m_nodes[code].prefix == prefix && m_nodes[code].byte == byte)
            return code;
    }
    return kNoCode;
}

inline void CLZWDictionary::Add(int code, int prefix, BYTE byte)
{
    m_nodes[code] = {static_cast<std::uint16_t>(prefix), static_cast<std::uint16_t>(GetLength(prefix) + 1), byte, true};
    m_mayHaveLeaves = true;
    if (code >= m_usedLimit)
        m_usedLimit = code + 1;
    if (!m_index.empty())
        AddToIndex(code);
}

inline int CLZWDictionary::ExpandInto(int code, BYTE* output, std::size_t room) const
{
    const int length = GetLength(code);
    if (code >= kRootCount && (!m_nodes[code].used || length < 2))
        return 0;
    if (static_cast<std::size_t>(length) > room)
        return 0;
    BYTE* cursor = output + length;
    while (code >= kRootCount)
    {
        const Node node = m_nodes[code];
        if (!node.used || cursor == output + 1)
            return 0;
        *--cursor = node.byte;
        code = node.prefix;
    }
    if (cursor != output + 1)
        return 0;
    *output = static_cast<BYTE>(code);
    return length;
}
