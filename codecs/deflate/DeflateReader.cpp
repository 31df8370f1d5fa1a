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
    // The bits dropped, without a mask to make: the word less what is left of it.
    const std::size_t withExtra = word ^ bits.GetWord() << entry.GetTotalBits();
    return entry.GetBase() + static_cast<UINT>(withExtra >> entry.GetCodeBitsForShift());
}

// Takes the literal whose entry is at hand, and those that follow it as far as one refill goes, and looks up
// the entry of the code after them.
inline void TakeLiterals(const CLiteralTable& table, FastEntry& entry, CWordBitReader& bits, BYTE*& out)
{
    // Each lookup needs a root's bits.
    constexpr int kFurther =
        (CWordBitReader::kRefilledBits - CDeflateDecodeTable::kLiteralRootBits) / CDeflateDecodeTable::kLiteralRootBits -
        1;
    bits.Drop(entry.GetTotalBits());
    *out++ = static_cast<BYTE>(entry.GetBase());
    entry = table.Peek(bits);
#pragma GCC unroll kFurther
    for (int i = 0; i < kFurther; ++i)
    {
        if (!entry.IsLiteral())
            return;
        bits.Drop(entry.GetTotalBits());
        *out++ = static_cast<BYTE>(entry.GetBase());
        entry = table.Peek(bits);
    }
}

// The most bits that a distance's code and extra bits take, and that the next code's lookup then needs.
constexpr UINT kDistanceAndLookupBits = kMaxCodeLength + 13 + CDeflateDecodeTable::kLiteralRootBits;

// Before a distance. A 64-bit word is refilled only in the rare case that a long length has left too few bits.
void RefillForDistance(CWordBitReader& bits)
{
    if (kWordBits < 64 || bits.GetCount() < kDistanceAndLookupBits) [[unlikely]]
        bits.Refill();
}

// A 32-bit word holds only one field of a match.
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

// As the code's own table would decode it: bits that no code leads to are bad data, whether or not they lie
// beyond the end.
CDeflateDecodeTable::Entry CDeflateReader::ReadEntry(const CDeflateDecodeTable& table, int rootBits)
{
    FastEntry entry = table.GetEntries()[m_source.PeekBits(rootBits)];
    if (entry.IsLink())
    {
        m_source.DropBits(rootBits);
        entry = table.GetEntries()[entry.GetBase() + m_source.PeekBits(entry.GetCodeBits())];
    }
    if (entry.IsSpecial() && entry.GetSpecial() == CDeflateDecodeTable::Special::Unused)
        Fail(ArchiveError::PackedData);
    m_source.DropBits(entry.GetCodeBits());
    if (m_source.HasReadPastEnd())
        Fail(ArchiveError::PrematureEof);
    return entry;
}

int CDeflateReader::ReadField(FastEntry entry)
{
    return static_cast<int>(entry.GetBase()) + ReadBits(entry.GetTotalBits() - entry.GetCodeBits());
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
    PrepareFastTables();
    const FastEntry entry = ReadEntry(m_fastLiterals, CDeflateDecodeTable::kLiteralRootBits);
    if (entry.IsLiteral())
    {
        AddHistory(1);
        return {.isLiteral = true, .value = static_cast<int>(entry.GetValue())};
    }
    if (entry.IsSpecial())
    {
        if (entry.GetSpecial() != CDeflateDecodeTable::Special::EndOfBlock)
            Fail(ArchiveError::LiteralCode);
        m_codes = nullptr;
        return {};
    }
    const int length = ReadField(entry);

    const FastEntry code = ReadEntry(m_fastDistances, CDeflateDecodeTable::kDistanceRootBits);
    if (code.IsSpecial())
        Fail(ArchiveError::DistanceCode);
    const int distance = ReadField(code);
    if (distance > m_history)
        Fail(ArchiveError::DistanceTooFar);
    AddHistory(length);
    return {.value = length, .distance = distance};
}

void CDeflateReader::ReadInPlace(CDecoderWindow& window, BYTE* end)
{
    BYTE* const out = window.GetCursor();
    window.SetCursor(m_codes ? DecodeFast(out, end, out - m_history, out) : CopyStored(out, end));
}

BYTE* CDeflateReader::ReadInto(const CDecoderWindow& window, const BYTE* begin, BYTE* out, BYTE* end)
{
    return m_codes ? DecodeFast(out, end, begin, window.GetCursor()) : CopyStored(out, end);
}

BYTE* CDeflateReader::CopyStored(BYTE* out, const BYTE* end)
{
    const int count = std::min(m_storedLeft, static_cast<int>(end - out));
    if (m_source.ReadFully(out, count) != count)
        Fail(ArchiveError::PrematureEof);
    m_storedLeft -= count;
    AddHistory(count);
    return out + count;
}

void CDeflateReader::PrepareFastTables()
{
    if (m_fastCodes == m_codes)
        return;
    m_fastLiterals.BuildLiterals(m_codes->literals);
    m_fastDistances.BuildDistances(m_codes->distances);
    m_fastCodes = m_codes;
}

// Of a match that reaches back beyond near: its first bytes lie before far.
template <bool WideCopies>
BYTE* CDeflateReader::CopyFromFar(BYTE* out, UINT distance, UINT length, const BYTE* near, const BYTE* far)
{
    const UINT fromFar = distance - static_cast<UINT>(out - near);
    const UINT count = std::min(fromFar, length);
    std::memcpy(out, far - fromFar, count);
    return count == length ? out + count
                           : CDecoderWindow::CopyMatch<WideCopies>(out + count, distance, length - count);
}

// Does what ReadToken and the window do, with one test of the input and one of the output for each round. The
// window's history is as long as the longest distance, but before the data it holds nothing that zlib would
// give.
BYTE* CDeflateReader::DecodeFast(BYTE* out, const BYTE* end, const BYTE* near, const BYTE* far)
{
    static const bool shiftsAnyRegister =
        (__builtin_cpu_init(), __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("ssse3"));
    return shiftsAnyRegister && s_shiftsAllowed ? RunShiftingFastLoop(out, end, near, far) : RunPlainFastLoop(out, end, near, far);
}

BYTE* CDeflateReader::RunPlainFastLoop(BYTE* out, const BYTE* end, const BYTE* near, const BYTE* far)
{
    return RunFastLoop<(kWordBits >= 64), false>(out, end, near, far);
}

BYTE* CDeflateReader::RunShiftingFastLoop(BYTE* out, const BYTE* end, const BYTE* near, const BYTE* far)
{
    return RunFastLoop<true, true>(out, end, near, far);
}

template <bool WideCopies, bool ShuffledPatterns>
inline BYTE* CDeflateReader::RunFastLoop(BYTE* out, const BYTE* end, const BYTE* near, const BYTE* far)
{
    const std::span<const BYTE> input = m_source.PeekWindow(2 * kFastMargin);
    if (input.size() <= kFastMargin)
        return out;
    PrepareFastTables();
    const BYTE* const inputLimit = input.data() + input.size() - kFastMargin;
    const CLiteralTable literals(m_fastLiterals);
    const CDistanceTable distances(m_fastDistances);
    CWordBitReader bits(m_source, input.data());
    BYTE* const start = out;

    // Each round starts with the entry of its first code at hand, looked up before the last round's copy.
    bits.Refill();
    FastEntry entry = literals.Peek(bits);
    while (out < end && bits.GetNext() < inputLimit)
    {
        bits.Refill();
        if (entry.IsLiteral())
        {
            TakeLiterals(literals, entry, bits, out);
            continue;
        }

        if (!entry.IsLengthOrDistance()) [[unlikely]]
        {
            entry = literals.Follow<false>(entry, bits);
            if (entry.IsLiteral())
            {
                bits.Drop(entry.GetTotalBits());
                *out++ = static_cast<BYTE>(entry.GetValue());
                RefillNarrowWord(bits);
                entry = literals.Peek(bits);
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

        RefillForDistance(bits);
        FastEntry code = distances.Peek(bits);
        if (!code.IsLengthOrDistance()) [[unlikely]]
        {
            code = distances.Follow<(kWordBits < 64)>(code, bits);
            if (code.IsSpecial())
                Fail(DescribeSpecial(code, ArchiveError::DistanceCode));
        }
        const UINT distance = TakeField(code, bits);
        RefillNarrowWord(bits);
        entry = literals.Peek(bits);
        if (distance > static_cast<UINT>(out - near)) [[unlikely]]
        {
            if (distance > static_cast<UINT>(std::min<std::ptrdiff_t>(m_history + (out - start), kLongestDistance)))
                Fail(ArchiveError::DistanceTooFar);
            out = CopyFromFar<WideCopies>(out, distance, length, near, far);
            continue;
        }
        if constexpr (ShuffledPatterns)
            out = CDecoderWindow::CopyMatchShuffling<WideCopies>(out, distance, length);
        else
            out = CDecoderWindow::CopyMatch<WideCopies>(out, distance, length);
    }

    bits.Commit(m_source, input.data());
    AddHistory(static_cast<int>(out - start));
    return out;
}
