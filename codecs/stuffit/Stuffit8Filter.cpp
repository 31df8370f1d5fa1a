#include "codecs/stuffit/Stuffit8Filter.h"

#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CStuffit8Filter, CFilter)

namespace
{

constexpr int kByteCodes = 256;
// Entry 255 holds the first code after a start, so that the first entry made has one before it.
constexpr int kFirstCodeEntry = kByteCodes - 1;

} // namespace

void CStuffit8Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_codeParts.assign(kDictionarySize, 0);
    m_stack.clear();
    Restart();
}

void CStuffit8Filter::Start()
{
    if (!IsWritable() && IsLengthKnown())
        SetLength(GetLength());
}

void CStuffit8Filter::Restart()
{
    m_nextCode = kFirstEntry;
    m_codeLimit = 2 * kFirstEntry;
    m_codeWidth = kFirstCodeWidth;
    m_started = false;
}

bool CStuffit8Filter::ReadCode()
{
    CIOStream& source = Source();
    for (;;)
    {
        // What is left of the last byte is padding.
        if (source.IsAtEnd() && source.GetBitCount() < m_codeWidth)
            return false;
        const int code = static_cast<int>(source.GetBits(m_codeWidth));
        if (code == m_nextCode)
        {
            Restart();
            continue;
        }
        if (code > m_nextCode)
            ThrowArchiverException(ArchiveError::PackedData, GetEntry());
        if (!m_started)
        {
            m_codeParts[kFirstCodeEntry] = static_cast<std::uint16_t>(code);
            m_started = true;
        }
        else if (m_nextCode < kDictionarySize)
        {
            // Once full, the dictionary stays as it is; the codes still grow by a bit, as unar reads them.
            m_codeParts[m_nextCode] = static_cast<std::uint16_t>(code);
            if (++m_nextCode == m_codeLimit)
            {
                m_codeLimit *= 2;
                ++m_codeWidth;
            }
        }
        m_stack.push_back(static_cast<std::uint16_t>(code));
        return true;
    }
}

// A phrase's entry stands for the phrase of the entry before it, then that of its own code. Every code that
// an entry holds is below the entry's number, so the expansion ends.
BYTE CStuffit8Filter::NextByte()
{
    int code = m_stack.back();
    m_stack.pop_back();
    while (code >= kByteCodes)
    {
        m_stack.push_back(m_codeParts[code]);
        code = m_codeParts[code - 1];
    }
    return static_cast<BYTE>(code);
}

int CStuffit8Filter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int count = 0;
    while (count < length)
    {
        if (m_stack.empty() && !ReadCode())
        {
            // Data that ends before the size that the header gives is cut.
            if (GetLimit() != kUnlimitedSize)
                ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
            SetEndOfData();
            break;
        }
        buffer[count++] = NextByte();
    }
    CountPlainData(buffer, count);
    if (GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}
