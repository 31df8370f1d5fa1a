#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/lzss/LZSSFilter.h"

#include <memory>

// StuffIt's LZSC method (13), for reading: LZ77 over 64K whose literals and lengths take one code after a
// literal and another after a match, with a third code for the number of bits of a distance. Each block names
// one of five predefined sets of codes, or sends its codes as lengths in a fixed meta-code.
class CStuffit13Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CStuffit13Filter)

public:
    CStuffit13Filter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    bool UsesLSBFirstBits() const override { return true; }
    void SetSource(CIOStream* source) override;

protected:
    void AllocDecoderBuffers() override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override { return m_distance; }

private:
    void SetParameters();
    // A block's header and codes. Throws CCompressMethodException for a set that has no codes.
    void StartBlock();
    void ReadCodes(int offsetCount, bool shared);
    std::vector<BYTE> ReadLengths(const CHuffmanEncoder& meta, int count);
    // At the end of a block: true when another follows.
    bool StartNextBlock();
    std::unique_ptr<CHuffmanEncoder> MakeTree(int symbols) const;

    std::unique_ptr<CHuffmanEncoder> m_first;
    std::unique_ptr<CHuffmanEncoder> m_second;
    std::unique_ptr<CHuffmanEncoder> m_offsets;
    // The first code after a literal, the second after a match.
    const CHuffmanEncoder* m_current = nullptr;
    int m_distance = 0;
};
