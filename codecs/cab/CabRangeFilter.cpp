/*
 * Cuts one member out of the folder's decoded data. Start takes the member's offset, and the first
 * DeviceRead reads and drops that many bytes before it delivers any. Later reads find m_skip at 0
 * and go on where the source stands.
 */
#include "codecs/cab/CabRangeFilter.h"

#include "codecs/cab/CabBlocks.h"
#include "framework/errors/ArchiverException.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CCabRangeFilter, CFilter)

void CCabRangeFilter::Start()
{
    m_skip = GetCabFolderLayout(GetEntry()).memberOffset;
    if (IsLengthKnown())
        SetLength(GetLength());
    if (GetLimit() == 0)
        SetEndOfData();
}

int CCabRangeFilter::DeviceRead(BYTE* buffer, int length, int)
{
    // The members before this one in the folder are decoded to be dropped.
    while (m_skip > 0)
    {
        // At most 64 KB at a time: an offset of 100000 takes pieces of 65536 and 34464 if the
        // source fills each.
        std::vector<BYTE> scratch(static_cast<std::size_t>(std::min<FileSize>(m_skip, 0x10000)));
        const int read = Source().Read(scratch.data(), static_cast<int>(scratch.size()));
        if (read <= 0)
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        m_skip -= read;
    }
    length = ClampToLimit(length);
    int count = 0;
    while (count < length)
    {
        const int read = Source().Read(buffer + count, length - count);
        if (read <= 0)
            break;
        count += read;
    }
    // A source that ends early is an error only when the member's size is known.
    if (count < length && GetLimit() != kUnlimitedSize)
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    CountPlainData(buffer, count);
    if (GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}
