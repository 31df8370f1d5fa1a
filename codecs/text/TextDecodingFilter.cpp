/*
 * Keeps a buffer of decoded bytes one step ahead of the reader. Start fills it, and DeviceRead
 * refills it as soon as it runs dry, so an empty buffer means that the text has ended. Derived
 * classes supply the bytes through DecodeMore.
 */
#include "codecs/text/TextDecodingFilter.h"

#include <algorithm>
#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(CTextDecodingFilter, CFilter)

void CTextDecodingFilter::Start()
{
    if (IsWritable())
        return;
    m_outputStart = m_outputEnd = 0;
    m_ended = false;
    m_allDelivered = false;
    Refill();
    if (m_outputEnd == 0)
        SetEndOfData();
}

void CTextDecodingFilter::Refill()
{
    m_outputStart = m_outputEnd = 0;
    // A call may take input and put out nothing, such as for a run of line ends, so it is
    // repeated. The call that returns false may still have put out the last bytes.
    while (!m_ended && m_outputEnd == 0)
        m_ended = !DecodeMore();
}

int CTextDecodingFilter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int done = 0;
    while (done < length && m_outputStart < m_outputEnd)
    {
        const int count = std::min(length - done, m_outputEnd - m_outputStart);
        std::memcpy(buffer + done, m_output.data() + m_outputStart, count);
        m_outputStart += count;
        done += count;
        if (m_outputStart == m_outputEnd)
            Refill();
    }
    CountPlainData(buffer, done);
    // Later reads find the buffer empty too; the exchange keeps the hook to a single call.
    if (m_outputStart == m_outputEnd && !std::exchange(m_allDelivered, true))
        OnAllDelivered();
    if (m_outputStart == m_outputEnd || GetPosition() >= GetLimit())
        SetEndOfData();
    return done;
}
