/*
 * Keeps a Huffman tree as an array of nodes in order of rising frequency, with the root last and
 * siblings side by side. Coding walks the parent links up from a leaf, decoding the child links
 * down from the root. After each symbol both sides rebuild if it is due and then update, in that
 * order, or their trees would drift apart.
 */
#include "codecs/huffman/DynamicHuffman2Encoder.h"

#include <algorithm>

CDynamicHuffman2Encoder::CDynamicHuffman2Encoder(CIOStream* stream, int tableSize, int symbolCount, UINT)
    : m_stream(stream),
      m_symbols(symbolCount),
      m_nodes(2 * symbolCount - 1),
      m_frequency(static_cast<std::size_t>(3 * std::max(tableSize, symbolCount))),
      m_child(m_frequency.size()),
      m_parent(m_frequency.size())
{
    Reset();
}

void CDynamicHuffman2Encoder::Reset()
{
    for (int symbol = 0; symbol < m_symbols; ++symbol)
    {
        m_frequency[symbol] = 1;
        m_child[symbol] = symbol + m_nodes;
        m_parent[symbol + m_nodes] = symbol;
    }
    // With three symbols, node 3 joins nodes 0 and 1 with frequency 2, and the root, node 4, joins
    // nodes 2 and 3 with frequency 3.
    for (int node = m_symbols, pair = 0; node < m_nodes; ++node, pair += 2)
    {
        m_frequency[node] = m_frequency[pair] + m_frequency[pair + 1];
        m_child[node] = pair;
        m_parent[pair] = m_parent[pair + 1] = node;
    }
    // Higher than a count can get before a rebuild, so the scan in Update stops here. The root's
    // parent of 0 ends the climb there.
    m_frequency[m_nodes] = kSentinel;
    m_parent[Root()] = 0;
}

int CDynamicHuffman2Encoder::GetCodeLength(int symbol) const
{
    int length = 0;
    for (int node = m_parent[m_nodes + symbol]; node != Root(); node = m_parent[node])
        ++length;
    return length;
}

void CDynamicHuffman2Encoder::EncodeSymbol(int symbol)
{
    m_bits.clear();
    // Pairs start at even nodes, so the lowest bit of a node tells which child it is.
    for (int node = m_parent[m_nodes + symbol]; node != Root(); node = m_parent[node])
        m_bits.push_back(static_cast<BYTE>(node & 1));
    // Gathered from the leaf up; the stream wants the bit next to the root first.
    for (auto bit = m_bits.rbegin(); bit != m_bits.rend(); ++bit)
        m_stream->PutBits(*bit, 1);
    RebuildIfDue();
    Update(symbol);
}

int CDynamicHuffman2Encoder::DecodeSymbol()
{
    int node = m_child[Root()];
    while (node < m_nodes)
        node = m_child[node + static_cast<int>(m_stream->GetBits(1))];
    const int symbol = node - m_nodes;
    RebuildIfDue();
    Update(symbol);
    return symbol;
}

void CDynamicHuffman2Encoder::RebuildIfDue()
{
    if (m_frequency[Root()] > kRebuildFrequency)
        Rebuild();
}

void CDynamicHuffman2Encoder::Update(int symbol)
{
    int node = m_parent[m_nodes + symbol];
    do
    {
        const int frequency = ++m_frequency[node];
        // Counts of 1, 1, 1, 2 show the exchange: raising node 0 to 2 swaps it with node 2,
        // leaving 1, 1, 2, 2, still in order.
        if (frequency > m_frequency[node + 1])
        {
            // The last node whose frequency is below the new one takes this one's place.
            int other = node + 1;
            while (frequency > m_frequency[++other])
            {
            }
            --other;
            m_frequency[node] = m_frequency[other];
            m_frequency[other] = frequency;

            const int moved = m_child[node];
            // This also serves a leaf, whose child value is the very index of its symbol's entry
            // in the parent table.
            m_parent[moved] = other;
            if (moved < m_nodes)
                m_parent[moved + 1] = other;
            const int displaced = m_child[other];
            m_child[other] = moved;
            m_parent[displaced] = node;
            if (displaced < m_nodes)
                m_parent[displaced + 1] = node;
            m_child[node] = displaced;
            node = other;
        }
        node = m_parent[node];
    } while (node != 0);
}

void CDynamicHuffman2Encoder::Rebuild()
{
    int leaves = 0;
    for (int node = 0; node < m_nodes; ++node)
    {
        if (m_child[node] >= m_nodes)
        {
            // Rounded up, so a count of 1 stays 1 and none falls to 0.
            m_frequency[leaves] = (m_frequency[node] + 1) / 2;
            m_child[leaves] = m_child[node];
            ++leaves;
        }
    }
    for (int pair = 0, node = m_symbols; node < m_nodes; pair += 2, ++node)
    {
        const int frequency = m_frequency[pair] + m_frequency[pair + 1];
        int place = node - 1;
        // Ends above the pair at the latest, as the sum is not below either of its parts. So the
        // shift that follows never moves a pair that already has its parent.
        while (frequency < m_frequency[place])
            --place;
        ++place;
        std::move_backward(m_frequency.begin() + place, m_frequency.begin() + node, m_frequency.begin() + node + 1);
        std::move_backward(m_child.begin() + place, m_child.begin() + node, m_child.begin() + node + 1);
        m_frequency[place] = frequency;
        m_child[place] = pair;
    }
    // Parents are set only now, because the insertions above keep shifting nodes.
    for (int node = 0; node < m_nodes; ++node)
    {
        const int child = m_child[node];
        m_parent[child] = node;
        if (child < m_nodes)
            m_parent[child + 1] = node;
    }
}
