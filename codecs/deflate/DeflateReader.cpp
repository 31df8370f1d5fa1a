#include "codecs/deflate/DeflateReader.h"

#include "codecs/deflate/WordBits.h"

using namespace deflate_format;

namespace
{

// More input than one round of the fast loop can touch.
constexpr int kFastMargin = 32;

using FastEntry = CDeflateDecodeTable::Entry;

// A decode table, copied to locals so that stores to the output cannot be thought to change it.
template <int RootBits>
class CFastTable
{
public:
    explicit CFastTable(const CDeflateDecodeTable& table) : m_entries(table.GetEntries()) {}

    FastEntry Peek(const CWordBitReader& bits) const
    {
        return m_entries[bits.GetWord() & ((std::size_t{1} << RootBits) - 1)];
    }

    // Of a root entry that links to a sub-table, the entry there, with the root's bits consumed; other entries
    // as they are. A 32-bit word may not hold the rest of a long distance code and its extra bits beside the
    // root's, so that refills.
    template <bool Refill>
    FastEntry Follow(FastEntry entry, CWordBitReader& bits) const
    {
        if (entry.IsLink())
        {
            bits.Drop(RootBits);
            if constexpr (Refill)
                bits.Refill();
            entry = m_entries[entry.GetBase() + bits.Peek(entry.GetCodeBits())];
        }
        return entry;
    }

private:
    const FastEntry* m_entries;
};

using CLiteralTable = CFastTable<CDeflateDecodeTable::kLiteralRootBits>;
using CDistanceTable = CFastTable<CDeflateDecodeTable::kDistanceRootBits>;

// After a refill, a word holds a length's code and extra bits in any case, and a distance's once Follow has
// done its part.
UINT TakeField(FastEntry entry, CWordBitReader& bits)
{
    const std::size_t word = bits.GetWord();
    bits.Drop(entry.GetTotalBits());
    const std::size_t withExtra = word & ~(~std::size_t{0} << entry.GetTotalBits());
    return entry.GetBase() + static_cast<UINT>(withExtra >> entry.GetCodeBitsForShift());
}

// Takes as many literal codes of the root as one refill is good for. True when the entry of another code
// ended them.
inline bool TakeLiterals(const CLiteralTable& table, FastEntry& entry, CWordBitReader& bits, BYTE*& out)
{
    constexpr int kPerRefill = CWordBitReader::kRefilledBits / CDeflateDecodeTable::kLiteralRootBits;
#pragma GCC unroll kPerRefill
    for (int i = 0; i < kPerRefill; ++i)
    {
        entry = table.Peek(bits);
        if (!entry.IsLiteral())
            return true;
        bits.Drop(entry.GetTotalBits());
        *out++ = static_cast<BYTE>(entry.GetBase());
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
    m_fastLiterals.BuildLiterals(m_codes->literals);
    m_fastDistances.BuildDistances(m_codes->distances);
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
    const CLiteralTable literals(m_fastLiterals);
    const CDistanceTable distances(m_fastDistances);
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

        if (!entry.IsLengthOrDistance()) [[unlikely]]
        {
            entry = literals.Follow<false>(entry, bits);
            if (entry.IsLiteral())
            {
                bits.Drop(entry.GetTotalBits());
                *out++ = static_cast<BYTE>(entry.GetValue());
                continue;
            }
            if (entry.IsSpecial())
            {
                if (entry.GetSpecial() != CDeflateDecodeTable::Special::EndOfBlock)
                    Fail(DescribeSpecial(entry, ArchiveError::LiteralCode));
                bits.Drop(entry.GetTotalBits());
                m_codes = nullptr;
                break;
            }
        }
        const UINT length = TakeField(entry, bits);

        RefillNarrowWord(bits);
        FastEntry code = distances.Peek(bits);
        if (!code.IsLengthOrDistance()) [[unlikely]]
        {
            code = distances.Follow<(kWordBits < 64)>(code, bits);
            if (code.IsSpecial())
                Fail(DescribeSpecial(code, ArchiveError::DistanceCode));
        }
        const UINT distance = TakeField(code, bits);
        if (distance > static_cast<UINT>(out - historyStart)) [[unlikely]]
            Fail(ArchiveError::DistanceTooFar);
        out = CDecoderWindow::CopyMatch(out, distance, length);
    }

    bits.Commit(m_source, input.data());
    AddHistory(static_cast<int>(out - window.GetCursor()));
    window.SetCursor(out);
}
