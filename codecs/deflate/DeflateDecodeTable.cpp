#include "codecs/deflate/DeflateDecodeTable.h"

#include <algorithm>

using namespace deflate_format;

namespace
{

using Entry = CDeflateDecodeTable::Entry;
using Special = CDeflateDecodeTable::Special;

constexpr UINT kLiteralRootSize = 1u << CDeflateDecodeTable::kLiteralRootBits;

static_assert(CDeflateDecodeTable::kDistanceRootBits <= CDeflateDecodeTable::kLiteralRootBits);
// A sub-table's offset has to fit in an entry's value. Each sub-table has two codes at least (or is the one
// of a single code), and has at most the index bits of the longest code.
constexpr std::size_t kMaxEntries = 1u << 15;
// The fixed literal code has codes for two symbols that no stream may use.
constexpr std::size_t kMaxSymbols = kLiteralSymbols + 2;
static_assert(kLiteralRootSize + kLiteralSymbols / 2 * (1u << (kMaxCodeLength - CDeflateDecodeTable::kLiteralRootBits)) <=
              kMaxEntries);

Entry TranslateLiteralOrLength(UINT symbol, UINT codeBits)
{
    if (symbol < kEndOfBlock)
        return Entry::MakeLiteral(symbol, codeBits);
    if (symbol == kEndOfBlock)
        return Entry::MakeSpecial(Special::EndOfBlock, codeBits);
    if (symbol >= kLiteralSymbols)
        return Entry::MakeSpecial(Special::Reserved, codeBits);
    const Range range = kLengthRanges[symbol - kFirstLengthSymbol];
    return Entry::Make(range.base, codeBits, range.extraBits);
}

Entry TranslateDistance(UINT symbol, UINT codeBits)
{
    if (symbol >= kDistanceCodes)
        return Entry::MakeSpecial(Special::Reserved, codeBits);
    const Range range = kDistanceRanges[symbol];
    return Entry::Make(range.base, codeBits, range.extraBits);
}

} // namespace

void CDeflateDecodeTable::BuildLiterals(const CHuffmanEncoder& coder)
{
    Build(coder, kLiteralRootBits, TranslateLiteralOrLength);
}

void CDeflateDecodeTable::BuildDistances(const CHuffmanEncoder& coder)
{
    Build(coder, kDistanceRootBits, TranslateDistance);
}

// The coder has checked that its codes are a prefix code, of at most kMaxCodeLength bits.
template <typename Translate>
void CDeflateDecodeTable::Build(const CHuffmanEncoder& coder, int rootBits, Translate translate)
{
    const std::span<const BYTE> lengths = coder.GetLengths();
    const std::span<const std::uint32_t> codes = coder.GetCodes();
    if (lengths.size() > kMaxSymbols || (!lengths.empty() && std::ranges::max(lengths) > kMaxCodeLength))
        ThrowArchiverException(ArchiveError::PackedData);

    // The symbols by the lengths of their codes, and of one length in their own order.
    std::array<UINT, kMaxCodeLength + 2> firsts{};
    for (const BYTE length : lengths)
        ++firsts[length + 1];
    for (std::size_t length = 1; length < firsts.size(); ++length)
        firsts[length] += firsts[length - 1];
    std::array<std::uint16_t, kMaxSymbols> sorted;
    std::array<UINT, kMaxCodeLength + 2> next = firsts;
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
        sorted[next[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);

    // The root grows from the codes of one bit: a code takes the one place of its index, and each further bit
    // doubles the table, so that the shorter codes also take the places whose index begins with theirs.
    const UINT rootSize = 1u << rootBits;
    m_entries.resize(rootSize);
    m_entries[0] = m_entries[1] = Entry::MakeSpecial(Special::Unused, 0);
    for (int length = 1; length <= rootBits; ++length)
    {
        if (length > 1)
            std::copy_n(m_entries.begin(), 1u << (length - 1), m_entries.begin() + (1u << (length - 1)));
        for (UINT i = firsts[length]; i < firsts[length + 1]; ++i)
            m_entries[codes[sorted[i]]] = translate(sorted[i], length);
    }
    AddSubTables(codes, lengths, {sorted.data() + firsts[rootBits + 1], sorted.data() + firsts.back()}, rootBits,
                 translate);
}

// A longer code goes on from the root place of its first bits, which no shorter code took, in a sub-table as
// large as the longest code from that place needs.
template <typename Translate>
void CDeflateDecodeTable::AddSubTables(std::span<const std::uint32_t> codes, std::span<const BYTE> lengths,
                                       std::span<const std::uint16_t> longSymbols, int rootBits, Translate translate)
{
    const UINT rootMask = (1u << rootBits) - 1;
    std::size_t size = std::size_t{1} << rootBits;
    // From the longest: the first code of a place sizes its table.
    for (auto symbol = longSymbols.rbegin(); symbol != longSymbols.rend(); ++symbol)
    {
        Entry& root = m_entries[codes[*symbol] & rootMask];
        if (root.IsLink())
            continue;
        const UINT indexBits = lengths[*symbol] - rootBits;
        root = Entry::MakeLink(static_cast<UINT>(size), indexBits);
        size += std::size_t{1} << indexBits;
    }
    // Should the coder ever pass other codes, an offset that does not fit must not lead out of the table.
    if (size > kMaxEntries)
        ThrowArchiverException(ArchiveError::PackedData);
    m_entries.resize(size, Entry::MakeSpecial(Special::Unused, 0));

    for (const std::uint16_t symbol : longSymbols)
    {
        const Entry link = m_entries[codes[symbol] & rootMask];
        const UINT length = lengths[symbol] - rootBits;
        const Entry entry = translate(symbol, length);
        Entry* const table = &m_entries[link.GetBase()];
        for (UINT slot = codes[symbol] >> rootBits; slot < 1u << link.GetCodeBits(); slot += 1u << length)
            table[slot] = entry;
    }
}
