/*
 * Reads and writes a system file on behalf of the buffering base class. Seeking just sets
 * m_position; MoveFilePointer brings the system's pointer there before a transfer, and a completed
 * transfer moves both on. Open or OpenNew has to succeed first, and CloseAndFinish reports late
 * write errors, which the destructor swallows.
 */
#include "framework/streams/DiskFileStream.h"

#include "framework/errors/TessaryFileException.h"

IMPLEMENT_DYNCREATE(CDiskFileStream, CIOStream)

namespace
{

os::OpenRequest MakeOpenRequest(UINT flags)
{
    os::OpenRequest request;
    request.read = flags & kModeRead;
    request.write = flags & kModeWrite;
    request.shareRead = flags & (kModeShareRead | kModeShareReadWrite);
    request.shareWrite = flags & (kModeShareWrite | kModeShareReadWrite);
    request.inherit = !(flags & kModeNoInherit);
    request.deleteOnClose = flags & kModeDeleteOnClose;
    // With kModeCreate an existing file is emptied, unless kModeNoTruncate is set too.
    if (flags & kModeCreate)
        request.disposition =
            flags & kModeNoTruncate ? os::Disposition::OpenAlways : os::Disposition::CreateAlways;
    return request;
}

} // namespace

CDiskFileStream::~CDiskFileStream()
{
    // The base destructor does not flush, and an exception must not leave this one. After Abandon
    // the handle is closed, so nothing is written.
    if (m_handle.IsOpen())
        IgnoreErrors([this] { Flush(); });
}

void CDiskFileStream::Open(const CString& path, UINT flags)
{
    ThrowOnFileError(m_handle.Open(path, MakeOpenRequest(flags)), path);
    // The full path keeps later error reports right when the working directory changes.
    m_path = os::GetFullPath(path);
    m_position = m_filePointer = 0;
}

os::Error CDiskFileStream::OpenNew(const CString& path, UINT flags)
{
    os::OpenRequest request = MakeOpenRequest(flags);
    request.disposition = os::Disposition::CreateNew;
    if (const os::Error error = m_handle.Open(path, request))
        return error;
    m_path = os::GetFullPath(path);
    m_position = m_filePointer = 0;
    return os::kSuccess;
}

FileSize CDiskFileStream::GetLength() const
{
    if (m_handle.IsOpen())
        ThrowOnFileError(m_handle.GetSize(m_lastKnownLength), m_path);
    return m_lastKnownLength;
}

void CDiskFileStream::SetLength(FileSize length)
{
    // Pending bytes belong at the old position, so they go out before the end moves. Afterwards
    // the stream stands at the new end.
    Flush();
    DiscardReadWindow();
    m_position = length;
    MoveFilePointer();
    ThrowOnFileError(m_handle.SetEnd(), m_path);
    m_filePointer = m_lastKnownLength = length;
}

bool CDiskFileStream::IsDeviceAtEnd() const
{
    // At 400 of a known 1000 the system is not asked; at 1000 it is, as the file may have grown.
    return m_position >= m_lastKnownLength && m_position >= GetLength();
}

// Leaves the pointer marked as unknown, which it stays if the transfer that follows fails.
void CDiskFileStream::MoveFilePointer()
{
    // A position of -1 would match the mark for unknown, so negative ones go to Seek regardless.
    if (std::exchange(m_filePointer, -1) != m_position || m_position < 0)
        ThrowOnFileError(m_handle.Seek(m_position), m_path);
}

int CDiskFileStream::DeviceRead(BYTE* buffer, int length, int)
{
    MoveFilePointer();
    int done = 0;
    ThrowOnFileError(m_handle.Read(buffer, length, done), m_path);
    m_filePointer = m_position += done;
    return done;
}

void CDiskFileStream::DeviceWrite(const BYTE* data, int length)
{
    MoveFilePointer();
    int done = 0;
    ThrowOnFileError(m_handle.Write(data, length, done), m_path);
    // A short write without an error is taken as a full disk.
    if (done != length)
        ThrowFileExceptionForName(os::kErrorDiskFull, m_path);
    m_filePointer = m_position += done;
}

void CDiskFileStream::CloseAndFinish()
{
    CIOStream::CloseAndFinish();
    ThrowOnFileError(m_handle.Close(), m_path);
}

bool CDiskFileStream::CloseWithTimeAndAttributes(CTime time, std::uint32_t attributes)
{
    // Data goes out first, since a later write could change the time again.
    CIOStream::CloseAndFinish();
    const bool given = m_handle.SetTimesAndAttributes(time, attributes) == os::kSuccess;
    ThrowOnFileError(m_handle.Close(), m_path);
    return given;
}

void CDiskFileStream::Abandon()
{
    CIOStream::Abandon();
    m_handle.Close();
}
