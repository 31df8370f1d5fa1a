/*
 * Copies bytes between its neighbours unchanged while counting and summing them. Reading stops at
 * the source's end or the limit; writing also gathers evidence for the text flag, which is handed
 * over at close.
 */
#include "framework/filters/IdentityFilter.h"

#include "framework/files/TessaryFile.h"

IMPLEMENT_DYNCREATE(CIdentityFilter, CFilter)

void CIdentityFilter::Start()
{
    // An empty source is marked at once, so that the end shows before a first read.
    if (!IsWritable() && Source().IsAtEnd())
        SetEndOfData();
}

int CIdentityFilter::DeviceRead(BYTE* buffer, int length, int)
{
    const int count = Source().Read(buffer, ClampToLimit(length));
    CountPlainData(buffer, count);
    // Checked after counting, so the end is known along with the last byte instead of one read
    // later.
    if (count == 0 || Source().IsAtEnd() || GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}

void CIdentityFilter::DeviceWrite(const BYTE* data, int length)
{
    m_detector.Update({data, data + length});
    Source().Write(data, length);
    CountPlainData(data, length);
    UpdateEntrySize();
}

void CIdentityFilter::OnCloseWrite()
{
    CFilter::OnCloseWrite();
    if (CTessaryFile* entry = GetEntry())
        entry->SetText(m_detector.IsText());
}
