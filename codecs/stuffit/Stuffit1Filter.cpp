/*
 * Writes the run-length code that its base class reads: a byte goes out at once, its repeats are
 * only counted, and FlushRun writes them when the run breaks.
 */
#include "codecs/stuffit/Stuffit1Filter.h"

IMPLEMENT_DYNCREATE(CStuffit1Filter, CRunLengthFilter)

void CStuffit1Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CRunLengthFilter::Open(entry, level, mode);
    m_lastByte = kNoByte;
    m_repeats = 0;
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
    // The count includes the byte already written: five equal bytes leave 4 repeats, and go out as
    // the byte, the escape and 5.
    Source().PutByte(static_cast<BYTE>(m_repeats + 1));
    m_repeats = 0;
}

void CStuffit1Filter::OnCloseWrite()
{
    CFilter::OnCloseWrite();
    // A run at the very end has no byte after it to flush it.
    FlushRun();
}
