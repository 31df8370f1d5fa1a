#pragma once

#include "codecs/lzss/LZSSFilter.h"

// Method 4 of ARJ: LZ77 whose lengths and distances are bit fields with a prefix of ones. It decodes only.
class CArj2Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CArj2Filter)

protected:
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override;
};
