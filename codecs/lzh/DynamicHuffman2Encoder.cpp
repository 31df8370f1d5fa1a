/*
 * Codes symbols with a tree that adapts to their frequencies. The nodes are array slots in rising
 * order of frequency; m_child holds the first of two neighbouring children, or the symbol plus
 * m_nodeCount for a leaf, and m_parent leads back up from either. EncodeSymbol climbs from leaf to
 * root and DecodeSymbol descends. Both then rebuild if needed and update, in that order, or the
 * two trees would part.
 */
#include "codecs/lzh/DynamicHuffman2Encoder.h"

#include <algorithm>

CDynamicHuffman2Encoder::CDynamicHuffman2Encoder(CIOStream* stream, int tableSize, int symbolCount, UINT)
    : m_stream(stream), m_frequency(3 * tableSize), m_child(3 * tableSize), m_parent(3 * tableSize),
      m_symbolCount(symbolCount), m_nodeCount(2 * symbolCount - 1)
{
    Reset();
}

// Leaves first, then the nodes that pair them in order, the root last.
void CDynamicHuffman2Encoder::Reset()
{
    const int n = m_symbolCount;
    const int t = m_nodeCount;
    for (int symbol = 0; symbol < n; ++symbol)
    {
        m_frequency[symbol] = 1;
        m_child[symbol] = symbol + t;
        m_parent[symbol + t] = symbol;
    }
    // With 3 symbols there are 5 nodes: node 3 pairs 0 and 1 with frequency 2, and node 4, the
    // root, pairs 2 and 3 with frequency 3.
    for (int i = n, j = 0; i < t; ++i, j += 2)
    {
        m_frequency[i] = m_frequency[j] + m_frequency[j + 1];
        m_child[i] = j;
        m_parent[j] = m_parent[j + 1] = i;
    }
    // Above every frequency, so that the searches of Update stop.
    m_frequency[t] = 0xFFFF;
    // Node 0 is a leaf in every tree, so a parent of 0 can mark the root and end the loop of
    // Update.
    m_parent[t - 1] = 0;
}

void CDynamicHuffman2Encoder::EncodeSymbol(int symbol)
{
    std::uint32_t code = 0;
    int length = 0;
    // Siblings sit at an even index and the one after it, so the low bit of a node says which
    // branch leads to it. The climb meets the last branch first, which puts the branch at the root
    // in the highest bit.
    for (int node = m_parent[symbol + m_nodeCount]; node != m_nodeCount - 1; node = m_parent[node])
    {
        code |= static_cast<std::uint32_t>(node & 1) << length;
        ++length;
    }
    // The longest code of 314 symbols whose frequencies are halved at 0x8000 stays within 32 bits.
    m_stream->PutBits(code, length);
    if (m_frequency[m_nodeCount - 1] >= kRebuildFrequency)
        Rebuild();
    Update(symbol);
}

int CDynamicHuffman2Encoder::DecodeSymbol()
{
    int node = m_child[m_nodeCount - 1];
    while (node < m_nodeCount)
        node = m_child[node + static_cast<int>(m_stream->GetBits(1))];
    const int symbol = node - m_nodeCount;
    if (m_frequency[m_nodeCount - 1] >= kRebuildFrequency)
        Rebuild();
    Update(symbol);
    return symbol;
}

void CDynamicHuffman2Encoder::Rebuild()
{
    const int n = m_symbolCount;
    const int t = m_nodeCount;
    // Gathers the leaves at the front in their old order. Halving rounds up, so a frequency of 1
    // stays 1 and no leaf drops to 0.
    for (int i = 0, j = 0; i < t; ++i)
    {
        if (m_child[i] >= t)
        {
            m_frequency[j] = (m_frequency[i] + 1) >> 1;
            m_child[j] = m_child[i];
            ++j;
        }
    }
    // Each new node goes in behind those that are no more frequent. Its children lie below that
    // place, so the shift does not move them and i stays a valid link.
    for (int i = 0, j = n; j < t; i += 2, ++j)
    {
        const std::int32_t frequency = m_frequency[i] + m_frequency[i + 1];
        int k = j - 1;
        while (frequency < m_frequency[k])
            --k;
        ++k;
        std::copy_backward(m_frequency.begin() + k, m_frequency.begin() + j, m_frequency.begin() + j + 1);
        std::copy_backward(m_child.begin() + k, m_child.begin() + j, m_child.begin() + j + 1);
        m_frequency[k] = frequency;
        m_child[k] = i;
    }
    for (int i = 0; i < t; ++i)
    {
        const int k = m_child[i];
        m_parent[k] = i;
        if (k < t)
            m_parent[k + 1] = i;
    }
}

void CDynamicHuffman2Encoder::Update(int symbol)
{
    const int t = m_nodeCount;
    int c = m_parent[symbol + t];
    do
    {
        const std::int32_t k = ++m_frequency[c];
        if (k > m_frequency[c + 1])
        {
            // Finds the last slot that is still less frequent. If node 0 rises to 2 in 1, 1, 1, 2,
            // it changes places with node 2, which gives 1, 1, 2, 2.
            int l = c + 1;
            while (k > m_frequency[++l])
            {
            }
            --l;
            m_frequency[c] = m_frequency[l];
            m_frequency[l] = k;

            // The two slots exchange what hangs below them but keep their own parents, so just the
            // links between them and their children change.
            const int i = m_child[c];
            m_parent[i] = l;
            if (i < t)
                m_parent[i + 1] = l;
            const int j = m_child[l];
            m_child[l] = i;
            m_parent[j] = c;
            if (j < t)
                m_parent[j + 1] = c;
            m_child[c] = j;
            c = l;
        }
        c = m_parent[c];
    } while (c != 0);
}
