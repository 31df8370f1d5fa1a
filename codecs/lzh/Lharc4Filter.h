#pragma once

#include "codecs/lzh/Lharc4XFilter.h"

// The -lh5- method of LHarc, whose data ends with its last block. The older -lh4- is the same with a smaller
// dictionary, which its decoder does not need to know.
class CLharc4Filter : public CLharc4XFilter
{
    DECLARE_DYNCREATE(CLharc4Filter)

public:
    CLharc4Filter();
    void Open(CTessaryFile* entry, int level, UINT mode) override;
};

// The LZH method of Zoo, whose data ends with 16 zero bits.
class CZoo2Filter : public CLharc4XFilter
{
    DECLARE_DYNCREATE(CZoo2Filter)

public:
    CZoo2Filter();
    void Open(CTessaryFile* entry, int level, UINT mode) override;
};
