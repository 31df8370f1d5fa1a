#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/lzss/LZSSFilter.h"

// Makes imploded data for the decoders to be measured on, because no tool that is still around does. It uses
// the 4K dictionary and two trees, in which all codes have the same length.
class CImploder : public CLZSSFilter
{
    DECLARE_DYNCREATE(CImploder)

public:
    CImploder();

    void Start() override;
    bool UsesLSBFirstBits() const override { return true; }

protected:
    void EncodeLiteral(BYTE byte) override;
    void EncodeMatch(int length, int distance) override;

private:
    CHuffmanEncoder m_code{nullptr, 0, CHuffmanEncoder::kForEncoding};
};
