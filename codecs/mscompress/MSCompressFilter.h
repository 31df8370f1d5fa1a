#pragma once

#include "codecs/lzss/LZSSFilter.h"

#include <array>

// The LZSS data of an "SZDD" file: items in groups of eight behind a flag byte, literals as bytes and
// matches as a 12-bit position in a 4,096-byte ring with a length of 3 to 18. The ring starts as spaces,
// with its first item at 4,080.
class CMSCompressFilter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CMSCompressFilter)

public:
    CMSCompressFilter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    // A decoder delivers no more than the entry's size, even of its last match.
    void Start() override;

protected:
    void OnCloseWrite() override;
    void AllocDecoderBuffers() override;
    void EncodeLiteral(BYTE byte) override;
    void EncodeMatch(int length, int distance) override;
    int DecodeSymbol(bool& isLiteral) override;
    int DecodeDistance() override { return m_matchDistance; }

private:
    void Reset();
    void EndItem(int length);
    void WriteGroup();

    int m_matchDistance = -1;
    FileSize m_bytesRemaining = 0;
    int m_itemCount = 0;
    UINT m_flags = 0;
    int m_ringPosition = 0;
    std::array<BYTE, 16> m_group = {};
    int m_groupLength = 0;
};
