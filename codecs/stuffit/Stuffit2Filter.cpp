/*
 * Carries LZW codes to and from the bit stream in groups of eight of one width, leaving the
 * dictionary to the base class. WriteCode and ReadCode ask EndsGroup before each code and fill or
 * skip the rest of an open group by the same arithmetic, so both directions stay aligned.
 * ResetDictionary marks the group closed, and the next code clears that mark.
 */
#include "codecs/stuffit/Stuffit2Filter.h"

IMPLEMENT_DYNCREATE(CStuffit2Filter, CLZWFilter)

namespace
{

constexpr int kMaxCodeWidth = 14;
constexpr int kFirstFreeCode = 257;
constexpr int kPaddingPiece = 8;

} // namespace

CStuffit2Filter::CStuffit2Filter()
{
    SetEndCodeEnabled(false);
    SetClearCodeEnabled(true);
    SetFirstFreeCode(kFirstFreeCode);
    SetMaxCodeWidth(kMaxCodeWidth);
}

void CStuffit2Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZWFilter::Open(entry, level, mode);
    m_groupWidth = 0;
    m_codesInGroup = 0;
    m_groupClosed = false;
}

void CStuffit2Filter::ResetDictionary()
{
    CLZWFilter::ResetDictionary();
    // Compress completes the group of a clear code even when the width stays 9 bits.
    m_groupClosed = true;
}

bool CStuffit2Filter::EndsGroup() const
{
    // A count of 0 means that no group is open, so neither a clear code nor a new width calls for
    // padding.
    return m_codesInGroup != 0 && (m_groupClosed || m_groupWidth != GetCodeWidth());
}

void CStuffit2Filter::WriteCode(int code)
{
    if (EndsGroup())
    {
        // Three codes of 9 bits leave (8 - 3) * 9 = 45 bits to fill: five pieces of 8 and one of
        // 5.
        for (int bits = (kCodesInGroup - m_codesInGroup) * m_groupWidth; bits > 0; bits -= kPaddingPiece)
            Source().PutBits(0, std::min(bits, kPaddingPiece));
        m_codesInGroup = 0;
    }
    m_groupClosed = false;
    m_groupWidth = GetCodeWidth();
    Source().PutBits(code, m_groupWidth);
    m_codesInGroup = (m_codesInGroup + 1) % kCodesInGroup;
}

int CStuffit2Filter::ReadCode()
{
    if (EndsGroup())
    {
        for (int bits = (kCodesInGroup - m_codesInGroup) * m_groupWidth; bits > 0; bits -= kPaddingPiece)
            Source().GetBits(std::min(bits, kPaddingPiece));
        m_codesInGroup = 0;
    }
    m_groupClosed = false;
    m_groupWidth = GetCodeWidth();
    m_codesInGroup = (m_codesInGroup + 1) % kCodesInGroup;
    return CLZWFilter::ReadCode();
}
