/*
 * Decodes StuffIt's method 13 block by block for the LZSS base class. AllocDecoderBuffers starts
 * the first block, and StartBlock builds three trees from a predefined set or from lengths in the
 * data. DecodeSymbol reads from the tree m_current points to, and picks the tree for the next
 * symbol by whether this one was a literal or a match. It leaves a match's distance in m_distance
 * for DecodeDistance. The data ends with the entry's size or after the last block.
 */
#include "codecs/stuffit/Stuffit13Filter.h"

#include "codecs/lzh/EntryEnd.h"
#include "codecs/stuffit/Stuffit13Tables.h"
#include "framework/filters/CompressMethod.h"
#include "resources/strings/errors.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CStuffit13Filter, CLZSSFilter)

namespace
{

constexpr int kWindowSize = 0x10000;
constexpr int kLiteralCount = 256;
constexpr int kEndOfBlock = 320;
// Symbol 256 is thus a length of 3, and 317 one of 64. The two symbols after it read 10 or 15 bits
// on top of 65, for lengths up to 1088 or 32832.
constexpr int kMatchSymbolBase = 253;
constexpr int kLastShortLength = 317;
constexpr int kLongLengthBase = 65;
constexpr int kLongLengthBits = 10;
constexpr int kLongerLengthBits = 15;
constexpr int kLeastOffsetSymbols = 10;
// A block that ends this close to the end of the data is the last.
constexpr FileSize kLeastNextBlock = 3;

// The meta-code of the lengths that a block sends, by symbol, as written least significant bit first.
constexpr int kMetaSymbols = 37;
constexpr std::uint32_t kMetaCodes[kMetaSymbols] = {
    0x5D8, 0x058, 0x040, 0x0C0, 0x000, 0x078, 0x02B, 0x014, 0x00C, 0x01C, 0x01B, 0x00B, 0x010,
    0x020, 0x038, 0x018, 0x0D8, 0xBD8, 0x180, 0x680, 0x380, 0xF80, 0x780, 0x480, 0x080, 0x280,
    0x3D8, 0xFD8, 0x7D8, 0x9D8, 0x1D8, 0x004, 0x001, 0x002, 0x007, 0x003, 0x008};
constexpr BYTE kMetaLengths[kMetaSymbols] = {11, 8,  8,  8,  8,  7,  6,  5,  5,  5,  5,  6,  5,
                                             6,  7,  7,  9,  12, 10, 11, 11, 12, 12, 11, 11, 11,
                                             12, 12, 12, 12, 12, 5,  2,  2,  3,  4,  5};
// Meta symbols below this one give a length of the symbol plus one.
constexpr int kMetaNoCode = 31;
constexpr int kMetaIncrease = 32;
constexpr int kMetaDecrease = 33;
constexpr int kMetaRepeatOne = 34;
constexpr int kMetaRepeatShort = 35;
constexpr int kMetaRepeatLong = 36;
static_assert(kMetaRepeatLong == kMetaSymbols - 1);
// Lengths this far from 1 to 127 are none.
constexpr int kLongestLength = 127;

struct BlockHeader
{
    int offsetBits;
    bool shared;
    int set;
};

BlockHeader ReadBlockHeader(CIOStream& source)
{
    // A byte of 0x1A means offset bits 2, a shared code and set 1.
    const UINT byte = source.GetBits(8);
    return {.offsetBits = static_cast<int>(byte & 7),
            .shared = (byte & 8) != 0,
            .set = static_cast<int>(byte >> 4)};
}

} // namespace

CStuffit13Filter::CStuffit13Filter()
{
    SetParameters();
}

void CStuffit13Filter::SetParameters()
{
    SetWindowSize(kWindowSize);
    SetWindowPrefill(false);
    SetPrefill(false);
    SetWriteDisabled(true);
}

void CStuffit13Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    // Set again after the base class's Open, so that they hold whatever it does to them.
    SetParameters();
    m_first.reset();
    m_second.reset();
    m_offsets.reset();
    m_current = nullptr;
    m_distance = 0;
}

void CStuffit13Filter::SetSource(CIOStream* source)
{
    CLZSSFilter::SetSource(source);
    for (const std::unique_ptr<CHuffmanEncoder>* tree : {&m_first, &m_second, &m_offsets})
    {
        // There are no trees before the first block; those made later take the source of that time
        // from MakeTree.
        if (*tree)
            (*tree)->SetStream(source);
    }
}

std::unique_ptr<CHuffmanEncoder> CStuffit13Filter::MakeTree(int symbols) const
{
    auto tree = std::make_unique<CHuffmanEncoder>(&Source(), symbols, CHuffmanEncoder::kForDecoding);
    // Sent codes need not use every bit pattern; one that turns up is bad data.
    tree->SetAllowIncomplete(true);
    return tree;
}

void CStuffit13Filter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    // An entry that is complete with no bytes decoded has no block header to read.
    if (HasDecodedWholeEntry(GetEntry(), 0))
    {
        SignalEndOfData();
        return;
    }
    StartBlock();
}

void CStuffit13Filter::StartBlock()
{
    const BlockHeader header = ReadBlockHeader(Source());
    m_first = MakeTree(kStuffit13Symbols);
    m_second = MakeTree(kStuffit13Symbols);
    m_offsets = MakeTree(kStuffit13MostOffsetSymbols);
    if (header.set == 0)
    {
        // The three bits give 10 to 17 offset symbols, and 17 is what the tree was made for.
        ReadCodes(header.offsetBits + kLeastOffsetSymbols, header.shared);
    }
    else if (header.set <= kStuffit13PredefinedSets)
    {
        const Stuffit13CodeSet& codes = GetStuffit13CodeSet(header.set);
        m_first->SetLengths(codes.first, kStuffit13Symbols);
        m_second->SetLengths(codes.second, kStuffit13Symbols);
        m_offsets->SetLengths(codes.offsets, codes.offsetCount);
    }
    else
    {
        // The four bits can also name sets 6 to 15, which have no codes.
        CString method;
        method.Format("LZSC (set %d)", header.set);
        throw new CCompressMethodException(IDS_ERR_UNKNOWN_METHOD, method);
    }
    // The old trees are gone by now and m_current pointed into one of them, so it must be set
    // anew. A block starts as if after a literal.
    m_current = m_first.get();
}

void CStuffit13Filter::ReadCodes(int offsetCount, bool shared)
{
    CHuffmanEncoder meta(&Source(), kMetaSymbols, CHuffmanEncoder::kForDecoding);
    meta.SetCodes(kMetaSymbols, kMetaCodes, kMetaLengths);
    // The lists follow each other in the data, so they must be read in this order. A shared code
    // has no second list, and the offsets come right after the first.
    const std::vector<BYTE> first = ReadLengths(meta, kStuffit13Symbols);
    m_first->SetLengths(first.data(), kStuffit13Symbols);
    const std::vector<BYTE> second = shared ? first : ReadLengths(meta, kStuffit13Symbols);
    m_second->SetLengths(second.data(), kStuffit13Symbols);
    const std::vector<BYTE> offsets = ReadLengths(meta, offsetCount);
    m_offsets->SetLengths(offsets.data(), offsetCount);
}

// A run may not reach past the list's end; valid data never makes one.
std::vector<BYTE> CStuffit13Filter::ReadLengths(const CHuffmanEncoder& meta, int count)
{
    // Kept as int, since a length outside 1 to 127 still counts as the base for the next change:
    // after -1, an increase gives 0, which is still no code, and another gives 1.
    std::vector<int> lengths;
    lengths.reserve(count);
    const auto store = [&](int length, int times) {
        if (std::ssize(lengths) + times > count)
            ThrowArchiverException(ArchiveError::PackedData, GetEntry());
        lengths.insert(lengths.end(), static_cast<std::size_t>(times), length);
    };
    int last = 0;
    while (std::ssize(lengths) < count)
    {
        const int symbol = meta.ReadSymbol();
        // The repeat symbols leave this as it is, so the store after them adds one more copy: the
        // short repeat gives 3 to 10 in all, the long one 11 to 74, and the single one 1 or 2.
        int length = last;
        if (symbol < kMetaNoCode)
            length = symbol + 1;
        else if (symbol == kMetaNoCode)
            length = -1;
        else if (symbol == kMetaIncrease)
            length = last + 1;
        else if (symbol == kMetaDecrease)
            length = last - 1;
        else if (symbol == kMetaRepeatOne)
            store(last, static_cast<int>(Source().GetBits(1)));
        else if (symbol == kMetaRepeatShort)
            store(last, static_cast<int>(Source().GetBits(3)) + 2);
        else // kMetaRepeatLong, the last symbol
            store(last, static_cast<int>(Source().GetBits(6)) + 10);
        // This copy is checked against the count as well, so a repeat that has just filled the
        // list fails here.
        store(length, 1);
        last = length;
    }
    std::vector<BYTE> result(lengths.size());
    std::ranges::transform(lengths, result.begin(), [](int length) {
        return static_cast<BYTE>(length < 1 || length > kLongestLength ? 0 : length);
    });
    return result;
}

int CStuffit13Filter::DecodeSymbol(bool& isLiteral)
{
    isLiteral = false;
    if (HasDecodedWholeEntry(GetEntry(), GetDecodedPosition()))
    {
        SignalEndOfData();
        return 0;
    }
    // Read only when wanted: data that ends with its size need not end its block.
    const int symbol = m_current->ReadSymbol();
    if (symbol < kLiteralCount)
    {
        isLiteral = true;
        // The next symbol follows a literal, so it takes the first code.
        m_current = m_first.get();
        return symbol;
    }
    if (symbol == kEndOfBlock)
    {
        if (!StartNextBlock())
            SignalEndOfData();
        // The end-of-block symbol yields no bytes: it goes back as a match of length 0.
        return 0;
    }
    int length = symbol - kMatchSymbolBase;
    if (symbol > kLastShortLength)
    {
        const int bits = symbol == kLastShortLength + 1 ? kLongLengthBits : kLongerLengthBits;
        length = static_cast<int>(Source().GetBits(bits)) + kLongLengthBase;
    }
    const int bits = m_offsets->ReadSymbol();
    // The symbol is the number of bits of the distance less one. 0 gives distance 1, 1 gives 2, 4
    // reads 3 bits for 9 to 16, and 16 reads 15 bits and reaches 65536, the whole window.
    m_distance = bits == 0 ? 1 : (1 << (bits - 1)) + static_cast<int>(Source().GetBits(bits - 1)) + 1;
    m_current = m_second.get();
    return length;
}

bool CStuffit13Filter::StartNextBlock()
{
    CIOStream& source = Source();
    // Checked before anything is read, so that leftover bytes at the end are not taken for a
    // header.
    if (source.GetLength() - source.GetPosition() < kLeastNextBlock)
        return false;
    // The next header does not follow directly: the rest of the current byte and one whole byte
    // come before it.
    source.AlignToByte();
    source.GetBits(8);
    StartBlock();
    return true;
}
