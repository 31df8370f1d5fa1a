#pragma once

#include "codecs/cab/CabBlocks.h"
#include "framework/filters/Filter.h"

#include <vector>

// The data blocks of a cabinet's folder, one after the other, each checked against its checksum when it has
// one. For a stored folder that is the folder's data; an MSZIP folder has a decoder above.
class CCabBlockFilter : public CFilter
{
    DECLARE_DYNCREATE(CCabBlockFilter)

public:
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;

private:
    // False after the last block.
    bool ReadBlock();

    CabFolderLayout m_layout;
    int m_blocksLeft = 0;
    std::vector<BYTE> m_block;
    std::size_t m_delivered = 0;
};
