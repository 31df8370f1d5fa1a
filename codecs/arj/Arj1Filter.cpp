/*
 * Sets up the inherited block coder for ARJ by handing its constructor one constant layout.
 */
#include "codecs/arj/Arj1Filter.h"

IMPLEMENT_DYNCREATE(CArj1Filter, CLharc4XFilter)

namespace
{

// A count of up to 17 position symbols needs 5 bits, as 4 reach only 15.
constexpr CLharc4XFilter::Layout kArjLayout = {.dictionarySize = 26622,
                                               .positionSymbols = 17,
                                               .positionCountBits = 5,
                                               .endMarker = false,
                                               .zeroBlockEnds = false,
                                               .writesEmptyInput = false};

} // namespace

CArj1Filter::CArj1Filter() : CLharc4XFilter(kArjLayout) {}
