/*
 * Joins filters into one stream over a base stream. Reads and writes enter at the outermost
 * filter, and each filter works on its neighbour nearer the base. Link must run after the base
 * stream and all filters are set and before data flows; closing then follows the data's direction.
 */
#include "framework/filters/FilterManager.h"

IMPLEMENT_DYNAMIC(CFilterManager, CIOStream)

CFilterManager::CFilterManager(UINT mode) : CIOStream(mode)
{
    SetBufferSize(0);
}

void CFilterManager::SetProgressManager(CProgressManager* progress)
{
    CIOStream::SetProgressManager(progress);
    for (CFilter* filter : m_filters)
        filter->SetProgressManager(progress);
}

void CFilterManager::Link()
{
    // A writing chain gets the sink from the start, so that base writes can be deferred later
    // without linking again.
    if (IsWritable())
        m_sink = MakeRef<CDeferringStream>(*m_baseStream);
    CIOStream* source = m_sink ? static_cast<CIOStream*>(m_sink) : static_cast<CIOStream*>(m_baseStream);
    for (CFilter* filter : m_filters)
    {
        // The first filter gets the sink or base stream, and each later one the filter before it.
        // The bit order is switched on that neighbour, not on the filter that asks.
        filter->SetSource(source);
        if (filter->UsesLSBFirstBits())
            source->SetLSBFirst(true);
        source = filter;
    }
    // A separate loop, because Start may already read or write through the neighbours, which all
    // need their sources by then.
    for (CFilter* filter : GetFiltersInFlowOrder())
        filter->Start();
}

std::vector<CRefPtr<CFilter>> CFilterManager::GetFiltersInFlowOrder() const
{
    // For filters A and B, with A next to the base, reading gives A, B and writing gives B, A.
    return IsWritable() ? std::vector(m_filters.rbegin(), m_filters.rend()) : m_filters;
}

const CFilter* CFilterManager::FindChecksumFilter() const
{
    for (const CFilter* filter : m_filters)
    {
        if (filter->HasChecksum())
            return filter;
    }
    return nullptr;
}

std::unique_ptr<CCRCValue> CFilterManager::GetChecksumValue() const
{
    const CFilter* filter = FindChecksumFilter();
    return filter ? filter->GetChecksumValue() : nullptr;
}

const CIOStream& CFilterManager::GetProgressStream() const
{
    const CIOStream& filter = *m_filters[m_progressFilter];
    // A filter that cannot tell its length is no measure of progress, so the stream at the base is
    // used for both position and length.
    if (filter.IsLengthKnown())
        return filter;
    return m_sink ? *m_sink : *m_baseStream;
}

void CFilterManager::Close()
{
    CIOStream::Close();
    // The filters close before the sink and base stream, since closing an encoder may still write.
    CloseFilters();
    if (m_sink)
        m_sink->Close();
    m_baseStream->Close();
}

void CFilterManager::CloseFilters()
{
    // In this order each encoder's tail reaches a stream that is still open.
    for (CFilter* filter : GetFiltersInFlowOrder())
        filter->Close();
    // Hands on the encoders' last bytes even when the sink itself stays open.
    if (m_sink)
        m_sink->Flush();
}

void CFilterManager::CloseAndFinish()
{
    Close();
    // First, so that the stored data is complete when the entry hears that the chain has finished.
    m_baseStream->CloseAndFinish();
    for (CFilter* filter : m_filters)
        filter->CloseAndFinish();
}

void CFilterManager::Abandon()
{
    CIOStream::Abandon();
    for (CFilter* filter : m_filters)
        filter->Abandon();
    if (m_sink)
        m_sink->Abandon();
    m_baseStream->Abandon();
}
