#include "codecs/lzss/LZSSFilter.h"

#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CLZSSFilter, CFilter)

namespace
{

constexpr int kFailuresBeforeHurry = 512;
constexpr int kHurryStep = 6;
// A search of more candidates than this takes them from groups of links.
constexpr int kGroupedChain = 8;

// Below this, decoding into the reader's memory would save less than what keeping its history costs.
constexpr int kDirectMinimum = 2 * 0x8000;
// The bytes decoded into the reader's memory are counted in pieces, so that the checksum still finds them in
// the cache.
constexpr int kDirectPiece = 0x10000;

} // namespace

void CLZSSFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_effort = level == kBestLevel ? kBestEffort : kNormalEffort;
}

void CLZSSFilter::SetMaxMatch(int length)
{
    m_maxMatch = length;
    m_dictionarySize = CMatchFinder::kHistorySize - length;
}

void CLZSSFilter::AllocEncoderBuffers()
{
    if (m_finder || m_groupedFinder)
        return;
    const int maxDistance = std::min(m_dictionarySize, CMatchFinder::kHistorySize) - 1;
    const CMatchFinder::Limits limits = {m_maxMatch, maxDistance, m_effort.niceLength};
    if (m_effort.maxChain > kGroupedChain)
        m_groupedFinder = std::make_unique<CGroupedMatchFinder>(limits);
    else
        m_finder = std::make_unique<CMatchFinder>(limits);
}

const BYTE* CLZSSFilter::LocateInput(FileSize position) const
{
    return m_finder ? m_finder->Locate(position) : m_groupedFinder->Locate(position);
}

std::span<const BYTE> CLZSSFilter::LocateWindowBytes(FileSize from, FileSize to) const
{
    return {LocateInput(from), LocateInput(to)};
}

void CLZSSFilter::DeviceWrite(const BYTE* data, int length)
{
    if (m_writeDisabled)
        return;
    if (!m_finder && !m_groupedFinder)
        AllocEncoderBuffers();

    // What one decision can look at: each match that is put off gives way to a longer one. With that much in
    // hand, the tokens do not depend on how the input is divided among the calls.
    const int lookaheadToKeep = 2 * m_maxMatch + CMatchFinder::kHashedBytes;
    while (length > 0)
    {
        const int count = m_finder ? m_finder->Append(data, length) : m_groupedFinder->Append(data, length);
        CountPlainData(data, count);
        EncodeTokens(lookaheadToKeep);
        data += count;
        length -= count;
    }
    UpdateEntrySize();
}

void CLZSSFilter::OnCloseWrite()
{
    CFilter::OnCloseWrite();
    if (m_writeDisabled)
        return;
    if (!m_finder && !m_groupedFinder)
        AllocEncoderBuffers();
    EncodeTokens(0);
    m_drained = true;
}

void CLZSSFilter::EncodeLiterals(const BYTE* bytes, int count)
{
    m_codedPosition -= count;
    for (int i = 0; i < count; ++i)
    {
        ++m_codedPosition;
        EncodeLiteral(bytes[i]);
    }
}

// Literals are handed on in runs: one call for each run, not one for each byte.
inline void CLZSSFilter::EmitLiteralsUpTo(const BYTE* bytes, FileSize position)
{
    if (const int count = static_cast<int>(position - m_codedPosition))
    {
        m_codedPosition = position;
        EncodeLiterals(bytes, count);
    }
}

// Data that is packed already is not worth a search at every byte. Its strings are still entered, so that a
// repetition is found, if a few bytes late.
template <typename Finder>
void CLZSSFilter::HurryOn(Finder& finder)
{
    m_failedSearches = kFailuresBeforeHurry;
    finder.Skip(std::min(kHurryStep, finder.GetLookahead()));
}

void CLZSSFilter::EncodeTokens(int lookaheadToKeep)
{
    if (m_finder)
        EncodeTokensWith(*m_finder, lookaheadToKeep);
    else
        EncodeTokensWith(*m_groupedFinder, lookaheadToKeep);
}

// The bytes that the finder has passed without a match stay to be coded as literals until the next match.
template <typename Finder>
void CLZSSFilter::EncodeTokensWith(Finder& finder, int lookaheadToKeep)
{
    while (finder.GetLookahead() > lookaheadToKeep)
    {
        typename Finder::Match match = finder.FindAndAdvance(m_minMatch - 1, m_effort.maxChain);
        if (match.distance == 0 || (match.length == m_minMatch && match.distance > m_farMatchLimit))
        {
            if (++m_failedSearches > kFailuresBeforeHurry)
                HurryOn(finder);
            continue;
        }
        m_failedSearches = 0;

        int passed = 1;
        while (match.length < m_effort.lazyLimit)
        {
            const int candidates =
                match.length >= m_effort.goodLength ? m_effort.maxChain / 4 : m_effort.maxChain;
            const typename Finder::Match next = finder.FindAndAdvance(match.length, candidates);
            if (next.distance == 0)
            {
                ++passed;
                break;
            }
            match = next;
        }
        EmitLiteralsUpTo(finder.Locate(m_codedPosition), finder.GetPosition() - passed);
        finder.SkipMatch(match, passed);
        m_codedPosition += match.length;
        EncodeMatch(match.length, match.distance);
    }
    EmitLiteralsUpTo(finder.Locate(m_codedPosition), finder.GetPosition());
}

void CLZSSFilter::AllocDecoderBuffers()
{
    if (m_window.IsAllocated())
        return;
    m_window.Allocate(m_windowSize);
    if (m_windowPrefill)
        PrefillWindow();
    if (m_prefill)
        m_window.FillHistory(std::min(m_maxMatch, m_windowSize), m_fillByte);
}

void CLZSSFilter::PrefillWindow()
{
    m_window.FillHistory(m_windowSize, m_windowFillByte);
}

int CLZSSFilter::DecodeSymbol(bool& isLiteral)
{
    SignalEndOfData();
    isLiteral = false;
    return 0;
}

inline void CLZSSFilter::DecodeToken()
{
    bool isLiteral = false;
    const int value = DecodeSymbol(isLiteral);
    if (isLiteral)
    {
        m_window.Put(static_cast<BYTE>(value));
    }
    else if (value > 0)
    {
        m_copyLength = value;
        m_copyDistance = ((static_cast<UINT>(DecodeDistance()) - 1) & (m_windowSize - 1)) + 1;
    }
    if (!m_tokensEnded && Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
}

void CLZSSFilter::PrepareDecoder()
{
    if (!m_window.IsAllocated())
    {
        AllocDecoderBuffers();
        // A subclass that had no data to decode may have left out the base.
        CLZSSFilter::AllocDecoderBuffers();
    }
}

void CLZSSFilter::DecodeAhead(int count)
{
    PrepareDecoder();
    BYTE* const end = m_window.Reserve(count);
    while (m_window.GetCursor() < end)
    {
        const BYTE* const start = m_window.GetCursor();
        if (m_copyLength > 0)
        {
            const int length = std::min(m_copyLength, static_cast<int>(end - start));
            m_window.Copy(m_copyDistance, length);
            m_copyLength -= length;
            continue;
        }
        if (m_tokensEnded)
            break;
        DecodeInPlace(m_window, end);
        if (m_window.GetCursor() == start && !m_tokensEnded)
            DecodeToken();
    }
}

// The slack is left to the window, which decodes the last bytes and looks one beyond them.
int CLZSSFilter::DeliverDirectly(BYTE* buffer, int length)
{
    const int pending = m_window.GetPending();
    const int room = length - pending - CDecoderWindow::kSlack;
    if (room < kDirectMinimum || m_copyLength > 0 || m_tokensEnded)
        return 0;
    PrepareDecoder();

    const std::span<const BYTE> taken = m_window.Take(pending);
    std::memcpy(buffer, taken.data(), taken.size());
    CountPlainData(taken.data(), static_cast<int>(taken.size()));
    BYTE* const begin = buffer + pending;
    BYTE* const end = begin + room;
    BYTE* out = begin;
    while (out < end)
    {
        BYTE* const next = DecodeInto(m_window, begin, out, std::min(end, out + kDirectPiece));
        if (next == out)
            break;
        CountPlainData(out, static_cast<int>(next - out));
        out = next;
    }
    m_window.AppendHistory(begin, static_cast<int>(out - begin));
    if (!m_tokensEnded && Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    return static_cast<int>(out - buffer);
}

int CLZSSFilter::DeviceRead(BYTE* buffer, int length, int)
{
    int delivered = DeliverDirectly(buffer, ClampToLimit(length));
    while (delivered < length)
    {
        // One byte more than is wanted shows whether these are the last: a reader that stops exactly at the
        // end still has its checksum tested.
        const int wanted = ClampToLimit(std::min(length - delivered, CDecoderWindow::kMaxPending - 1));
        DecodeAhead(ClampToLimit(wanted + 1));

        const std::span<const BYTE> bytes = m_window.Take(wanted);
        std::memcpy(buffer + delivered, bytes.data(), bytes.size());
        CountPlainData(bytes.data(), static_cast<int>(bytes.size()));
        delivered += static_cast<int>(bytes.size());
        if (m_window.GetPending() == 0 || GetPosition() >= GetLimit())
        {
            SetEndOfData();
            break;
        }
    }
    return delivered;
}
