#include "codecs/stuffit/Stuffit1Filter.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CStuffit1Filter, CFilter)

void CStuffit1Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_lastByte = kNoByte;
    m_repeats = 0;
}

void CStuffit1Filter::Start()
{
    if (!IsWritable() && IsLengthKnown())
        SetLength(GetLength());
}

bool CStuffit1Filter::NextSourceByte(BYTE& byte)
{
    const std::span<const BYTE> window = Source().PeekWindow();
    if (window.empty())
        return false;
    byte = window.front();
    Source().SkipWindow(1);
    return true;
}

int CStuffit1Filter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int count = 0;
    while (count < length)
    {
        if (m_repeats > 0)
        {
            const int piece = std::min(m_repeats, length - count);
            std::fill_n(buffer + count, piece, static_cast<BYTE>(m_lastByte));
            count += piece;
            m_repeats -= piece;
            continue;
        }
        BYTE byte = 0;
        if (!NextSourceByte(byte))
        {
            // Data that ends before the size that the header gives is cut.
            if (GetLimit() != kUnlimitedSize)
                ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
            SetEndOfData();
            break;
        }
        if (byte != kEscape)
        {
            buffer[count++] = byte;
            m_lastByte = byte;
            continue;
        }
        BYTE repeats = 0;
        if (!NextSourceByte(repeats))
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        if (repeats == 0)
        {
            // StuffIt itself, and every tool that reads its archives, lets a run repeat the escaped byte.
            buffer[count++] = kEscape;
            m_lastByte = kEscape;
        }
        else if (m_lastByte != kNoByte)
            m_repeats = repeats - 1;
    }
    CountPlainData(buffer, count);
    if (GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}

void CStuffit1Filter::DeviceWrite(const BYTE* data, int length)
{
    CountPlainData(data, length);
    for (const BYTE byte : std::span(data, length))
    {
        if (byte == m_lastByte && m_repeats < kMaxRepeats)
        {
            ++m_repeats;
            continue;
        }
        FlushRun();
        Source().PutByte(byte);
        if (byte == kEscape)
        {
            Source().PutByte(0);
            // The escape never starts a run, which keeps the output readable by every decoder.
            m_lastByte = kNoByte;
        }
        else
            m_lastByte = byte;
    }
}

void CStuffit1Filter::FlushRun()
{
    if (m_repeats == 0)
        return;
    Source().PutByte(kEscape);
    Source().PutByte(static_cast<BYTE>(m_repeats + 1));
    m_repeats = 0;
}

void CStuffit1Filter::OnCloseWrite()
{
    CFilter::OnCloseWrite();
    FlushRun();
}
