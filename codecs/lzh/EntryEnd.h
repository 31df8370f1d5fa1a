#pragma once

#include "framework/files/TessaryFile.h"
#include "framework/streams/IOStream.h"

// Streams of the older LHarc methods and of ARJ's method 4 have no end of their own: the entry's size says
// when the last token has been decoded. Without a size, the data ends with the source.
inline bool HasDecodedWholeEntry(const CTessaryFile* entry, FileSize decoded)
{
    return entry && entry->IsSizeKnown() && decoded >= entry->GetSize();
}

// For streams that can hold whole tokens in the few bits of their last byte: the end of the source only counts
// when the size is unknown.
inline bool HasDecodedAllTokens(const CTessaryFile* entry, FileSize decoded, const CIOStream& source)
{
    if (entry && entry->IsSizeKnown())
        return decoded >= entry->GetSize();
    return source.IsAtEnd() && source.GetBitCount() < 8;
}
