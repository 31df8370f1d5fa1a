/*
 * Forwards device writes to the target or collects them in m_kept. Bytes pass through the base
 * class's buffer first, so what counts is whether writes are deferred when that is flushed, not
 * when Write is called.
 */
#include "framework/streams/DeferringStream.h"

IMPLEMENT_DYNAMIC(CDeferringStream, CIOStream)

CDeferringStream::CDeferringStream(CIOStream& target) : CIOStream(kModeWrite), m_target(target) {}

void CDeferringStream::Resume()
{
    m_deferred = false;
    // Moved out first, so that a target that throws does not get the same bytes again.
    std::vector<BYTE> kept = std::move(m_kept);
    m_kept.clear();
    for (std::size_t done = 0; done < kept.size();)
    {
        // Write takes an int, so larger data goes in pieces.
        const int count = static_cast<int>(std::min<std::size_t>(kept.size() - done, 1 << 30));
        m_target.Write(kept.data() + done, count);
        done += static_cast<std::size_t>(count);
    }
}

void CDeferringStream::Abandon()
{
    CIOStream::Abandon();
    m_kept.clear();
    m_kept.shrink_to_fit();
}

void CDeferringStream::DeviceWrite(const BYTE* data, int length)
{
    if (m_deferred)
        m_kept.insert(m_kept.end(), data, data + length);
    else
        m_target.Write(data, length);
    m_written += length;
}
