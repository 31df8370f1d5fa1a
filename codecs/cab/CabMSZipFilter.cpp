#include "codecs/cab/CabMSZipFilter.h"

#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CCabMSZipFilter, CZip8Filter)

void CCabMSZipFilter::Start()
{
    if (Source().IsAtEnd())
    {
        SetEndOfData();
        return;
    }
    ReadSignature();
    CZip8Filter::Start();
}

void CCabMSZipFilter::ReadSignature()
{
    const UINT c = Source().GetBits(8);
    const UINT k = Source().GetBits(8);
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    if (c != 'C' || k != 'K')
        ThrowArchiverException(ArchiveError::BlockHeader, GetEntry());
}

// Each block's stream ends with the block, on a byte boundary. Decoding the last one may have looked at bits
// beyond the end of the data, which are no further block.
bool CCabMSZipFilter::FindNextStream()
{
    Source().AlignToByte();
    if (Source().GetDataBitCount() == 0 && Source().IsAtEnd())
        return false;
    ReadSignature();
    return true;
}
