/*
 * Decodes the tokens of RAR 1.5 for the window copier in the base class. Open builds the fixed
 * code tables and SetSource gives them the stream, so Open must come first; the first read then
 * calls AllocDecoderBuffers, which sets the starting state and reads the first flag byte. From
 * there DecodeSymbol uses the flag bits to choose between a literal, a long match and a short
 * match. Each routine updates the averages, weights and ranked tables that steer the later ones,
 * so one wrong update spoils all that follows.
 */
#include "codecs/rar/Rar1Filter.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/TessaryFile.h"

#include <string_view>
#include <vector>

IMPLEMENT_DYNCREATE(CRar1Filter, CHugeLZSSFilter)

namespace
{

constexpr int kMaxMatch = 256;
constexpr UINT kWindowSize = 0x10000;
constexpr std::int64_t kUnknownSize = 0x7FFFFFFF;
// One more than the byte values, because literal mode takes symbol 0 as an escape and moves the
// others down by one, so that 256 stands for place 255.
constexpr int kPlaceSymbols = 257;

struct lengthRun
{
    int count;
    BYTE length;
};

// Code lengths that never decrease with the symbol, so that the canonical codes follow in symbol order.
struct lengthTable
{
    int symbols;
    std::vector<lengthRun> runs;
};

const lengthTable kLength1Lengths = {
    256, {{2, 2}, {1, 3}, {2, 4}, {2, 5}, {4, 6}, {5, 7}, {4, 8}, {4, 9}, {8, 10}, {224, 12}}};
const lengthTable kLength2Lengths = {
    256, {{5, 3}, {2, 4}, {2, 5}, {4, 6}, {5, 7}, {4, 8}, {4, 9}, {8, 10}, {2, 11}, {220, 12}}};
// From steep to nearly flat: the first table gives the lowest places 4 bits and the highest 12,
// the last gives 8 or 9 bits to all. The averages choose the one that suits the places seen
// lately.
const lengthTable kPlaces[5] = {
    {kPlaceSymbols, {{8, 4}, {8, 5}, {8, 6}, {9, 7}, {224, 12}}},
    {kPlaceSymbols, {{4, 5}, {40, 6}, {16, 7}, {16, 8}, {4, 9}, {47, 11}, {130, 12}}},
    {kPlaceSymbols, {{2, 5}, {5, 6}, {46, 7}, {64, 8}, {116, 9}, {24, 10}}},
    {kPlaceSymbols, {{2, 6}, {14, 7}, {202, 8}, {33, 9}, {6, 10}}},
    {kPlaceSymbols, {{255, 8}, {2, 9}}},
};

// The short-match codes as they are written, first bit first; an empty one is no code.
using bitCodes = std::vector<std::string_view>;
const bitCodes kShort1Codes = {"0",        "101",      "1101", "1110", "11110", "111110", "1111110",
                               "11111110", "11111111", "1100", "1000", "10010", "100110", "100111"};
const bitCodes kShort2Codes = {"00",     "010",    "011",  "101",  "1101",  "1110",   "11110",
                               "111110", "111111", "1100", "1000", "10010", "100110", "100111"};
// Here the code 101 of the plain tables grows to 1010, which frees 1011 for symbol 14.
const bitCodes kShort1AlternateCodes = {"0",      "1010",    "1101",     "1110",     "11110",
                                        "111110", "1111110", "11111110", "11111111", "1100",
                                        "1000",   "10010",   "100110",   "100111",   "1011"};
const bitCodes kShort2AlternateCodes = {"00",   "010",   "011",    "1010",   "1101",
                                        "1110", "11110", "111110", "111111", "1100",
                                        "1000", "10010", "100110", "100111", "1011"};
// The symbol is the number of zeros before the 1; eight zeros make symbol 8 and need no closing 1.
const bitCodes kUnaryCodes = {"1", "01", "001", "0001", "00001", "000001", "0000001", "00000001", "00000000"};

std::unique_ptr<CRHuffmanEncoder> MakeTable(const lengthTable& table, UINT mode)
{
    std::vector<BYTE> lengths;
    for (const lengthRun& run : table.runs)
        lengths.insert(lengths.end(), run.count, run.length);
    auto encoder = std::make_unique<CRHuffmanEncoder>(nullptr, table.symbols, mode);
    encoder->SetLengths(lengths.data(), table.symbols);
    return encoder;
}

std::unique_ptr<CRHuffmanEncoder> MakeTable(const bitCodes& table, UINT mode)
{
    std::vector<std::uint32_t> codes;
    std::vector<BYTE> lengths;
    for (const std::string_view bits : table)
    {
        std::uint32_t code = 0;
        // The first character ends up as the highest bit, so "1101" becomes 13 with length 4. The
        // length must be kept beside it, as leading zeros do not show in the number.
        for (const char bit : bits)
            code = code << 1 | (bit == '1');
        codes.push_back(code);
        lengths.push_back(static_cast<BYTE>(bits.size()));
    }
    const int count = static_cast<int>(table.size());
    auto encoder = std::make_unique<CRHuffmanEncoder>(nullptr, count, mode);
    encoder->SetCodes(count, codes.data(), lengths.data());
    return encoder;
}

} // namespace

void CRar1Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CHugeLZSSFilter::Open(entry, level, mode);
    m_tables[kShort1] = MakeTable(kShort1Codes, mode);
    m_tables[kShort2] = MakeTable(kShort2Codes, mode);
    m_tables[kShort1Alternate] = MakeTable(kShort1AlternateCodes, mode);
    m_tables[kShort2Alternate] = MakeTable(kShort2AlternateCodes, mode);
    m_tables[kUnary] = MakeTable(kUnaryCodes, mode);
    m_tables[kLength1] = MakeTable(kLength1Lengths, mode);
    m_tables[kLength2] = MakeTable(kLength2Lengths, mode);
    for (int i = 0; i < 5; ++i)
        m_tables[kPlace0 + i] = MakeTable(kPlaces[i], mode);
    // The base's Open has just set a 32K window and matches of 258, so these calls must follow it.
    SetMaxMatch(kMaxMatch);
    SetWindowSize(kWindowSize);
    SetMinMatch(3);
}

void CRar1Filter::SetSource(CIOStream* source)
{
    CHugeLZSSFilter::SetSource(source);
    for (const auto& table : m_tables)
        table->SetStream(source);
}

void CRar1Filter::AllocDecoderBuffers()
{
    CHugeLZSSFilter::AllocDecoderBuffers();
    const CTessaryFile* entry = GetEntry();
    m_bytesLeft = entry && entry->IsSizeKnown() ? static_cast<std::int64_t>(entry->GetSize()) : kUnknownSize;
    // An empty entry has no flag byte to read; ending here keeps the decoder from taking any of
    // the source.
    if (m_bytesLeft == 0)
    {
        SetDecodeEnd();
        return;
    }
    InitState();
    ReadFlags();
}

void CRar1Filter::InitState()
{
    for (int i = 0; i < 256; ++i)
    {
        // An entry holds its value in the high byte and its use count in the low byte. The flag
        // bytes start in the order 0, 255, 254 and so on down to 1.
        m_literals.entries[i] = static_cast<std::uint16_t>(i << 8);
        m_shortDistances[i] = static_cast<BYTE>(i);
        m_longDistances.entries[i] = static_cast<std::uint16_t>(i << 8);
        m_flagBytes.entries[i] = static_cast<std::uint16_t>(((256 - i) & 0xFF) << 8);
    }
    m_literals.counts = {};
    m_longDistances.counts = {};
    m_flagBytes.counts = {};
    // Only the long distances start with graded counts; in the other two tables every count starts
    // at zero.
    Rescale(m_longDistances);
    m_literalAverage = 0x3500;
    m_longDistanceAverage = 0;
    m_farLimit = 0x2001;
    m_literalWeight = 0x80;
    m_matchWeight = 0x80;
    m_flagsLeft = 0;
    m_flagByte = 0;
    m_literalMode = false;
    m_repeatCount = 0;
    m_recentIndex = 0;
    m_alternateShort = false;
    m_shortLengthAverage = 0;
    m_longLengthAverage = 0;
    m_nearAverage = 0;
    m_literalRun = 0;
}

void CRar1Filter::BeginNextSolidFile()
{
    DiscardPendingMatch();
    m_flagsLeft = 0;
    m_repeatCount = 0;
    m_literalMode = false;
}

void CRar1Filter::Rescale(rankedTable& table)
{
    // Keeps the order but flattens the counts: places 0 to 31 get count 7, the next 32 get 6, and
    // the last 32 get 0. The counts array must match, as it holds the first place of each count: 0
    // for count 7, 32 for count 6, 224 for count 0.
    for (int i = 0; i < 256; ++i)
        table.entries[i] = static_cast<std::uint16_t>((table.entries[i] & 0xFF00) | (7 - i / 32));
    table.counts = {};
    for (int i = 0; i < 7; ++i)
        table.counts[i] = static_cast<BYTE>((7 - i) * 32);
}

// Counts a use of the value at the place and moves it up to the first place of its new count.
std::uint16_t CRar1Filter::Promote(rankedTable& table, int place, bool limitAt0xA1)
{
    for (;;)
    {
        std::uint16_t entry = table.entries[place];
        // The entry will be the last of the next higher count, so the block of its old count
        // starts one place later. In a fresh literal table, place 65 holds 0x4100; it goes to
        // place 0 as 0x4101, and the entry from there goes to place 65.
        const int target = table.counts[entry & 0xFF]++;
        ++entry;
        // Without the limit, a low byte of 0 means that the count has overflowed into the value.
        // Only the local copy is harmed: Rescale sets all counts anew, and the second pass reads
        // the entry again at the same place with a count of at most 7.
        const bool full = limitAt0xA1 ? (entry & 0xFF) > 0xA1 : (entry & 0xFF) == 0;
        if (full)
        {
            Rescale(table);
            continue;
        }
        table.entries[place] = table.entries[target];
        table.entries[target] = entry;
        return entry;
    }
}

// A place beyond the tables is only meaningful to literal mode; elsewhere the format takes it modulo 256.
int CRar1Filter::ReadPlace(Table table) const
{
    return ReadSymbol(table) & 0xFF;
}

void CRar1Filter::ReadFlags()
{
    const int place = ReadPlace(kPlace2);
    // Taken before Promote, which may put another entry in this place.
    m_flagByte = static_cast<BYTE>(m_flagBytes.entries[place] >> 8);
    Promote(m_flagBytes, place, false);
    m_flagsLeft = 8;
}

int CRar1Filter::DecodeSymbol(bool& isLiteral)
{
    CIOStream& source = Source();
    token result;
    // Some codes only change the state and yield no token, so decoding goes on until there is
    // something to return. The test for the end stands inside the loop because such codes never
    // get back to the check in DeviceRead.
    while (result.kind == token::Kind::None)
    {
        if (source.HasReadPastEnd())
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
        if (m_literalMode)
        {
            result = DecodeLiteral();
            continue;
        }
        if (m_flagsLeft == 0)
            ReadFlags();
        --m_flagsLeft;
        if (m_flagByte & 0x80)
        {
            m_flagByte = static_cast<BYTE>(m_flagByte << 1);
            // Flag 1 means the kind with the greater weight, 01 the other kind and 00 a short
            // match. Equal weights favour the literal, as at the start, when both are 0x80.
            result = m_matchWeight > m_literalWeight ? DecodeLongMatch() : DecodeLiteral();
            continue;
        }
        m_flagByte = static_cast<BYTE>(m_flagByte << 1);
        // A two-bit flag may be split between two flag bytes.
        if (m_flagsLeft == 0)
            ReadFlags();
        --m_flagsLeft;
        if (m_flagByte & 0x80)
        {
            m_flagByte = static_cast<BYTE>(m_flagByte << 1);
            result = m_matchWeight > m_literalWeight ? DecodeLiteral() : DecodeLongMatch();
            continue;
        }
        m_flagByte = static_cast<BYTE>(m_flagByte << 1);
        result = DecodeShortMatch();
    }

    isLiteral = result.kind == token::Kind::Literal;
    m_resultDistance = result.distance;
    m_bytesLeft -= isLiteral ? 1 : result.value;
    if (m_bytesLeft > 0)
        return static_cast<int>(result.value);
    SetDecodeEnd();
    // Damaged data may overrun the entry, whose size is what counts.
    return static_cast<int>(isLiteral ? result.value : result.value + m_bytesLeft);
}

CRar1Filter::token CRar1Filter::Match(UINT length, UINT distance)
{
    return {token::Kind::Match, length, distance};
}

CRar1Filter::token CRar1Filter::DecodeLiteral()
{
    Table table = kPlace0;
    // The average settles near 256 times the usual place. It starts at 0x3500, a place of about
    // 53, which selects kPlace1.
    if (m_literalAverage >= 0x7600)
        table = kPlace4;
    else if (m_literalAverage >= 0x5E00)
        table = kPlace3;
    else if (m_literalAverage >= 0x3600)
        table = kPlace2;
    else if (m_literalAverage >= 0x0E00)
        table = kPlace1;
    int place = ReadSymbol(table);

    if (m_literalMode)
    {
        // After the escape, a 1 bit leaves literal mode without a token, and a 0 bit brings a
        // match of 3 or 4 bytes. That match is not entered among the recent distances or as the
        // last match.
        if (place == 0)
        {
            CIOStream& source = Source();
            if (source.GetBits(1))
            {
                m_literalRun = 0;
                m_literalMode = false;
                return {};
            }
            const UINT length = 3 + source.GetBits(1);
            const UINT high = static_cast<UINT>(ReadSymbol(kPlace2));
            return Match(length, high << 5 | source.GetBits(5));
        }
        --place;
    }
    else if (m_literalRun++ >= 16 && m_flagsLeft == 0)
    {
        m_literalMode = true;
    }
    place &= 0xFF;

    m_literalAverage += place;
    m_literalAverage -= m_literalAverage >> 8;
    // Eight literals from the start take this weight from 0x80 past 0xFF; it then drops to 0x90
    // and the match weight is halved to 0x40. DecodeLongMatch does the reverse.
    m_literalWeight += 16;
    if (m_literalWeight > 0xFF)
    {
        m_literalWeight = 0x90;
        m_matchWeight >>= 1;
    }
    const UINT byte = m_literals.entries[place] >> 8;
    Promote(m_literals, place, true);
    return {token::Kind::Literal, byte, 0};
}

CRar1Filter::token CRar1Filter::DecodeShortMatch()
{
    CIOStream& source = Source();
    m_literalRun = 0;
    // After two repeats by symbol 9, a single 1 bit repeats the last match again, and the count
    // stays at 2 so that this can go on. A 0 bit returns to the ordinary codes.
    if (m_repeatCount == 2)
    {
        if (source.GetBits(1))
            return Match(m_lastLength, m_lastDistance);
        m_repeatCount = 0;
    }

    // The average settles near 16 times the usual symbol, so the tables change over at a symbol of
    // a little more than 2.
    Table table = m_shortLengthAverage < 37 ? kShort1 : kShort2;
    if (m_alternateShort)
        table = table == kShort1 ? kShort1Alternate : kShort2Alternate;
    const int symbol = ReadSymbol(table);

    UINT length = 0;
    UINT distance = 0;
    if (symbol < 9)
    {
        m_repeatCount = 0;
        m_shortLengthAverage += symbol;
        m_shortLengthAverage -= m_shortLengthAverage >> 4;
        const int place = ReadPlace(kPlace2);
        const BYTE value = m_shortDistances[place];
        // A used distance moves up by just one place, unlike the ranked tables, which go by
        // counts.
        if (place > 0)
        {
            m_shortDistances[place] = m_shortDistances[place - 1];
            m_shortDistances[place - 1] = value;
        }
        distance = value + 1u;
        length = symbol + 2u;
    }
    else if (symbol == 9)
    {
        ++m_repeatCount;
        return Match(m_lastLength, m_lastDistance);
    }
    else if (symbol == 14)
    {
        m_repeatCount = 0;
        length = static_cast<UINT>(ReadSymbol(kLength2)) + 5;
        // Gives distances from 0x8000 to 0xFFFF, beyond the reach of the long matches. They become
        // the last match but do not enter the recent distances.
        distance = 0x8000 | source.GetBits(15);
        m_lastLength = length;
        m_lastDistance = distance;
        return Match(length, distance);
    }
    else
    {
        m_repeatCount = 0;
        // m_recentIndex is the slot to be written next, so symbol 10 finds the newest of the four
        // distances and symbol 13 the oldest.
        distance = m_recentDistances[(m_recentIndex - (symbol - 9)) & 3];
        length = static_cast<UINT>(ReadSymbol(kLength1)) + 2;
        // The longest length code together with the newest distance is no match but the switch
        // between the plain and the alternate tables.
        if (length == 257 && symbol == 10)
        {
            m_alternateShort = !m_alternateShort;
            return {};
        }
        length += (distance > 256) + (distance >= m_farLimit);
    }
    m_recentDistances[m_recentIndex] = distance;
    m_recentIndex = (m_recentIndex + 1) & 3;
    m_lastDistance = distance;
    m_lastLength = length;
    return Match(length, distance);
}

CRar1Filter::token CRar1Filter::DecodeLongMatch()
{
    CIOStream& source = Source();
    m_literalRun = 0;
    m_matchWeight += 16;
    if (m_matchWeight > 0xFF)
    {
        m_matchWeight = 0x90;
        m_literalWeight >>= 1;
    }

    // Kept from before the update, because the choice of m_farLimit below depends on the old
    // average.
    const UINT oldLong = m_longLengthAverage;
    UINT n = 0;
    if (oldLong >= 122)
        n = static_cast<UINT>(ReadSymbol(kLength2));
    else if (oldLong >= 64)
        n = static_cast<UINT>(ReadSymbol(kLength1));
    else if ((n = static_cast<UINT>(ReadSymbol(kUnary))) == 8)
        n = source.GetBits(8);
    m_longLengthAverage += n;
    m_longLengthAverage -= m_longLengthAverage >> 5;

    Table table = kPlace0;
    if (m_longDistanceAverage > 0x28FF)
        table = kPlace2;
    else if (m_longDistanceAverage > 0x6FF)
        table = kPlace1;
    const int place = ReadPlace(table);
    m_longDistanceAverage += place;
    m_longDistanceAverage -= m_longDistanceAverage >> 8;
    const std::uint16_t entry = Promote(m_longDistances, place, false);
    // The value gives the upper bits and the stream the lower seven: value 3 covers distances 384
    // to 511. The mask removes the use count.
    const UINT distance = (entry & 0xFF00u) >> 1 | source.GetBits(7);

    const UINT oldNear = m_nearAverage;
    if (n == 0 && distance <= m_farLimit)
    {
        // Rises by one and stops at 255, since 256 loses 1 again.
        m_nearAverage = (oldNear + 1) - ((oldNear + 1) >> 8);
    }
    else if (n != 1 && n != 4 && m_nearAverage > 0)
    {
        --m_nearAverage;
    }
    UINT length = n + 3;
    // Near matches start at length 11, just above the 2 to 10 that the short matches cover at
    // distances up to 256. Distances from m_farLimit on add one to the length.
    length += (distance >= m_farLimit) + 8 * (distance <= 256);
    // Set only after the limit has been used above; the new value holds from the next match on, in
    // DecodeShortMatch as well.
    m_farLimit = oldNear > 0xB0 || (m_literalAverage > 0x29FF && oldLong < 64) ? 0x7F00 : 0x2001;

    m_recentDistances[m_recentIndex] = distance;
    m_recentIndex = (m_recentIndex + 1) & 3;
    m_lastDistance = distance;
    m_lastLength = length;
    return Match(length, distance);
}
