#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/lzh/AdaptiveLZHFilter.h"

// The -lh1- method of LHarc: LZ77 over 4K, literals and lengths in an adaptive Huffman code, the upper six
// bits of a position in a fixed code and the lower six as they are. Its encoder is for tests: no method
// writes it.
class CLharc1Filter : public CAdaptiveLZHFilter
{
    DECLARE_DYNCREATE(CLharc1Filter)

public:
    CLharc1Filter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

protected:
    int DecodeDistance() override;
    void EncodeMatch(int length, int distance) override;

private:
    std::unique_ptr<CRHuffmanEncoder> m_positionCoder;
};
