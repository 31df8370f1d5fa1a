/*
 * Presents a byte range of a base file as a file of its own. Opening the window opens the base
 * file and wraps its stream. The wrapper keeps its own position, counted from the start of the
 * window, and seeks the base stream to match before each read.
 */
#include "framework/files/ShadowFile.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CShadowFileFile, CTessaryFile)
IMPLEMENT_DYNAMIC(CShadowFileStream, CIOStream)

CShadowFileFile::CShadowFileFile(CTessaryFile* baseFile, FileSize offset, FileSize size)
    : m_baseFile(baseFile), m_offset(offset), m_size(size)
{
    if (offset < 0 || size < 0)
        ThrowArchiverException(ArchiveError::BadEntry, baseFile);
}

CString CShadowFileFile::GetName() const
{
    return "CShadowFile (\"" + m_baseFile->GetName() + "\")";
}

CRefPtr<CIOStream> CShadowFileFile::OpenStream(UINT mode, const CCompressData* options,
                                               CProgressManager* progress)
{
    return MakeRef<CShadowFileStream>(mode, this, m_baseFile->OpenStream(mode, options, progress));
}

CShadowFileStream::CShadowFileStream(UINT mode, CShadowFileFile* file, CIOStream* baseStream)
    : CIOStream(mode), m_file(file), m_baseStream(baseStream)
{
}

int CShadowFileStream::DeviceRead(BYTE* buffer, int length, int alreadyDelivered)
{
    // With offset 100, size 50 and position 40, a request for 64 bytes seeks to 140 and reads 10.
    const FileSize start = m_file->GetOffset() + m_position;
    m_baseStream->SeekTo(start);
    // A base stream that ends earlier may stop short of the position.
    const int wanted = static_cast<int>(std::min<FileSize>(length, GetLength() - m_position));
    const int count = m_baseStream->GetPosition() == start ? m_baseStream->Read(buffer, wanted) : 0;
    // Formats without checksums would otherwise extract a cut-off member as if it were whole.
    if (count == 0 && alreadyDelivered == 0 && !IsOpenEnded())
        ThrowArchiverException(ArchiveError::PrematureEof);
    m_position += count;
    return count;
}

bool CShadowFileStream::IsDeviceAtEnd() const
{
    // An open-ended window has no length to reach, so the end of the base stream decides. At
    // position 0 that is not asked, because the base stream may not have been moved to the window
    // yet.
    return m_position >= GetLength() || (IsOpenEnded() && m_position > 0 && m_baseStream->IsAtEnd());
}

void CShadowFileStream::SetDevicePosition(FileSize position)
{
    m_position = std::clamp<FileSize>(position, 0, GetLength());
}
