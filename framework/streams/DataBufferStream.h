/*
 * Offers a CDataBuffer as a CIOStream, working on the caller's buffer itself and not on a copy.
 */
#pragma once

#include "framework/streams/DataBuffer.h"
#include "framework/streams/IOStream.h"

// An unbuffered stream on a CDataBuffer, which must outlive it.
class CDataBufferStream : public CIOStream
{
    DECLARE_DYNAMIC(CDataBufferStream)

public:
    CDataBufferStream(UINT mode, CDataBuffer& data);

    FileSize GetLength() const override { return m_data.GetLength(); }
    // The position stays: after a cut to 10 while it is at 20, the next write fills 10 to 19 with
    // zeros.
    void SetLength(FileSize length) override { m_data.SetLength(static_cast<int>(length)); }

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    bool IsDeviceAtEnd() const override { return (GetMode() & kModeRead) && m_position >= GetLength(); }
    FileSize GetDevicePosition() const override { return m_position; }
    void SetDevicePosition(FileSize position) override;

private:
    CDataBuffer& m_data;
    int m_position = 0;
};
