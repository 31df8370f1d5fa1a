/*
 * Turns a folder's data blocks into one continuous run of bytes. Start takes the block count and
 * the reserve size from the entry's options and has to run before the first read. DeviceRead
 * copies out of m_block and calls ReadBlock whenever m_delivered has reached its end, so one read
 * may span several blocks. A block is held whole, since its checksum has to match before a byte of
 * it goes out.
 */
#include "codecs/cab/CabBlockFilter.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CCabBlockFilter, CFilter)

namespace
{

constexpr int kHeaderSize = 8;

// Exclusive or of the little-endian words; the last one to three bytes count as a word in the other order.
std::uint32_t Checksum(std::span<const BYTE> bytes, std::uint32_t seed)
{
    std::uint32_t sum = seed;
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4)
        sum ^= bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24;
    std::uint32_t tail = 0;
    for (; i < bytes.size(); ++i)
        tail = tail << 8 | bytes[i];
    return sum ^ tail;
}

std::uint32_t ReadU32(const BYTE* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

void CCabBlockFilter::Start()
{
    m_layout = GetCabFolderLayout(GetEntry());
    m_blocksLeft = m_layout.blockCount;
    // With both at zero the block counts as used up, so the first read loads one.
    m_block.clear();
    m_delivered = 0;
    if (m_blocksLeft == 0)
        SetEndOfData();
}

bool CCabBlockFilter::ReadBlock()
{
    if (m_blocksLeft == 0)
        return false;
    --m_blocksLeft;
    BYTE header[kHeaderSize];
    if (Source().ReadFully(header, kHeaderSize) < kHeaderSize)
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    const int packedSize = header[4] | header[5] << 8;
    m_block.resize(static_cast<std::size_t>(m_layout.dataReserve + packedSize));
    if (Source().ReadFully(m_block.data(), static_cast<int>(m_block.size())) < std::ssize(m_block))
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    // The sum runs over the block, reserve bytes included, and its result seeds the sum of the
    // last four header bytes. A stored 0 skips the check.
    if (const std::uint32_t stored = ReadU32(header);
        stored != 0 && Checksum(std::span(header + 4, 4), Checksum(m_block, 0)) != stored)
        ThrowArchiverException(ArchiveError::CrcMismatch, GetEntry());
    m_delivered = static_cast<std::size_t>(m_layout.dataReserve);
    return true;
}

int CCabBlockFilter::DeviceRead(BYTE* buffer, int length, int)
{
    int count = 0;
    while (count < length)
    {
        if (m_delivered == m_block.size())
        {
            if (!ReadBlock())
                break;
            // A block may hold no data beyond its reserve, so test again before copying.
            continue;
        }
        const int piece = static_cast<int>(std::min<std::size_t>(length - count, m_block.size() - m_delivered));
        std::memcpy(buffer + count, m_block.data() + m_delivered, piece);
        m_delivered += piece;
        count += piece;
    }
    CountPlainData(buffer, count);
    if (m_delivered == m_block.size() && m_blocksLeft == 0)
        SetEndOfData();
    return count;
}
