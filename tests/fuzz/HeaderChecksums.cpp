#include "tests/fuzz/HeaderChecksums.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace
{

constexpr std::size_t kTarBlockSize = 512;

void RepairTarHeader(std::span<char> block)
{
    const std::span<char> field = block.subspan(148, 8);
    // Other blocks hardly ever have a field that ends like this.
    if (field[6] != '\0' || field[7] != ' ')
        return;
    std::ranges::fill(field, ' ');
    const unsigned sum = std::accumulate(block.begin(), block.end(), 0u,
                                         [](unsigned total, unsigned char byte) { return total + byte; });
    std::snprintf(field.data(), field.size(), "%06o", sum);
}

} // namespace

void RepairHeaderChecksums(std::span<char> archive)
{
    for (; archive.size() >= kTarBlockSize; archive = archive.subspan(kTarBlockSize))
        RepairTarHeader(archive.first(kTarBlockSize));
}
