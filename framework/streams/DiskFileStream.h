#pragma once

#include "framework/streams/IOStream.h"
#include "platform/os/File.h"

// A stream on a file of the operating system. Every failure is a CTessaryFileException.
class CDiskFileStream : public CIOStream
{
    DECLARE_DYNCREATE(CDiskFileStream)

public:
    explicit CDiskFileStream(UINT mode = 0) : CIOStream(mode) {}
    // Writes what is pending. Only CloseAndFinish can report that this failed.
    ~CDiskFileStream() override;

    void Open(const CString& path, UINT flags);
    // Makes the file, which must not exist yet, with the access and sharing of the flags. Raises nothing: the
    // caller knows best what a failure means.
    os::Error OpenNew(const CString& path, UINT flags);

    // Without the bytes still waiting in the buffer.
    FileSize GetLength() const override;
    void SetLength(FileSize length) override;
    void CloseAndFinish() override;
    // CloseAndFinish, with the time and attributes (DOS bits) given through this opening once the data is
    // written. False, with the file closed and whole, where the system refused them.
    bool CloseWithTimeAndAttributes(CTime time, std::uint32_t attributes);
    void Abandon() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    bool IsDeviceAtEnd() const override;
    FileSize GetDevicePosition() const override { return m_position; }
    void SetDevicePosition(FileSize position) override { m_position = position; }

private:
    void MoveFilePointer();

    os::CFileHandle m_handle;
    CString m_path;
    FileSize m_position = 0;
    // Follows m_position only when there is something to read or write; -1 when not known.
    FileSize m_filePointer = -1;
    // Spares asking the system for the size before every read.
    mutable FileSize m_lastKnownLength = 0;
};
