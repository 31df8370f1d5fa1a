#include "codecs/deflate/DeflateReader.h"

#include "codecs/deflate/WordBits.h"

using namespace deflate_format;

namespace
{

// More input than one round of the fast loop can touch.
constexpr int kFastMargin = 32;

// A decode table, copied to locals so that stores to the output cannot be thought to change it.
class CFastTable
{
public:
    explicit CFastTable(const CHuffmanEncoder& coder)
        : m_entries(coder.GetDecodeTable().GetEntries()),
          m_mask((1u << coder.GetDecodeTable().GetRootBits()) - 1)
    {
    }

    CHuffmanTable::Entry Peek(const CWordBitReader& bits) const { return m_entries[bits.GetWord() & m_mask]; }

    // Consumes the code that begins with a root entry. Bits that are no code give more than any symbol.
    UINT Take(CHuffmanTable::Entry entry, CWordBitReader& bits) const
    {
        if (entry.IsLink()) [[unlikely]]
        {
            bits.Drop(CHuffmanTable::kMaxRootBits);
            entry = m_entries[entry.GetSubTableOffset() + bits.Peek(entry.GetBits())];
        }
        bits.Drop(entry.GetBits());
        return entry.GetSymbol();
    }

private:
    const CHuffmanTable::Entry* m_entries;
    std::size_t m_mask;
};

// Takes as many short literal codes as one refill is good for. True when the entry of another code ended
// them.
inline bool TakeLiterals(const CFastTable& table, CHuffmanTable::Entry& entry, CWordBitReader& bits,
                         BYTE*& out)
{
    constexpr int kPerRefill = CWordBitReader::kRefilledBits / CHuffmanTable::kMaxRootBits;
#pragma GCC unroll kPerRefill
    for (int i = 0; i < kPerRefill; ++i)
    {
        entry = table.Peek(bits);
        if (entry.GetSymbol() >= kEndOfBlock)
            return true;
        bits.Drop(entry.GetBits());
        *out++ = static_cast<BYTE>(entry.GetSymbol());
    }
    return false;
}

// A 64-bit word holds a whole match; a 32-bit one only one of its fields.
void RefillNarrowWord(CWordBitReader& bits)
{
    if constexpr (kWordBits < 64)
        bits.Refill();
}

ArchiveError DescribeBadSymbol(UINT symbol, ArchiveError reservedSymbolError)
{
    return symbol == CHuffmanTable::Entry().GetSymbol() ? ArchiveError::PackedData : reservedSymbolError;
}

} // namespace

int CDeflateReader::ReadBits(int count)
{
    const int value = m_source.GetBits(count);
    if (m_source.HasReadPastEnd())
        Fail(ArchiveError::PrematureEof);
    return value;
}

UINT CDeflateReader::ReadSymbol(const CHuffmanEncoder& coder)
{
    const UINT symbol = coder.GetDecodeTable().Decode(m_source);
    if (m_source.HasReadPastEnd())
        Fail(ArchiveError::PrematureEof);
    return symbol;
}

void CDeflateReader::ReadBlockHeader()
{
    // A further stream starts with no history of its own.
    if (std::exchange(m_lastBlock, ReadBits(1)))
        m_history = 0;
    switch (static_cast<BlockType>(ReadBits(2)))
    {
    case BlockType::Stored:
        ReadStoredLength();
        break;
    case BlockType::Fixed:
        m_codes = &GetFixedCodes();
        break;
    case BlockType::Dynamic:
        ReadDynamicCodes();
        m_codes = &m_dynamicCodes;
        break;
    default:
        Fail(ArchiveError::BlockType);
    }
}

void CDeflateReader::ReadStoredLength()
{
    // No code looks as far ahead as these 32 bits, so they leave the source's bit buffer empty.
    m_source.AlignToByte();
    const int length = ReadBits(16);
    if (ReadBits(16) != (length ^ 0xFFFF))
        Fail(ArchiveError::StoredLength);
    m_storedLeft = length;
}

void CDeflateReader::ReadDynamicCodes()
{
    const UINT literalCount = kFirstLengthSymbol + ReadBits(kLiteralCountBits);
    const UINT distanceCount = 1 + ReadBits(kDistanceCountBits);
    const int headerCount = kMinHeaderCount + ReadBits(kHeaderCountBits);
    if (literalCount > kLiteralSymbols)
        Fail(ArchiveError::LiteralCount);
    if (distanceCount > kDistanceCodes)
        Fail(ArchiveError::DistanceCount);

    const std::vector<BYTE> lengths = ReadCodeLengths(literalCount + distanceCount, headerCount);
    m_dynamicCodes.literals.SetLengths(lengths.data(), literalCount);
    m_dynamicCodes.distances.SetLengths(lengths.data() + literalCount, distanceCount);
}

std::vector<BYTE> CDeflateReader::ReadCodeLengths(int count, int headerCount)
{
    std::array<BYTE, kHeaderOrder.size()> headerLengths{};
    for (int i = 0; i < headerCount; ++i)
        headerLengths[kHeaderOrder[i]] = static_cast<BYTE>(ReadBits(kHeaderLengthBits));
    CHuffmanEncoder headerCode(nullptr, 0, CHuffmanEncoder::kForDecoding);
    headerCode.SetLengths(headerLengths.data(), headerLengths.size());

    std::vector<BYTE> lengths(count);
    BYTE previous = 0;
    for (int filled = 0; filled < count;)
    {
        const int symbol = ReadSymbol(headerCode);
        if (symbol < kRepeatPrevious)
        {
            lengths[filled++] = previous = static_cast<BYTE>(symbol);
            continue;
        }
        const int run = ReadInRange(GetRepeatRange(symbol));
        if (run > count - filled)
            Fail(ArchiveError::PackedTree);
        if (symbol != kRepeatPrevious)
            previous = 0;
        std::fill_n(&lengths[filled], run, previous);
        filled += run;
    }
    return lengths;
}

CDeflateReader::Token CDeflateReader::ReadToken()
{
    const UINT symbol = ReadSymbol(m_codes->literals);
    if (symbol < kEndOfBlock)
    {
        AddHistory(1);
        return {.isLiteral = true, .value = static_cast<int>(symbol)};
    }
    if (symbol == kEndOfBlock)
    {
        m_codes = nullptr;
        return {};
    }
    if (symbol >= kLiteralSymbols)
        Fail(ArchiveError::LiteralCode);
    const int length = ReadInRange(kLengthRanges[symbol - kFirstLengthSymbol]);

    const UINT distanceCode = ReadSymbol(m_codes->distances);
    if (distanceCode >= kDistanceCodes)
        Fail(ArchiveError::DistanceCode);
    const int distance = ReadInRange(kDistanceRanges[distanceCode]);
    if (distance > m_history)
        Fail(ArchiveError::DistanceTooFar);
    AddHistory(length);
    return {.value = length, .distance = distance};
}

void CDeflateReader::ReadInPlace(CDecoderWindow& window, BYTE* end)
{
    if (m_codes)
        DecodeFast(window, end);
    else
        CopyStored(window, end);
}

void CDeflateReader::CopyStored(CDecoderWindow& window, BYTE* end)
{
    const int count = std::min(m_storedLeft, static_cast<int>(end - window.GetCursor()));
    if (m_source.ReadFully(window.GetCursor(), count) != count)
        Fail(ArchiveError::PrematureEof);
    window.SetCursor(window.GetCursor() + count);
    m_storedLeft -= count;
    AddHistory(count);
}

// Does what ReadToken and the window do, with one test of the input and one of the output for each round. The
// window's history is as long as the longest distance, but before the data it holds nothing that zlib would
// give.
void CDeflateReader::DecodeFast(CDecoderWindow& window, const BYTE* end)
{
    const std::span<const BYTE> input = m_source.PeekWindow(2 * kFastMargin);
    if (input.size() <= kFastMargin)
        return;
    const BYTE* const inputLimit = input.data() + input.size() - kFastMargin;
    const CFastTable literals(m_codes->literals);
    const CFastTable distances(m_codes->distances);
    CWordBitReader bits(m_source, input.data());
    BYTE* out = window.GetCursor();
    const BYTE* const historyStart = out - m_history;

    while (out < end && bits.GetNext() < inputLimit)
    {
        bits.Refill();
        CHuffmanTable::Entry entry = literals.Peek(bits);
        if (entry.GetSymbol() < kEndOfBlock)
        {
            if (!TakeLiterals(literals, entry, bits, out))
                continue;
            bits.Refill();
        }

        const UINT symbol = literals.Take(entry, bits);
        const UINT lengthCode = symbol - kFirstLengthSymbol;
        if (lengthCode >= kLengthCodes) [[unlikely]]
        {
            if (symbol > kEndOfBlock)
                Fail(DescribeBadSymbol(symbol, ArchiveError::LiteralCode));
            if (symbol == kEndOfBlock)
            {
                m_codes = nullptr;
                break;
            }
            *out++ = static_cast<BYTE>(symbol);
            continue;
        }
        const UINT length = kLengthRanges[lengthCode].base + bits.Get(kLengthRanges[lengthCode].extraBits);

        RefillNarrowWord(bits);
        const UINT code = distances.Take(distances.Peek(bits), bits);
        if (code >= kDistanceCodes) [[unlikely]]
            Fail(DescribeBadSymbol(code, ArchiveError::DistanceCode));
        RefillNarrowWord(bits);
        const UINT distance = kDistanceRanges[code].base + bits.Get(kDistanceRanges[code].extraBits);
        if (distance > static_cast<UINT>(out - historyStart)) [[unlikely]]
            Fail(ArchiveError::DistanceTooFar);
        out = CDecoderWindow::CopyMatch(out, distance, length);
    }

    bits.Commit(m_source, input.data());
    AddHistory(static_cast<int>(out - window.GetCursor()));
    window.SetCursor(out);
}
