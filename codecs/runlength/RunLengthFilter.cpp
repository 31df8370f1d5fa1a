#include "codecs/runlength/RunLengthFilter.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRunLengthFilter, CFilter)

CRunLengthFilter::CRunLengthFilter(CRunLengthExpander::FirstRun firstRun, CutCode cutCode)
    : m_expander(firstRun), m_cutCode(cutCode)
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

int CRunLengthFilter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int count = 0;
    while (count < length)
    {
        if (m_copies > 0)
        {
            const int piece = std::min(m_copies, length - count);
            std::fill_n(buffer + count, piece, m_expander.GetByte());
            count += piece;
            m_copies -= piece;
            continue;
        }
        BYTE coded = 0;
        if (!NextCodedByte(coded))
        {
            if (m_cutCode == CutCode::IsCut && (m_expander.IsAfterEscape() || GetLimit() != kUnlimitedSize))
                ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
            SetEndOfData();
            break;
        }
        m_copies = m_expander.Take(coded);
    }
    CountPlainData(buffer, count);
    if (GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}
