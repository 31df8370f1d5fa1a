#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/lzss/LZSSFilter.h"

// Decodes Implode, ZIP's method 6. The data says neither which of the four variants it is nor where it ends:
// both come from the entry.
class CZip6Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CZip6Filter)

public:
    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void Start() override;
    bool UsesLSBFirstBits() const override { return true; }

protected:
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override { return m_distance; }
    void DecodeInPlace(CDecoderWindow& window, BYTE* end) override;

private:
    void ReadTree(CHuffmanEncoder& tree, int symbolCount);

    bool m_hasLiteralTree = false;
    int m_plainDistanceBits = 0;
    CHuffmanEncoder m_literals{nullptr, 0, CHuffmanEncoder::kForDecoding};
    CHuffmanEncoder m_lengths{nullptr, 0, CHuffmanEncoder::kForDecoding};
    CHuffmanEncoder m_distances{nullptr, 0, CHuffmanEncoder::kForDecoding};
    int m_distance = 0;
};
