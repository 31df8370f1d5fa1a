#include "codecs/lzw/CompressFilter.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CCompressFilter, CLZWFilter)

namespace
{

constexpr int kMaxWidth = 16;
constexpr int kGroupCodes = 8;
constexpr FileSize kCheckGap = 10000;
// With the two magic bytes that the archive writes in front.
constexpr FileSize kMagicBytes = 2;

} // namespace

CCompressFilter::CCompressFilter()
{
    SetEndCodeEnabled(false);
    SetFirstFreeCode(kClearCode + 1);
}

void CCompressFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZWFilter::Open(entry, level, mode);
    SetEndCodeEnabled(false);
    SetClearCodeEnabled(true);
    SetFirstFreeCode(kClearCode + 1);
    ResetGroups();
}

void CCompressFilter::ResetGroups()
{
    m_groupWidth = 0;
    m_bitsLeft = 0;
    m_bitsWritten = 0;
    m_checkpoint = kCheckGap;
    m_ratio = 0;
}

void CCompressFilter::PutBits(UINT bits, int count)
{
    Source().PutBits(bits, count);
    m_bitsWritten += count;
}

void CCompressFilter::WriteStreamHeader()
{
    PutBits(kBlockMode | kMaxWidth, 8);
    SetClearCodeEnabled(true);
    SetMaxCodeWidth(kMaxWidth);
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
        if (IsWritable())
            PutBits(0, piece);
        else
            Source().GetBits(piece);
        m_bitsLeft -= piece;
    }
    return IsWritable() || !Source().HasReadPastEnd();
}

// compress pads the group in which it sent the clear code, and its readers skip that padding, even when the
// width stays at 9 bits.
void CCompressFilter::OnClearCode()
{
    EndGroup();
    CLZWFilter::OnClearCode();
    m_groupWidth = GetCodeWidth();
}

int CCompressFilter::TakeFreeCode()
{
    const int code = CLZWFilter::TakeFreeCode();
    // compress checks from the string that takes the last code on.
    const bool full = code == kNoCode || code == (1 << kMaxWidth) - 1;
    if (full && IsWritable())
        CheckRatio();
    return code;
}

// The ratio is of all bytes in and out so far, in 1/256ths; one that holds steady keeps the dictionary.
// compress keeps the shift from overflowing its 32 bits for large inputs, at the cost of precision; doing the
// same keeps our clear codes where it puts them.
void CCompressFilter::CheckRatio()
{
    const FileSize in = GetBytesEncoded();
    if (in < m_checkpoint)
        return;
    m_checkpoint = in + kCheckGap;
    const FileSize out = kMagicBytes + m_bitsWritten / 8;
    FileSize ratio = 0;
    if (in > 0x007FFFFF)
        ratio = out >> 8 == 0 ? 0x7FFFFFFF : in / (out >> 8);
    else
        ratio = (in << 8) / out;
    if (ratio >= m_ratio)
    {
        m_ratio = ratio;
        return;
    }
    m_ratio = 0;
    RequestClear(true);
}

void CCompressFilter::WriteCode(int code)
{
    const int width = GetCodeWidth();
    if (width != m_groupWidth)
    {
        EndGroup();
        m_groupWidth = width;
    }
    if (m_bitsLeft == 0)
        m_bitsLeft = kGroupCodes * width;
    m_bitsLeft -= width;
    PutBits(static_cast<UINT>(code), width);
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
    if (IsWritable() || width != m_groupWidth)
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
