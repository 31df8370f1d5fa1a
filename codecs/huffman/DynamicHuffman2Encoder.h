#pragma once

#include "framework/streams/IOStream.h"
#include "platform/Object.h"

#include <vector>

// An adaptive Huffman code over a fixed set of symbols, for a stream that packs the most significant bit
// first. Coder and decoder start from the same tree, which pairs the symbols in order, and adapt it after
// every symbol; frequencies are halved once the root's passes 0x7FFF.
class CDynamicHuffman2Encoder : public CObject
{
public:
    // The table size is the symbol count of the largest code that the coder is to hold; flags are unused.
    CDynamicHuffman2Encoder(CIOStream* stream, int tableSize, int symbolCount, UINT flags = 0);

    void SetStream(CIOStream* stream) { m_stream = stream; }

    void Reset();
    void EncodeSymbol(int symbol);
    // Below the symbol count.
    int DecodeSymbol();
    void Rebuild();
    void Update(int symbol);
    // Every symbol is in the tree from the start.
    void AddSymbol(int /*symbol*/) {}

    // The length of the symbol's code now.
    int GetCodeLength(int symbol) const;

private:
    static constexpr int kSentinel = 0xFFFF;
    static constexpr int kRebuildFrequency = 0x7FFF;

    int Root() const { return m_nodes - 1; }
    void RebuildIfDue();

    CIOStream* m_stream;
    int m_symbols;
    int m_nodes;
    std::vector<int> m_frequency;
    // An internal node's first child, the second being the next node; for a leaf, the node count plus its
    // symbol.
    std::vector<int> m_child;
    // By node, and after the nodes by symbol: the leaf that holds it.
    std::vector<int> m_parent;
    std::vector<BYTE> m_bits;
};
