/*
 * Moves a position instead of storing bytes; overwriting 10 to 30 of 100 leaves the size at 100.
 */
#include "framework/streams/CounterStream.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CCounterStream, CIOStream)

void CCounterStream::DeviceWrite(const BYTE*, int length)
{
    m_position += length;
    m_size = std::max(m_size, m_position);
}

void CCounterStream::SetDevicePosition(FileSize position)
{
    m_position = std::clamp<FileSize>(position, 0, m_size);
}
