#include "codecs/lzw/CompressFilter.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CCompressFilter, CLZWFilter)

namespace
{

constexpr int kMaxWidth = 16;
constexpr int kGroupCodes = 8;

} // namespace

CCompressFilter::CCompressFilter()
{
    SetEncodesThroughDictionary(false);
    SetEndCodeEnabled(false);
    SetFirstFreeCode(kClearCode + 1);
}

void CCompressFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZWFilter::Open(entry, level, mode);
    SetEndCodeEnabled(false);
    SetClearCodeEnabled(true);
    SetFirstFreeCode(kClearCode + 1);
    m_groupWidth = 0;
    m_bitsLeft = 0;
    m_headerBits = 0;
}

void CCompressFilter::Start()
{
    CLZWFilter::Start();
    if (IsWritable())
        m_encoder.Begin(GetMaxCodeWidth(), m_headerBits);
}

void CCompressFilter::PutHeaderBits(UINT bits, int count)
{
    Source().PutBits(bits, count);
    m_headerBits += count;
}

void CCompressFilter::WriteStreamHeader()
{
    PutHeaderBits(kBlockMode | kMaxWidth, 8);
    SetClearCodeEnabled(true);
    SetMaxCodeWidth(kMaxWidth);
}

void CCompressFilter::DeviceWrite(const BYTE* data, int length)
{
    CountPlainData(data, length);
    m_encoder.Encode(data, static_cast<std::size_t>(length), Source());
}

void CCompressFilter::OnCloseWrite()
{
    CFilter::OnCloseWrite();
    m_encoder.Finish(Source());
}

void CCompressFilter::ReadStreamHeader()
{
    const UINT flags = Source().GetBits(8);
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    // Without block mode there is no clear code, and its number is free for a string.
    const bool blockMode = (flags & kBlockMode) != 0;
    SetClearCodeEnabled(blockMode);
    SetFirstFreeCode(blockMode ? kClearCode + 1 : kClearCode);
    SetMaxCodeWidth(static_cast<int>(flags & kWidthMask));
}

bool CCompressFilter::EndGroup()
{
    while (m_bitsLeft > 0)
    {
        const int piece = std::min(m_bitsLeft, 8);
        Source().GetBits(piece);
        m_bitsLeft -= piece;
    }
    return !Source().HasReadPastEnd();
}

// compress pads the group in which it sent the clear code, and its readers skip that padding, even when the
// width stays at 9 bits.
void CCompressFilter::OnClearCode()
{
    EndGroup();
    CLZWFilter::OnClearCode();
    m_groupWidth = GetCodeWidth();
}

int CCompressFilter::ReadCode()
{
    const int width = GetCodeWidth();
    if (width != m_groupWidth)
    {
        const bool more = EndGroup();
        m_groupWidth = width;
        if (!more)
        {
            MarkEnd();
            return 0;
        }
    }
    if (m_bitsLeft == 0)
        m_bitsLeft = kGroupCodes * width;
    m_bitsLeft -= width;

    // compress pads its last code to a whole byte, so a byte or more that holds no whole code was cut off.
    const UINT low = Source().GetBits(8);
    if (Source().HasReadPastEnd())
    {
        MarkEnd();
        return 0;
    }
    const UINT high = Source().GetBits(width - 8);
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    return static_cast<int>(low | high << 8);
}

// A run stops before the code that makes them wider, since the group ends there.
bool CCompressFilter::BeginPlainRun(PlainRun& run)
{
    const int width = GetCodeWidth();
    if (width != m_groupWidth)
        return false;
    const bool widens = width < GetMaxCodeWidth();
    run = {GetNextFreeCode(), widens ? (1 << width) - 1 : 1 << width, widens};
    return true;
}

void CCompressFilter::EndPlainRun(const PlainRun& run, int codes)
{
    SetNextFreeCode(run.nextFreeCode);
    const int groupBits = kGroupCodes * m_groupWidth;
    m_bitsLeft = static_cast<int>((m_bitsLeft - static_cast<FileSize>(codes) * m_groupWidth) % groupBits);
    if (m_bitsLeft < 0)
        m_bitsLeft += groupBits;
}
