#include "codecs/huffman/GrowingHuffmanCoder.h"

#include <utility>

CGrowingHuffmanCoder::CGrowingHuffmanCoder(CIOStream* stream, int maxSymbols)
    : m_stream(stream), m_maxSymbols(maxSymbols), m_frequency(2 * static_cast<std::size_t>(maxSymbols)),
      m_child(2 * static_cast<std::size_t>(maxSymbols)), m_parent(2 * static_cast<std::size_t>(maxSymbols)),
      m_leaf(static_cast<std::size_t>(maxSymbols))
{
    Reset();
}

void CGrowingHuffmanCoder::Reset()
{
    m_frequency[0] = 1;
    m_child[0] = ~0;
    m_parent[0] = 0;
    m_leaf[0] = 0;
    m_last = 0;
    m_total = 0;
    m_symbolCount = 1;
}

void CGrowingHuffmanCoder::Link(int node)
{
    const int child = m_child[node];
    if (IsLeaf(child))
    {
        m_leaf[~child] = node;
    }
    else
    {
        m_parent[child] = node;
        m_parent[child - 1] = node;
    }
}

void CGrowingHuffmanCoder::SwapContents(int a, int b)
{
    std::swap(m_child[a], m_child[b]);
    Link(a);
    Link(b);
}

void CGrowingHuffmanCoder::AddSymbol(int symbol)
{
    if (m_symbolCount >= m_maxSymbols)
        return;
    // The last node becomes internal: its old content moves to the node after it, and the new symbol, with
    // no count yet, to the one after that.
    const int split = m_last;
    const int moved = split + 1;
    const int added = split + 2;
    m_child[moved] = m_child[split];
    m_frequency[moved] = m_frequency[split];
    m_child[added] = ~symbol;
    m_frequency[added] = 0;
    m_child[split] = added;
    Link(moved);
    Link(added);
    Link(split);
    // Above every count, so that the root never trades places.
    if (split == 0)
        m_frequency[0] = kRootFrequency;
    m_last = added;
    ++m_symbolCount;
    Update(symbol);
}

int CGrowingHuffmanCoder::IncrementNode(int node)
{
    // The first node with the same count leads the run; taking its place keeps the sibling order when the
    // count grows.
    int leader = node;
    while (leader > 1 && m_frequency[leader - 1] == m_frequency[node])
        --leader;
    if (leader != node)
    {
        SwapContents(node, leader);
        node = leader;
    }
    ++m_frequency[node];
    return m_parent[node];
}

void CGrowingHuffmanCoder::Update(int symbol)
{
    if (m_total == kRebuildTotal)
        Rebuild();
    for (int node = m_leaf[symbol]; node != 0;)
        node = IncrementNode(node);
    ++m_total;
}

void CGrowingHuffmanCoder::Rebuild()
{
    const int end = m_last + 1;
    if (end < 3)
        return;
    // The leaves with halved counts, in node order, to the front.
    int j = 0;
    for (int i = 0; i < end; ++i)
    {
        if (IsLeaf(m_child[i]))
        {
            m_frequency[j] = (m_frequency[i] + 1) / 2;
            m_child[j] = m_child[i];
            ++j;
        }
    }
    --j;
    // From the back, each pair's parent goes after the leaves whose counts are above its own.
    int i = end - 1;
    int pair = end - 2;
    while (i >= 0)
    {
        while (i >= pair && i >= 0 && j >= 0)
        {
            m_frequency[i] = m_frequency[j];
            m_child[i] = m_child[j];
            --i;
            --j;
        }
        if (i < 0)
            break;
        const unsigned sum = m_frequency[pair] + m_frequency[pair + 1];
        int k = 0;
        while (k <= j && sum < m_frequency[k])
            ++k;
        while (j >= k)
        {
            m_frequency[i] = m_frequency[j];
            m_child[i] = m_child[j];
            --i;
            --j;
        }
        m_frequency[i] = sum;
        m_child[i] = pair + 1;
        --i;
        pair -= 2;
    }
    for (int node = 0; node < end; ++node)
        Link(node);
    m_total = m_frequency[0];
    m_frequency[0] = kRootFrequency;
}

int CGrowingHuffmanCoder::GetCodeLength(int symbol) const
{
    int length = 0;
    for (int node = m_leaf[symbol]; node != 0; node = m_parent[node])
        ++length;
    return length;
}

void CGrowingHuffmanCoder::EncodeSymbol(int symbol)
{
    // The path is found from the leaf up, but the stream wants the bit next to the root first.
    std::vector<BYTE> bits;
    for (int node = m_leaf[symbol]; node != 0; node = m_parent[node])
        bits.push_back(static_cast<BYTE>(node & 1));
    for (auto bit = bits.rbegin(); bit != bits.rend(); ++bit)
        m_stream->PutBits(*bit, 1);
    Update(symbol);
}

int CGrowingHuffmanCoder::DecodeSymbol()
{
    int node = 0;
    while (!IsLeaf(m_child[node]))
        node = m_child[node] - static_cast<int>(m_stream->GetBits(1));
    const int symbol = ~m_child[node];
    Update(symbol);
    return symbol;
}
