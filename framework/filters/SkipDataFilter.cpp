/*
 * Discards written bytes but counts their length as the entry's size; the checksum is not fed.
 */
#include "framework/filters/SkipDataFilter.h"

IMPLEMENT_DYNCREATE(CSkipDataFilter, CFilter)

void CSkipDataFilter::DeviceWrite(const BYTE*, int length)
{
    CountPlainData(nullptr, length);
    UpdateEntrySize();
}
