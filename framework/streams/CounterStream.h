/*
 * Lets code that writes to a stream run just to learn the resulting length, which is the furthest
 * point written unless SetLength changes it.
 */
#pragma once

#include "framework/streams/IOStream.h"

// Keeps nothing, and measures how long the written data would be.
class CCounterStream : public CIOStream
{
    DECLARE_DYNCREATE(CCounterStream)

public:
    explicit CCounterStream(UINT mode = kModeWrite) : CIOStream(mode) {}

    // Bytes still in the base class's buffer are not counted before a Flush.
    FileSize GetLength() const override { return m_size; }
    void SetLength(FileSize length) override { m_size = length; }
    bool IsCountingOnly() const override { return true; }

protected:
    void DeviceWrite(const BYTE* data, int length) override;
    FileSize GetDevicePosition() const override { return m_position; }
    void SetDevicePosition(FileSize position) override;

private:
    FileSize m_size = 0;
    FileSize m_position = 0;
};
