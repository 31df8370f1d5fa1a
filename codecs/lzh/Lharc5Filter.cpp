#include "codecs/lzh/Lharc5Filter.h"

#include "codecs/lzh/EntryEnd.h"

#include <array>

IMPLEMENT_DYNCREATE(CLharc5Filter, CLZSSFilter)
IMPLEMENT_DYNCREATE(CLharc6Filter, CLZSSFilter)

namespace
{

constexpr int kSmallRing = 2048;
constexpr int kRing = 4096;
// The ring is first written at its size minus the longest match.
constexpr int kSmallRingLookahead = 17;
constexpr int kRingLookahead = 18;

// Whether the data has ended, with at most the padding of its last byte left.
bool IsDrained(const CTessaryFile* entry, FileSize decoded, CIOStream& source)
{
    return HasDecodedWholeEntry(entry, decoded) || (source.IsAtEnd() && source.GetBitCount() < 8);
}

// The distance back from the output position to a ring position.
int DistanceTo(int ringPosition, FileSize output, int ringSize, int lookahead)
{
    const int start = ringSize - lookahead;
    const int written = static_cast<int>((output + start) % ringSize);
    return (written - ringPosition - 1 + ringSize) % ringSize + 1;
}

// What -lz5- has in its ring before the first byte, from the ring's start: runs of 13 of each byte value, the
// values rising, the values falling, zeros, spaces, and zeros where the first bytes go.
std::array<BYTE, kRing> MakeInitialRing()
{
    std::array<BYTE, kRing> ring{};
    std::size_t at = 0;
    for (int value = 0; value < 256; ++value)
    {
        for (int i = 0; i < 13; ++i)
            ring[at++] = static_cast<BYTE>(value);
    }
    for (int value = 0; value < 256; ++value)
        ring[at++] = static_cast<BYTE>(value);
    for (int value = 255; value >= 0; --value)
        ring[at++] = static_cast<BYTE>(value);
    at += 128;
    // The room of the first longest match stays zeros.
    while (at < ring.size() - kRingLookahead)
        ring[at++] = ' ';
    return ring;
}

} // namespace

// -lzs-

CLharc5Filter::CLharc5Filter()
{
    SetPrefill(false);
    SetWindowPrefill(true);
    SetMinMatch(3);
    SetMaxMatch(kSmallRingLookahead);
}

int CLharc5Filter::DecodeSymbol(bool& isLiteral)
{
    CIOStream& source = Source();
    isLiteral = false;
    if (IsDrained(GetEntry(), GetDecodedPosition(), source))
    {
        SignalEndOfData();
        return 0;
    }
    if (source.GetBits(1) == 1)
    {
        isLiteral = true;
        return static_cast<int>(source.GetBits(8));
    }
    m_matchPosition = static_cast<int>(source.GetBits(11));
    return static_cast<int>(source.GetBits(4)) + 2;
}

int CLharc5Filter::DecodeDistance()
{
    return DistanceTo(m_matchPosition, GetDecodedPosition(), kSmallRing, kSmallRingLookahead);
}

// -lz5-

CLharc6Filter::CLharc6Filter()
{
    SetPrefill(false);
    SetWindowPrefill(true);
    SetMinMatch(3);
    SetMaxMatch(kRingLookahead);
}

void CLharc6Filter::PrefillWindow()
{
    CLZSSFilter::PrefillWindow();
    static const std::array<BYTE, kRing> kInitial = MakeInitialRing();
    // The ring positions from the first one written on, backwards, are the distances 1, 2, ...
    BYTE* const cursor = GetDecoderWindow().GetCursor();
    for (int distance = 1; distance <= kRing; ++distance)
        cursor[-distance] = kInitial[(kRing - kRingLookahead - distance + kRing) % kRing];
}

int CLharc6Filter::DecodeSymbol(bool& isLiteral)
{
    CIOStream& source = Source();
    isLiteral = false;
    if (IsDrained(GetEntry(), GetDecodedPosition(), source))
    {
        SignalEndOfData();
        return 0;
    }
    if (m_flagsLeft == 0)
    {
        m_flags = source.GetByte();
        m_flagsLeft = 8;
    }
    const bool literal = m_flags & 1;
    m_flags >>= 1;
    --m_flagsLeft;
    const int first = source.GetByte();
    if (literal)
    {
        isLiteral = true;
        return first;
    }
    const int second = source.GetByte();
    m_matchPosition = first | (second & 0xF0) << 4;
    return (second & 0x0F) + 3;
}

int CLharc6Filter::DecodeDistance()
{
    return DistanceTo(m_matchPosition, GetDecodedPosition(), kRing, kRingLookahead);
}
