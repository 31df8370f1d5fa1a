#pragma once

#include "codecs/deflate/DeflateFormat.h"
#include "codecs/deflate/WordBits.h"

// What a dynamic block begins with: the lengths of its two codes, run-length coded and Huffman coded in turn.
class CDynamicHeader
{
public:
    explicit CDynamicHeader(const deflate_format::BlockCodes& codes);

    int CountBits() const;
    void WriteCodeLengths(CWordBitWriter& bits) const;

private:
    struct Item
    {
        BYTE symbol;
        BYTE extraBits;
        BYTE extraValue;
    };

    void AddRun(BYTE length, int count);
    // Answers how many are left, being too few for the symbol.
    int AddRepeats(int symbol, int count);
    void CountCodeLengthSymbols();

    int m_literalCount;
    int m_distanceCount;
    int m_headerCount = deflate_format::kHeaderOrder.size();
    std::vector<Item> m_items;
    CHuffmanEncoder m_code{nullptr, 0, CHuffmanEncoder::kForEncoding};
};
