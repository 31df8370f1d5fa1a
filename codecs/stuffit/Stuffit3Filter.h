#pragma once

#include "codecs/huffman/HuffmanEncoder.h"
#include "framework/filters/Filter.h"

#include <array>
#include <memory>
#include <vector>

// StuffIt's Huffman method: the code tree in pre-order, then one code per byte, most significant bit first.
// The data has no end mark, so a decoder needs the entry's size.
//
// The encoder takes its code from the first bytes. When more follow, every byte value gets a code, so that
// values first seen later can still be written.
class CStuffit3Filter : public CFilter
{
    DECLARE_DYNCREATE(CStuffit3Filter)

public:
    static constexpr int kSampleSize = 60000;

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    void ReadTree();
    void ReadNode(std::uint32_t code, int depth, std::vector<std::uint32_t>& codes, std::vector<BYTE>& lengths);
    void WriteTree(bool everyValue);
    void WriteNode(std::span<const int> symbols, std::uint32_t code, int depth);
    void PutSymbol(BYTE byte);
    void PadForReaders();

    std::unique_ptr<CRHuffmanEncoder> m_code;
    std::array<std::uint32_t, 256> m_frequencies{};
    std::vector<BYTE> m_sample;
    bool m_treeDone = false;
    FileSize m_bitsWritten = 0;
};
