/*
 * Moves one position through a CDataBuffer, reading with CopyOut and writing with WriteAt, which
 * grows the buffer as needed.
 */
#include "framework/streams/DataBufferStream.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDataBufferStream, CIOStream)

CDataBufferStream::CDataBufferStream(UINT mode, CDataBuffer& data) : CIOStream(mode), m_data(data)
{
    // Bytes written reach the CDataBuffer at once, without a Flush.
    SetBufferSize(0);
}

int CDataBufferStream::DeviceRead(BYTE* buffer, int length, int)
{
    const int count = m_data.CopyOut(m_position, buffer, length);
    m_position += count;
    return count;
}

void CDataBufferStream::DeviceWrite(const BYTE* data, int length)
{
    m_data.WriteAt(m_position, data, length);
    m_position += length;
}

void CDataBufferStream::SetDevicePosition(FileSize position)
{
    // A seek past the end stops at the end.
    m_position = static_cast<int>(std::clamp<FileSize>(position, 0, GetLength()));
}
