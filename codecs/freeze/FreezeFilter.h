#pragma once

#include "codecs/huffman/DynamicHuffman2Encoder.h"
#include "codecs/huffman/HuffmanEncoder.h"
#include "codecs/lzss/LZSSFilter.h"

#include <array>
#include <memory>

// The Freeze 2 stream: LZ77 over 7,936 bytes with matches of 3 to 256 bytes. Literals, lengths and the end
// are coded adaptively; the high bits of a distance by a static code whose shape the first three bytes give.
class CFreezeFilter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CFreezeFilter)

public:
    CFreezeFilter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

    // The code lengths of the distances that a table of three bytes describes; throws for one that does not
    // describe a complete code.
    static std::array<BYTE, 62> ParsePositionTable(BYTE b0, BYTE b1, BYTE b2, const CTessaryFile* entry);

protected:
    void OnCloseWrite() override;
    void AllocEncoderBuffers() override;
    void AllocDecoderBuffers() override;
    void EncodeLiteral(BYTE byte) override;
    void EncodeMatch(int length, int distance) override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override { return m_matchDistance; }

private:
    void MakeCoders();
    void BuildPositionCoder(BYTE b0, BYTE b1, BYTE b2);
    int ReadSymbol();

    std::unique_ptr<CDynamicHuffman2Encoder> m_symbolCoder;
    std::unique_ptr<CHuffmanEncoder> m_positionCoder;
    int m_matchDistance = -1;
    int m_nextSymbol = 0;
    bool m_tableWritten = false;
};
