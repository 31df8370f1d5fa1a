#include "codecs/stuffit/Stuffit3Filter.h"

#include <algorithm>
#include <numeric>

IMPLEMENT_DYNCREATE(CStuffit3Filter, CFilter)

namespace
{

constexpr int kSymbolCount = 256;
constexpr int kByteBits = 8;
// Unar fails on data that ends with the last byte of a code, or that has fewer bytes than this, while
// macunpack takes the next header from the byte after the codes: the padding is what both read.
constexpr FileSize kFewestBytes = 4;

} // namespace

void CStuffit3Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_code = std::make_unique<CRHuffmanEncoder>(nullptr, kSymbolCount, mode);
    m_frequencies.fill(0);
    m_sample.clear();
    m_treeDone = false;
    m_bitsWritten = 0;
}

void CStuffit3Filter::Start()
{
    m_code->SetStream(&Source());
    if (IsWritable())
        return;
    if (IsLengthKnown())
        SetLength(GetLength());
    if (GetLimit() == 0)
        SetEndOfData();
}

// Reading

void CStuffit3Filter::ReadTree()
{
    std::vector<std::uint32_t> codes(kSymbolCount);
    std::vector<BYTE> lengths(kSymbolCount);
    ReadNode(0, 0, codes, lengths);
    if (std::count_if(lengths.begin(), lengths.end(), [](BYTE length) { return length != 0; }) == 0)
    {
        // A tree that is a single leaf gives its byte no bits at all.
        const int symbol = static_cast<int>(std::find(codes.begin(), codes.end(), ~0u) - codes.begin());
        m_code->SetSingleSymbol(symbol);
    }
    else
        m_code->SetCodes(kSymbolCount, codes.data(), lengths.data());
    m_treeDone = true;
}

void CStuffit3Filter::ReadNode(std::uint32_t code, int depth, std::vector<std::uint32_t>& codes,
                               std::vector<BYTE>& lengths)
{
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    if (Source().GetBits(1) == 1)
    {
        const int symbol = static_cast<int>(Source().GetBits(kByteBits));
        // The root alone is marked, since its code has no bits.
        codes[symbol] = depth == 0 ? ~0u : code;
        lengths[symbol] = static_cast<BYTE>(depth);
        return;
    }
    if (depth >= CHuffmanEncoder::kLongestCode)
        ThrowArchiverException(ArchiveError::PackedTree, GetEntry());
    ReadNode(code << 1, depth + 1, codes, lengths);
    ReadNode(code << 1 | 1, depth + 1, codes, lengths);
}

int CStuffit3Filter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    if (length > 0 && !m_treeDone)
        ReadTree();
    int count = 0;
    while (count < length)
    {
        const BYTE byte = static_cast<BYTE>(m_code->ReadSymbol());
        if (Source().HasReadPastEnd())
        {
            // Without a size, the data ends with the stream, whatever its last bits say.
            if (GetLimit() != kUnlimitedSize)
                ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
            SetEndOfData();
            break;
        }
        buffer[count++] = byte;
    }
    CountPlainData(buffer, count);
    if (GetPosition() >= GetLimit())
        SetEndOfData();
    return count;
}

// Writing

void CStuffit3Filter::DeviceWrite(const BYTE* data, int length)
{
    CountPlainData(data, length);
    for (const BYTE byte : std::span(data, length))
    {
        if (m_treeDone)
        {
            PutSymbol(byte);
            continue;
        }
        if (std::ssize(m_sample) == kSampleSize)
        {
            WriteTree(true);
            PutSymbol(byte);
            continue;
        }
        m_sample.push_back(byte);
        ++m_frequencies[byte];
    }
}

void CStuffit3Filter::OnCloseWrite()
{
    CFilter::OnCloseWrite();
    // Also for no data at all: some readers take the tree before they look at the size.
    if (!m_treeDone)
        WriteTree(false);
    PadForReaders();
}

void CStuffit3Filter::PadForReaders()
{
    FileSize bytes = (m_bitsWritten + kByteBits - 1) / kByteBits;
    if (m_bitsWritten % kByteBits == 0)
        ++bytes;
    for (FileSize bits = std::max(bytes, kFewestBytes) * kByteBits - m_bitsWritten; bits > 0; bits -= kByteBits)
        Source().PutBits(0, static_cast<int>(std::min<FileSize>(bits, kByteBits)));
}

void CStuffit3Filter::PutSymbol(BYTE byte)
{
    m_code->WriteSymbol(byte);
    m_bitsWritten += m_code->GetLengths()[byte];
}

void CStuffit3Filter::WriteTree(bool everyValue)
{
    if (everyValue)
    {
        for (std::uint32_t& frequency : m_frequencies)
            frequency = std::max<std::uint32_t>(frequency, 1);
    }
    // Two codes at least: a tree of one leaf would give its byte no bits, which not every reader takes.
    m_code->SetMinUsedSymbols(2);
    m_code->SetFrequencies(m_frequencies.data(), kSymbolCount);

    std::vector<int> symbols;
    for (int symbol = 0; symbol < kSymbolCount; ++symbol)
    {
        if (m_code->GetLengths()[symbol] != 0)
            symbols.push_back(symbol);
    }
    WriteNode(symbols, 0, 0);
    for (const BYTE byte : m_sample)
        PutSymbol(byte);
    m_sample = {};
    m_treeDone = true;
}

// The symbols are those whose codes begin with the given one.
void CStuffit3Filter::WriteNode(std::span<const int> symbols, std::uint32_t code, int depth)
{
    const std::span<const BYTE> lengths = m_code->GetLengths();
    if (symbols.size() == 1 && lengths[symbols.front()] == depth)
    {
        Source().PutBits(1, 1);
        Source().PutBits(symbols.front(), kByteBits);
        m_bitsWritten += 1 + kByteBits;
        return;
    }
    Source().PutBits(0, 1);
    ++m_bitsWritten;
    std::vector<int> zero;
    std::vector<int> one;
    for (const int symbol : symbols)
    {
        const bool bit = m_code->GetCodes()[symbol] >> (lengths[symbol] - depth - 1) & 1;
        (bit ? one : zero).push_back(symbol);
    }
    WriteNode(zero, code << 1, depth + 1);
    WriteNode(one, code << 1 | 1, depth + 1);
}
