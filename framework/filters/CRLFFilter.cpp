#include "framework/filters/CRLFFilter.h"

IMPLEMENT_DYNCREATE(CCRLFFilter, CFilter)

CCRLFFilter::CCRLFFilter()
{
    // The entry's size must stay that of its stored data, which the next save writes into the headers.
    SetReportsToEntry(false);
}

void CCRLFFilter::Start()
{
    if (!IsWritable() && Source().IsAtEnd())
        SetEndOfData();
}

int CCRLFFilter::DeviceRead(BYTE* buffer, int length, int)
{
    int count = 0;
    while (count < length)
    {
        if (std::exchange(m_owesLineFeed, false))
        {
            buffer[count++] = '\n';
            continue;
        }
        if (Source().GetReadAvailable() == 0 && Source().PeekWindow().empty())
        {
            SetEndOfData();
            break;
        }
        const BYTE byte = Source().GetByte();
        const bool endsPair = std::exchange(m_lastWasCarriageReturn, byte == '\r') && byte == '\n';
        if (endsPair)
            continue;
        m_owesLineFeed = byte == '\r' || byte == '\n';
        buffer[count++] = m_owesLineFeed ? '\r' : byte;
    }
    CountPlainData(buffer, count);
    return count;
}
