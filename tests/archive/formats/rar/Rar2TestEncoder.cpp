/*
 * Builds random RAR 2.0 bit streams for the decoding tests, with just enough state to keep them
 * valid. Generate has WriteTables send the code lengths, then picks literals, matches, audio bytes
 * or new tables until enough output is accounted for. Symbols go through PutSymbol and Put into
 * m_bits, while Match keeps the distances and counts that later tokens depend on. Tables,
 * distances and random state outlive a call, so successive calls make one solid stream.
 */
#include "tests/archive/formats/rar/Rar2TestEncoder.h"

#include <algorithm>
#include <map>

namespace
{

constexpr int kLengthBase[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,  12,  14,  16,  20,
                                 24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224};
constexpr int kLengthBits[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
constexpr int kShortBase[8] = {0, 4, 8, 16, 32, 64, 128, 192};
constexpr int kShortBits[8] = {2, 2, 3, 4, 5, 6, 6, 6};

// Codes 0 to 3 have no extra bits, then the count rises by one every two codes up to 16: code 4
// has 1, code 6 has 2, code 35 has 16.
int DistanceBits(int code)
{
    return code < 4 ? 0 : code < 36 ? (code - 2) / 2 : 16;
}

// A code's range starts where the one before it ends, so code 6 starts at 4 + 2 + 2 = 8 and code
// 47 at 0xF0000. With its 16 extra bits, code 47 reaches distance 0x100000, so maxDistance must
// not be larger.
std::uint32_t DistanceBase(int code)
{
    std::uint32_t base = 0;
    for (int i = 0; i < code; ++i)
        base += 1u << DistanceBits(i);
    return base;
}

// Canonical codes, shorter first and in symbol order within a length.
std::vector<std::uint32_t> Codes(const std::vector<int>& lengths)
{
    std::vector<std::uint32_t> codes(lengths.size());
    std::uint32_t code = 0;
    for (int length = 1; length <= 15; ++length)
    {
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
        {
            if (lengths[symbol] == length)
                codes[symbol] = code++;
        }
        // For the precode, 13 codes of 4 bits leave 13 as the next, which doubles to 26; the six
        // 5-bit codes then end at 31, the last one possible.
        code <<= 1;
    }
    return codes;
}

// Complete codes: a of the shorter length, the rest one bit longer.
std::vector<int> Lengths(int symbols, int shorter, int length)
{
    // The code is complete only if shorter is 2^(length + 1) - symbols, as in 32 - 19 = 13 for the
    // precode. Fewer would leave gaps, more would make codes collide.
    std::vector<int> lengths(symbols, length + 1);
    std::fill_n(lengths.begin(), shorter, length);
    return lengths;
}

const std::vector<int> kPrecode = Lengths(19, 13, 4);

} // namespace

CRar2TestEncoder::CRar2TestEncoder(unsigned seed, std::uint32_t maxDistance)
    : m_random(seed), m_maxDistance(maxDistance)
{
    m_main = Lengths(298, 214, 8);
    m_distances = Lengths(48, 16, 5);
    m_repeats = Lengths(28, 4, 4);
    m_audio = Lengths(257, 255, 8);
}

void CRar2TestEncoder::Put(std::uint32_t value, int bits)
{
    for (int i = bits - 1; i >= 0; --i)
        m_bits.push_back(value >> i & 1);
}

void CRar2TestEncoder::PutSymbol(const std::vector<int>& lengths, int symbol)
{
    // The tables never change, so their codes are worked out once.
    static std::map<std::vector<int>, std::vector<std::uint32_t>> codes;
    auto found = codes.find(lengths);
    if (found == codes.end())
        found = codes.emplace(lengths, Codes(lengths)).first;
    Put(found->second[symbol], lengths[symbol]);
}

void CRar2TestEncoder::WriteTables(bool audio, int channels)
{
    std::vector<int> lengths;
    if (audio)
    {
        for (int channel = 0; channel < channels; ++channel)
            lengths.insert(lengths.end(), m_audio.begin(), m_audio.end());
    }
    else
    {
        lengths = m_main;
        lengths.insert(lengths.end(), m_distances.begin(), m_distances.end());
        lengths.insert(lengths.end(), m_repeats.begin(), m_repeats.end());
    }
    const bool keep = Pick(2);
    Put(audio, 1);
    Put(keep, 1);
    if (!keep)
        std::fill(m_previous.begin(), m_previous.end(), 0);
    if (audio)
        Put(channels - 1, 2);
    for (const int length : kPrecode)
        Put(length, 4);
    for (std::size_t i = 0; i < lengths.size(); ++i)
    {
        // Each length is sent as its difference from the previous table, modulo 16: 9 after 8 goes
        // out as 1, and 8 after 9 as 15. After a table that is not kept, the difference is from
        // zero.
        PutSymbol(kPrecode, (lengths[i] - m_previous[i] + 16) % 16);
        m_previous[i] = lengths[i];
    }
    m_inAudio = audio;
    m_channels = channels;
}

void CRar2TestEncoder::Match(std::uint32_t length, std::uint32_t distance)
{
    m_recent[m_recentIndex] = distance;
    m_recentIndex = (m_recentIndex + 1) & 3;
    m_lastLength = length;
    m_lastDistance = distance;
    m_produced += length;
    ++m_matches;
}

void CRar2TestEncoder::WriteLZToken()
{
    // The first token has to be a literal, since a match would have nothing to copy. Kinds 4 to 6
    // become a long match when their condition fails.
    const int kind = m_produced == 0 ? 0 : Pick(10);
    if (kind < 4)
    {
        PutSymbol(m_main, Pick(256));
        ++m_produced;
        return;
    }
    if (kind == 4 && m_matches > 0)
    {
        PutSymbol(m_main, 256);
        Match(m_lastLength, m_lastDistance);
        return;
    }
    if (kind == 5 && m_matches >= 4)
    {
        const int back = 1 + Pick(4);
        // m_recentIndex is the slot to be filled next, so back 1 is the latest distance; the mask
        // wraps 0 - 1 to 3.
        const std::uint32_t distance = m_recent[(m_recentIndex - back) & 3];
        const int code = Pick(28);
        const int extra = Pick(1 << kLengthBits[code]);
        PutSymbol(m_main, 256 + back);
        PutSymbol(m_repeats, code);
        Put(extra, kLengthBits[code]);
        // Far distances lengthen a match without any bits for it, and the count must include that:
        // code 8 with extra 1 at distance 0x2000 gives 8 + 2 + 1 + 1 + 1 = 13.
        Match(kLengthBase[code] + 2 + extra + (distance >= 0x101) + (distance >= 0x2000) +
                  (distance >= 0x40000),
              distance);
        return;
    }
    if (kind == 6)
    {
        const int code = Pick(8);
        const std::uint32_t extra = Pick(1 << kShortBits[code]);
        const std::uint32_t distance = kShortBase[code] + 1 + extra;
        // Nothing is written yet, so a distance that reaches before the first byte can still be
        // given up.
        if (distance <= m_produced)
        {
            PutSymbol(m_main, 261 + code);
            Put(extra, kShortBits[code]);
            Match(2, distance);
            return;
        }
    }
    // A long match, far back as often as near.
    const std::uint32_t reach = std::min(m_produced, m_maxDistance);
    const std::uint32_t distance =
        Pick(2) ? 1 + m_random() % std::min<std::uint32_t>(reach, 300) : 1 + m_random() % reach;
    int distanceCode = 47;
    // For distance 8, code 6 would start at 9, so code 5 is taken: it starts at 7 and leaves 1 for
    // its extra bit.
    while (DistanceBase(distanceCode) + 1 > distance)
        --distanceCode;
    const int code = Pick(28);
    const int extra = Pick(1 << kLengthBits[code]);
    PutSymbol(m_main, 270 + code);
    Put(extra, kLengthBits[code]);
    PutSymbol(m_distances, distanceCode);
    Put(distance - DistanceBase(distanceCode) - 1, DistanceBits(distanceCode));
    Match(kLengthBase[code] + 3 + extra + (distance >= 0x2000) + (distance >= 0x40000), distance);
}

std::string CRar2TestEncoder::Generate(std::uint32_t bytes, bool audio)
{
    if (m_produced == 0)
        WriteTables(false, 1);
    // The last match may run up to 259 bytes past this, so callers take the real size from
    // GetProduced.
    const std::uint32_t end = m_produced + bytes;
    while (m_produced < end)
    {
        const int choice = Pick(400);
        if (choice == 0 && audio)
        {
            // The request for new tables is a symbol of the block that ends here, so it must go
            // out before WriteTables changes m_inAudio.
            PutSymbol(m_inAudio ? m_audio : m_main, m_inAudio ? 256 : 269);
            WriteTables(true, 1 + Pick(4));
        }
        else if (choice == 1)
        {
            PutSymbol(m_inAudio ? m_audio : m_main, m_inAudio ? 256 : 269);
            WriteTables(false, 1);
        }
        else if (m_inAudio)
        {
            PutSymbol(m_audio, Pick(256));
            ++m_produced;
        }
        else
        {
            WriteLZToken();
        }
    }
    while (m_bits.size() % 8)
        m_bits.push_back(false);
    std::string packed;
    for (std::size_t i = 0; i < m_bits.size(); i += 8)
    {
        int byte = 0;
        for (int j = 0; j < 8; ++j)
            byte = byte << 1 | m_bits[i + j];
        packed += static_cast<char>(byte);
    }
    m_bits.clear();
    return packed;
}
