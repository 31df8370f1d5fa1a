#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/huffman/DynamicHuffman2Encoder.h"
#include "codecs/lzss/LZSSFilter.h"

// The -lh1- method of LHarc: LZ77 over 4K, literals and lengths in an adaptive Huffman code, the upper six
// bits of a position in a fixed code and the lower six as they are. Its encoder is for tests: no method
// writes it.
class CLharc1Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CLharc1Filter)

public:
    CLharc1Filter();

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

    std::unique_ptr<CDynamicHuffman2Encoder> m_symbolCoder;
    std::unique_ptr<CRHuffmanEncoder> m_positionCoder;
};
