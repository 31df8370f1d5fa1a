#include "codecs/compactpro/CompactPro1Filter.h"

#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CCompactPro1Filter, CFilter)

namespace
{

constexpr BYTE kEscape = 0x81;
constexpr BYTE kRun = 0x82;

} // namespace

void CCompactPro1Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_lastByte = 0;
    m_repeats = 0;
    m_pending = kNoByte;
    m_owed = kNoByte;
}

void CCompactPro1Filter::Start()
{
    if (IsLengthKnown())
        SetLength(GetLength());
}

bool CCompactPro1Filter::NextPackedByte(BYTE& byte)
{
    const std::span<const BYTE> window = Source().PeekWindow();
    if (window.empty())
        return false;
    byte = window.front();
    Source().SkipWindow(1);
    return true;
}

bool CCompactPro1Filter::NextByte(BYTE& byte)
{
    if (m_pending == kNoByte)
        return NextPackedByte(byte);
    byte = static_cast<BYTE>(std::exchange(m_pending, kNoByte));
    return true;
}

bool CCompactPro1Filter::Expand(BYTE& byte)
{
    if (m_owed != kNoByte)
    {
        byte = static_cast<BYTE>(std::exchange(m_owed, kNoByte));
        return true;
    }
    while (m_repeats == 0)
    {
        if (!NextByte(byte))
            return false;
        if (byte != kEscape)
        {
            m_lastByte = byte;
            return true;
        }
        BYTE next = 0;
        const bool more = NextByte(next);
        if (!more || next != kRun)
        {
            // The escape stands for itself, and what followed it is read anew.
            if (more)
                m_pending = next;
            m_lastByte = kEscape;
            return true;
        }
        BYTE count = 0;
        if (!NextByte(count))
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        if (count == 0)
        {
            m_lastByte = kRun;
            m_owed = kRun;
            return true;
        }
        // The count takes in the byte that came before.
        m_repeats = count - 1;
    }
    --m_repeats;
    byte = static_cast<BYTE>(m_lastByte);
    return true;
}

int CCompactPro1Filter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int count = 0;
    while (count < length)
    {
        BYTE byte = 0;
        if (!Expand(byte))
        {
            // Data that ends before the size that the header gives is cut.
            if (GetLimit() != kUnlimitedSize)
                ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
            SetEndOfData();
            break;
        }
        buffer[count++] = byte;
    }
    CountPlainData(buffer, count);
    if (GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}
