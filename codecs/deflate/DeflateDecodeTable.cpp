#include "codecs/deflate/DeflateDecodeTable.h"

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
    const UINT rootSize = 1u << rootBits;
    const UINT rootMask = rootSize - 1;

    // A sub-table is as large as the longest code that goes on from its root place needs.
    std::array<BYTE, kLiteralRootSize> longest{};
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
    {
        if (lengths[symbol] > rootBits)
        {
            BYTE& ofPrefix = longest[codes[symbol] & rootMask];
            ofPrefix = std::max(ofPrefix, lengths[symbol]);
        }
    }
    const Entry unused = Entry::MakeSpecial(Special::Unused, 0);
    m_entries.assign(rootSize, unused);
    std::size_t size = rootSize;
    for (UINT prefix = 0; prefix < rootSize; ++prefix)
    {
        if (longest[prefix] == 0)
            continue;
        const UINT indexBits = longest[prefix] - rootBits;
        m_entries[prefix] = Entry::MakeLink(static_cast<UINT>(size), indexBits);
        size += std::size_t{1} << indexBits;
    }
    // Should the coder ever pass other codes, an offset that does not fit must not lead out of the table.
    if (size > kMaxEntries)
        ThrowArchiverException(ArchiveError::PackedData);
    m_entries.resize(size, unused);

    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
    {
        UINT length = lengths[symbol];
        if (length == 0)
            continue;
        UINT code = codes[symbol];
        Entry* table = m_entries.data();
        UINT indexBits = rootBits;
        if (length > indexBits)
        {
            const Entry link = m_entries[code & rootMask];
            table += link.GetValue();
            indexBits = link.GetCodeBits();
            code >>= rootBits;
            length -= rootBits;
        }
        // The code takes every place whose index begins with it, whatever bits follow.
        const Entry entry = translate(static_cast<UINT>(symbol), length);
        for (UINT slot = code; slot < 1u << indexBits; slot += 1u << length)
            table[slot] = entry;
    }
}
