#pragma once

#include "codecs/huffman/DynamicHuffman2Encoder.h"
#include "codecs/lzss/LZSSFilter.h"

#include <memory>

// StuffIt's LZAH method: LZ77 over 4K with literals and lengths in one adaptive Huffman code; a position's
// upper six bits are told by the leading byte of its code, which also says how many more bits follow.
class CStuffit5Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CStuffit5Filter)

public:
    CStuffit5Filter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

protected:
    void AllocDecoderBuffers() override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override;

    void EncodeLiteral(BYTE byte) override;
    void EncodeMatch(int length, int distance) override;

private:
    void SetParameters();

    std::unique_ptr<CDynamicHuffman2Encoder> m_symbolCoder;
};
