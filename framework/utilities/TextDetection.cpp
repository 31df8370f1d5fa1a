#include "framework/utilities/TextDetection.h"

#include <numeric>

bool IsBinaryHistogram(const ByteHistogram& counts)
{
    for (int byte = 0; byte < ' '; ++byte)
    {
        if (counts[byte] != 0 && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r')
            return true;
    }

    constexpr int kAsciiCount = 128;
    const std::uint64_t high = std::reduce(counts.begin() + kAsciiCount, counts.end());
    return high > std::reduce(counts.begin(), counts.end()) / 5;
}
