/*
 * Presents the parts of a CChunkyFile as one stream with a single position. Each read or write
 * step stays within one part and advances by the count it handled. Closing, abandoning and
 * destroying the stream all end in LeaveFile, which reports to the file once.
 */
#include "framework/multipart/ChunkyFileStream.h"

#include "framework/multipart/ChunkyFile.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CChunkyFileStream, CIOStream)

CChunkyFileStream::CChunkyFileStream(UINT mode, CChunkyFile* file) : CIOStream(mode), m_file(file)
{
    AttachOwner(file);
    // The parts have buffers of their own, and bytes waiting here would not yet know their part.
    if (IsWritable())
        SetBufferSize(0);
}

CChunkyFileStream::~CChunkyFileStream()
{
    LeaveFile();
}

FileSize CChunkyFileStream::GetLength() const
{
    return m_file->GetKnownLength();
}

void CChunkyFileStream::CloseAndFinish()
{
    // The base class goes first, while the parts are still in use. If a step here throws, the
    // destructor still calls LeaveFile.
    CIOStream::CloseAndFinish();
    // A disk that has no room for the last bytes must say so now.
    if (IsWritable())
        m_file->CloseStreams();
    LeaveFile();
}

void CChunkyFileStream::Abandon()
{
    CIOStream::Abandon();
    LeaveFile();
}

void CChunkyFileStream::LeaveFile()
{
    // The flag keeps a close followed by destruction from lowering the file's count twice.
    if (std::exchange(m_hasLeft, true))
        return;
    // The count must drop first, because OnStreamFinished declares the file complete when it finds
    // no stream open.
    m_file->OnStreamClosed();
    m_file->OnStreamFinished();
}

bool CChunkyFileStream::IsSplitting() const
{
    return m_file->IsSplitting();
}

int CChunkyFileStream::GetPartIndex() const
{
    return m_file->GetCurrentPartIndex();
}

FileSize CChunkyFileStream::GetOffsetInPart() const
{
    return m_file->HasWritePart() ? m_file->m_parts.back().length : 0;
}

FileSize CChunkyFileStream::GetRoomInPart()
{
    const CChunkyFile::Part& part = m_file->GetWritePart(GetProgressManager());
    return part.capacity - part.length;
}

FileSize CChunkyFileStream::GetFreeRoomInPart()
{
    // Bits still held back take up room too, so they are written before measuring.
    FlushBits();
    return GetRoomInPart();
}

void CChunkyFileStream::EnsureRoomInPart(FileSize bytes)
{
    if (GetFreeRoomInPart() >= bytes)
        return;
    // With 10 bytes free and 30 asked for, the part ends with its 10 bytes unused and the next one
    // is started.
    m_file->EndWritePart();
    m_file->GetWritePart(GetProgressManager());
}

void CChunkyFileStream::EndPart(bool flushFirst)
{
    // Taken before the flush, which may itself fill this part and start another. Ending that one
    // too would cut it off at its beginning.
    const int index = GetPartIndex();
    if (flushFirst)
        FlushBits();
    if (GetPartIndex() == index)
        m_file->EndWritePart();
}

int CChunkyFileStream::DeviceRead(BYTE* buffer, int length, int alreadyDelivered)
{
    // The next part is not looked for before it is needed.
    if (length == 0 || (alreadyDelivered > 0 && m_position >= m_file->GetPartsLength()))
        return 0;

    const CChunkyFile::PartStream part = m_file->GetPartStream(kModeRead, m_position, GetProgressManager());
    const FileSize offset = m_position - part.start;
    // Reading stops at the part's end: with a part from 100 to 250, asking for 30 bytes at 240
    // gives at most 10, and the rest takes another call.
    const int wanted = static_cast<int>(std::min<FileSize>(length, part.length - offset));
    const int count = part.stream->ReadAt(buffer, wanted, part.dataOffset + offset);
    m_position += count;
    return count;
}

void CChunkyFileStream::DeviceWrite(const BYTE* data, int length)
{
    static constexpr BYTE kZeros[256] = {};
    while (length > 0)
    {
        // A position past the end is reached by appending zeros first: from 1000 to 1600 in steps
        // of at most 256. A negative gap overwrites existing bytes, and none appends.
        const FileSize gap = m_position - m_file->GetPartsLength();
        if (gap > 0)
        {
            m_file->Append(kZeros, static_cast<int>(std::min<FileSize>(gap, sizeof kZeros)),
                           GetProgressManager());
            continue;
        }
        const int count = gap < 0 ? m_file->Overwrite(m_position, data, length, GetProgressManager())
                                  : m_file->Append(data, length, GetProgressManager());
        m_position += count;
        data += count;
        length -= count;
    }
}

void CChunkyFileStream::SetDevicePosition(FileSize position)
{
    // While more parts may follow, the length is kUnlimitedSize, so a position beyond the known
    // parts is kept and DeviceRead looks for the part there.
    m_position = std::clamp<FileSize>(position, 0, GetLength());
}
