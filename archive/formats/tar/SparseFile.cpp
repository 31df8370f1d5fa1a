/*
 * Presents a file that was stored without its holes at its full size. CSparseMap collects the
 * extents in ascending order and gives each its place in the stored bytes, which follow one
 * another without gaps. CSparseFile checks the map against both sizes, and the streams it opens
 * look up their position in that map for each device read, then either fill in zeros or seek in
 * the stored stream.
 */
#include "archive/formats/tar/SparseFile.h"

#include "framework/errors/ArchiverException.h"
#include "framework/streams/IOStream.h"
#include "framework/utilities/ByteOrder.h"

#include <algorithm>

namespace
{

class CSparseStream : public CIOStream
{
public:
    CSparseStream(UINT mode, CSparseFile* file, CIOStream* stored)
        : CIOStream(mode), m_file(file), m_stored(stored)
    {
    }

    FileSize GetLength() const override { return m_file->GetSize(); }

protected:
    int DeviceRead(BYTE* buffer, int length, int) override
    {
        // One call stays within a single hole or extent, so it may return less than was asked for.
        // With one extent of 50 bytes at 100, a read of 80 bytes at 60 gives 40 zeros, and the
        // next starts at stored byte 0. At the end of the file the count is 0.
        const CSparseMap::Extent* const extent = m_file->GetMap().FindFrom(m_position);
        const FileSize holeEnd = extent ? extent->offset : GetLength();
        const bool inHole = !extent || m_position < holeEnd;
        const FileSize end = inHole ? holeEnd : extent->offset + extent->length;
        const int count = static_cast<int>(std::min<FileSize>(length, end - m_position));
        if (inHole)
        {
            ZeroBytes(buffer, count);
        }
        else
        {
            m_stored->SeekTo(extent->storedOffset + (m_position - extent->offset));
            m_stored->ReadExact(buffer, count);
        }
        m_position += count;
        return count;
    }

    bool IsDeviceAtEnd() const override { return m_position >= GetLength(); }
    FileSize GetDevicePosition() const override { return m_position; }
    void SetDevicePosition(FileSize position) override
    {
        // DeviceRead relies on this range: a position behind the end would make its count
        // negative.
        m_position = std::clamp<FileSize>(position, 0, GetLength());
    }

private:
    CRefPtr<CSparseFile> m_file;
    CRefPtr<CIOStream> m_stored;
    FileSize m_position = 0;
};

} // namespace

void CSparseMap::Add(FileSize offset, FileSize length)
{
    // As GetEnd is at least 0, this refuses negative offsets too. The subtraction tests the end of
    // the extent without overflowing.
    if (offset < GetEnd() || length < 0 || length > kUnlimitedSize - offset)
        ThrowArchiverException(ArchiveError::BlockHeader);
    // Empty extents are dropped, so the ends in the list strictly ascend, as the binary search in
    // FindFrom needs.
    if (length > 0)
        m_extents.push_back({offset, length, m_storedSize});
    m_storedSize += length;
}

const CSparseMap::Extent* CSparseMap::FindFrom(FileSize position) const
{
    const auto found = std::ranges::partition_point(
        m_extents, [&](const Extent& extent) { return extent.offset + extent.length <= position; });
    return found == m_extents.end() ? nullptr : &*found;
}

CSparseFile::CSparseFile(CTessaryFile* stored, CSparseMap map, FileSize size)
    : m_stored(stored), m_map(std::move(map)), m_size(size)
{
    // With the stored size matched exactly, no extent can point behind the stored bytes.
    if (m_map.GetEnd() > size || m_map.GetStoredSize() != stored->GetSize())
        ThrowArchiverException(ArchiveError::BlockHeader);
}

CRefPtr<CIOStream> CSparseFile::OpenStream(UINT mode, const CCompressData* options,
                                           CProgressManager* progress)
{
    return MakeRef<CSparseStream>(mode, this, m_stored->OpenStream(mode, options, progress));
}
