#include "codecs/arc/ArcDLEFilter.h"

IMPLEMENT_DYNCREATE(CArcDLEFilter, CFilter)

namespace
{

constexpr BYTE kEscape = 0x90;

} // namespace

void CArcDLEFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_last = 0;
    m_repeat = 0;
}

void CArcDLEFilter::Start()
{
    if (IsLengthKnown())
        SetLength(GetLength());
}

bool CArcDLEFilter::Fetch(BYTE& byte)
{
    if (Source().Read(&byte, 1) == 1)
        return true;
    SetEndOfData();
    return false;
}

// A stream that ends inside an escape just ends, as ARC's own readers have it.
int CArcDLEFilter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int count = 0;
    while (count < length)
    {
        if (m_repeat > 0)
        {
            buffer[count++] = m_last;
            --m_repeat;
            continue;
        }
        BYTE byte = 0;
        if (!Fetch(byte))
            break;
        if (byte != kEscape)
        {
            buffer[count++] = m_last = byte;
            continue;
        }
        BYTE repeat = 0;
        if (!Fetch(repeat))
            break;
        if (repeat == 0)
            buffer[count++] = m_last = kEscape;
        else
            m_repeat = repeat - 1;
    }
    CountPlainData(buffer, count);
    if (GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}
