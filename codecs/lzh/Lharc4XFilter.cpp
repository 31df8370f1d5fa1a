/*
 * Codes LZ77 items in blocks, each a 16-bit item count, three code length lists and the Huffman
 * coded items. When writing, literals and matches are only collected and counted until FlushBlock
 * builds the codes from the counts and sends the whole block. When reading, ReadBlockHeader loads
 * the codes and DecodeSymbol takes items until the count runs out. A filter is opened first, then
 * given its source, and the reader and writer must keep to the same order of fields.
 */
#include "codecs/lzh/Lharc4XFilter.h"

#include "codecs/lzh/EntryEnd.h"

#include <bit>

IMPLEMENT_DYNAMIC(CLharc4XFilter, CLZSSFilter)

namespace
{

constexpr int kMaxCodeLength = 16;
// A block can't announce more than 65535 items.
constexpr int kBlockSizeBits = 16;
constexpr int kLiteralCountBits = 9;
constexpr int kLengthCountBits = 5;
constexpr int kLengthSpecialIndex = 3;
// Lengths 0 to 6 fit in the 3 bits as they are; 7 announces more bits.
constexpr int kShortLengthLimit = 7;
// The shortest match, 3, becomes 256, the first symbol after the bytes, and the longest, 256,
// becomes 509, the last of the alphabet.
constexpr int kMatchSymbolBase = 253;

// The split test looks at a block this often, and takes it when its input has grown this large.
constexpr int kSplitInterval = 4096;
constexpr int kMaxBlockInput = 28672;

// Zero runs in the literal tree: one zero, 3 to 18 zeros, or 20 and more.
constexpr int kShortRunBits = 4;
constexpr int kShortRunBase = 3;
constexpr int kLongRunBase = 20;

// 0 gives 0, 1 gives 1 and 9 gives 4.
int SignificantBits(std::uint32_t value)
{
    return static_cast<int>(std::bit_width(value));
}

std::unique_ptr<CRHuffmanEncoder> MakeCoder(CIOStream* stream, int symbolCount, UINT mode)
{
    auto coder = std::make_unique<CRHuffmanEncoder>(stream, symbolCount, mode);
    coder->SetMaxCodeLength(kMaxCodeLength);
    coder->SetMinUsedSymbols(2);
    return coder;
}

} // namespace

CLharc4XFilter::CLharc4XFilter(const Layout& layout) : m_layout(layout)
{
    SetPrefill(false);
    SetMinMatch(3);
    SetMaxMatch(kMaxMatch);
    SetDictionarySize(layout.dictionarySize);
}

void CLharc4XFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    OpenWithEndMarker(entry, level, mode, m_layout.endMarker);
}

// The coders are made anew without a stream, so SetSource has to follow before anything is coded.
// The end marker flag is kept in m_layout until the next call.
void CLharc4XFilter::OpenWithEndMarker(CTessaryFile* entry, int level, UINT mode, bool endMarker)
{
    CLZSSFilter::Open(entry, level, mode);
    m_literalCoder = MakeCoder(nullptr, kLiteralSymbols, mode);
    m_positionCoder = MakeCoder(nullptr, m_layout.positionSymbols, mode);
    SetPrefill(false);
    SetMinMatch(3);
    SetMaxMatch(kMaxMatch);
    SetDictionarySize(m_layout.dictionarySize);
    m_layout.endMarker = endMarker;
}

// Needs the coders that OpenWithEndMarker makes.
void CLharc4XFilter::SetSource(CIOStream* source)
{
    CLZSSFilter::SetSource(source);
    m_literalCoder->SetStream(source);
    m_positionCoder->SetStream(source);
}

// Length lists

void CLharc4XFilter::ReadCodeLengths(CRHuffmanEncoder& coder, int countBits, int symbolCount,
                                     int specialIndex)
{
    CIOStream& source = Source();
    const int count = static_cast<int>(source.GetBits(countBits));
    // No lengths at all means that the alphabet has one used symbol, named in a field of the same
    // width, whose code takes no bits.
    if (count == 0)
    {
        const int symbol = static_cast<int>(source.GetBits(countBits));
        if (symbol >= symbolCount)
            ThrowArchiverException(ArchiveError::PackedData, GetEntry());
        coder.SetSingleSymbol(symbol);
        return;
    }
    // The field can hold more than the alphabet has: 4 bits reach 15 where there may be 14
    // symbols.
    if (count > symbolCount)
        ThrowArchiverException(ArchiveError::PackedData, GetEntry());

    // Sized for the whole alphabet, so the symbols after the last listed one keep length 0, which
    // is no code.
    std::vector<BYTE> lengths(symbolCount);
    for (int i = 0; i < count;)
    {
        int length = static_cast<int>(source.GetBits(3));
        // Each further 1 bit adds one and a 0 ends the number: 111 110 is 9.
        if (length == kShortLengthLimit)
        {
            while (source.GetBits(1) == 1)
            {
                if (++length > kMaxCodeLength || source.HasReadPastEnd())
                    ThrowArchiverException(ArchiveError::PackedData, GetEntry());
            }
        }
        lengths[i++] = static_cast<BYTE>(length);
        // The field follows the third length even if the list ends there, and then it has to be 0.
        // With -1 the test never holds, as i is at least 1 here.
        if (i == specialIndex)
        {
            i += static_cast<int>(source.GetBits(2));
            if (i > count)
                ThrowArchiverException(ArchiveError::PackedData, GetEntry());
        }
    }
    coder.SetLengths(lengths.data(), symbolCount);
}

void CLharc4XFilter::WriteCodeLengths(std::span<const BYTE> lengths, int countBits, int symbolCount,
                                      int specialIndex)
{
    CIOStream& sink = Source();
    int count = symbolCount;
    // Zero lengths at the end are left out, as the reader fills them in.
    while (count > 0 && lengths[count - 1] == 0)
        --count;
    sink.PutBits(count, countBits);
    for (int i = 0; i < count;)
    {
        const int length = lengths[i++];
        if (length < kShortLengthLimit)
        {
            sink.PutBits(length, 3);
        }
        else
        {
            sink.PutBits(kShortLengthLimit, 3);
            // Ones, then a zero.
            const int ones = length - kShortLengthLimit;
            // Length 9 has two ones and sends 110; length 7 sends the single 0 bit.
            sink.PutBits(((1u << ones) - 1) << 1, ones + 1);
        }
        if (i == specialIndex)
        {
            int zeros = 0;
            // Looks at indexes 3 to 5 at most, as the 2 bits can't tell of more than three zeros.
            while (i + zeros < std::min(count, specialIndex + 3) && lengths[i + zeros] == 0)
                ++zeros;
            sink.PutBits(zeros, 2);
            i += zeros;
        }
    }
}

// Decoding

void CLharc4XFilter::AllocDecoderBuffers()
{
    CLZSSFilter::AllocDecoderBuffers();
    // The first header is read before any symbol. If a block is still open or the data has ended,
    // another call takes no bits from the source.
    if (m_blockCount == 0 && !m_blocksEnded)
        ReadBlockHeader();
}

// Past the end of the source every bit is 0, which reads as a block of no items.
void CLharc4XFilter::ReadBlockHeader()
{
    CIOStream& source = Source();
    while (!m_blocksEnded)
    {
        m_blockCount = static_cast<int>(source.GetBits(kBlockSizeBits));
        // Checked before the trees are read, so the bits after a closing zero count are left
        // alone.
        if (source.HasReadPastEnd() || (m_blockCount == 0 && m_layout.zeroBlockEnds))
        {
            m_blocksEnded = true;
            m_blockCount = 0;
            SignalEndOfData();
            return;
        }

        // Needed only to read the literal tree, so it lasts no longer than the header.
        CRHuffmanEncoder lengthCoder(&source, kLengthSymbols, kModeRead);
        lengthCoder.SetMaxCodeLength(kMaxCodeLength);
        ReadCodeLengths(lengthCoder, kLengthCountBits, kLengthSymbols, kLengthSpecialIndex);
        ReadLiteralTree(lengthCoder);
        ReadCodeLengths(*m_positionCoder, m_layout.positionCountBits, m_layout.positionSymbols, -1);
        // The other writers skip a header that announces no items.
        if (m_blockCount != 0)
            return;
    }
}

void CLharc4XFilter::ReadLiteralTree(const CRHuffmanEncoder& lengthCoder)
{
    CIOStream& source = Source();
    const int count = static_cast<int>(source.GetBits(kLiteralCountBits));
    // As in ReadCodeLengths, one symbol without bits. The 9 bits could name 510 and 511, which are
    // outside the alphabet.
    if (count == 0)
    {
        const int symbol = static_cast<int>(source.GetBits(kLiteralCountBits));
        if (symbol >= kLiteralSymbols)
            ThrowArchiverException(ArchiveError::PackedData, GetEntry());
        m_literalCoder->SetSingleSymbol(symbol);
        return;
    }
    if (count > kLiteralSymbols)
        ThrowArchiverException(ArchiveError::PackedData, GetEntry());

    std::vector<BYTE> lengths(kLiteralSymbols);
    for (int i = 0; i < count;)
    {
        const int symbol = lengthCoder.ReadSymbol();
        // Symbols 0 to 2 are runs of zeros, so length 1 is symbol 3 and length 16 is symbol 18,
        // the last one.
        if (symbol > 2)
        {
            lengths[i++] = static_cast<BYTE>(symbol - 2);
            continue;
        }
        // Symbol 1 with extra bits of 5 skips 8 lengths, and symbol 2 with 5 skips 25.
        const int zeros = symbol == 0   ? 1
                          : symbol == 1 ? static_cast<int>(source.GetBits(kShortRunBits)) + kShortRunBase
                                        : static_cast<int>(source.GetBits(kLiteralCountBits)) + kLongRunBase;
        // A run past the end of the list has no meaning.
        if (i + zeros > count)
            ThrowArchiverException(ArchiveError::PackedData, GetEntry());
        i += zeros;
    }
    m_literalCoder->SetLengths(lengths.data(), kLiteralSymbols);
}

// Returns the byte or the match length. The distance is read along with the length and waits in
// m_matchDistance for DecodeDistance.
int CLharc4XFilter::DecodeSymbol(bool& isLiteral)
{
    // Damaged data may go on, with codes of no bits, past what the entry holds.
    if (HasDecodedWholeEntry(GetEntry(), GetDecodedPosition()))
    {
        SignalEndOfData();
        isLiteral = false;
        return 0;
    }
    // The next header is normally read with the last item of a block, so a count of 0 means that
    // the blocks have ended, and ReadBlockHeader then returns without reading.
    if (m_blockCount == 0)
    {
        ReadBlockHeader();
        if (m_blocksEnded)
        {
            isLiteral = false;
            return 0;
        }
    }
    --m_blockCount;
    const int symbol = m_literalCoder->ReadSymbol();
    isLiteral = symbol < 256;
    if (!isLiteral)
    {
        const int j = m_positionCoder->ReadSymbol();
        // Symbol 4 stands for distances 9 to 16: 8, plus 3 bits, plus 1. Symbol 13 reaches 8192.
        m_matchDistance = j == 0 ? 1 : (1 << (j - 1)) + static_cast<int>(Source().GetBits(j - 1)) + 1;
    }
    // The position bits of the block's last match come before the next header.
    if (m_blockCount == 0)
        ReadBlockHeader();
    // The new header may have replaced the codes by now, but the symbol and the distance are
    // already worked out.
    return isLiteral ? symbol : symbol - kMatchSymbolBase;
}

// Encoding

void CLharc4XFilter::AllocEncoderBuffers()
{
    CLZSSFilter::AllocEncoderBuffers();
    // The counts have a size from the first StartBlock on, so a later call keeps the items
    // collected so far.
    if (!m_literalFrequencies.empty())
        return;
    m_items.reserve(2 * kMaxBlockInput);
    m_matches.reserve(kMaxBlockInput);
    StartBlock();
}

// Gives the frequency tables their size, so it has to run before the first item is counted.
// m_wroteBlock stays as it is, since it speaks of the whole stream.
void CLharc4XFilter::StartBlock()
{
    m_items.clear();
    m_matches.clear();
    m_literalFrequencies.assign(kLiteralSymbols, 0);
    m_positionFrequencies.assign(m_layout.positionSymbols, 0);
    m_extraBits = 0;
    m_blockStart = GetCodedPosition();
}

void CLharc4XFilter::EncodeLiteral(BYTE byte)
{
    AddItem(byte);
}

void CLharc4XFilter::EncodeMatch(int length, int distance)
{
    // Distance 10 gives 9, which is symbol 4 with 3 extra bits; distance 1 gives 0, symbol 0 with
    // none.
    const std::uint32_t value = static_cast<std::uint32_t>(distance - 1);
    const int j = SignificantBits(value);
    ++m_positionFrequencies[j];
    m_extraBits += std::max(j - 1, 0);
    // The match has to be stored and counted before AddItem, which may flush the block at once,
    // and WriteItems expects a value for each match item.
    m_matches.push_back(value);
    AddItem(length + kMatchSymbolBase);
}

// May write out the block and start a new one, so the caller must have nothing left to record for
// this item.
void CLharc4XFilter::AddItem(int symbol)
{
    m_items.push_back(static_cast<std::uint16_t>(symbol));
    ++m_literalFrequencies[symbol];
    if (m_items.size() % kSplitInterval == 0)
        RunSplitTest();
}

// A block ends where its codes stop paying: when most of it is literals that cost nearly a byte each anyway,
// or when it has grown large.
void CLharc4XFilter::RunSplitTest()
{
    const FileSize items = std::ssize(m_items);
    const FileSize matches = std::ssize(m_matches);
    const FileSize estimate = m_extraBits + 8 * items + 5 * matches;
    const FileSize bytes = GetCodedPosition() - m_blockStart;
    if ((matches < items / 2 && estimate < bytes / 2) || bytes > kMaxBlockInput)
        FlushBlock();
}

void CLharc4XFilter::FlushBlock()
{
    // Where a size of 0 ends the data, an empty block after others would cut the stream short, so
    // one is written only if nothing came before it.
    if (m_items.empty() && (m_wroteBlock || !m_layout.writesEmptyInput))
        return;
    m_wroteBlock = true;
    Source().PutBits(static_cast<UINT>(m_items.size()), kBlockSizeBits);
    if (m_items.empty())
    {
        // Single codes for trees that no item uses.
        Source().PutBits(0, 2 * kLengthCountBits + 2 * kLiteralCountBits);
        // Each of the three lists is a count of 0 and a symbol of 0, in the field widths that the
        // reader uses.
        Source().PutBits(0, 2 * m_layout.positionCountBits);
    }
    else
    {
        // The same order as in ReadBlockHeader: length and literal trees, position tree, items.
        WriteLiteralTree();
        WriteTree(*m_positionCoder, m_positionFrequencies, m_layout.positionCountBits,
                  m_layout.positionSymbols, -1);
        WriteItems();
    }
    StartBlock();
}

// Leaves the codes in the coder, ready for the symbols that are written after the list.
void CLharc4XFilter::WriteTree(CRHuffmanEncoder& coder, const std::vector<std::uint32_t>& frequencies,
                               int countBits, int symbolCount, int specialIndex)
{
    coder.SetFrequencies(frequencies.data(), symbolCount);
    WriteCodeLengths(coder.GetLengths(), countBits, symbolCount, specialIndex);
}

// Works in two passes: the length code is sent ahead of the list it codes, so all tokens must be
// known and counted before the first is written.
void CLharc4XFilter::WriteLiteralTree()
{
    m_literalCoder->SetFrequencies(m_literalFrequencies.data(), kLiteralSymbols);
    const std::span<const BYTE> lengths = m_literalCoder->GetLengths();
    int count = kLiteralSymbols;
    while (count > 0 && lengths[count - 1] == 0)
        --count;

    // The runs of zero lengths, as the length code sees them: symbol 0 for one zero, 1 for 3 to 18 with
    // 4 bits, 2 for 20 and more with 9 bits. Runs of 2 are two zeros, and 19 is one zero and a run of 18.
    struct Token
    {
        int symbol;
        int extra;
    };
    std::vector<Token> tokens;
    for (int i = 0; i < count;)
    {
        if (lengths[i] != 0)
        {
            tokens.push_back({lengths[i++] + 2, 0});
            continue;
        }
        int run = 0;
        // The last listed length is not 0, so a run always ends before count.
        while (i + run < count && lengths[i + run] == 0)
            ++run;
        i += run;
        if (run <= 2)
        {
            tokens.insert(tokens.end(), run, Token{0, 0});
        }
        else if (run <= 18)
        {
            tokens.push_back({1, run - kShortRunBase});
        }
        else if (run == 19)
        {
            tokens.push_back({0, 0});
            tokens.push_back({1, 18 - kShortRunBase});
        }
        else
        {
            // The alphabet has 510 symbols, so the extra value is below 490 and fits the 9 bits.
            tokens.push_back({2, run - kLongRunBase});
        }
    }

    std::vector<std::uint32_t> frequencies(kLengthSymbols);
    for (const Token& token : tokens)
        ++frequencies[token.symbol];
    CRHuffmanEncoder lengthCoder(&Source(), kLengthSymbols, kModeWrite);
    lengthCoder.SetMaxCodeLength(kMaxCodeLength);
    WriteTree(lengthCoder, frequencies, kLengthCountBits, kLengthSymbols, kLengthSpecialIndex);

    Source().PutBits(count, kLiteralCountBits);
    for (const Token& token : tokens)
    {
        lengthCoder.WriteSymbol(token.symbol);
        if (token.symbol == 1)
            Source().PutBits(token.extra, kShortRunBits);
        else if (token.symbol == 2)
            Source().PutBits(token.extra, kLiteralCountBits);
    }
}

void CLharc4XFilter::WriteItems()
{
    CIOStream& sink = Source();
    auto match = m_matches.begin();
    for (const std::uint16_t item : m_items)
    {
        m_literalCoder->WriteSymbol(item);
        if (item < 256)
            continue;
        // Matches were stored in the order of their items, so one step for each match item keeps
        // the two lists together.
        const std::uint32_t value = *match++;
        const int j = SignificantBits(value);
        m_positionCoder->WriteSymbol(j);
        // The top bit follows from j and is not sent: 9 is 1001 in binary, so j is 4 and the bits
        // are 001. The reader makes distance 10 of it.
        if (j > 1)
            sink.PutBits(value & ((1u << (j - 1)) - 1), j - 1);
    }
}

void CLharc4XFilter::OnCloseWrite()
{
    // The base class closes first, so that items it may still pass on get into the last block.
    CLZSSFilter::OnCloseWrite();
    FlushBlock();
    // Reads as the count of a block without items.
    if (m_layout.endMarker)
        Source().PutBits(0, kBlockSizeBits);
}
