#pragma once

#include "codecs/deflate/DeflateReader.h"
#include "codecs/deflate/DeflateWriter.h"
#include "codecs/lzss/LZSSFilter.h"

// Deflate (RFC 1951), method 8 of ZIP. When writing, it tells the entry whether the data is text.
class CZip8Filter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CZip8Filter)

public:
    CZip8Filter();

    void Start() override;
    bool UsesLSBFirstBits() const override { return true; }

protected:
    void AllocEncoderBuffers() override;
    void EncodeLiteral(BYTE byte) override;
    void EncodeLiterals(const BYTE* bytes, int count) override;
    void EncodeMatch(int length, int distance) override;
    void FlushBlock() override;
    void OnCloseWrite() override;

    void DecodeInPlace(CDecoderWindow& window, BYTE* end) override;
    BYTE* DecodeInto(const CDecoderWindow& window, const BYTE* begin, BYTE* out, BYTE* end) override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override { return m_distance; }
    // The source stands just after a stream's last block. True when a further stream follows there.
    virtual bool FindNextStream() { return false; }

private:
    // False at the end of the data.
    bool EnterBlock();
    // Ends the block at that input position, not later than the coded position.
    void FlushBlockUpTo(FileSize end);

    std::unique_ptr<CDeflateWriter> m_writer;
    FileSize m_blockStart = 0;
    bool m_allText = true;

    std::unique_ptr<CDeflateReader> m_reader;
    int m_distance = 0;
};
