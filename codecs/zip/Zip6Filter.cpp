#include "codecs/zip/Zip6Filter.h"

#include "codecs/deflate/WordBits.h"
#include "codecs/zip/ZipEntryOptions.h"
#include "framework/errors/ArchiverException.h"
#include "framework/filters/EntryOptions.h"

IMPLEMENT_DYNCREATE(CZip6Filter, CLZSSFilter)

namespace
{

constexpr int kLiteralCount = 256;
constexpr int kLengthCount = 64;
constexpr int kDistanceCount = 64;
// A whole token is 48 bits at most, and each refill reads a word.
constexpr int kInputMargin = 16;

// A 64-bit word holds a whole token; a 32-bit one only one of its fields.
void RefillNarrowWord(CWordBitReader& bits)
{
    if constexpr (kWordBits < 64)
        bits.Refill();
}

// What CHuffmanTable::Decode does, from the word. False for bits that are no code, which Decode then reports.
bool TakeSymbol(const CHuffmanTable& table, CWordBitReader& bits, UINT& symbol)
{
    const CHuffmanTable::Entry* const entries = table.GetEntries();
    UINT indexBits = static_cast<UINT>(table.GetRootBits());
    CHuffmanTable::Entry entry = entries[bits.Peek(indexBits)];
    while (entry.IsLink())
    {
        bits.Drop(indexBits);
        indexBits = static_cast<UINT>(entry.GetBits());
        entry = entries[entry.GetSubTableOffset() + bits.Peek(indexBits)];
    }
    if (entry.IsUnused())
        return false;
    bits.Drop(static_cast<UINT>(entry.GetBits()));
    symbol = entry.GetSymbol();
    return true;
}

} // namespace

void CZip6Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    SetPrefill(false);

    const auto* member = dynamic_cast<const CEntryOptions*>(entry);
    const UINT flags = member ? member->GetIntOption(kZipAttributes) : 0;
    m_hasLiteralTree = flags & kZipFlagImplodeLiteralTree;
    m_plainDistanceBits = flags & kZipFlagImplodeLargeWindow ? 7 : 6;
}

void CZip6Filter::Start()
{
    if (IsLengthKnown())
        SetLength(GetLength());
    if (GetLimit() == 0)
    {
        SetEndOfData();
        return;
    }
    if (m_hasLiteralTree)
        ReadTree(m_literals, kLiteralCount);
    ReadTree(m_lengths, kLengthCount);
    ReadTree(m_distances, kDistanceCount);
}

// A count of bytes, each of which gives a run of symbols their code length.
void CZip6Filter::ReadTree(CHuffmanEncoder& tree, int symbolCount)
{
    std::vector<BYTE> lengths;
    for (UINT runs = Source().GetBits(8) + 1; runs > 0; --runs)
    {
        const auto length = static_cast<BYTE>(Source().GetBits(4) + 1);
        lengths.insert(lengths.end(), Source().GetBits(4) + 1, length);
    }
    if (std::ssize(lengths) != symbolCount)
        ThrowArchiverException(ArchiveError::PackedTree, GetEntry());

    // The Shannon-Fano codes of these lengths are the complements of the canonical ones.
    tree.SetInversion(true);
    tree.SetStream(&Source());
    tree.SetLengths(lengths.data(), symbolCount);
}

int CZip6Filter::DecodeSymbol(bool& isLiteral)
{
    isLiteral = Source().GetBits(1);
    if (isLiteral)
        return m_hasLiteralTree ? m_literals.ReadSymbol() : Source().GetBits(8);

    const int lowBits = Source().GetBits(m_plainDistanceBits);
    m_distance = (m_distances.ReadSymbol() << m_plainDistanceBits) + lowBits + 1;

    const int minLength = m_hasLiteralTree ? 3 : 2;
    const int code = m_lengths.ReadSymbol();
    return minLength + code + (code == kLengthCount - 1 ? Source().GetBits(8) : 0);
}

// Does what DecodeSymbol and the window do, a token at a time, with the bits read a word at a time. A token it
// cannot decode it leaves to DecodeSymbol, to report. Every distance lies within the window's history.
void CZip6Filter::DecodeInPlace(CDecoderWindow& window, BYTE* end)
{
    const std::span<const BYTE> input = Source().PeekWindow(2 * kInputMargin);
    if (input.size() <= kInputMargin)
        return;
    const BYTE* const inputLimit = input.data() + input.size() - kInputMargin;
    const CHuffmanTable& literals = m_literals.GetDecodeTable();
    const CHuffmanTable& lengths = m_lengths.GetDecodeTable();
    const CHuffmanTable& distances = m_distances.GetDecodeTable();
    const UINT plainDistanceBits = static_cast<UINT>(m_plainDistanceBits);
    const UINT minLength = m_hasLiteralTree ? 3 : 2;
    CWordBitReader bits(Source(), input.data());
    BYTE* out = window.GetCursor();

    while (out < end && bits.GetNext() < inputLimit)
    {
        CWordBitReader next = bits;
        next.Refill();
        UINT value = 0;
        if (next.Get(1))
        {
            if (!m_hasLiteralTree)
                value = next.Get(8);
            else if (!TakeSymbol(literals, next, value))
                break;
            *out++ = static_cast<BYTE>(value);
            bits = next;
            continue;
        }

        const UINT lowBits = next.Get(plainDistanceBits);
        RefillNarrowWord(next);
        if (!TakeSymbol(distances, next, value))
            break;
        const UINT distance = (value << plainDistanceBits) + lowBits + 1;
        RefillNarrowWord(next);
        if (!TakeSymbol(lengths, next, value))
            break;
        UINT length = minLength + value;
        if (value == kLengthCount - 1)
        {
            RefillNarrowWord(next);
            length += next.Get(8);
        }
        out = CDecoderWindow::CopyMatch(out, distance, length);
        bits = next;
    }

    bits.Commit(Source(), input.data());
    window.SetCursor(out);
}
