/*
 * Codes data in blocks, each with an item count, a code for literals and lengths, a position code
 * and then the items. Decoding reads a header whenever the count of the block runs out, and
 * DecodeSymbol counts the items down. Encoding collects items and their frequencies in AddItem and
 * EncodeMatch, and FlushBlock writes them once the block is full or the output closes. Open
 * creates both coders and clears the block state, so it must come before SetSource.
 */
#include "codecs/lzh/Lharc3Filter.h"

#include "codecs/huffman/CodeLengths.h"
#include "codecs/lzh/EntryEnd.h"

#include <algorithm>
#include <array>

IMPLEMENT_DYNCREATE(CLharc3Filter, CLZSSFilter)

namespace
{

constexpr int kLiteralSymbols = 286;
// This symbol and 8 more bits stand for the lengths from 32 up.
constexpr int kLongMatchSymbol = kLiteralSymbols - 1;
constexpr int kLongMatchBits = 8;
constexpr int kMaxMatch = 256;
constexpr int kDictionarySize = 8192;
constexpr int kMatchSymbolBase = 253;
constexpr int kLowPositionBits = 6;
constexpr int kPositionSymbols = kDictionarySize >> kLowPositionBits;
constexpr int kBlockCountBits = 16;
constexpr int kMaxBlockItems = 0xFFFF;
constexpr int kLengthBits = 4;
constexpr int kLiteralSymbolBits = 9;
constexpr int kPositionSymbolBits = 7;
// Literal lengths are sent as 4 bits + 1, position lengths as they are.
constexpr int kLongestLiteralCode = 16;
constexpr int kLongestPositionCode = 15;

// The fixed code of the upper position bits: one of 2 bits, two of 4, three of 5, seven of 6, eighteen of
// 7, forty-seven of 8 and fifty of 9.
constexpr std::array<BYTE, kPositionSymbols> kFixedPositionLengths =
    LayOutLengths<kPositionSymbols>({{1, 2}, {2, 4}, {3, 5}, {7, 6}, {18, 7}, {47, 8}, {50, 9}});

// A tree whose first three lengths would all be 1 cannot be a code: writers mark a tree of one symbol so.
bool MarksSingleSymbol(const std::array<BYTE, 3>& first)
{
    // Two codes of 1 bit already fill the code space, so three of them cannot occur in a real
    // tree.
    return first[0] == 1 && first[1] == 1 && first[2] == 1;
}

} // namespace

CLharc3Filter::CLharc3Filter()
{
    SetParameters();
}

void CLharc3Filter::SetParameters()
{
    SetMaxMatch(kMaxMatch);
    SetDictionarySize(kDictionarySize);
    SetMinMatch(3);
    SetWindowPrefill(false);
    SetPrefill(false);
}

void CLharc3Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    // Set again after the base class has opened, so that these values are the last ones set.
    SetParameters();
    m_literalCoder = std::make_unique<CRHuffmanEncoder>(nullptr, kLiteralSymbols, mode);
    m_literalCoder->SetMaxCodeLength(kLongestLiteralCode);
    m_positionCoder = std::make_unique<CRHuffmanEncoder>(nullptr, kPositionSymbols, mode);
    m_positionCoder->SetMaxCodeLength(kLongestPositionCode);
    m_blockCount = 0;
    m_blocksEnded = false;
    m_items.clear();
    m_matches.clear();
    // Emptied rather than zeroed: AllocEncoderBuffers takes empty frequencies as the sign that it
    // has to set them up.
    m_literalFrequencies.clear();
    m_positionFrequencies.clear();
}

void CLharc3Filter::SetSource(CIOStream* source)
{
    CLZSSFilter::SetSource(source);
    m_literalCoder->SetStream(source);
    m_positionCoder->SetStream(source);
}

// Decoding

void CLharc3Filter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    // The size is checked first, so nothing is read for an entry of known size 0. Otherwise the
    // first block header is read here, which needs the source to be set.
    if (HasDecodedWholeEntry(GetEntry(), 0) || !ReadBlockHeader())
        SignalEndOfData();
}

bool CLharc3Filter::ReadBlockHeader()
{
    CIOStream& source = Source();
    m_blockCount = static_cast<int>(source.GetBits(kBlockCountBits));
    // A count of 0 ends the data, and so does a source that runs out within the count.
    // m_blocksEnded keeps later calls of DecodeSymbol from reading another header.
    if (m_blockCount == 0 || source.HasReadPastEnd())
    {
        m_blocksEnded = true;
        m_blockCount = 0;
        return false;
    }
    // The literal tree comes first, then one bit that chooses between a position tree in the data
    // and the fixed one.
    ReadLiteralTree();
    if (source.GetBits(1))
        ReadPositionTree();
    else
        SetFixedPositionTree();
    return true;
}

void CLharc3Filter::ReadLiteralTree()
{
    CIOStream& source = Source();
    std::array<BYTE, kLiteralSymbols> lengths{};
    for (int i = 0; i < kLiteralSymbols; ++i)
    {
        // A 0 bit alone means no code. A 1 bit is followed by the length less 1, so 1 0100 means 5
        // bits.
        lengths[i] = source.GetBits(1) ? static_cast<BYTE>(source.GetBits(kLengthBits) + 1) : 0;
        if (i == 2 && MarksSingleSymbol({lengths[0], lengths[1], lengths[2]}))
        {
            // The 9 bits can say up to 511, so the symbol is capped at 285, the last one of the
            // alphabet.
            m_literalCoder->SetSingleSymbol(
                std::min(static_cast<int>(source.GetBits(kLiteralSymbolBits)), kLiteralSymbols - 1));
            return;
        }
    }
    m_literalCoder->SetLengths(lengths.data(), kLiteralSymbols);
}

void CLharc3Filter::ReadPositionTree()
{
    CIOStream& source = Source();
    std::array<BYTE, kPositionSymbols> lengths{};
    for (int i = 0; i < kPositionSymbols; ++i)
    {
        lengths[i] = static_cast<BYTE>(source.GetBits(kLengthBits));
        if (i == 2 && MarksSingleSymbol({lengths[0], lengths[1], lengths[2]}))
        {
            // No cap is needed here: 7 bits reach 127, which is the last position symbol.
            m_positionCoder->SetSingleSymbol(static_cast<int>(source.GetBits(kPositionSymbolBits)));
            return;
        }
    }
    m_positionCoder->SetLengths(lengths.data(), kPositionSymbols);
}

void CLharc3Filter::SetFixedPositionTree()
{
    // Set anew for each block that asks for it, since the block before may have left its own code
    // in the coder. The lengths fill the code space: 1/4 + 2/16 + 3/32 + 7/64 + 18/128 + 47/256 +
    // 50/512 = 1.
    m_positionCoder->SetLengths(kFixedPositionLengths.data(), kPositionSymbols);
}

int CLharc3Filter::DecodeSymbol(bool& isLiteral)
{
    isLiteral = false;
    // Checked before the header is read, so that an entry whose size is reached at the end of a
    // block does not take the bits that follow for another block.
    if (m_blocksEnded || HasDecodedWholeEntry(GetEntry(), GetDecodedPosition()))
    {
        SignalEndOfData();
        return 0;
    }
    // The header comes after the position bits of the last match of the block before.
    if (m_blockCount == 0 && !ReadBlockHeader())
    {
        SignalEndOfData();
        return 0;
    }
    // The count is of items, not bytes: a match counts as one, whatever its length.
    --m_blockCount;
    int symbol = m_literalCoder->ReadSymbol();
    if (symbol == kLongMatchSymbol)
        symbol += static_cast<int>(Source().GetBits(kLongMatchBits));
    isLiteral = symbol < 256;
    if (isLiteral)
        return symbol;
    // The longest lengths that the long symbol can say are past what the window keeps in view.
    return std::min(symbol - kMatchSymbolBase, kMaxMatch);
}

int CLharc3Filter::DecodeDistance()
{
    const int upper = m_positionCoder->ReadSymbol();
    // The largest result is 127 * 64 + 63 + 1 = 8192, the size of the dictionary.
    return (upper << kLowPositionBits) + static_cast<int>(Source().GetBits(kLowPositionBits)) + 1;
}

// Encoding: the items of a block wait until its codes are known.

void CLharc3Filter::AllocEncoderBuffers()
{
    CLZSSFilter::AllocEncoderBuffers();
    // Frequencies that are already set up stay as they are, so another call does not lose the
    // counts of a block in progress.
    if (!m_literalFrequencies.empty())
        return;
    m_literalFrequencies.assign(kLiteralSymbols, 0);
    m_positionFrequencies.assign(kPositionSymbols, 0);
}

void CLharc3Filter::EncodeLiteralSymbol(BYTE byte)
{
    AddItem(byte);
}

void CLharc3Filter::EncodeMatch(int length, int distance)
{
    // The match is recorded before AddItem, because AddItem may flush the block, and WriteItems
    // then needs the position of its last item.
    const std::uint32_t value = static_cast<std::uint32_t>(distance - 1);
    ++m_positionFrequencies[value >> kLowPositionBits];
    m_matches.push_back(value);
    AddItem(length + kMatchSymbolBase);
}

void CLharc3Filter::AddItem(int symbol)
{
    m_items.push_back(static_cast<std::uint16_t>(symbol));
    // The item keeps its full symbol, while lengths from 32 up are counted together under the long
    // symbol. A length of 40 is stored as 293 and counted as 285.
    ++m_literalFrequencies[std::min(symbol, kLongMatchSymbol)];
    // 65535 is the largest count that the 16 bits of the header can hold.
    if (std::ssize(m_items) == kMaxBlockItems)
        FlushBlock();
}

void CLharc3Filter::FlushBlock()
{
    // An empty block would write a count of 0, which the reader takes as the end of the data.
    if (m_items.empty())
        return;
    Source().PutBits(static_cast<UINT>(m_items.size()), kBlockCountBits);
    // The trees go before the items, both because the reader needs them first and because writing
    // them sets the codes that WriteItems uses.
    WriteLiteralTree();
    WritePositionTree();
    WriteItems();
    m_items.clear();
    m_matches.clear();
    // Zeroed at their full size, ready for the next block.
    std::fill(m_literalFrequencies.begin(), m_literalFrequencies.end(), 0);
    std::fill(m_positionFrequencies.begin(), m_positionFrequencies.end(), 0);
}

void CLharc3Filter::WriteLiteralTree()
{
    CIOStream& sink = Source();
    // Trimming is off in this coder, so unused symbols at the end keep their place; the reader
    // expects an entry for each of the 286 symbols.
    m_literalCoder->SetFrequencies(m_literalFrequencies.data(), kLiteralSymbols);
    const int single = m_literalCoder->GetSingleSymbol();
    if (single >= 0)
    {
        for (int i = 0; i < 3; ++i)
            sink.PutBits(0b10000, 1 + kLengthBits);
        sink.PutBits(single, kLiteralSymbolBits);
        return;
    }
    for (const BYTE length : m_literalCoder->GetLengths())
    {
        if (length == 0)
            sink.PutBits(0, 1);
        else
            sink.PutBits(0b10000 | (length - 1), 1 + kLengthBits);
    }
}

// A block without matches, or whose positions the fixed code serves about as well, takes the fixed code.
void CLharc3Filter::WritePositionTree()
{
    CIOStream& sink = Source();
    if (m_matches.empty())
    {
        // The 0 bit makes ReadBlockHeader choose the fixed code. A block with a match sends a 1
        // bit and its own lengths instead.
        sink.PutBits(0, 1);
        SetFixedPositionTree();
        return;
    }
    sink.PutBits(1, 1);
    m_positionCoder->SetFrequencies(m_positionFrequencies.data(), kPositionSymbols);
    const int single = m_positionCoder->GetSingleSymbol();
    if (single >= 0)
    {
        for (int i = 0; i < 3; ++i)
            sink.PutBits(1, kLengthBits);
        sink.PutBits(single, kPositionSymbolBits);
        return;
    }
    // The lengths go out as they are, 0 included. The maximum of 15 set in Open is what lets them
    // fit in 4 bits.
    for (const BYTE length : m_positionCoder->GetLengths())
        sink.PutBits(length, kLengthBits);
}

void CLharc3Filter::WriteItems()
{
    CIOStream& sink = Source();
    auto match = m_matches.begin();
    for (const std::uint16_t item : m_items)
    {
        // The 8 bits hold what is above the long symbol. The longest match, 256, is item 509 and
        // leaves 509 - 285 = 224.
        if (item >= kLongMatchSymbol)
        {
            m_literalCoder->WriteSymbol(kLongMatchSymbol);
            sink.PutBits(item - kLongMatchSymbol, kLongMatchBits);
        }
        else
        {
            m_literalCoder->WriteSymbol(item);
        }
        if (item < 256)
            continue;
        // EncodeMatch stores one position for each item from 256 up, in the same order, so the
        // iterator moves on with the matches and passes over the literals.
        const std::uint32_t value = *match++;
        m_positionCoder->WriteSymbol(static_cast<int>(value >> kLowPositionBits));
        sink.PutBits(value & ((1u << kLowPositionBits) - 1), kLowPositionBits);
    }
}

void CLharc3Filter::OnCloseWrite()
{
    CLZSSFilter::OnCloseWrite();
    // Runs after the base class has closed, so that items added during its closing still go into
    // the last block.
    FlushBlock();
}
