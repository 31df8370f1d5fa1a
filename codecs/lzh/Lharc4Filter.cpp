/*
 * Two formats of the same block-wise Huffman LZ77 coder, which differ only in how the stream ends
 * and what an empty input gives. The constructors hand the base class a layout, and it does the
 * coding in both directions. Each Open passes its end marker choice on.
 */
#include "codecs/lzh/Lharc4Filter.h"

IMPLEMENT_DYNCREATE(CLharc4Filter, CLharc4XFilter)
IMPLEMENT_DYNCREATE(CZoo2Filter, CLharc4XFilter)

namespace
{

// An empty file is no data at all for LHarc: 7-Zip refuses even a block of no items.
constexpr CLharc4XFilter::Layout kLharcLayout = {.dictionarySize = 8192,
                                                 .positionSymbols = 14,
                                                 .positionCountBits = 4,
                                                 .endMarker = false,
                                                 .zeroBlockEnds = true,
                                                 .writesEmptyInput = false};
// An empty input gives a block of size 0 with placeholder trees, and then the marker.
constexpr CLharc4XFilter::Layout kZooLayout = {.dictionarySize = 8192,
                                               .positionSymbols = 14,
                                               .positionCountBits = 4,
                                               .endMarker = true,
                                               .zeroBlockEnds = true,
                                               .writesEmptyInput = true};

} // namespace

CLharc4Filter::CLharc4Filter() : CLharc4XFilter(kLharcLayout) {}

void CLharc4Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    // The flag is stored over the layout's endMarker, so the two must agree.
    OpenWithEndMarker(entry, level, mode, false);
}

CZoo2Filter::CZoo2Filter() : CLharc4XFilter(kZooLayout) {}

void CZoo2Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    OpenWithEndMarker(entry, level, mode, true);
}
