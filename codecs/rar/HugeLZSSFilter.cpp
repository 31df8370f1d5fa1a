/*
 * Turns the tokens of a subclass into plain bytes through a circular window. DeviceRead prepares
 * the window on the first read, then alternates between asking DecodeSymbol for a token and
 * letting CopyMatch work off the match it gave. A match longer than the room in the caller's
 * buffer stays in m_copySource and m_copyLeft, and the next read goes on from there.
 */
#include "codecs/rar/HugeLZSSFilter.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CHugeLZSSFilter, CFilter)

void CHugeLZSSFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_windowSize = 0x8000;
    m_maxMatch = 258;
    m_minMatch = 3;
    m_prefillWindow = false;
    m_fillTail = true;
    m_windowFillByte = ' ';
    m_tailFillByte = ' ';
    m_state = State::NotStarted;
    m_decodeEnded = false;
    m_writePosition = 0;
    m_copyLeft = 0;
}

void CHugeLZSSFilter::AllocDecoderBuffers()
{
    // A window of the right size is kept, along with the bytes it holds.
    if (m_allocatedSize == m_windowSize)
        return;
    m_window.reset();
    // Zeros, so that damaged data that reaches into the unwritten window at least gives the same result
    // twice.
    m_window = std::make_unique<BYTE[]>(m_windowSize);
    m_allocatedSize = m_windowSize;
}

void CHugeLZSSFilter::PrefillWindow()
{
    std::memset(m_window.get(), m_windowFillByte, m_windowSize);
}

void CHugeLZSSFilter::FillTail(UINT position)
{
    const UINT count = std::min<UINT>(m_maxMatch, m_windowSize - position);
    std::memset(m_window.get() + position, m_tailFillByte, count);
}

int CHugeLZSSFilter::DecodeSymbol(bool& isLiteral)
{
    SetDecodeEnd();
    isLiteral = false;
    return 0;
}

int CHugeLZSSFilter::CopyMatch(BYTE* buffer, int length)
{
    // The mask replaces a modulo, which works only because the window size is a power of two.
    const UINT mask = m_windowSize - 1;
    BYTE* const window = m_window.get();
    const int count = static_cast<int>(std::min<UINT>(m_copyLeft, static_cast<UINT>(length)));
    UINT source = m_copySource;
    UINT target = m_writePosition;
    for (int i = 0; i < count; ++i)
    {
        // Byte by byte, because source and target may overlap: distance 1 and length 5 repeat the
        // last byte five times, each copy reading the one before.
        const BYTE byte = window[source];
        window[target] = byte;
        buffer[i] = byte;
        source = (source + 1) & mask;
        target = (target + 1) & mask;
    }
    m_copySource = source;
    m_writePosition = target;
    m_copyLeft -= count;
    return count;
}

int CHugeLZSSFilter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    if (m_state == State::NotStarted)
    {
        AllocDecoderBuffers();
        // Makes sure of a window of the current size even if an override did not allocate it;
        // otherwise this returns at once.
        CHugeLZSSFilter::AllocDecoderBuffers();
        if (m_prefillWindow)
            PrefillWindow();
        // After the prefill, so that the tail byte wins at the window's end. The minimum keeps the
        // position from wrapping when the window is smaller than the longest match.
        if (m_fillTail)
            FillTail(m_windowSize - std::min<UINT>(m_maxMatch, m_windowSize));
        m_writePosition = 0;
        m_state = State::Decoding;
    }

    const UINT mask = m_windowSize - 1;
    int delivered = 0;
    while (delivered < length)
    {
        // Comes before the test for the end, since the last token may be a match that still has
        // bytes to deliver, perhaps over several reads.
        if (m_copyLeft > 0)
        {
            delivered += CopyMatch(buffer + delivered, length - delivered);
            continue;
        }
        if (m_decodeEnded)
            break;
        bool isLiteral = false;
        const int value = DecodeSymbol(isLiteral);
        if (isLiteral)
        {
            m_window[m_writePosition] = static_cast<BYTE>(value);
            m_writePosition = (m_writePosition + 1) & mask;
            buffer[delivered++] = static_cast<BYTE>(value);
        }
        else if (value > 0)
        {
            // The unsigned difference wraps round the window: in 64K, write position 2 and
            // distance 3 give 0xFFFF, the last byte.
            m_copySource = (m_writePosition - DecodeDistance()) & mask;
            m_copyLeft = static_cast<UINT>(value);
        }
        // Made-up zero bits from beyond the data could otherwise decode to tokens for ever.
        if (!m_decodeEnded && Source().HasReadPastEnd())
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    }
    CountPlainData(buffer, delivered);
    if (m_decodeEnded && m_copyLeft == 0)
        SetEndOfData();
    return delivered;
}
