#pragma once

#include "framework/files/TessaryFile.h"

// Streams of the older LHarc methods and of ARJ's method 4 have no end of their own: the entry's size says
// when the last token has been decoded. Without a size, the data ends with the source.
inline bool HasDecodedWholeEntry(const CTessaryFile* entry, FileSize decoded)
{
    return entry && entry->IsSizeKnown() && decoded >= entry->GetSize();
}
