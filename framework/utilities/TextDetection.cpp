#include "framework/utilities/TextDetection.h"

#include "framework/utilities/ByteOrder.h"

#include <algorithm>
#include <numeric>

namespace
{

constexpr int kAsciiCount = 128;
constexpr int kWordBitCount = 8 * sizeof(std::size_t);

constexpr bool IsBinaryControl(int byte)
{
    return byte < ' ' && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r';
}

// Added up over a piece of data, these count its high bytes; a control character outweighs them all.
constexpr std::size_t kPieceSize = 1024;
constexpr auto kWeights = [] {
    std::array<std::uint32_t, 256> weights{};
    for (int byte = 0; byte < std::ssize(weights); ++byte)
        weights[byte] = IsBinaryControl(byte) ? kPieceSize + 1 : byte >= kAsciiCount;
    return weights;
}();

} // namespace

bool AreTooManyHigh(std::uint64_t high, std::uint64_t total)
{
    return high > total / 5;
}

bool HasBinaryControl(std::span<const std::uint32_t, 256> counts)
{
    for (int byte = 0; byte < ' '; ++byte)
    {
        if (counts[byte] != 0 && IsBinaryControl(byte))
            return true;
    }
    return false;
}

// A word at a time: each byte's top bit is added into a lane of its own, and the lanes are summed before any
// can overflow.
std::size_t CountHighBytes(std::span<const BYTE> data)
{
    constexpr std::size_t kLowBits = ~std::size_t{0} / 0xFF;
    constexpr std::size_t kWordsPerSum = 0xFF;
    constexpr std::size_t kEvenLanes = ~std::size_t{0} / 0xFFFF;
    std::size_t count = 0;
    while (data.size() >= sizeof(std::size_t))
    {
        const std::size_t words = std::min(data.size() / sizeof(std::size_t), kWordsPerSum);
        std::size_t lanes = 0;
        for (std::size_t i = 0; i < words; ++i)
            lanes += ReadWordLE(data.data() + i * sizeof(std::size_t)) >> 7 & kLowBits;
        // Pairs of lanes in 16 bits, which then add up in the top 16 bits of the product.
        const std::size_t pairs = (lanes & kEvenLanes * 0xFF) + (lanes >> 8 & kEvenLanes * 0xFF);
        count += pairs * kEvenLanes >> (kWordBitCount - 16);
        data = data.subspan(words * sizeof(std::size_t));
    }
    for (const BYTE byte : data)
        count += byte >> 7;
    return count;
}

bool IsBinaryHistogram(const ByteHistogram& counts)
{
    for (int byte = 0; byte < ' '; ++byte)
    {
        if (counts[byte] != 0 && IsBinaryControl(byte))
            return true;
    }
    return AreTooManyHigh(std::reduce(counts.begin() + kAsciiCount, counts.end()),
                          std::reduce(counts.begin(), counts.end()));
}

void CTextDetector::Update(std::span<const BYTE> data)
{
    while (!data.empty() && !m_hasControl)
    {
        const std::span<const BYTE> piece = data.first(std::min(data.size(), kPieceSize));
        data = data.subspan(piece.size());

        std::uint32_t weight = 0;
#pragma GCC unroll 8
        for (const BYTE byte : piece)
            weight += kWeights[byte];
        m_hasControl = weight > kPieceSize;
        m_high += weight;
        m_total += piece.size();
    }
}

bool CTextDetector::IsText() const
{
    return !m_hasControl && !AreTooManyHigh(m_high, m_total);
}
