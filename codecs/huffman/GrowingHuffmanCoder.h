#pragma once

#include "framework/streams/IOStream.h"
#include "platform/Object.h"

#include <vector>

// An adaptive Huffman code whose alphabet grows: it starts with symbol 0 alone, which takes no bits, and
// each AddSymbol splits the last node of the tree to hold one more symbol. -lh2- codes its match positions
// so, the alphabet following how far back the data reaches. The tree keeps the frequencies in sibling order
// from the root down; the totals are halved once 0x8000 symbols have been coded since the last halving.
class CGrowingHuffmanCoder : public CObject
{
public:
    CGrowingHuffmanCoder(CIOStream* stream, int maxSymbols);

    void SetStream(CIOStream* stream) { m_stream = stream; }

    void Reset();
    // Symbols are added in order, 1 first; one past the maximum is ignored.
    void AddSymbol(int symbol);
    // Below the symbol count.
    void EncodeSymbol(int symbol);
    int DecodeSymbol();

    int GetSymbolCount() const { return m_symbolCount; }
    int GetCodeLength(int symbol) const;

private:
    static constexpr unsigned kRootFrequency = 0xFFFF;
    static constexpr unsigned kRebuildTotal = 0x8000;

    static bool IsLeaf(int child) { return child < 0; }
    void Update(int symbol);
    int IncrementNode(int node);
    void SwapContents(int a, int b);
    void Link(int node);
    void Rebuild();

    CIOStream* m_stream;
    int m_maxSymbols;
    int m_symbolCount = 0;
    // The highest node in use; the root is node 0.
    int m_last = 0;
    unsigned m_total = 0;
    std::vector<unsigned> m_frequency;
    // Of an internal node, the first of its two children (bit 0), the second (bit 1) being the node before
    // it; of a leaf, the complement of its symbol.
    std::vector<int> m_child;
    std::vector<int> m_parent;
    std::vector<int> m_leaf;
};
