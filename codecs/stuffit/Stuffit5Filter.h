#pragma once

#include "codecs/lzh/AdaptiveLZHFilter.h"

// StuffIt's LZAH method: LZ77 over 4K with literals and lengths in one adaptive Huffman code; a position's
// upper six bits are told by the leading byte of its code, which also says how many more bits follow. Unar
// and macunpack start the ring as spaces, as this does; what we write never reaches back before the data.
class CStuffit5Filter : public CAdaptiveLZHFilter
{
    DECLARE_DYNCREATE(CStuffit5Filter)

public:
    CStuffit5Filter();

protected:
    int DecodeDistance() override;
    void EncodeMatch(int length, int distance) override;
};
