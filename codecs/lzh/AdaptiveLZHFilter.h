#pragma once

#include "codecs/huffman/DynamicHuffman2Encoder.h"
#include "codecs/lzss/LZSSFilter.h"

#include <memory>

// What LHarc's -lh1- and -lh2- and StuffIt's LZAH share: LZ77 over a ring that starts as spaces, literals and
// match lengths in one adaptive Huffman code (the 256 bytes, then the lengths from 3 up), and no end of the
// data's own, so the entry's size says where it stops. Each method codes the positions its own way.
class CAdaptiveLZHFilter : public CLZSSFilter
{
    DECLARE_DYNAMIC(CAdaptiveLZHFilter)

public:
    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

protected:
    struct Parameters
    {
        // Of the code of literals and lengths.
        int symbolCount;
        int maxMatch;
        int dictionarySize;
    };

    explicit CAdaptiveLZHFilter(const Parameters& parameters);

    void AllocDecoderBuffers() override;
    int DecodeSymbol(bool& isLiteral) override;
    void EncodeLiteral(BYTE byte) override;

    // The symbol of the code of literals and lengths that stands for this length.
    static int GetLengthSymbol(int length) { return length + kMatchSymbolBase; }
    // The next symbol of that code, with whatever more bits the method gives some of them.
    virtual int ReadSymbol() { return SymbolCoder().DecodeSymbol(); }
    CDynamicHuffman2Encoder& SymbolCoder() { return *m_symbolCoder; }

private:
    static constexpr int kMatchSymbolBase = 253;

    void SetParameters();

    Parameters m_parameters;
    std::unique_ptr<CDynamicHuffman2Encoder> m_symbolCoder;
};
