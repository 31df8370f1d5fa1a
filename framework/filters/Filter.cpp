/*
 * Gives codecs their shared bookkeeping: a count of plain bytes, an optional checksum over them, a
 * delivery limit and the reports to the entry. Derived filters feed CountPlainData; closing a
 * writer stores the results in the entry, and finishing a reader compares them with it.
 */
#include "framework/filters/Filter.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/TessaryFile.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFilter, CIOStream)

CFilter::CFilter()
{
    SetReclose(false);
}

void CFilter::Open(CTessaryFile* entry, int, UINT mode)
{
    Init(mode);
    m_entry = entry;
}

FileSize CFilter::GetLength() const
{
    return m_entry ? m_entry->GetSize() : 0;
}

bool CFilter::IsLengthKnown() const
{
    return m_entry && m_entry->IsSizeKnown();
}

void CFilter::CountPlainData(const BYTE* data, int length)
{
    m_count += length;
    UpdateChecksum(data, length);
}

void CFilter::UpdateChecksum(const BYTE* data, int length)
{
    // Null data means that bytes are counted but have no content to sum.
    if (m_checksum && data)
        m_checksum->Update(data, length);
}

void CFilter::UpdateEntrySize()
{
    if (m_entry && m_reportsToEntry)
        m_entry->SetSize(m_count);
}

int CFilter::ClampToLimit(int length) const
{
    // With a limit of 100 and 90 bytes counted, a request for 32 yields 10. Past the limit it
    // yields 0, never a negative length.
    return static_cast<int>(std::clamp<FileSize>(m_limit - m_count, 0, length));
}

void CFilter::OnCloseWrite()
{
    UpdateEntrySize();
    if (m_checksum && m_entry)
        m_entry->SetCRC(m_checksum->CreateValue());
}

void CFilter::VerifyChecksum() const
{
    // The entry must not be null here; OnFinish checks that first.
    const CCRCValue* stored = m_entry->GetCRC();
    if (m_checksum && stored && !stored->IsEqual(m_checksum->CreateValue().get()))
        ThrowArchiverException(ArchiveError::CrcMismatch, m_entry);
}

void CFilter::OnFinish()
{
    if (!m_entry)
        return;
    // After a partial read the checksum and count cover only part of the data, so neither is used.
    if (!IsWritable() && IsAtEnd())
    {
        VerifyChecksum();
        UpdateEntrySize();
    }
    if (m_reportsToEntry)
        m_entry->NotifyProcessed(GetProgressManager());
}
