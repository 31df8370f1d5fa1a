#pragma once

#include "codecs/lzss/LZSSFilter.h"
#include "codecs/quorlen/ElsEncoder.h"

#include <array>
#include <memory>

// The encoder of the program's own single-stream format. Its coding is unfinished: only the bits of match
// distances above 512 reach the ELS coder, and nothing decodes it, so no method may write with it.
class CQuorlenFilter : public CLZSSFilter
{
    DECLARE_DYNCREATE(CQuorlenFilter)

public:
    CQuorlenFilter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void SetSource(CIOStream* source) override;

    const std::array<BYTE, 256>& GetHighContexts() const { return m_highContexts; }
    const std::array<BYTE, 256>& GetLowContexts() const { return m_lowContexts; }

protected:
    void AllocEncoderBuffers() override;
    void AllocDecoderBuffers() override;
    void EncodeMatch(int length, int distance) override;

private:
    void Configure();
    void EncodeTree(std::array<BYTE, 256>& contexts, int value, int bits);

    std::unique_ptr<CElsEncoder> m_coder;
    std::int32_t m_expectedSize = 0;
    int m_lastLength = 0;
    std::array<BYTE, 256> m_highContexts = {};
    std::array<BYTE, 256> m_lowContexts = {};
};
