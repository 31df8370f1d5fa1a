#pragma once

#include "codecs/lzw/LZWFilter.h"

// The LZW method of Zoo.
class CZoo1Filter : public CLZWFilter
{
    DECLARE_DYNCREATE(CZoo1Filter)

public:
    CZoo1Filter();

    bool UsesLSBFirstBits() const override { return true; }
};
