#include "codecs/deflate/DeflateReader.h"

#include "codecs/deflate/WordBits.h"

using namespace deflate_format;

namespace
{

// More input than one round of the fast loop can touch.
constexpr int kFastMargin = 32;

using FastEntry = CDeflateDecodeTable::Entry;

// A decode table, copied to locals so that stores to the output cannot be thought to change it.
class CFastTable
{
public:
    CFastTable(const CHuffmanEncoder& coder, const CDeflateDecodeTable& table)
        : m_links(coder.GetDecodeTable().GetEntries()), m_entries(table.GetEntries()),
          m_mask((1u << coder.GetDecodeTable().GetRootBits()) - 1)
    {
    }

    FastEntry Peek(const CWordBitReader& bits) const { return m_entries[bits.GetWord() & m_mask]; }

    // Of a root entry that links to a sub-table, the entry there, with the root's bits consumed.
    FastEntry Follow(FastEntry entry, CWordBitReader& bits) const
    {
        if (entry.IsSpecial() && entry.GetSpecial() == CDeflateDecodeTable::Special::Link) [[unlikely]]
        {
            const CHuffmanTable::Entry link = m_links[bits.GetWord() & m_mask];
            bits.Drop(CHuffmanTable::kMaxRootBits);
            entry = m_entries[link.GetSubTableOffset() + bits.Peek(link.GetBits())];
        }
        return entry;
    }

private:
    const CHuffmanTable::Entry* m_links;
    const FastEntry* m_entries;
    std::size_t m_mask;
};

// A length's code and extra bits fit in what a refill leaves in any word; a distance's only in a 64-bit one.
template <bool WholeInWord>
UINT TakeField(FastEntry entry, CWordBitReader& bits)
{
    if constexpr (WholeInWord)
    {
        const std::size_t withExtra = bits.GetWord() & ((std::size_t{1} << entry.GetTotalBits()) - 1);
        bits.Drop(entry.GetTotalBits());
        return entry.GetValue() + static_cast<UINT>(withExtra >> entry.GetCodeBits());
    }
    else
    {
        bits.Drop(entry.GetCodeBits());
        bits.Refill();
        return entry.GetValue() + bits.Get(entry.GetTotalBits() - entry.GetCodeBits());
    }
}

// Takes as many short literal codes as one refill is good for. True when the entry of another code ended
// them.
inline bool TakeLiterals(const CFastTable& table, FastEntry& entry, CWordBitReader& bits, BYTE*& out)
{
    constexpr int kPerRefill = CWordBitReader::kRefilledBits / CHuffmanTable::kMaxRootBits;
#pragma GCC unroll kPerRefill
    for (int i = 0; i < kPerRefill; ++i)
    {
        entry = table.Peek(bits);
        if (!entry.IsLiteral())
            return true;
        bits.Drop(entry.GetTotalBits());
        *out++ = static_cast<BYTE>(entry.GetValue());
    }
    return false;
}

// A 64-bit word holds a whole match; a 32-bit one only one of its fields.
void RefillNarrowWord(CWordBitReader& bits)
{
    if constexpr (kWordBits < 64)
        bits.Refill();
}

ArchiveError DescribeSpecial(FastEntry entry, ArchiveError reservedSymbolError)
{
    return entry.GetSpecial() == CDeflateDecodeTable::Special::Reserved ? reservedSymbolError
                                                                        : ArchiveError::PackedData;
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
    m_fastCodes = nullptr;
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

void CDeflateReader::PrepareFastTables()
{
    if (m_fastCodes == m_codes)
        return;
    m_fastLiterals.Build(m_codes->literals, false);
    m_fastDistances.Build(m_codes->distances, true);
    m_fastCodes = m_codes;
}

// Does what ReadToken and the window do, with one test of the input and one of the output for each round. The
// window's history is as long as the longest distance, but before the data it holds nothing that zlib would
// give.
void CDeflateReader::DecodeFast(CDecoderWindow& window, const BYTE* end)
{
    const std::span<const BYTE> input = m_source.PeekWindow(2 * kFastMargin);
    if (input.size() <= kFastMargin)
        return;
    PrepareFastTables();
    const BYTE* const inputLimit = input.data() + input.size() - kFastMargin;
    const CFastTable literals(m_codes->literals, m_fastLiterals);
    const CFastTable distances(m_codes->distances, m_fastDistances);
    CWordBitReader bits(m_source, input.data());
    BYTE* out = window.GetCursor();
    const BYTE* const historyStart = out - m_history;

    while (out < end && bits.GetNext() < inputLimit)
    {
        bits.Refill();
        FastEntry entry = literals.Peek(bits);
        if (entry.IsLiteral())
        {
            if (!TakeLiterals(literals, entry, bits, out))
                continue;
            bits.Refill();
        }

        entry = literals.Follow(entry, bits);
        if (!entry.IsLengthOrDistance()) [[unlikely]]
        {
            if (entry.IsLiteral())
            {
                bits.Drop(entry.GetTotalBits());
                *out++ = static_cast<BYTE>(entry.GetValue());
                continue;
            }
            if (entry.GetSpecial() != CDeflateDecodeTable::Special::EndOfBlock)
                Fail(DescribeSpecial(entry, ArchiveError::LiteralCode));
            bits.Drop(entry.GetCodeBits());
            m_codes = nullptr;
            break;
        }
        const UINT length = TakeField<true>(entry, bits);

        RefillNarrowWord(bits);
        const FastEntry code = distances.Follow(distances.Peek(bits), bits);
        if (!code.IsLengthOrDistance()) [[unlikely]]
            Fail(DescribeSpecial(code, ArchiveError::DistanceCode));
        const UINT distance = TakeField<(kWordBits >= 64)>(code, bits);
        if (distance > static_cast<UINT>(out - historyStart)) [[unlikely]]
            Fail(ArchiveError::DistanceTooFar);
        out = CDecoderWindow::CopyMatch(out, distance, length);
    }

    bits.Commit(m_source, input.data());
    AddHistory(static_cast<int>(out - window.GetCursor()));
    window.SetCursor(out);
}
