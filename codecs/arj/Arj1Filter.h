#pragma once

#include "codecs/lzh/Lharc4XFilter.h"

// Methods 1 to 3 of ARJ: the block coder of LHarc's -lh5- with a dictionary of 26,622 bytes and positions
// of up to 16 bits. Blocks of no items are passed over, and no data gives no bytes.
class CArj1Filter : public CLharc4XFilter
{
    DECLARE_DYNCREATE(CArj1Filter)

public:
    CArj1Filter();
};
