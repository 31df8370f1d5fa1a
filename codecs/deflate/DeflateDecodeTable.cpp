#include "codecs/deflate/DeflateDecodeTable.h"

using namespace deflate_format;

namespace
{

using Entry = CDeflateDecodeTable::Entry;
using Special = CDeflateDecodeTable::Special;

Entry TranslateLiteralOrLength(UINT symbol, UINT codeBits)
{
    if (symbol < kEndOfBlock)
        return Entry::MakeLiteral(symbol, codeBits);
    if (symbol == kEndOfBlock)
        return Entry::MakeSpecial(Special::EndOfBlock, codeBits);
    if (symbol >= kLiteralSymbols)
        return Entry::MakeSpecial(Special::Reserved, codeBits);
    const Range range = kLengthRanges[symbol - kFirstLengthSymbol];
    return Entry::Make(range.base, codeBits, range.extraBits, 0);
}

Entry TranslateDistance(UINT symbol, UINT codeBits)
{
    if (symbol >= kDistanceCodes)
        return Entry::MakeSpecial(Special::Reserved, codeBits);
    const Range range = kDistanceRanges[symbol];
    return Entry::Make(range.base, codeBits, range.extraBits, 0);
}

} // namespace

void CDeflateDecodeTable::Build(const CHuffmanEncoder& coder, bool isDistanceCode)
{
    const CHuffmanTable& table = coder.GetDecodeTable();
    const std::size_t count = table.GetEntryCount();
    m_entries.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const CHuffmanTable::Entry entry = table.GetEntries()[i];
        // A link leads on through the code's own table, whose offsets are the same as ours.
        if (entry.IsLink())
            m_entries[i] = Entry::MakeSpecial(Special::Link, 0);
        else if (entry.IsUnused())
            m_entries[i] = Entry::MakeSpecial(Special::Unused, 0);
        else if (isDistanceCode)
            m_entries[i] = TranslateDistance(entry.GetSymbol(), entry.GetBits());
        else
            m_entries[i] = TranslateLiteralOrLength(entry.GetSymbol(), entry.GetBits());
    }
}
