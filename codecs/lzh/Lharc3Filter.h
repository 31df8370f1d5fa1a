#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/lzss/LZSSFilter.h"

#include <memory>
#include <vector>

// The -lh3- method of LHarc: LZ77 over 8K in blocks, each with a static Huffman code of literals and
// lengths (the longest lengths as one symbol and 8 more bits) and a code of the upper seven position bits,
// sent in front of it or, to save its room, a fixed one; the lower six position bits are sent as they are.
class CLharc3Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CLharc3Filter)

public:
    CLharc3Filter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

protected:
    void AllocDecoderBuffers() override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override;

    void AllocEncoderBuffers() override;
    void EncodeLiteral(BYTE byte) override { EncodeLiteralSymbol(byte); }
    void EncodeMatch(int length, int distance) override;
    void FlushBlock() override;
    void OnCloseWrite() override;
    void EncodeLiteralSymbol(BYTE byte);

    void ReadLiteralTree();
    void ReadPositionTree();
    void SetFixedPositionTree();

private:
    void SetParameters();
    // False at the end of the data.
    bool ReadBlockHeader();
    void AddItem(int symbol);
    void WriteLiteralTree();
    void WritePositionTree();
    void WriteItems();

    std::unique_ptr<CRHuffmanEncoder> m_literalCoder;
    std::unique_ptr<CRHuffmanEncoder> m_positionCoder;
    int m_blockCount = 0;
    bool m_blocksEnded = false;

    // Encoding: the items of the block, a literal byte or 253 + the length of a match, and distance - 1 of
    // each match.
    std::vector<std::uint16_t> m_items;
    std::vector<std::uint32_t> m_matches;
    std::vector<std::uint32_t> m_literalFrequencies;
    std::vector<std::uint32_t> m_positionFrequencies;
};
