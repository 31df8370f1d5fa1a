/*
 * Packs LZSS literals and matches into groups behind a flag byte, and unpacks them. Matches are
 * stored as absolute ring positions but handled as distances, so both directions must advance
 * m_ringPosition by the length of every item, or all later matches would point elsewhere.
 * m_itemCount and m_flags serve both directions: writing, they describe the items gathered so far,
 * reading, those still to come.
 */
#include "codecs/mscompress/MSCompressFilter.h"

IMPLEMENT_DYNCREATE(CMSCompressFilter, CLZSSFilter)

namespace
{

constexpr int kRingSize = 4096;
constexpr int kRingMask = kRingSize - 1;
constexpr int kFirstPosition = kRingSize - 16;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 18;
constexpr int kGroupItems = 8;

} // namespace

CMSCompressFilter::CMSCompressFilter()
{
    Reset();
}

void CMSCompressFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    Reset();
}

void CMSCompressFilter::Start()
{
    if (!IsWritable() && IsLengthKnown())
        SetLength(GetLength());
}

void CMSCompressFilter::Reset()
{
    m_matchDistance = -1;
    SetMaxMatch(kMaxMatch);
    // One less than the ring, because a distance of 4,096 would mask to 0 when read back.
    SetDictionarySize(kRingSize - 1);
    SetMinMatch(kMinMatch);
    SetWindowSize(kRingSize);
    // Expanders start with a ring of spaces, and a match may reach back into it.
    SetWindowPrefill(true);
    SetWindowFillByte(' ');
    SetPrefill(false);
    m_itemCount = 0;
    m_flags = 0;
    m_ringPosition = kFirstPosition;
    m_groupLength = 0;
}

// Encoding

void CMSCompressFilter::EndItem(int length)
{
    m_ringPosition = (m_ringPosition + length) & kRingMask;
    if (++m_itemCount == kGroupItems)
        WriteGroup();
}

void CMSCompressFilter::WriteGroup()
{
    // The flags of a short last group have not reached their places yet.
    Source().PutByte(static_cast<BYTE>(m_flags >> (kGroupItems - m_itemCount)));
    Source().Write(m_group.data(), m_groupLength);
    m_itemCount = 0;
    m_flags = 0;
    m_groupLength = 0;
}

void CMSCompressFilter::EncodeLiteral(BYTE byte)
{
    // Each item enters at bit 7 and moves down, so that the first of eight ends at bit 0. Literal,
    // match, literal gives 0x80, 0x40, 0xA0; WriteGroup shifts that by five to 0x05.
    m_flags = (m_flags | 0x100) >> 1;
    m_group[m_groupLength++] = byte;
    EndItem(1);
}

void CMSCompressFilter::EncodeMatch(int length, int distance)
{
    m_flags >>= 1;
    // At ring position 4,080, distance 1 and length 5 give position 0xFEF, stored as 0xEF and
    // 0xF2: the high nibble completes the position, the low one is the length less 3.
    const int position = (m_ringPosition - distance) & kRingMask;
    m_group[m_groupLength++] = static_cast<BYTE>(position);
    m_group[m_groupLength++] = static_cast<BYTE>((position >> 4 & 0xF0) | (length - kMinMatch));
    EndItem(length);
}

// Only the items that the data needs: expanders that ignore the stored size would deliver padding.
void CMSCompressFilter::OnCloseWrite()
{
    // The base class closes first, so that any item it still hands over gets into the last group.
    CLZSSFilter::OnCloseWrite();
    if (m_itemCount > 0)
        WriteGroup();
}

// Decoding

void CMSCompressFilter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    m_bytesRemaining = IsLengthKnown() ? GetLength() : kUnlimitedSize;
    if (m_bytesRemaining <= 0)
        SignalEndOfData();
}

int CMSCompressFilter::DecodeSymbol(bool& isLiteral)
{
    // Without a size, the data ends with the source.
    if (m_bytesRemaining == kUnlimitedSize && Source().IsAtEnd())
    {
        SignalEndOfData();
        isLiteral = false;
        return 0;
    }
    if (m_itemCount == 0)
    {
        m_flags = Source().GetByte();
        m_itemCount = kGroupItems;
    }
    int length = 1;
    isLiteral = (m_flags & 1) != 0;
    int value = 0;
    if (isLiteral)
    {
        value = Source().GetByte();
    }
    else
    {
        const int low = Source().GetByte();
        const int high = Source().GetByte();
        // Worked out before the ring position moves past the match; DecodeDistance only hands it
        // out.
        m_matchDistance = (m_ringPosition - (low | (high & 0xF0) << 4)) & kRingMask;
        length = (high & 0x0F) + kMinMatch;
        value = length;
    }
    m_ringPosition = (m_ringPosition + length) & kRingMask;
    m_flags >>= 1;
    --m_itemCount;
    if (m_bytesRemaining != kUnlimitedSize)
    {
        m_bytesRemaining -= length;
        // The last match may be longer than what remains, so the count can drop below zero.
        if (m_bytesRemaining <= 0)
            SignalEndOfData();
    }
    return value;
}
