/*
 * Feeds coded bytes to the expander and fills the caller's buffer with the copies it answers.
 * ExpandMore finds the next run and DeviceRead delivers it, piece by piece if need be. The run and
 * the expander's state carry over from one read to the next, until Open resets them.
 */
#include "codecs/runlength/RunLengthFilter.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRunLengthFilter, CFilter)

CRunLengthFilter::CRunLengthFilter(CRunLengthExpander::FirstRun firstRun, CutCode cutCode,
                                   RunLengthEscape escape)
    : m_expander(firstRun, escape), m_cutCode(cutCode)
{
}

void CRunLengthFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_expander.Reset();
    m_copies = 0;
}

void CRunLengthFilter::Start()
{
    if (!IsWritable() && IsLengthKnown())
        SetLength(GetLength());
}

bool CRunLengthFilter::NextCodedByte(BYTE& byte)
{
    const std::span<const BYTE> window = Source().PeekWindow();
    if (window.empty())
        return false;
    byte = window.front();
    Source().SkipWindow(1);
    return true;
}

int CRunLengthFilter::ExpandMore()
{
    // Escape bytes stand for no copies, so they are passed over here; a 0 returned would mean the
    // end.
    for (;;)
    {
        int copies = 0;
        if (m_expander.HoldsByte())
            copies = m_expander.TakeHeld();
        else if (BYTE coded = 0; NextCodedByte(coded))
            copies = m_expander.Take(coded);
        else
            return m_expander.End();
        if (copies > 0)
            return copies;
    }
}

int CRunLengthFilter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int count = 0;
    while (count < length)
    {
        if (m_copies > 0)
        {
            // What does not fit stays in m_copies for the next read.
            const int piece = std::min(m_copies, length - count);
            std::fill_n(buffer + count, piece, m_expander.GetByte());
            count += piece;
            m_copies -= piece;
            continue;
        }
        m_copies = ExpandMore();
        if (m_copies > 0)
            continue;
        // The length was clamped to the limit, so coming here with a known limit means the code
        // ended before the entry's size.
        if (m_cutCode == CutCode::IsCut && (m_expander.IsAfterEscape() || GetLimit() != kUnlimitedSize))
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        SetEndOfData();
        break;
    }
    CountPlainData(buffer, count);
    if (GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}
