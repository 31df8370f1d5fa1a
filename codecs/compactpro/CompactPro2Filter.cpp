#include "codecs/compactpro/CompactPro2Filter.h"

#include "framework/errors/ArchiverException.h"

#include <vector>

IMPLEMENT_DYNCREATE(CCompactPro2Filter, CCompactPro1Filter)

namespace
{

constexpr int kLiteralSymbols = 256;
constexpr int kLengthSymbols = 64;
constexpr int kDistanceSymbols = 128;
constexpr int kLowDistanceBits = 6;
// A literal weighs 2 and a match 3; at this weight the block ends.
constexpr int kBlockWeight = 0x1FFF0;
constexpr int kLiteralWeight = 2;
constexpr int kMatchWeight = 3;

} // namespace

void CCompactPro2Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CCompactPro1Filter::Open(entry, level, mode);
    m_literals = std::make_unique<CRHuffmanEncoder>(nullptr, kLiteralSymbols, kModeRead);
    m_lengths = std::make_unique<CRHuffmanEncoder>(nullptr, kLengthSymbols, kModeRead);
    m_distances = std::make_unique<CRHuffmanEncoder>(nullptr, kDistanceSymbols, kModeRead);
    for (CRHuffmanEncoder* code : {m_literals.get(), m_lengths.get(), m_distances.get()})
        code->SetAllowIncomplete(true);
    m_window.fill(0);
    m_windowPosition = 0;
    m_matchLeft = 0;
    m_blockWeight = 0;
    m_started = false;
}

void CCompactPro2Filter::Start()
{
    CCompactPro1Filter::Start();
    for (CRHuffmanEncoder* code : {m_literals.get(), m_lengths.get(), m_distances.get()})
        code->SetStream(&Source());
}

// The bit reader may have taken whole bytes ahead.
FileSize CCompactPro2Filter::BytePosition() const
{
    return Source().GetPosition() - Source().GetBitCount() / 8;
}

bool CCompactPro2Filter::AtSourceEnd() const
{
    // What is left of the last byte is padding.
    return Source().GetBitCount() < 8 && Source().PeekWindow().empty();
}

// Each length takes 4 bits, two to a byte, after a count of those bytes.
void CCompactPro2Filter::ReadCode(CRHuffmanEncoder& code, int symbolCount)
{
    const int byteCount = static_cast<int>(Source().GetBits(8));
    if (byteCount * 2 > symbolCount)
        ThrowArchiverException(ArchiveError::BitLengthCount, GetEntry());
    std::vector<BYTE> lengths(symbolCount);
    for (int i = 0; i < byteCount; ++i)
    {
        const UINT pair = Source().GetBits(8);
        lengths[2 * i] = static_cast<BYTE>(pair >> 4);
        lengths[2 * i + 1] = static_cast<BYTE>(pair & 0x0F);
    }
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    code.SetLengths(lengths.data(), symbolCount);
}

void CCompactPro2Filter::StartBlock()
{
    if (m_started)
    {
        // Compact Pro itself skips two or three more bytes, so that the block has an even length.
        Source().AlignToByte();
        const FileSize length = BytePosition() - m_blockStart;
        for (int skip = length % 2 ? 3 : 2; skip > 0; --skip)
            Source().GetBits(8);
    }
    m_started = true;
    ReadCode(*m_literals, kLiteralSymbols);
    ReadCode(*m_lengths, kLengthSymbols);
    ReadCode(*m_distances, kDistanceSymbols);
    m_blockStart = BytePosition();
    m_blockWeight = 0;
}

bool CCompactPro2Filter::NextCodedByte(BYTE& byte)
{
    while (m_matchLeft == 0)
    {
        if (!m_started || m_blockWeight >= kBlockWeight)
        {
            if (AtSourceEnd())
                return false;
            StartBlock();
        }
        if (AtSourceEnd())
            return false;
        if (Source().GetBits(1))
        {
            byte = static_cast<BYTE>(m_literals->ReadSymbol());
            m_blockWeight += kLiteralWeight;
            if (Source().HasReadPastEnd())
                ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
            m_window[m_windowPosition++ % kWindowSize] = byte;
            return true;
        }
        m_matchLeft = m_lengths->ReadSymbol();
        const UINT high = static_cast<UINT>(m_distances->ReadSymbol());
        m_matchDistance = high << kLowDistanceBits | Source().GetBits(kLowDistanceBits);
        m_blockWeight += kMatchWeight;
        if (Source().HasReadPastEnd())
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    }
    --m_matchLeft;
    // A distance of 0 reaches a whole window back, as the ring is laid out.
    byte = m_window[(m_windowPosition - m_matchDistance) % kWindowSize];
    m_window[m_windowPosition++ % kWindowSize] = byte;
    return true;
}
