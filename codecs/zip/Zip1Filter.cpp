/*
 * Adds to the LZW base the signals of ZIP's Shrink, each sent as code 256 and a number. The
 * encoder sends one when a code no longer fits or no code is free, and Obey changes the state the
 * same way on both sides, which keeps their dictionaries in step.
 */
#include "codecs/zip/Zip1Filter.h"

#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CZip1Filter, CLZWFilter)

CZip1Filter::CZip1Filter()
{
    SetClearCodeEnabled(false);
    SetEndCodeEnabled(false);
    SetMaxCodeWidth(kMaxCodeWidth);
}

int CZip1Filter::FindFreeCode()
{
    // After a partial clear, codes still in use lie between the free ones and must be passed over.
    while (m_lastTakenCode + 1 < 1 << kMaxCodeWidth)
    {
        if (!Dictionary().IsUsed(++m_lastTakenCode))
            return m_lastTakenCode;
    }
    return kNoCode;
}

int CZip1Filter::TakeFreeCode()
{
    const int code = FindFreeCode();
    // The decoder may not clear by itself; it waits for the encoder's signal.
    if (code != kNoCode || !IsWritable())
        return code;
    Send(Signal::PartialClear);
    return FindFreeCode();
}

void CZip1Filter::WriteCode(int code)
{
    // At a width of 9 bits, code 512 does not fit, so the signal must go out before it.
    while (code >= 1 << GetCodeWidth())
        Send(Signal::Widen);
    CLZWFilter::WriteCode(code);
}

int CZip1Filter::ReadCode()
{
    int code = CLZWFilter::ReadCode();
    // Signals may follow one another, and the code after each 256 is its number, not a string.
    for (; code == kSignalCode; code = CLZWFilter::ReadCode())
        Obey(static_cast<Signal>(CLZWFilter::ReadCode()));
    return code;
}

// The codes get wider only by a signal, so a run lasts until one comes.
bool CZip1Filter::BeginPlainRun(PlainRun& run)
{
    if (IsWritable())
        return false;
    run = {m_lastTakenCode + 1, 1 << kMaxCodeWidth, false};
    return true;
}

void CZip1Filter::EndPlainRun(const PlainRun& run, int)
{
    m_lastTakenCode = run.nextFreeCode - 1;
}

void CZip1Filter::Send(Signal signal)
{
    // Both codes must leave before Obey, as the decoder reads them at the old width.
    CLZWFilter::WriteCode(kSignalCode);
    CLZWFilter::WriteCode(static_cast<int>(signal));
    Obey(signal);
}

void CZip1Filter::Obey(Signal signal)
{
    if (signal == Signal::PartialClear)
    {
        Dictionary().RemoveLeaves();
        // The next search starts over at 257.
        m_lastTakenCode = kSignalCode;
    }
    else if (signal != Signal::Widen || !WidenCodes())
    {
        ThrowArchiverException(ArchiveError::LzwCode, GetEntry());
    }
}
