#pragma once

#include "codecs/huffman/GrowingHuffmanCoder.h"
#include "codecs/lzh/AdaptiveLZHFilter.h"

// The -lh2- method of LHarc: LZ77 over 8K, literals and lengths in an adaptive Huffman code (the longest
// lengths as one symbol and 8 more bits), the upper seven bits of a position in a second adaptive code whose
// alphabet grows by one every 64 bytes of output, and the lower six bits as they are.
class CLharc2Filter : public CAdaptiveLZHFilter
{
    DECLARE_DYNCREATE(CLharc2Filter)

public:
    CLharc2Filter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

protected:
    int ReadSymbol() override;
    int DecodeDistance() override;
    void EncodeMatch(int length, int distance) override;

private:
    // The position code holds one more symbol for every 64 bytes before the match, up to the dictionary.
    void GrowPositions(FileSize position);

    std::unique_ptr<CGrowingHuffmanCoder> m_positionCoder;
    FileSize m_nextGrowth = 64;
};
