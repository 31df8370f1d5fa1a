#include "framework/utilities/TextDetection.h"

#include <algorithm>
#include <numeric>

namespace
{

constexpr int kAsciiCount = 128;

constexpr bool IsBinaryControl(int byte)
{
    return byte < ' ' && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r';
}

bool AreTooManyHigh(std::uint64_t high, std::uint64_t total)
{
    return high > total / 5;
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
