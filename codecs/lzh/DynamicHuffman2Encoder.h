#pragma once

#include "framework/streams/IOStream.h"
#include "platform/Object.h"

#include <vector>

// An adaptive Huffman code whose tree the encoder and the decoder update alike after every symbol. The nodes
// stay in order of their frequencies, so that an update only exchanges nodes on the way to the root.
class CDynamicHuffman2Encoder : public CObject
{
public:
    // The stream may be set later. Every symbol has a code from the start.
    CDynamicHuffman2Encoder(CIOStream* stream, int tableSize, int symbolCount, UINT flags = 0);

    void SetStream(CIOStream* stream) { m_stream = stream; }

    void Reset();
    void EncodeSymbol(int symbol);
    int DecodeSymbol();
    void Rebuild();
    void Update(int symbol);
    void AddSymbol(int /*symbol*/) {}

private:
    static constexpr std::int32_t kRebuildFrequency = 0x8000;

    CIOStream* m_stream;
    std::vector<std::int32_t> m_frequency;
    std::vector<std::int32_t> m_child;
    std::vector<std::int32_t> m_parent;
    int m_symbolCount;
    // The number of nodes; the root is the last.
    int m_nodeCount;
};
