#include "framework/filters/CRLFFilter.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CCRLFFilter, CFilter)

namespace
{

// The number of bytes before the first line end.
int MeasureLine(std::span<const BYTE> bytes)
{
    // The first comparison settles nearly every byte.
    const auto isLineEnd = [](BYTE byte) { return byte <= '\r' && (byte == '\r' || byte == '\n'); };
    return static_cast<int>(std::find_if(bytes.begin(), bytes.end(), isLineEnd) - bytes.begin());
}

} // namespace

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
        const std::span<const BYTE> window = Source().PeekWindow();
        if (window.empty())
        {
            SetEndOfData();
            break;
        }
        if (const int run = MeasureLine(window.first(std::min<std::size_t>(window.size(), length - count))))
        {
            count += Source().Read(buffer + count, run);
            m_lastWasCarriageReturn = false;
            continue;
        }
        const BYTE byte = Source().GetByte();
        const bool endsPair = std::exchange(m_lastWasCarriageReturn, byte == '\r') && byte == '\n';
        if (endsPair)
            continue;
        buffer[count++] = '\r';
        m_owesLineFeed = true;
    }
    CountPlainData(buffer, count);
    return count;
}
