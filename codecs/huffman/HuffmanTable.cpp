/*
 * Fills the lookup tables that Decode walks. Build sizes the root table by the longest code, up to
 * kMaxRootBits, and adds the codes one at a time. AddCode follows or creates links to sub-tables
 * until the rest of a code fits in one table, then fills its slots there. A slot can be claimed
 * once, so overlapping codes are found in whatever order they come.
 */
#include "codecs/huffman/HuffmanTable.h"

#include "codecs/huffman/HuffmanException.h"

#include <algorithm>

namespace
{

// Enough for codes of 16 bits to need only one sub-table.
constexpr int kMaxSubTableBits = 6;

} // namespace

void CHuffmanTable::Build(std::span<const std::uint32_t> codes, std::span<const BYTE> lengths, bool msbFirst)
{
    const int longest = lengths.empty() ? 0 : std::ranges::max(lengths);
    m_rootBits = std::min(longest, kMaxRootBits);
    // Without any codes the root is a single unused entry, for which Decode throws.
    m_entries.assign(std::size_t{1} << m_rootBits, Entry());
    for (UINT symbol = 0; symbol < lengths.size(); ++symbol)
    {
        if (lengths[symbol] != 0)
            AddCode(symbol, codes[symbol], lengths[symbol], longest, msbFirst);
    }
}

void CHuffmanTable::BuildSingle(int symbol)
{
    m_rootBits = 0;
    m_entries.assign(1, Entry::Symbol(symbol, 0));
}

void CHuffmanTable::AddCode(UINT symbol, std::uint32_t code, int length, int longest, bool msbFirst)
{
    if (code >> length != 0)
        ThrowHuffmanException(HuffmanError::OverlappingCodes);

    std::size_t table = 0;
    int indexBits = m_rootBits;
    // Each level takes the next indexBits of the code. With a longest code of 16 bits, the root
    // takes 10 and the sub-table the other 6.
    while (length > indexBits)
    {
        length -= indexBits;
        longest -= indexBits;
        const UINT index = msbFirst ? code >> length : code & ((1u << indexBits) - 1);
        code = msbFirst ? code & ((1u << length) - 1) : code >> indexBits;

        const Entry link = FindOrAddSubTable(table + index, std::min(longest, kMaxSubTableBits));
        table = link.GetSubTableOffset();
        indexBits = link.GetBits();
    }

    // The code takes every slot whose index begins with it, whatever bits follow.
    const int freeBits = indexBits - length;
    // In a 3-bit table the 2-bit code 01 takes slots 1 and 5 when the least significant bit comes
    // first, and slots 2 and 3 otherwise.
    const std::size_t step = msbFirst ? 1 : std::size_t{1} << length;
    std::size_t slot = table + (msbFirst ? code << freeBits : code);
    for (int count = 1 << freeBits; count > 0; --count, slot += step)
    {
        if (!m_entries[slot].IsUnused())
            ThrowHuffmanException(HuffmanError::OverlappingCodes);
        m_entries[slot] = Entry::Symbol(symbol, length);
    }
}

CHuffmanTable::Entry CHuffmanTable::FindOrAddSubTable(std::size_t slot, int bits)
{
    if (m_entries[slot].IsUnused())
    {
        // The new table starts at the present end, so the link has to be made before the resize
        // moves that end.
        m_entries[slot] = Entry::Link(m_entries.size(), bits);
        m_entries.resize(m_entries.size() + (std::size_t{1} << bits));
    }
    if (!m_entries[slot].IsLink())
        ThrowHuffmanException(HuffmanError::OverlappingCodes);
    return m_entries[slot];
}
