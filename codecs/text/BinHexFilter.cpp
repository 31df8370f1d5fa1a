/*
 * Packs bytes into six-bit characters after shortening runs, undoes the runs when reading, and
 * tells whether a line of text looks like such data. DeviceWrite holds back repeats of the last
 * byte until FlushRun writes them as a marker and a count; PutEncodedByte then splits each byte
 * over characters in m_pending, which WritePending sends on. Run and bit state last from one write
 * to the next, and OnCloseWrite flushes the run before the leftover bits. The filter and the line
 * checks share one character table.
 */
#include "codecs/text/BinHexFilter.h"

#include "resources/strings/mail.h"

#include <array>

IMPLEMENT_DYNCREATE(CBinHexFilter, CSixBitGroupFilter)
IMPLEMENT_DYNAMIC(CBinHexFilterException, CMessageException)

namespace
{

constexpr char kAlphabet[] = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
constexpr int kSkipped = CSixBitGroupFilter::kSkipped;
constexpr int kIllegal = CSixBitGroupFilter::kIllegal;
// The most that one group of three bytes can stand for: three runs of the longest kind.
constexpr int kMostPerGroup = 3 * 255;
// Repeats after the first byte, so the count written, which includes that byte, is at most 254.
constexpr int kLongestRun = 253;
constexpr int kLeastCharacters = 50;

const CSixBitGroupFilter::Values kValues = CSixBitGroupFilter::MakeValues(kAlphabet, ':');

} // namespace

void ThrowBinHexFilterException()
{
    // Thrown as a pointer in the manner of MFC, so whoever catches it has to delete it.
    throw new CBinHexFilterException(IDS_BINHEX_ILLEGAL_CHARACTER);
}

namespace
{

// The characters of a line after its colon; -1 when it has none or one that BinHex never writes.
int CountBinHexCharacters(std::string_view line)
{
    if (line.empty() || line[0] != ':')
        return -1;
    int characters = 0;
    for (const char c : line.substr(1))
    {
        const int value = kValues[static_cast<BYTE>(c)];
        if (value == kIllegal)
            return -1;
        if (value != kSkipped)
            ++characters;
    }
    return characters;
}

} // namespace

// A colon with 49 characters after it is refused and one with 50 is accepted; skipped characters
// don't count.
int IsBinHexLine(std::string_view line)
{
    return CountBinHexCharacters(line) >= kLeastCharacters ? 1 : -1;
}

bool IsShortBinHexLine(std::string_view line)
{
    return CountBinHexCharacters(line) > 0;
}

CBinHexFilter::CBinHexFilter() : CSixBitGroupFilter(kValues, kMostPerGroup) {}

void CBinHexFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CSixBitGroupFilter::Open(entry, level, mode);
    m_runs.Reset();
    m_runByte = -1;
    m_runCount = 0;
    // In phase 0 the next byte doesn't look at m_previous, so that needs no reset.
    m_phase = 0;
    m_lineCount = 1;
}

// Decoding

void CBinHexFilter::TakeDecodedByte(BYTE byte)
{
    for (int copies = m_runs.Take(byte); copies > 0; --copies)
        Put(m_runs.GetByte());
}

void CBinHexFilter::ThrowIllegalCharacter() const
{
    ThrowBinHexFilterException();
}

// Encoding

void CBinHexFilter::PutEncodedByte(BYTE byte)
{
    int values[2];
    int count = 1;
    // The phase is the byte's place in its group of three. Bits that don't fill a character wait
    // in m_previous: 0x4D, 0x61, 0x6E give the values 19, then 22, then 5 and 46.
    switch (m_phase)
    {
    case 0:
        values[0] = byte >> 2;
        break;
    case 1:
        values[0] = (m_previous & 3) << 4 | byte >> 4;
        break;
    default:
        values[0] = (m_previous & 15) << 2 | byte >> 6;
        values[1] = byte & 63;
        count = 2;
        break;
    }
    m_previous = byte;
    m_phase = (m_phase + 1) % 3;
    for (int i = 0; i < count; ++i)
    {
        m_pending += kAlphabet[values[i]];
        if (++m_lineCount == kLineLength)
        {
            m_pending += "\r\n";
            m_lineCount = 0;
        }
    }
}

void CBinHexFilter::FlushRun()
{
    if (m_runCount == 0)
        return;
    PutEncodedByte(kRunMarker);
    // The count includes the byte already written: five equal bytes go out as the byte, the marker
    // and 5. It is at least 2, so it can't be mistaken for the 0 that follows a literal marker.
    PutEncodedByte(static_cast<BYTE>(m_runCount + 1));
    m_runCount = 0;
}

void CBinHexFilter::WritePending()
{
    Source().Write(m_pending.data(), static_cast<int>(m_pending.size()));
    m_pending.clear();
}

void CBinHexFilter::DeviceWrite(const BYTE* data, int length)
{
    for (const BYTE byte : std::span(data, length))
    {
        // At the limit the byte is written out again and starts a new run: 255 equal bytes become
        // the byte, the marker, 254 and the byte.
        if (byte == m_runByte && m_runCount < kLongestRun)
        {
            ++m_runCount;
            continue;
        }
        FlushRun();
        PutEncodedByte(byte);
        if (byte == kRunMarker)
        {
            // A literal marker never starts a run.
            PutEncodedByte(0);
            m_runByte = -1;
        }
        else
            m_runByte = byte;
    }
    WritePending();
    CountPlainData(data, length);
    UpdateEntrySize();
}

// The bits of a last incomplete group go out, filled with zeros, and nothing more.
void CBinHexFilter::OnCloseWrite()
{
    CTextDecodingFilter::OnCloseWrite();
    // This may put two more bytes and so move the phase, which the leftover bits below depend on.
    FlushRun();
    m_runByte = -1;
    if (m_phase == 1)
        m_pending += kAlphabet[(m_previous & 3) << 4];
    else if (m_phase == 2)
        m_pending += kAlphabet[(m_previous & 15) << 2];
    m_phase = 0;
    WritePending();
}
