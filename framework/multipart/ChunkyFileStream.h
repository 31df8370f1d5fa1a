#pragma once

#include "framework/streams/IOStream.h"

class CChunkyFile;

// The whole range of a CChunkyFile. A writer may go back and change what it wrote, unless that lies on a disk
// that has been taken out.
class CChunkyFileStream : public CIOStream
{
    DECLARE_DYNAMIC(CChunkyFileStream)

public:
    CChunkyFileStream(UINT mode, CChunkyFile* file);
    ~CChunkyFileStream() override;

    FileSize GetLength() const override;
    void CloseAndFinish() override;
    void Abandon() override;

    // For writers that keep their records within one part. These speak of the last part.

    bool IsSplitting() const;
    int GetPartIndex() const;
    FileSize GetOffsetInPart() const;
    // These start a part when none is being written.
    FileSize GetRoomInPart();
    FileSize GetFreeRoomInPart();
    // Goes on to the next part unless this many bytes fit. The index and offset are then those of the next
    // byte.
    void EnsureRoomInPart(FileSize bytes);
    // What follows goes to a new part. Does nothing to an empty part, or to a file that is not split.
    void EndPart(bool flushFirst);

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    bool IsDeviceAtEnd() const override { return m_position >= GetLength(); }
    FileSize GetDevicePosition() const override { return m_position; }
    void SetDevicePosition(FileSize position) override;

private:
    void LeaveFile();

    CChunkyFile* m_file; // the owner
    FileSize m_position = 0;
    bool m_hasLeft = false;
};
