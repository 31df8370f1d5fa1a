#pragma once

#include "framework/streams/IOStream.h"

#include <vector>

// Passes what is written on to another stream, or, while writes are deferred, keeps it in memory: so that the
// filters of a chain can run on a thread that must not touch the stream behind them. It never closes the
// other stream.
class CDeferringStream : public CIOStream
{
    DECLARE_DYNAMIC(CDeferringStream)

public:
    // The target must outlive the stream.
    explicit CDeferringStream(CIOStream& target);

    void Defer() { m_deferred = true; }
    // Hands the kept bytes to the target, in the order written, and passes writes on again.
    void Resume();
    bool IsDeferred() const { return m_deferred; }

    FileSize GetLength() const override { return m_written; }
    void Abandon() override;

protected:
    void DeviceWrite(const BYTE* data, int length) override;
    FileSize GetDevicePosition() const override { return m_written; }

private:
    CIOStream& m_target;
    std::vector<BYTE> m_kept;
    FileSize m_written = 0;
    bool m_deferred = false;
};
