#include "codecs/lzss/MatchFinder.h"

CMatchFinder::CMatchFinder(const Limits& limits) : m_limits(limits) {}

int CMatchFinder::Append(const BYTE* data, int length)
{
    // Moving by the whole range of a link leaves every link as it is.
    if (m_cursor >= kLinkRange + kHistorySize && m_end == kCapacity)
    {
        std::memmove(m_bytes, m_bytes + kLinkRange, m_end - kLinkRange);
        m_base += kLinkRange;
        m_cursor -= kLinkRange;
        m_end -= kLinkRange;
    }

    const int count = std::min(length, kCapacity - m_end);
    std::memcpy(m_bytes + m_end, data, count);
    m_end += count;
    ZeroBytes(m_bytes + m_end, sizeof(std::size_t));
    return count;
}
