#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/lzss/LZSSFilter.h"

#include <vector>

// LZ77 whose literals, lengths and positions are coded with static Huffman codes that are built for each
// block and sent in front of it: the -lh5- method of LHarc, the LZH method of Zoo and methods 1 to 3 of ARJ,
// which differ in the dictionary, the position alphabet and how the stream ends.
class CLharc4XFilter : public CLZSSFilter
{
    DECLARE_DYNAMIC(CLharc4XFilter)

public:
    // The position alphabet: symbol 0 is distance 1, symbol j covers the distances whose distance - 1 has j
    // significant bits.
    struct Layout
    {
        int dictionarySize;
        int positionSymbols;
        int positionCountBits;
        // 16 zero bits after the last block.
        bool endMarker;
        // A block of size 0 ends the data. Otherwise such a header is passed over.
        bool zeroBlockEnds;
        // No items give one block of size 0, rather than no bytes at all.
        bool writesEmptyInput;
    };

    static constexpr int kLiteralSymbols = 510;
    static constexpr int kLengthSymbols = 19;
    static constexpr int kMaxMatch = 256;

    explicit CLharc4XFilter(const Layout& layout);

    virtual void OpenWithEndMarker(CTessaryFile* entry, int level, UINT mode, bool endMarker);
    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

protected:
    // The compact length lists of the length and position trees. A special index of 3 is followed by a count
    // of zero lengths; -1 has none.
    virtual void ReadCodeLengths(CRHuffmanEncoder& coder, int countBits, int symbolCount, int specialIndex);
    virtual void WriteCodeLengths(std::span<const BYTE> lengths, int countBits, int symbolCount,
                                  int specialIndex);

    void AllocEncoderBuffers() override;
    void EncodeLiteral(BYTE byte) override;
    void EncodeMatch(int length, int distance) override;
    void FlushBlock() override;
    void OnCloseWrite() override;

    void AllocDecoderBuffers() override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override { return m_matchDistance; }

private:
    void ReadBlockHeader();
    void ReadLiteralTree(const CRHuffmanEncoder& lengthCoder);
    void AddItem(int symbol);
    void RunSplitTest();
    void WriteLiteralTree();
    void WriteTree(CRHuffmanEncoder& coder, const std::vector<std::uint32_t>& frequencies, int countBits,
                   int symbolCount, int specialIndex);
    void WriteItems();
    void StartBlock();

    Layout m_layout;
    std::unique_ptr<CRHuffmanEncoder> m_literalCoder;
    std::unique_ptr<CRHuffmanEncoder> m_positionCoder;

    // Decoding
    int m_blockCount = 0;
    bool m_blocksEnded = false;
    int m_matchDistance = 0;

    // Encoding: the items of the block, a literal byte or 253 + the length of a match, and distance - 1 of
    // each match.
    std::vector<std::uint16_t> m_items;
    std::vector<std::uint32_t> m_matches;
    std::vector<std::uint32_t> m_literalFrequencies;
    std::vector<std::uint32_t> m_positionFrequencies;
    int m_extraBits = 0;
    FileSize m_blockStart = 0;
    bool m_wroteBlock = false;
};
