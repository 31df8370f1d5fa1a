#include "codecs/huffman/CodeLengths.h"

#include <algorithm>

namespace
{

// A frequency above its symbol, so that leaves sort as plain numbers. Where every frequency fits in 16 bits,
// so does every sum of them, and a leaf and a weight fit in 32 bits, which a 32-bit build compares and adds
// in one step instead of two. A 64-bit build does either in one, and would only pay for the test.
constexpr int kSymbolBits = 16;

template <typename Leaf>
std::vector<Leaf> SortRarestFirst(std::span<const std::uint32_t> frequencies)
{
    std::vector<Leaf> leaves;
    leaves.reserve(frequencies.size());
    for (std::size_t symbol = 0; symbol < frequencies.size(); ++symbol)
    {
        if (frequencies[symbol] != 0)
            leaves.push_back(Leaf{frequencies[symbol]} << kSymbolBits | symbol);
    }
    std::ranges::sort(leaves);
    return leaves;
}

// Builds Huffman's tree, and counts its leaves by depth. Those that lie too deep count for the maximum.
template <typename Leaf>
std::vector<int> CountLeavesByDepth(const std::vector<Leaf>& leaves, int maxLength)
{
    struct Node
    {
        Leaf weight;
        int parent;
        int depth;
    };
    const int leafCount = static_cast<int>(leaves.size());
    const int root = 2 * leafCount - 2;
    std::vector<Node> nodes(root + 1);
    for (int i = 0; i < leafCount; ++i)
        nodes[i].weight = leaves[i] >> kSymbolBits;

    // Inner nodes come into being in order of weight, so the lightest node heads one of two queues.
    int nextLeaf = 0;
    int nextInner = leafCount;
    for (int parent = leafCount; parent <= root; ++parent)
    {
        for (int child = 0; child < 2; ++child)
        {
            const bool takeLeaf = nextLeaf < leafCount &&
                                  (nextInner == parent || nodes[nextLeaf].weight <= nodes[nextInner].weight);
            Node& lightest = nodes[takeLeaf ? nextLeaf++ : nextInner++];
            lightest.parent = parent;
            nodes[parent].weight += lightest.weight;
        }
    }

    std::vector<int> counts(maxLength + 1);
    for (int i = root - 1; i >= 0; --i)
    {
        nodes[i].depth = nodes[nodes[i].parent].depth + 1;
        if (i < leafCount)
            ++counts[std::min(nodes[i].depth, maxLength)];
    }
    return counts;
}

// Makes room for the leaves that were raised to the maximum length, by pairing them with shorter codes.
void RemoveExcess(std::vector<int>& counts, int maxLength)
{
    std::int64_t excess = -(std::int64_t{1} << maxLength);
    for (int length = 1; length <= maxLength; ++length)
        excess += std::int64_t{counts[length]} << (maxLength - length);

    for (; excess > 0; --excess)
    {
        int length = maxLength - 1;
        while (counts[length] == 0)
            --length;
        --counts[maxLength];
        --counts[length];
        counts[length + 1] += 2;
    }
}

template <typename Leaf>
std::vector<BYTE> ComputeLengths(std::span<const std::uint32_t> frequencies, int maxLength)
{
    const std::vector<Leaf> leaves = SortRarestFirst<Leaf>(frequencies);
    std::vector<int> counts = CountLeavesByDepth(leaves, maxLength);
    RemoveExcess(counts, maxLength);

    std::vector<BYTE> lengths(frequencies.size());
    auto leaf = leaves.begin();
    for (int length = maxLength; length > 0; --length)
    {
        for (int i = 0; i < counts[length]; ++i)
            lengths[static_cast<std::uint16_t>(*leaf++)] = static_cast<BYTE>(length);
    }
    return lengths;
}

} // namespace

std::vector<BYTE> ComputeCodeLengths(std::span<const std::uint32_t> frequencies, int maxLength)
{
    const auto isSmall = [](std::uint32_t frequency) { return frequency >> kSymbolBits == 0; };
    const bool small = sizeof(std::size_t) < sizeof(std::uint64_t) &&
                       frequencies.size() <= 1u << kSymbolBits && std::ranges::all_of(frequencies, isSmall);
    return small ? ComputeLengths<std::uint32_t>(frequencies, maxLength)
                 : ComputeLengths<std::uint64_t>(frequencies, maxLength);
}
