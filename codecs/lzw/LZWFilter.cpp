#include "codecs/lzw/LZWFilter.h"

#include "codecs/deflate/WordBits.h"
#include "framework/errors/ArchiverException.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CLZWFilter, CFilter)

void CLZWFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    if (!IsWritable() || m_encodesThroughDictionary)
        m_dictionary.Allocate(IsWritable());
}

void CLZWFilter::Start()
{
    if (!IsWritable() && IsLengthKnown())
        SetLength(GetLength());

    if (IsWritable())
        WriteStreamHeader();
    else if (GetLimit() > 0)
        ReadStreamHeader();
    else
        SetEndOfData();
    ResetDictionary();
}

void CLZWFilter::SetMaxCodeWidth(int bits)
{
    if (bits < kMinCodeWidth || bits > CLZWDictionary::kMaxCodeWidth)
        ThrowArchiverException(ArchiveError::PackedData, GetEntry());
    m_maxCodeWidth = bits;
}

bool CLZWFilter::WidenCodes()
{
    if (m_codeWidth >= m_maxCodeWidth)
        return false;
    ++m_codeWidth;
    return true;
}

void CLZWFilter::ResetDictionary()
{
    m_dictionary.Clear();
    m_codeWidth = kMinCodeWidth;
    m_nextFreeCode = m_firstFreeCode;
}

int CLZWFilter::TakeFreeCode()
{
    if (m_nextFreeCode >= 1 << m_maxCodeWidth)
        return kNoCode;
    const int code = m_nextFreeCode++;
    // The decoder learns each string one code later than the encoder, which may use it at once.
    const int highestPossible = IsWritable() ? code : m_nextFreeCode;
    if (highestPossible >= 1 << m_codeWidth)
        WidenCodes();
    return code;
}

void CLZWFilter::DeviceWrite(const BYTE* data, int length)
{
    CountPlainData(data, length);
    int code = m_currentCode;
    for (int index = 0; index < length; ++index)
    {
        const BYTE byte = data[index];
        const int longer = code == kNoCode ? byte : m_dictionary.Find(code, byte);
        if (longer == kNoCode)
            EncodeString(code, byte);
        code = longer == kNoCode ? byte : longer;
    }
    m_currentCode = code;
}

void CLZWFilter::EncodeString(int code, BYTE following)
{
    WriteCode(code);
    if (const int freeCode = TakeFreeCode(); freeCode != kNoCode)
        m_dictionary.Add(freeCode, code, following);
    if (std::exchange(m_clearRequested, false) && m_clearCodeEnabled)
    {
        WriteCode(kClearCode);
        OnClearCode();
    }
}

void CLZWFilter::OnCloseWrite()
{
    CFilter::OnCloseWrite();
    if (m_currentCode != kNoCode)
        WriteCode(m_currentCode);
    if (m_endCodeEnabled)
    {
        // The decoder makes room for another string before it sees that none follows.
        TakeFreeCode();
        Source().PutBits(kEndCode, m_codeWidth);
    }
}

int CLZWFilter::ReadCode()
{
    const int code = Source().GetBits(m_codeWidth);
    if (Source().HasReadPastEnd())
    {
        if (m_endCodeEnabled || GetLimit() != kUnlimitedSize)
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        MarkEnd();
    }
    return code;
}

int CLZWFilter::ReadStringCode()
{
    while (!m_ended)
    {
        const int code = ReadCode();
        if (m_ended || (code == kEndCode && m_endCodeEnabled))
            break;
        if (code != kClearCode || !m_clearCodeEnabled)
            return code;
        OnClearCode();
        m_currentCode = kNoCode;
    }
    MarkEnd();
    return kNoCode;
}

bool CLZWFilter::DecodeString()
{
    const int code = ReadStringCode();
    if (code == kNoCode)
        return false;

    // The new string is the previous one and the first byte of this one. It is entered beforehand because
    // this one may be made of it, and then begins like the previous one.
    const int newCode = m_currentCode == kNoCode ? kNoCode : TakeFreeCode();
    if (newCode != kNoCode)
        m_dictionary.Add(newCode, m_currentCode, m_firstByte);
    m_undelivered = m_dictionary.Expand(code);
    m_firstByte = m_undelivered.front();
    if (newCode != kNoCode)
        m_dictionary.SetLastByte(newCode, m_firstByte);
    m_currentCode = code;
    return true;
}

// Does what DecodeString and DeviceRead do for one code, with the bits read a word at a time and the string
// written where it belongs. Whatever it cannot be sure of, it leaves to them, before it has changed anything.
int CLZWFilter::DecodePlainRun(BYTE* buffer, int length)
{
    // A refill reads a word wherever the codes are.
    constexpr int kInputMargin = sizeof(std::size_t);
    PlainRun run{};
    if (m_ended || !BeginPlainRun(run))
        return 0;
    const std::span<const BYTE> input = Source().PeekWindow(2 * kInputMargin);
    if (input.size() <= kInputMargin)
    {
        EndPlainRun(run, 0);
        return 0;
    }
    const BYTE* const inputLimit = input.data() + input.size() - kInputMargin;
    CWordBitReader bits(Source(), input.data());
    const UINT width = static_cast<UINT>(m_codeWidth);
    BYTE* out = buffer;
    BYTE* const end = buffer + length;
    int previous = m_currentCode;
    BYTE firstByte = m_firstByte;
    int codes = 0;

    while (out < end && bits.GetNext() < inputLimit)
    {
        bits.Refill();
        const int code = static_cast<int>(bits.Peek(width));
        if (code == kClearCode || code == kEndCode)
            break;

        int newCode = kNoCode;
        if (previous != kNoCode)
        {
            while (run.nextFreeCode < run.freeCodeLimit && m_dictionary.IsUsed(run.nextFreeCode))
                ++run.nextFreeCode;
            if (run.nextFreeCode < run.freeCodeLimit)
                newCode = run.nextFreeCode;
            else if (run.widensAtLimit)
                break;
        }

        const auto room = static_cast<std::size_t>(end - out);
        int count = 0;
        if (code == newCode)
        {
            // The string is the previous one and its own first byte.
            count = m_dictionary.ExpandInto(previous, out, room - 1);
            if (count > 0)
                out[count++] = firstByte;
        }
        else
        {
            count = m_dictionary.ExpandInto(code, out, room);
        }
        if (count == 0)
            break;

        if (newCode != kNoCode)
        {
            m_dictionary.Add(newCode, previous, out[0]);
            ++run.nextFreeCode;
        }
        bits.Drop(width);
        firstByte = out[0];
        previous = code;
        out += count;
        ++codes;
    }

    bits.Commit(Source(), input.data());
    m_currentCode = previous;
    m_firstByte = firstByte;
    EndPlainRun(run, codes);
    return static_cast<int>(out - buffer);
}

int CLZWFilter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int count = 0;
    while (count < length)
    {
        if (m_undelivered.empty())
        {
            count += DecodePlainRun(buffer + count, length - count);
            if (count == length || !DecodeString())
                break;
        }
        const int piece = std::min(length - count, static_cast<int>(m_undelivered.size()));
        // Most strings have a byte or two, for which a call to the library costs more than the copy.
        for (const BYTE byte : m_undelivered.first(piece))
            buffer[count++] = byte;
        m_undelivered = m_undelivered.subspan(piece);
    }
    CountPlainData(buffer, count);

    // Looks ahead, so that the end is known together with the last byte.
    if (GetPosition() >= GetLimit() || (m_undelivered.empty() && !DecodeString()))
        SetEndOfData();
    return count;
}
