#include "codecs/lzh/Lharc4Filter.h"

IMPLEMENT_DYNCREATE(CLharc4Filter, CLharc4XFilter)
IMPLEMENT_DYNCREATE(CZoo2Filter, CLharc4XFilter)

namespace
{

constexpr CLharc4XFilter::Layout kLharcLayout = {.dictionarySize = 8192,
                                                 .positionSymbols = 14,
                                                 .positionCountBits = 4,
                                                 .endMarker = false,
                                                 .writesEmptyBlock = true};

} // namespace

CLharc4Filter::CLharc4Filter() : CLharc4XFilter(kLharcLayout) {}

void CLharc4Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    OpenWithEndMarker(entry, level, mode, false);
}

CZoo2Filter::CZoo2Filter() : CLharc4XFilter(kLharcLayout) {}

void CZoo2Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    OpenWithEndMarker(entry, level, mode, true);
}
