/*
 * Bytes are written at the cursor and handed out from the taken mark behind it. Reserve slides the
 * kept tail to the front when room runs short, which invalidates earlier pointers. Allocate must
 * come first.
 */
#include "codecs/lzss/DecoderWindow.h"

#include <algorithm>

void CDecoderWindow::Allocate(int historySize)
{
    // Roomy, so that the history seldom has to be moved back to the start.
    const int capacity = 2 * historySize + 3 * kMaxPending;
    m_buffer.reset(new BYTE[capacity + kSlack]);
    m_limit = m_buffer.get() + capacity;
    // Starting one full history in keeps even the farthest match source inside the buffer.
    m_taken = m_cursor = m_buffer.get() + historySize;
    m_historySize = historySize;
    FillHistory(historySize, 0);
}

BYTE* CDecoderWindow::Reserve(int pending)
{
    if (m_limit - m_taken < pending)
    {
        // Pending bytes can outnumber the history, and none may be lost.
        const int kept = std::max(m_historySize, GetPending());
        const std::ptrdiff_t shift = m_cursor - kept - m_buffer.get();
        std::memmove(m_buffer.get(), m_cursor - kept, kept);
        m_cursor -= shift;
        m_taken -= shift;
    }
    return m_taken + pending;
}

std::span<const BYTE> CDecoderWindow::Take(int maxCount)
{
    const std::span<const BYTE> bytes(m_taken, std::min(maxCount, GetPending()));
    m_taken += bytes.size();
    return bytes;
}

void CDecoderWindow::AppendHistory(const BYTE* bytes, int count)
{
    // With a 32768-byte history, 100000 bytes are copied from offset 67232.
    const int kept = std::min(count, m_historySize);
    Reserve(kept);
    std::memcpy(m_cursor, bytes + count - kept, kept);
    m_taken = m_cursor += kept;
}
