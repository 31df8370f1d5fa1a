#pragma once

#include "codecs/compactpro/CompactPro1Filter.h"
#include "codecs/huffman/HuffmanEncoder.h"

#include <array>
#include <memory>

// Compact Pro's LZH method: LZ77 in an 8 KB window with three Huffman codes per block, whose output then goes
// through the run-length code as every fork does. Only decodes.
class CCompactPro2Filter : public CCompactPro1Filter
{
    DECLARE_DYNCREATE(CCompactPro2Filter)

public:
    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void Start() override;

protected:
    bool NextCodedByte(BYTE& byte) override;

private:
    static constexpr int kWindowSize = 8192;

    void StartBlock();
    void ReadCode(CRHuffmanEncoder& code, int symbolCount);
    bool AtSourceEnd() const;
    FileSize BytePosition() const;

    std::unique_ptr<CRHuffmanEncoder> m_literals;
    std::unique_ptr<CRHuffmanEncoder> m_lengths;
    std::unique_ptr<CRHuffmanEncoder> m_distances;
    std::array<BYTE, kWindowSize> m_window{};
    std::uint32_t m_windowPosition = 0;
    // A match under way.
    int m_matchLeft = 0;
    std::uint32_t m_matchDistance = 0;
    int m_blockWeight = 0;
    FileSize m_blockStart = 0;
    bool m_started = false;
};
