#include "codecs/arc/ArcLZWFilters.h"

#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CArc8Filter, CCompressFilter)
IMPLEMENT_DYNCREATE(CArc9Filter, CCompressFilter)

namespace
{

constexpr int kCrunchWidth = 12;
constexpr int kSquashWidth = 13;

} // namespace

void CArc8Filter::Start()
{
    CCompressFilter::Start();
    SetLength(kUnlimitedSize);
}

// No ARC method is written; the encoder is there for round trips of the decoder.
void CArc8Filter::WriteStreamHeader()
{
    Source().PutBits(kCrunchWidth, 8);
    SetMaxCodeWidth(kCrunchWidth);
}

void CArc8Filter::ReadStreamHeader()
{
    const UINT width = Source().GetBits(8);
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    SetMaxCodeWidth(static_cast<int>(width));
}

void CArc9Filter::ReadStreamHeader()
{
    SetMaxCodeWidth(kSquashWidth);
}
