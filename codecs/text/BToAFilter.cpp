/*
 * Turns groups of five base-85 digits into 32-bit words and back, high byte first. When reading,
 * DecodeMore gathers digits until a word is full, and DeliverWord hands on its bytes up to the
 * entry's size. When writing, DeviceWrite gathers four bytes, EncodeWord appends their text to
 * m_pending, and OnCloseWrite completes the last group. Unfinished groups stay in members between
 * calls, so a buffer may end inside one; Open clears them.
 */
#include "codecs/text/BToAFilter.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/TessaryFile.h"

#include <limits>

IMPLEMENT_DYNCREATE(CBToAFilter, CTextDecodingFilter)

namespace
{

constexpr int kDigits = 5;
constexpr std::uint32_t kBase = 85;
constexpr char kFirstDigit = '!';
constexpr char kLastFirstDigit = 'u';
constexpr char kZeroWord = 'z';

} // namespace

void CBToAFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CTextDecodingFilter::Open(entry, level, mode);
    m_word = 0;
    m_digits = 0;
    m_fill = 0;
    m_taken = 0;
    m_lineCount = 0;
}

void CBToAFilter::Start()
{
    const CTessaryFile* entry = GetEntry();
    // Without a known size the limit is the largest signed 32-bit value, and an empty window then
    // ends the data without an error.
    m_remaining = entry && entry->IsSizeKnown() ? entry->GetSize() : std::numeric_limits<std::int32_t>::max();
    if (!IsWritable() && m_remaining == 0)
    {
        SetEndOfData();
        return;
    }
    CTextDecodingFilter::Start();
}

// Decoding

void CBToAFilter::DeliverWord(std::uint32_t word)
{
    const BYTE bytes[4] = {static_cast<BYTE>(word >> 24), static_cast<BYTE>(word >> 16),
                           static_cast<BYTE>(word >> 8), static_cast<BYTE>(word)};
    // The last word may reach past the entry: with 5 bytes in all, the second word gives 1 byte
    // and leaves m_fill at 3.
    const int count = static_cast<int>(std::min<FileSize>(m_remaining, 4));
    for (int i = 0; i < count; ++i)
        Put(bytes[i]);
    m_fill = 4 - count;
    m_remaining -= count;
}

bool CBToAFilter::DecodeMore()
{
    if (m_remaining == 0)
        return false;
    CIOStream& source = Source();
    const std::span<const BYTE> window = source.PeekWindow();
    if (window.empty())
    {
        // The entry's size says how much there is to come.
        if (GetEntry() && GetEntry()->IsSizeKnown())
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        return false;
    }
    std::size_t used = 0;
    // One character can complete a word, so there must be room for four bytes before it is taken.
    for (; used < window.size() && HasRoom(4) && m_remaining > 0; ++used)
    {
        const char c = static_cast<char>(window[used]);
        if (c == '\r' || c == '\n')
            continue;
        // The shorthand for a zero word counts only between groups; inside a group the same
        // character is taken as a digit.
        if (m_digits == 0)
        {
            if (c == kZeroWord)
            {
                DeliverWord(0);
                continue;
            }
            if (c < kFirstDigit || c > kLastFirstDigit)
                ThrowArchiverException(ArchiveError::PackedData, GetEntry());
        }
        // Later digits are taken as they come, and the word is computed modulo 2^32.
        m_word = m_word * kBase + static_cast<std::uint32_t>(c - kFirstDigit);
        if (++m_digits == kDigits)
        {
            DeliverWord(m_word);
            m_word = 0;
            m_digits = 0;
        }
    }
    source.SkipWindow(static_cast<int>(used));
    return m_remaining > 0;
}

// The zeros that filled the last group count toward the check, not toward the data.
void CBToAFilter::OnAllDelivered()
{
    // Three are enough: DecodeMore delivers a word only while bytes remain, so each word gives at
    // least one byte of data.
    static constexpr BYTE kZeros[3] = {};
    UpdateChecksum(kZeros, m_fill);
}

// Encoding

void CBToAFilter::EncodeWord(std::uint32_t word)
{
    char digits[kDigits];
    int count = 1;
    if (word == 0)
        digits[0] = kZeroWord;
    else
    {
        // The remainders come out lowest digit first, so the array is filled from its end: the
        // word 1 becomes four '!' and then '"'.
        for (int i = kDigits - 1; i >= 0; --i, word /= kBase)
            digits[i] = static_cast<char>(kFirstDigit + word % kBase);
        count = kDigits;
    }
    for (int i = 0; i < count; ++i)
    {
        m_pending += digits[i];
        // Lines break by character count, even inside a group; DecodeMore passes over line ends
        // between digits.
        if (++m_lineCount == kLineLength)
        {
            m_pending += '\n';
            m_lineCount = 0;
        }
    }
}

void CBToAFilter::DeviceWrite(const BYTE* data, int length)
{
    for (const BYTE byte : std::span(data, length))
    {
        m_word = m_word << 8 | byte;
        if (++m_taken == 4)
        {
            EncodeWord(m_word);
            m_word = 0;
            m_taken = 0;
        }
    }
    Source().Write(m_pending.data(), static_cast<int>(m_pending.size()));
    m_pending.clear();
    CountPlainData(data, length);
    UpdateEntrySize();
}

void CBToAFilter::OnCloseWrite()
{
    if (m_taken > 0)
    {
        static constexpr BYTE kZeros[3] = {};
        UpdateChecksum(kZeros, 4 - m_taken);
        // The bytes move to the top of the word with zeros below: a single 0x41 becomes
        // 0x41000000. Since m_taken is 1 to 3 here, the shift is at most 24 bits.
        EncodeWord(m_word << (8 * (4 - m_taken)));
        m_taken = 0;
    }
    // A line that came out full has its line end already, so only a partial one gets it here.
    if (m_lineCount != 0)
        m_pending += '\n';
    Source().Write(m_pending.data(), static_cast<int>(m_pending.size()));
    m_pending.clear();
    CTextDecodingFilter::OnCloseWrite();
}
