/*
 * Turns text of six-bit characters into bytes, four characters to three bytes, for formats that
 * bring their own table of values. DecodeMore looks up each character and gathers a group that may
 * span several calls, then hands its bytes to TakeDecodedByte. FlushGroup saves the whole bytes of
 * a group cut short by the end character or the end of the source.
 */
#include "codecs/text/SixBitGroupFilter.h"

IMPLEMENT_DYNAMIC(CSixBitGroupFilter, CTextDecodingFilter)

CSixBitGroupFilter::Values CSixBitGroupFilter::MakeValues(const char (&alphabet)[65], char end)
{
    Values values;
    values.fill(kIllegal);
    for (int value = 0; value < 64; ++value)
        values[static_cast<BYTE>(alphabet[value])] = value;
    values['\r'] = values['\n'] = values[' '] = kSkipped;
    values[static_cast<BYTE>(end)] = kEnd;
    return values;
}

void CSixBitGroupFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CTextDecodingFilter::Open(entry, level, mode);
    m_group = 0;
    m_groupCount = 0;
}

void CSixBitGroupFilter::FlushGroup()
{
    // Two characters hold 12 bits, so the byte lies above the lowest 4; three hold 18, with bytes
    // at shifts 10 and 2. A single character has too few bits for a byte and is dropped.
    if (m_groupCount >= 2)
        TakeDecodedByte(static_cast<BYTE>(m_group >> (6 * m_groupCount - 8)));
    if (m_groupCount >= 3)
        TakeDecodedByte(static_cast<BYTE>(m_group >> (6 * m_groupCount - 16)));
    m_groupCount = 0;
    m_group = 0;
}

bool CSixBitGroupFilter::DecodeMore()
{
    CIOStream& source = Source();
    const std::span<const BYTE> window = source.PeekWindow();
    if (window.empty())
    {
        FlushGroup();
        return false;
    }
    std::size_t used = 0;
    // The fourth character puts out the whole group at once, so its largest output must fit before
    // any character is taken.
    for (; used < window.size() && HasRoom(m_mostPerGroup); ++used)
    {
        const int value = m_values[window[used]];
        if (value < 64)
        {
            m_group = m_group << 6 | static_cast<std::uint32_t>(value);
            if (++m_groupCount == 4)
            {
                TakeDecodedByte(static_cast<BYTE>(m_group >> 16));
                TakeDecodedByte(static_cast<BYTE>(m_group >> 8));
                TakeDecodedByte(static_cast<BYTE>(m_group));
                m_group = 0;
                m_groupCount = 0;
            }
        }
        else if (value == kIllegal)
            ThrowIllegalCharacter();
        else if (value == kEnd)
        {
            // The end character is consumed here because this return bypasses the skip below the
            // loop.
            source.SkipWindow(static_cast<int>(used + 1));
            FlushGroup();
            return false;
        }
    }
    source.SkipWindow(static_cast<int>(used));
    return true;
}
