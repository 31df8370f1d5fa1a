#pragma once

#include "framework/filters/Filter.h"

#include <array>
#include <vector>

// ARC's method 4 before its run-length stage: a Huffman tree of at most 256 nodes, then the codes, least
// significant bit first, up to the code of the end symbol 256 or the end of the data.
class CArcSqueezeFilter : public CFilter
{
    DECLARE_DYNCREATE(CArcSqueezeFilter)

public:
    bool UsesLSBFirstBits() const override { return true; }
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;

private:
    int ReadWord();

    std::vector<std::array<int, 2>> m_nodes;
    bool m_ended = false;
};
