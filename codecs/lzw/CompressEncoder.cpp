#include "codecs/lzw/CompressEncoder.h"

#include "framework/streams/IOStream.h"
#include "framework/utilities/ByteOrder.h"

#include <algorithm>

namespace
{

constexpr int kGroupCodes = 8;
constexpr FileSize kCheckGap = 10000;
// With the two magic bytes that the archive writes in front.
constexpr FileSize kMagicBytes = 2;

} // namespace

CCompressEncoder::CCompressEncoder(int maxDisplacement)
    : m_maxTag(static_cast<UINT>(maxDisplacement) << kStepBits | 0xFF)
{
}

void CCompressEncoder::Begin(int maxWidth, FileSize headerBits)
{
    m_maxWidth = maxWidth;
    m_codeLimit = 1 << maxWidth;
    m_headerBits = headerBits;
    m_slots.assign(std::size_t{1} << kSlotBits, kEmptySlot);
    m_pairs.assign(std::size_t{kRootCount} << 8, 0);
    m_buffer.assign(kBufferSize + kBufferMargin, 0);
    m_next = m_buffer.data();
    m_bits = 0;
    m_bitCount = 0;
    m_drained = 0;
    m_current = kNoCode;
    m_clearRequested = false;
    m_bytesIn = 0;
    m_checkpoint = kCheckGap;
    m_ratio = 0;
    ResetDictionary();
}

void CCompressEncoder::ResetDictionary()
{
    std::ranges::fill(m_slots, kEmptySlot);
    std::ranges::fill(m_pairs, 0);
    m_aside.clear();
    m_nextFreeCode = kFirstFreeCode;
    m_groupStart = GetBitsWritten();
    SetWidth(9);
}

void CCompressEncoder::SetWidth(int width)
{
    m_width = width;
    m_eventCode = width < m_maxWidth ? 1 << width : m_codeLimit - 1;
}

FileSize CCompressEncoder::GetBitsWritten() const
{
    return m_headerBits + (m_drained + (m_next - m_buffer.data())) * 8 + m_bitCount;
}

void CCompressEncoder::PutCode(UINT code)
{
    m_bits |= std::size_t{code} << m_bitCount;
    m_bitCount += static_cast<UINT>(m_width);
    WriteWordLE(m_bits, m_next);
    m_next += m_bitCount / 8;
    m_bits >>= m_bitCount & ~7u;
    m_bitCount %= 8;
}

void CCompressEncoder::PadGroup()
{
    const FileSize groupBits = kGroupCodes * m_width;
    const FileSize used = (GetBitsWritten() - m_groupStart) % groupBits;
    if (used != 0)
    {
        // Zero bits, in pieces that a word holds beside a partial byte.
        for (FileSize left = groupBits - used; left > 0;)
        {
            const UINT piece = static_cast<UINT>(std::min<FileSize>(left, 16));
            m_bitCount += piece;
            WriteWordLE(m_bits, m_next);
            m_next += m_bitCount / 8;
            m_bits >>= m_bitCount & ~7u;
            m_bitCount %= 8;
            left -= piece;
        }
    }
    m_groupStart = GetBitsWritten();
}

// The ratio is of all bytes in and out so far, in 1/256ths; one that holds steady keeps the dictionary.
// compress keeps the shift from overflowing its 32 bits for large inputs, at the cost of precision; doing the
// same keeps our clear codes where it puts them.
void CCompressEncoder::CheckRatio(FileSize bytesIn)
{
    if (bytesIn < m_checkpoint)
        return;
    m_checkpoint = bytesIn + kCheckGap;
    const FileSize out = kMagicBytes + GetBitsWritten() / 8;
    FileSize ratio = 0;
    if (bytesIn > 0x007FFFFF)
        ratio = out >> 8 == 0 ? 0x7FFFFFFF : bytesIn / (out >> 8);
    else
        ratio = (bytesIn << 8) / out;
    if (ratio >= m_ratio)
    {
        m_ratio = ratio;
        return;
    }
    m_ratio = 0;
    m_clearRequested = true;
}

void CCompressEncoder::Drain(CIOStream& sink)
{
    const auto count = static_cast<int>(m_next - m_buffer.data());
    sink.Write(m_buffer.data(), count);
    m_drained += count;
    // The partial byte stays in m_bits, and is stored again with the next code.
    m_next = m_buffer.data();
}

// Slots hold the tag in their high half: the steps from the string's home, then its byte. An empty slot's tag
// is beyond every count of steps that a slot can tell, so the test for a match needs no test for a free slot
// first.
inline int CCompressEncoder::Probe(const std::uint32_t* slots, const std::uint16_t* pairs, UINT prefix, UINT byte,
                                   UINT maxTag, Miss& miss)
{
    // A string's code is never 0.
    if (prefix < kRootCount)
    {
        const UINT place = prefix << 8 | byte;
        miss = {place, kPairTag};
        const UINT code = pairs[place];
        return code != 0 ? static_cast<int>(code) : kNoCode;
    }
    UINT slot = Home(prefix, byte);
    UINT tag = byte;
    for (;;)
    {
        const std::uint32_t entry = slots[slot];
        if (entry >> 16 == tag)
            return static_cast<int>(entry & 0xFFFF);
        if (entry == kEmptySlot)
            break;
        tag += 1u << kStepBits;
        slot = (slot + Step(byte)) & kSlotMask;
        if (tag > maxTag)
            return kAside;
    }
    miss = {slot, tag};
    return kNoCode;
}

int CCompressEncoder::Find(UINT prefix, UINT byte, Miss& miss) const
{
    const int code = Probe(m_slots.data(), m_pairs.data(), prefix, byte, m_maxTag, miss);
    if (code != kAside)
        return code;
    miss = {kNoSlot, 0};
    const auto found = m_aside.find(prefix << 8 | byte);
    return found == m_aside.end() ? kNoCode : found->second;
}

inline void CCompressEncoder::Store(std::uint32_t* slots, std::uint16_t* pairs, Miss miss, UINT code)
{
    if (miss.tag == kPairTag)
        pairs[miss.slot] = static_cast<std::uint16_t>(code);
    else
        slots[miss.slot] = miss.tag << 16 | code;
}

void CCompressEncoder::Encode(const BYTE* data, std::size_t length, CIOStream& sink)
{
    const FileSize base = m_bytesIn;
    std::size_t index = 0;
    if (m_current == kNoCode && length > 0)
        m_current = data[index++];
    while (index < length)
    {
        index = EncodeRun(data, index, length, base);
        if (index < length)
        {
            EncodeByte(data[index], base + static_cast<FileSize>(index) + 1);
            ++index;
        }
        if (m_next >= m_buffer.data() + kBufferSize)
            Drain(sink);
    }
    m_bytesIn = base + static_cast<FileSize>(length);
}

// The state lives in locals here: every store of a byte could change a member, as far as the compiler knows.
std::size_t CCompressEncoder::EncodeRun(const BYTE* data, std::size_t index, std::size_t length, FileSize base)
{
    std::uint32_t* const slots = m_slots.data();
    std::uint16_t* const pairs = m_pairs.data();
    const UINT maxTag = m_maxTag;
    const UINT width = static_cast<UINT>(m_width);
    const UINT eventCode = static_cast<UINT>(m_eventCode);
    const UINT codeLimit = static_cast<UINT>(m_codeLimit);
    // With every code taken, only a byte that is due for the ratio check stops the run.
    const std::size_t checkIndex =
        static_cast<std::size_t>(std::clamp<FileSize>(m_checkpoint - base, 0, static_cast<FileSize>(length) + 1));
    const BYTE* const drainAt = m_buffer.data() + kBufferSize;
    UINT current = static_cast<UINT>(m_current);
    UINT nextFree = static_cast<UINT>(m_nextFreeCode);
    BYTE* next = m_next;
    std::size_t bits = m_bits;
    UINT bitCount = m_bitCount;

    for (; index < length && next < drainAt; ++index)
    {
        const UINT byte = data[index];
        Miss miss{};
        const int code = Probe(slots, pairs, current, byte, maxTag, miss);
        if (code >= 0)
        {
            current = static_cast<UINT>(code);
            continue;
        }
        if (code == kAside || (nextFree >= eventCode && (nextFree < codeLimit || index + 1 >= checkIndex)))
            break;

        bits |= std::size_t{current} << bitCount;
        bitCount += width;
        WriteWordLE(bits, next);
        next += bitCount / 8;
        bits >>= bitCount & ~7u;
        bitCount %= 8;
        if (nextFree < codeLimit)
            Store(slots, pairs, miss, nextFree++);
        current = byte;
    }

    m_current = static_cast<int>(current);
    m_nextFreeCode = static_cast<int>(nextFree);
    m_next = next;
    m_bits = bits;
    m_bitCount = bitCount;
    return index;
}

void CCompressEncoder::EncodeByte(BYTE byte, FileSize bytesIn)
{
    const auto prefix = static_cast<UINT>(m_current);
    Miss miss{};
    if (const int code = Find(prefix, byte, miss); code != kNoCode)
    {
        m_current = code;
        return;
    }
    PutCode(static_cast<UINT>(m_current));
    TakeCode(prefix << 8 | byte, miss, bytesIn);
    m_current = byte;
}

void CCompressEncoder::TakeCode(UINT key, Miss miss, FileSize bytesIn)
{
    if (m_nextFreeCode < m_codeLimit)
    {
        const int code = m_nextFreeCode++;
        if (code >= 1 << m_width && m_width < m_maxWidth)
        {
            PadGroup();
            SetWidth(m_width + 1);
        }
        // compress checks from the string that takes the last code on.
        if (code == m_codeLimit - 1)
            CheckRatio(bytesIn);
        if (miss.slot != kNoSlot)
            Store(m_slots.data(), m_pairs.data(), miss, static_cast<UINT>(code));
        else
            m_aside.emplace(key, static_cast<std::uint16_t>(code));
    }
    else
    {
        CheckRatio(bytesIn);
    }

    if (m_clearRequested)
    {
        m_clearRequested = false;
        PutCode(kClearCode);
        PadGroup();
        ResetDictionary();
    }
}

void CCompressEncoder::Finish(CIOStream& sink)
{
    if (m_current != kNoCode)
        PutCode(static_cast<UINT>(m_current));
    if (m_bitCount > 0)
        ++m_next;
    m_bits = 0;
    m_bitCount = 0;
    Drain(sink);
}
