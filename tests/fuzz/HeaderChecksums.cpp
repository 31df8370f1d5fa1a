/*
 * Recomputes, in place, the header checksums of RAR, LHarc, ARJ, StuffIt and tar data in one
 * buffer. The entry point runs the repairs one after another over the same span; each finds its
 * headers by a signature or by position and passes over what does not fit. Sizes read from the
 * data are checked against the end of the buffer before bytes are reached through them. Checksum
 * fields alone are written, so the length of the buffer stays the same.
 */
#include "tests/fuzz/HeaderChecksums.h"

#include "archive/formats/stuffit/StuffitRecords.h"
#include "framework/checksums/CRC32.h"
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
    // A tar checksum is taken with its own field counted as eight spaces, so the fill has to come
    // before the sum.
    std::ranges::fill(field, ' ');
    const unsigned sum = std::accumulate(block.begin(), block.end(), 0u,
                                         [](unsigned total, unsigned char byte) { return total + byte; });
    // Six digits suffice: 512 * 255 is 130560, or 377000 in octal. With the null they take seven
    // bytes, and the eighth keeps its space from the fill, which is the ending tested for above.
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
        // Seven bytes are the least that hold the size field itself. A size of 0 would also leave
        // the loop on the same block for ever.
        if (size < 7 || block + size > archive.size())
            return;
        CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
        crc.Update(reinterpret_cast<const BYTE*>(archive.data() + block + 2), static_cast<int>(size - 2));
        const std::uint32_t value = ~crc.GetCRC();
        archive[block] = static_cast<char>(value);
        archive[block + 1] = static_cast<char>(value >> 8);
        std::size_t next = block + size;
        // The size covers the header alone. Data follows when the top bit of the flags is set or
        // the type is 0x74; its length is in the four bytes from offset 7, which a header under 11
        // bytes does not have.
        if ((byte(block + 4) & 0x80 || byte(block + 2) == 0x74) && size >= 11)
            next += byte(block + 7) | byte(block + 8) << 8 | byte(block + 9) << 16 |
                    std::size_t{byte(block + 10)} << 24;
        block = next;
    }
}

BYTE At(std::span<const char> bytes, std::size_t index)
{
    return static_cast<BYTE>(bytes[index]);
}

// The 8-bit sum in front of an LHarc header of level 0 or 1, whose method name stands at the position.
void RepairLharcHeader(std::span<char> archive, std::size_t method)
{
    const std::size_t start = method - 2;
    // The size byte counts neither itself nor the sum behind it: with 25 at start 0, bytes 2 to 26
    // are summed and end is 27.
    const std::size_t end = start + At(archive, start) + 2;
    if (end > archive.size() || At(archive, start + 20) > 1)
        return;
    BYTE sum = 0;
    for (std::size_t i = start + 2; i < end; ++i)
        sum = static_cast<BYTE>(sum + At(archive, i));
    archive[start + 1] = static_cast<char>(sum);
}

// The CRC-32 behind the basic header of an ARJ header block.
void RepairArjHeader(std::span<char> archive, std::size_t start)
{
    const std::size_t size = At(archive, start + 2) | At(archive, start + 3) << 8;
    if (size == 0 || size > 2600 || start + 8 + size > archive.size())
        return;
    CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
    crc.Update(reinterpret_cast<const BYTE*>(archive.data() + start + 4), static_cast<int>(size));
    const std::uint32_t value = ~crc.GetCRC();
    for (int i = 0; i < 4; ++i)
        archive[start + 4 + size + i] = static_cast<char>(value >> (8 * i));
}

void RepairLharcAndArjHeaders(std::span<char> archive)
{
    // Begins at 2 because an LHarc header starts two bytes before its method name. The 22 bytes
    // also keep the level byte, at i + 18, within the buffer.
    for (std::size_t i = 2; i + 22 <= archive.size(); ++i)
    {
        if (archive[i] == '-' && archive[i + 1] == 'l' && archive[i + 4] == '-')
            RepairLharcHeader(archive, i);
        else if (At(archive, i) == 0x60 && At(archive, i + 1) == 0xEA)
            RepairArjHeader(archive, i);
    }
    if (archive.size() >= 8 && At(archive, 0) == 0x60 && At(archive, 1) == 0xEA)
        RepairArjHeader(archive, 0);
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
    RepairRarHeaders(archive);
    RepairLharcAndArjHeaders(archive);
    RepairStuffitHeaders(archive);
    // Tar headers have no signature to search for, so each whole 512-byte block is tried. The loop
    // uses up the span and therefore comes last.
    for (; archive.size() >= kTarBlockSize; archive = archive.subspan(kTarBlockSize))
        RepairTarHeader(archive.first(kTarBlockSize));
}
