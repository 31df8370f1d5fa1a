/*
 * Turns RAR 2.0's bits into literals and matches for the LZSS base class. Open makes the empty
 * tables, SetSource gives them the stream and Start reads the first code lengths, so the calls
 * must come in that order. DecodeSymbol then hands back one literal or match length at a time, and
 * leaves a match's distance in m_resultDistance for DecodeDistance. New tables may come between
 * any two symbols, and the recent distances and the audio predictors live on through them. The
 * code has no end symbol, so CountDown ends the decoding by the entry's size.
 */
#include "codecs/rar/Rar2Filter.h"

#include "codecs/huffman/HuffmanException.h"
#include "framework/errors/ArchiverException.h"
#include "framework/filters/EntryOptions.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CRar2Filter, CHugeLZSSFilter)

namespace
{

constexpr int kMaxMatch = 256;
constexpr UINT kDefaultWindow = 0x40000;
constexpr UINT kBaseWindow = 0x10000;
constexpr std::int64_t kUnknownSize = 0x7FFFFFFF;

constexpr int kPrecodeSymbols = 19;

// Each range starts where the one before it ends: code 8 has base 8 and one extra bit for 8 and 9,
// so code 9 starts at 10. The shortest match length is added on top.
constexpr BYTE kLengthBase[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,  12,  14,  16,  20,
                                  24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224};
constexpr BYTE kLengthBits[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                  2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

struct distanceCodes
{
    UINT base[48];
    BYTE bits[48];
};

// The first four codes have no extra bits, then each pair of codes has one bit more, up to 16.
// Codes 4 and 5 start at 4 and 6 with 1 bit, and code 6 starts at 8 with 2.
constexpr distanceCodes MakeDistanceCodes()
{
    distanceCodes codes{};
    UINT base = 0;
    for (int i = 0; i < 48; ++i)
    {
        BYTE bits = 0;
        if (i >= 4 && i < 36)
            bits = static_cast<BYTE>((i - 2) / 2);
        else if (i >= 36)
            bits = 16;
        codes.base[i] = base;
        codes.bits[i] = bits;
        base += 1u << bits;
    }
    return codes;
}

constexpr distanceCodes kDistances = MakeDistanceCodes();
static_assert(kDistances.base[36] == 262144 && kDistances.base[47] == 983040);

// For matches of two bytes: the last range is 192 to 255, so with the 1 added later the distances
// run from 1 to 256.
constexpr BYTE kShortBase[8] = {0, 4, 8, 16, 32, 64, 128, 192};
constexpr BYTE kShortBits[8] = {2, 2, 3, 4, 5, 6, 6, 6};

std::unique_ptr<CRHuffmanEncoder> MakeTable(int symbols, UINT mode)
{
    // The stream is not known yet; SetSource supplies it before the table is read with.
    auto table = std::make_unique<CRHuffmanEncoder>(nullptr, symbols, mode);
    // The writers leave codes unused in tables of few symbols.
    table->SetAllowIncomplete(true);
    return table;
}

} // namespace

void CRar2Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CHugeLZSSFilter::Open(entry, level, mode);
    m_audio = false;
    m_channelCount = 1;
    m_channel = 0;
    // All four are made at once, since any later ReadTables may switch to audio or raise the
    // number of channels.
    for (auto& table : m_audioTables)
        table = MakeTable(kAudioSymbols, mode);
    m_mainTable = MakeTable(kMainSymbols, mode);
    m_distanceTable = MakeTable(kDistanceSymbols, mode);
    m_repeatTable = MakeTable(kRepeatSymbols, mode);
    m_channels = {};
    m_channelDelta = 0;
    m_lastLength = 0;
    m_lastDistance = 0;
    m_recentDistances = {};
    m_recentIndex = 0;
    m_previousLengths = {};
    SetMaxMatch(kMaxMatch);
    SetWindowSize(kDefaultWindow);
    SetMinMatch(3);
    // The cast gives null for an entry without options, and the 256K window set above then stays.
    if (const auto* member = dynamic_cast<const CEntryOptions*>(entry))
        SetDictionaryShift(member->GetIntOption(kShiftOption));
}

void CRar2Filter::SetDictionaryShift(int shift)
{
    // Shift 2 gives the default 256K, and the highest, 6, gives 4M.
    SetWindowSize(kBaseWindow << std::clamp(shift, 0, kMaxShift));
}

void CRar2Filter::SetSource(CIOStream* source)
{
    CHugeLZSSFilter::SetSource(source);
    for (auto& table : m_audioTables)
        table->SetStream(source);
    m_mainTable->SetStream(source);
    m_distanceTable->SetStream(source);
    m_repeatTable->SetStream(source);
}

void CRar2Filter::Start()
{
    if (IsWritable())
        return;
    const CTessaryFile* entry = GetEntry();
    m_bytesLeft = entry && entry->IsSizeKnown() ? static_cast<std::int64_t>(entry->GetSize()) : kUnknownSize;
    // An empty entry ends at once, without any tables being read.
    if (m_bytesLeft == 0)
        SetDecodeEnd();
    else
        ReadTables();
}

void CRar2Filter::ReadTables()
{
    CIOStream& source = Source();
    m_audio = source.GetBits(1) != 0;
    // A clear bit makes the lengths start from zero; a set bit makes them changes to those of the
    // tables before.
    if (source.GetBits(1) == 0)
        m_previousLengths = {};
    // That is 374 lengths for the three tables, against 257 for each audio channel.
    int count = kMainSymbols + kDistanceSymbols + kRepeatSymbols;
    if (m_audio)
    {
        m_channelCount = static_cast<int>(source.GetBits(2)) + 1;
        // The new tables may be for fewer channels than the old, and the turn must not stay with
        // one that now has no table.
        if (m_channel >= m_channelCount)
            m_channel = 0;
        count = m_channelCount * kAudioSymbols;
    }

    BYTE precodeLengths[kPrecodeSymbols];
    for (BYTE& length : precodeLengths)
        length = static_cast<BYTE>(source.GetBits(4));
    try
    {
        CRHuffmanEncoder precode(&source, kPrecodeSymbols, kModeRead);
        precode.SetAllowIncomplete(true);
        precode.SetLengths(precodeLengths, kPrecodeSymbols);
        ReadLengths(precode, count);

        if (m_audio)
        {
            for (int channel = 0; channel < m_channelCount; ++channel)
                SetTable(*m_audioTables[channel], channel * kAudioSymbols, kAudioSymbols);
        }
        else
        {
            SetTable(*m_mainTable, 0, kMainSymbols);
            SetTable(*m_distanceTable, kMainSymbols, kDistanceSymbols);
            SetTable(*m_repeatTable, kMainSymbols + kDistanceSymbols, kRepeatSymbols);
        }
    }
    catch (CHuffmanException* error)
    {
        // The exception is freed here, as the one thrown in its place carries the error on with
        // the entry.
        error->Delete();
        ThrowArchiverException(ArchiveError::PackedData, GetEntry());
    }
}

// The lengths are sent as changes to the previous table's, with runs for repeats and zeros. They replace the
// previous ones as they are read; the lengths after the table's size stay as they were.
void CRar2Filter::ReadLengths(const CRHuffmanEncoder& precode, int count)
{
    CIOStream& source = Source();
    // Filled as a copy, so that an error midway leaves the previous lengths whole.
    std::array<BYTE, kTableBytes> lengths = m_previousLengths;
    for (int i = 0; i < count;)
    {
        const int symbol = precode.ReadSymbol();
        if (symbol < 16)
        {
            // The sum wraps at 16: a previous length of 14 and a change of 3 give 1.
            lengths[i] = static_cast<BYTE>((m_previousLengths[i] + symbol) & 0xF);
            ++i;
            continue;
        }
        int run = 0;
        BYTE value = 0;
        if (symbol == 16)
        {
            // There is no length before the first to repeat.
            if (i == 0)
                ThrowArchiverException(ArchiveError::PackedData, GetEntry());
            // Repeats the last length 3 to 6 times. The two symbols below give 3 to 10 and 11 to
            // 138 zeros.
            run = static_cast<int>(source.GetBits(2)) + 3;
            value = lengths[i - 1];
        }
        else if (symbol == 17)
        {
            run = static_cast<int>(source.GetBits(3)) + 3;
        }
        else
        {
            run = static_cast<int>(source.GetBits(7)) + 11;
        }
        // A run that reaches past the last length is cut there, so the index stays inside the
        // table.
        for (; run > 0 && i < count; --run)
            lengths[i++] = value;
        if (source.HasReadPastEnd())
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    }
    m_previousLengths = lengths;
}

void CRar2Filter::SetTable(CRHuffmanEncoder& table, int first, int count)
{
    table.SetLengths(m_previousLengths.data() + first, count);
}

void CRar2Filter::CountDown(UINT produced)
{
    // This may fall below zero, and ProduceMatch reads from it how far a match overran.
    m_bytesLeft -= produced;
    if (m_bytesLeft <= 0)
        SetDecodeEnd();
}

int CRar2Filter::ProduceMatch(UINT length, UINT distance, bool& isLiteral)
{
    // Every match enters the ring of four, one that reuses a distance included, so the newest is
    // always just behind m_recentIndex.
    m_recentDistances[m_recentIndex] = distance;
    m_recentIndex = (m_recentIndex + 1) & 3;
    m_lastDistance = distance;
    m_lastLength = length;
    m_resultDistance = distance;
    isLiteral = false;
    CountDown(length);
    // Damaged data may overrun the entry, whose size is what counts.
    return static_cast<int>(m_bytesLeft < 0 ? length + m_bytesLeft : length);
}

// Outside audio, symbols 0 to 255 are literals, 256 repeats the last match, 257 to 260 reuse a
// recent distance, 261 to 268 are matches of two bytes, 269 announces new tables and 270 to 297
// are matches with a length and distance of their own.
int CRar2Filter::DecodeSymbol(bool& isLiteral)
{
    CIOStream& source = Source();
    for (;;)
    {
        // Switching tables at every symbol would never end on made-up bits.
        if (source.HasReadPastEnd())
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        if (m_audio)
        {
            const int symbol = m_audioTables[m_channel]->ReadSymbol();
            if (symbol == 256)
            {
                ReadTables();
                continue;
            }
            const BYTE byte = DecodeAudio(symbol);
            // The channels take turns byte by byte. The turn passes on only after DecodeAudio,
            // which works on the channel in m_channel.
            if (++m_channel >= m_channelCount)
                m_channel = 0;
            isLiteral = true;
            CountDown(1);
            return byte;
        }

        const int symbol = m_mainTable->ReadSymbol();
        if (symbol < 256)
        {
            isLiteral = true;
            CountDown(1);
            return symbol;
        }
        if (symbol >= 270)
        {
            const int code = symbol - 270;
            // Symbol 278 is code 8: 8 + 3 and one extra bit give a length of 11 or 12.
            UINT length = kLengthBase[code] + 3 + source.GetBits(kLengthBits[code]);
            const int distanceCode = m_distanceTable->ReadSymbol();
            const UINT distance =
                kDistances.base[distanceCode] + 1 + source.GetBits(kDistances.bits[distanceCode]);
            // A far match is coded shorter than it is: 1 is added from a distance of 0x2000 on,
            // and 2 from 0x40000.
            length += (distance >= 0x2000) + (distance >= 0x40000);
            return ProduceMatch(length, distance, isLiteral);
        }
        if (symbol == 269)
        {
            ReadTables();
            continue;
        }
        if (symbol == 256)
            return ProduceMatch(m_lastLength, m_lastDistance, isLiteral);
        if (symbol <= 260)
        {
            // Symbol 257 takes the newest distance and 260 the oldest. The mask wraps the index:
            // with m_recentIndex at 0, symbol 257 gives -1 & 3, which is slot 3.
            const UINT distance = m_recentDistances[(m_recentIndex - (symbol - 256)) & 3];
            const int code = m_repeatTable->ReadSymbol();
            UINT length = kLengthBase[code] + 2 + source.GetBits(kLengthBits[code]);
            // Here lengths start at 2, and a third threshold at 0x101 adds one more.
            length += (distance >= 0x101) + (distance >= 0x2000) + (distance >= 0x40000);
            return ProduceMatch(length, distance, isLiteral);
        }
        const int code = symbol - 261;
        const UINT distance = kShortBase[code] + 1 + source.GetBits(kShortBits[code]);
        return ProduceMatch(2, distance, isLiteral);
    }
}

// Each channel predicts its next byte from its last one and the recent changes, and every 32 bytes moves the
// weight that would have predicted best.
BYTE CRar2Filter::DecodeAudio(int symbol)
{
    audioChannel& channel = m_channels[m_channel];
    ++channel.byteCount;
    // The order matters, as each line reads a value that a later one overwrites. Slot 0 becomes
    // the last change, slot 1 the change of that change, and slots 2 and 3 hold what slot 1 was
    // one and two bytes ago.
    channel.deltas[3] = channel.deltas[2];
    channel.deltas[2] = channel.deltas[1];
    channel.deltas[1] = static_cast<std::int16_t>(channel.lastDelta - channel.deltas[0]);
    channel.deltas[0] = channel.lastDelta;

    const auto& k = channel.weights;
    const auto& d = channel.deltas;
    const int sum =
        8 * channel.lastByte + k[0] * d[0] + k[1] * d[1] + k[2] * d[2] + k[3] * d[3] + k[4] * m_channelDelta;
    const int prediction = static_cast<std::int16_t>(sum) >> 3 & 0xFF;
    // The symbol is what the prediction had too much: with a last byte of 100 and all weights 0,
    // the prediction is 800 >> 3 = 100, and symbol 3 gives 97.
    const BYTE byte = static_cast<BYTE>(prediction - symbol);

    // Read as signed and put in eighths like the sum: symbol 253 is -3 and gives -24.
    const int error = static_cast<std::int8_t>(symbol) * 8;
    const int others[5] = {d[0], d[1], d[2], d[3], m_channelDelta};
    // Slot 0 adds up the error of the weights as they are. For each weight, the odd slot adds up
    // the error had it been one lower, and the even slot had it been one higher.
    channel.errors[0] = static_cast<std::uint16_t>(channel.errors[0] + std::abs(error));
    for (int i = 0; i < 5; ++i)
    {
        channel.errors[2 * i + 1] =
            static_cast<std::uint16_t>(channel.errors[2 * i + 1] + std::abs(error - others[i]));
        channel.errors[2 * i + 2] =
            static_cast<std::uint16_t>(channel.errors[2 * i + 2] + std::abs(error + others[i]));
    }

    // The change wraps to a signed byte: from 250 to 5 it is 11. The next channel's prediction
    // uses it too.
    channel.lastDelta = m_channelDelta = static_cast<std::int8_t>(byte - channel.lastByte);
    channel.lastByte = byte;

    if (channel.byteCount % 32 == 0)
    {
        int best = 0;
        for (int i = 1; i < 11; ++i)
        {
            // On a tie the lower slot wins, so the weights stay unless a change was strictly
            // better.
            if (channel.errors[i] < channel.errors[best])
                best = i;
        }
        channel.errors = {};
        if (best > 0)
        {
            // Slots 1 and 2 belong to weight 0, and 9 and 10 to weight 4. The limits below keep a
            // weight from -17 to 16.
            std::int16_t& weight = channel.weights[(best - 1) / 2];
            if (best % 2 == 1 && weight >= -16)
                --weight;
            else if (best % 2 == 0 && weight < 16)
                ++weight;
        }
    }
    return byte;
}
