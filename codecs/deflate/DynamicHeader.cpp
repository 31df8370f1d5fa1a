/*
 * Turns the lengths of a block's two codes into run-length items and builds a small Huffman code
 * for those. The constructor does all of this, so that CountBits can price the header before
 * WriteCodeLengths commits to it. Both go through the same items and must agree on what each one
 * costs.
 */
#include "codecs/deflate/DynamicHeader.h"

using namespace deflate_format;

CDynamicHeader::CDynamicHeader(const BlockCodes& codes)
    : m_literalCount(codes.literals.GetSymbolCount()), m_distanceCount(codes.distances.GetSymbolCount())
{
    // Joined, because a run may pass from the literal lengths into the distance lengths: two 5s at
    // the end of one and three at the start of the other are one run of five.
    std::vector<BYTE> lengths(m_literalCount + m_distanceCount);
    std::ranges::copy(codes.literals.GetLengths(), lengths.begin());
    std::ranges::copy(codes.distances.GetLengths(), lengths.begin() + m_literalCount);

    m_items.reserve(lengths.size());
    for (auto run = lengths.begin(); run != lengths.end();)
    {
        const auto next = std::find_if(run, lengths.end(), [&](BYTE length) { return length != *run; });
        AddRun(*run, static_cast<int>(next - run));
        run = next;
    }

    CountCodeLengthSymbols();
    // Lengths of zero at the end of the header's order need not be sent, down to the minimum
    // count.
    while (m_headerCount > kMinHeaderCount && m_code.GetLengths()[kHeaderOrder[m_headerCount - 1]] == 0)
        --m_headerCount;
}

void CDynamicHeader::AddRun(BYTE length, int count)
{
    const Item plain = {length, 0, 0};
    if (length == 0)
    {
        // Long repeats come first, and short ones take what they leave: 145 zeros become one
        // repeat of 138 and one of 7.
        count = AddRepeats(kRepeatFewZeros, AddRepeats(kRepeatManyZeros, count));
    }
    else
    {
        m_items.push_back(plain);
        // The repeat symbol needs a length before it to copy. Nine 8s become one plain 8, a repeat
        // of 6 and two more plain ones.
        count = AddRepeats(kRepeatPrevious, count - 1);
    }
    m_items.insert(m_items.end(), count, plain);
}

int CDynamicHeader::AddRepeats(int symbol, int count)
{
    const Range range = GetRepeatRange(symbol);
    while (count >= range.base)
    {
        const int extra = std::min(count - range.base, (1 << range.extraBits) - 1);
        m_items.push_back(
            {static_cast<BYTE>(symbol), static_cast<BYTE>(range.extraBits), static_cast<BYTE>(extra)});
        count -= range.base + extra;
    }
    return count;
}

void CDynamicHeader::CountCodeLengthSymbols()
{
    std::array<std::uint32_t, kHeaderOrder.size()> frequencies{};
    for (const Item& item : m_items)
        ++frequencies[item.symbol];
    // Each of these lengths is sent in kHeaderLengthBits bits, so the limit must be in place when
    // the code is built.
    m_code.SetMaxCodeLength((1 << kHeaderLengthBits) - 1);
    m_code.SetFrequencies(frequencies.data(), frequencies.size());
}

int CDynamicHeader::CountBits() const
{
    int count = kLiteralCountBits + kDistanceCountBits + kHeaderCountBits + m_headerCount * kHeaderLengthBits;
    for (const Item& item : m_items)
        count += m_code.GetLengths()[item.symbol] + item.extraBits;
    return count;
}

void CDynamicHeader::WriteCodeLengths(CWordBitWriter& bits) const
{
    // The counts go out less their minimum: 286 literal lengths as 29, 30 distance lengths also as
    // 29.
    bits.Put(m_literalCount - kFirstLengthSymbol, kLiteralCountBits);
    bits.Put(m_distanceCount - 1, kDistanceCountBits);
    bits.Put(m_headerCount - kMinHeaderCount, kHeaderCountBits);
    for (int i = 0; i < m_headerCount; ++i)
        bits.Put(m_code.GetLengths()[kHeaderOrder[i]], kHeaderLengthBits);

    for (const Item& item : m_items)
    {
        bits.Add(m_code.GetCodes()[item.symbol], m_code.GetLengths()[item.symbol]);
        bits.Put(item.extraValue, item.extraBits);
    }
}
