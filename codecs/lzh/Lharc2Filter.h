#pragma once

#include "codecs/huffman/DynamicHuffman2Encoder.h"
#include "codecs/huffman/GrowingHuffmanCoder.h"
#include "codecs/lzss/LZSSFilter.h"

// The -lh2- method of LHarc: LZ77 over 8K, literals and lengths in an adaptive Huffman code (the longest
// lengths as one symbol and 8 more bits), the upper seven bits of a position in a second adaptive code whose
// alphabet grows by one every 64 bytes of output, and the lower six bits as they are.
class CLharc2Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CLharc2Filter)

public:
    CLharc2Filter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

protected:
    void AllocDecoderBuffers() override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override;

    void EncodeLiteral(BYTE byte) override { EncodeLiteralSymbol(byte); }
    void EncodeMatch(int length, int distance) override;
    void EncodeLiteralSymbol(BYTE byte);

private:
    void SetParameters();
    // The position code holds one more symbol for every 64 bytes before the match, up to the dictionary.
    void GrowPositions(FileSize position);

    std::unique_ptr<CDynamicHuffman2Encoder> m_symbolCoder;
    std::unique_ptr<CGrowingHuffmanCoder> m_positionCoder;
    FileSize m_nextGrowth = 64;
};
