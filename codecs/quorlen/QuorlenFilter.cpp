/*
 * Sets up an LZSS encoder that passes far match distances bit by bit through an adaptive ELS
 * coder. Open makes the coder and clears its contexts, SetSource hands it the stream and
 * AllocEncoderBuffers starts it, so the calls must come in that order. EncodeMatch splits a
 * distance into a high and a low part, each with its own tree of contexts.
 */
#include "codecs/quorlen/QuorlenFilter.h"

#include "framework/files/TessaryFile.h"

#include <limits>

IMPLEMENT_DYNCREATE(CQuorlenFilter, CLZSSFilter)

namespace
{

constexpr int kNearDistances = 512;
constexpr int kHighBits = 6;
constexpr int kLowBits = 8;

} // namespace

CQuorlenFilter::CQuorlenFilter()
{
    Configure();
}

void CQuorlenFilter::Configure()
{
    SetMaxMatch(66);
    SetDictionarySize(0x3FFF);
    SetMinMatch(3);
    SetWindowPrefill(false);
}

void CQuorlenFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    // Set again after the base's Open, so that these values hold whatever that call sets.
    Configure();
    m_coder = std::make_unique<CElsEncoder>(mode);
    m_highContexts.fill(0);
    m_lowContexts.fill(0);
}

void CQuorlenFilter::SetSource(CIOStream* source)
{
    CLZSSFilter::SetSource(source);
    if (m_coder)
        m_coder->SetStream(source);
}

void CQuorlenFilter::AllocEncoderBuffers()
{
    CLZSSFilter::AllocEncoderBuffers();
    m_coder->Start();
}

// There is no decoder: the data ends at once.
void CQuorlenFilter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    m_expectedSize = GetEntry() && GetEntry()->IsSizeKnown() ? static_cast<std::int32_t>(GetEntry()->GetSize())
                                                             : std::numeric_limits<std::int32_t>::max();
    SignalEndOfData();
}

void CQuorlenFilter::EncodeTree(std::array<BYTE, 256>& contexts, int value, int bits)
{
    int context = 1;
    // The context number is a 1 followed by the bits already coded, so each prefix adapts by
    // itself: 5 in 6 bits uses contexts 1, 2, 4, 8, 17 and 34.
    for (int bit = bits - 1; bit >= 0; --bit)
    {
        const int digit = value >> bit & 1;
        m_coder->EncodeBit(contexts[context], digit);
        context = context * 2 + digit;
    }
}

void CQuorlenFilter::EncodeMatch(int length, int distance)
{
    m_lastLength = length - 3;
    // Distance 513 gives 0; distance 1000 gives 487, coded as high part 1 and low part 231.
    const int far = distance - 1 - kNearDistances;
    if (far < 0)
        return;
    EncodeTree(m_highContexts, far >> kLowBits, kHighBits);
    EncodeTree(m_lowContexts, far & 0xFF, kLowBits);
}
