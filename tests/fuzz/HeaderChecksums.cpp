#include "tests/fuzz/HeaderChecksums.h"

#include "framework/checksums/CRC32.h"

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

// Each RAR block starts with the low half of the CRC-32 of the rest of its header.
void RepairRarHeaders(std::span<char> archive)
{
    constexpr std::string_view kMarker("Rar!\x1a\x07\x00", 7);
    const std::string_view text(archive.data(), archive.size());
    const std::size_t marker = text.find(kMarker);
    if (marker == std::string_view::npos)
        return;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(archive[at]); };
    for (std::size_t block = marker + kMarker.size(); block + 7 <= archive.size();)
    {
        const std::size_t size = byte(block + 5) | byte(block + 6) << 8;
        if (size < 7 || block + size > archive.size())
            return;
        CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
        crc.Update(reinterpret_cast<const BYTE*>(archive.data() + block + 2), static_cast<int>(size - 2));
        const std::uint32_t value = ~crc.GetCRC();
        archive[block] = static_cast<char>(value);
        archive[block + 1] = static_cast<char>(value >> 8);
        std::size_t next = block + size;
        if ((byte(block + 4) & 0x80 || byte(block + 2) == 0x74) && size >= 11)
            next += byte(block + 7) | byte(block + 8) << 8 | byte(block + 9) << 16 |
                    std::size_t{byte(block + 10)} << 24;
        block = next;
    }
}

} // namespace

void RepairHeaderChecksums(std::span<char> archive)
{
    RepairRarHeaders(archive);
    for (; archive.size() >= kTarBlockSize; archive = archive.subspan(kTarBlockSize))
        RepairTarHeader(archive.first(kTarBlockSize));
}
