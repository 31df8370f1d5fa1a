#include "tests/fuzz/HeaderChecksums.h"

#include "archive/formats/stuffit/StuffitRecords.h"
#include "framework/utilities/ByteOrder.h"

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

// Walks the entry headers from the start of the file, as a reader does.
void RepairStuffitHeaders(std::span<char> archive)
{
    const auto bytes = std::as_writable_bytes(archive);
    const std::span<BYTE> file(reinterpret_cast<BYTE*>(bytes.data()), bytes.size());
    if (!IsStuffitHeader(file))
        return;
    for (std::size_t at = kStuffitHeaderSize; at + kStuffitEntrySize <= file.size();)
    {
        const std::span<BYTE, kStuffitEntrySize> record = file.subspan(at).first<kStuffitEntrySize>();
        WriteU16BE(ComputeStuffitEntryCRC(record), &record[kStuffitEntrySize - 2]);
        const sitEntryData entry = DecodeStuffitEntry(record);
        at += kStuffitEntrySize;
        if (entry.resourceMethod != kStuffitFolderStart && entry.resourceMethod != kStuffitFolderEnd)
            at += std::size_t{entry.resourcePackedLength} + entry.dataPackedLength;
    }
}

} // namespace

void RepairHeaderChecksums(std::span<char> archive)
{
    RepairStuffitHeaders(archive);
    for (; archive.size() >= kTarBlockSize; archive = archive.subspan(kTarBlockSize))
        RepairTarHeader(archive.first(kTarBlockSize));
}
