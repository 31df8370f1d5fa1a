/*
 * An adaptive binary arithmetic coder: each bit narrows an interval, and the caller's context byte
 * names the ladder rung that predicts the bit. Start comes before any coding. Encoder and decoder
 * must make the same changes to width, jots and context after each bit, so an edit to EncodeBit
 * needs its twin in DecodeBit. The encoder holds back bytes that a carry could still change, while
 * the decoder tracks only where the code lies within the interval.
 */
#include "codecs/quorlen/ElsEncoder.h"

#include "framework/streams/StreamMode.h"

#include <array>
#include <cmath>

namespace
{

// One state of a context. The lowest bit of its index is the bit it expects; likely and other are
// the changes in jots for that bit and its opposite. From rung 0, a 0 may lead to rung 2, and a 1
// leads to rung 1. The table is part of the format.
struct Rung
{
    int likely;
    int other;
    BYTE next;
    BYTE nextAfterOther;
};

// clang-format off
constexpr Rung kLadder[CElsEncoder::kRungs] = {
    {-7,-4,2,1},{-2,-12,3,6},{-2,-12,4,6},{-1,-16,7,5},{-1,-16,8,10},{-5,-6,11,9},
    {-7,-4,10,5},{-1,-18,13,11},{-1,-18,12,14},{-7,-4,15,18},{-5,-6,14,9},{-3,-8,17,15},
    {-1,-20,20,16},{-1,-20,23,17},{-3,-8,16,18},{-5,-6,19,26},{-3,-9,22,24},{-3,-9,21,19},
    {-5,-6,24,26},{-4,-7,27,25},{-1,-22,34,28},{-2,-11,29,27},{-2,-11,28,30},{-1,-22,39,29},
    {-4,-7,30,32},{-6,-5,33,31},{-7,-4,32,25},{-3,-8,35,33},{-2,-12,36,38},{-2,-12,37,35},
    {-3,-8,38,40},{-7,-4,41,48},{-6,-5,40,31},{-5,-6,43,41},{-1,-24,94,42},{-3,-8,45,43},
    {-2,-12,42,44},{-2,-12,47,45},{-3,-8,44,46},{-1,-24,125,47},{-5,-6,46,48},{-6,-5,49,49},
    {-2,-13,152,164},{-4,-7,51,49},{-3,-9,164,168},{-3,-9,55,51},{-4,-7,168,170},{-2,-13,67,55},
    {-6,-5,170,49},{-6,-5,51,170},{-1,-72,50,74},{-4,-7,53,49},{-1,-61,50,74},{-3,-8,55,49},
    {-1,-51,52,76},{-3,-9,57,51},{-1,-46,54,76},{-2,-10,59,53},{-1,-43,56,78},{-2,-11,61,53},
    {-1,-41,58,80},{-2,-12,63,55},{-1,-39,60,82},{-2,-12,65,55},{-1,-37,62,84},{-2,-13,67,57},
    {-1,-36,64,86},{-1,-14,69,59},{-1,-35,66,88},{-1,-14,71,59},{-1,-34,68,90},{-1,-15,73,61},
    {-1,-33,70,92},{-1,-15,75,61},{-1,-32,72,94},{-1,-15,77,63},{-1,-31,74,96},{-1,-16,79,65},
    {-1,-31,76,98},{-1,-16,81,67},{-1,-30,78,100},{-1,-17,83,67},{-1,-29,80,102},{-1,-17,85,69},
    {-1,-29,82,104},{-1,-18,87,71},{-1,-28,84,104},{-1,-18,89,73},{-1,-28,86,108},{-1,-18,91,73},
    {-1,-27,88,108},{-1,-19,93,75},{-1,-27,90,112},{-1,-19,95,77},{-1,-26,92,112},{-1,-20,97,79},
    {-1,-26,94,114},{-1,-20,99,81},{-1,-25,96,116},{-1,-20,101,83},{-1,-25,98,118},{-1,-21,103,83},
    {-1,-24,100,120},{-1,-21,105,85},{-1,-24,102,122},{-1,-22,107,87},{-1,-23,104,124},{-1,-22,109,89},
    {-1,-23,106,126},{-1,-22,111,91},{-1,-22,108,128},{-1,-23,113,93},{-1,-22,110,130},{-1,-23,115,95},
    {-1,-22,112,132},{-1,-24,117,97},{-1,-21,114,134},{-1,-24,119,99},{-1,-21,116,136},{-1,-25,121,101},
    {-1,-20,118,136},{-1,-25,123,103},{-1,-20,120,138},{-1,-26,125,105},{-1,-20,122,140},{-1,-26,127,107},
    {-1,-19,124,142},{-1,-27,129,107},{-1,-19,126,144},{-1,-27,131,111},{-1,-18,128,146},{-1,-28,133,111},
    {-1,-18,130,146},{-1,-28,135,115},{-1,-18,132,148},{-1,-29,137,115},{-1,-17,134,150},{-1,-29,139,117},
    {-1,-17,136,152},{-1,-30,141,119},{-1,-16,138,152},{-1,-31,143,121},{-1,-16,140,154},{-1,-31,145,123},
    {-1,-15,142,156},{-1,-32,147,125},{-1,-15,144,158},{-1,-33,149,127},{-1,-15,146,158},{-1,-34,151,129},
    {-1,-14,148,160},{-1,-35,153,131},{-1,-14,150,160},{-1,-36,155,133},{-2,-13,152,162},{-1,-37,157,135},
    {-2,-12,154,164},{-1,-39,159,137},{-2,-12,156,164},{-1,-41,161,139},{-2,-11,158,166},{-1,-43,163,141},
    {-2,-10,160,166},{-1,-46,165,143},{-3,-9,162,168},{-1,-51,167,143},{-3,-8,164,170},{-1,-61,169,145},
    {-4,-7,166,170},{-1,-72,169,145},{-6,-5,168,49},
};
// clang-format on

std::array<std::uint32_t, CElsEncoder::kThresholds> MakeThresholds()
{
    std::array<std::uint32_t, CElsEncoder::kThresholds> table = {};
    for (int i = 0; i < 36; ++i)
    {
        // A jot is 2/9 of a bit, so 9 entries make a factor of 4 and 36 a factor of 256: entry 0
        // is 1, entry 9 is 4, entry 36 is 256.
        const double step = std::exp2(2.0 * i / 9.0);
        // The small addition keeps exact powers, such as 4, from being floored to 3 by a rounding
        // error.
        table[i] = static_cast<std::uint32_t>(std::floor(step + 1e-9));
        table[36 + i] = static_cast<std::uint32_t>(std::floor(256.0 * step + 1e-7));
        // Scaled from the rounded entry rather than computed afresh, so that shifting by a byte
        // matches exactly: 298 at entry 37 becomes 76,288 at entry 73.
        table[72 + i] = 256 * table[36 + i];
    }
    table[108] = 1u << 24;
    return table;
}

constexpr int kFullByte = 36;

} // namespace

std::uint32_t CElsEncoder::GetThreshold(int index)
{
    static const std::array<std::uint32_t, kThresholds> table = MakeThresholds();
    // A negative index turns into a huge one, so at() throws for it too.
    return table.at(static_cast<std::size_t>(index));
}

void CElsEncoder::Start()
{
    m_jots = kFullByte;
    if (m_mode & kModeWrite)
    {
        m_pending = 0;
        m_low = 0;
        m_backlog = 0;
        m_width = GetThreshold(108);
        return;
    }
    // Separate statements fix the order of the reads: the first byte is the highest.
    m_value = NextByte() << 16;
    m_value |= NextByte() << 8;
    m_value |= NextByte();
    m_e = static_cast<std::int32_t>(U(kFullByte) - m_value);
    m_d = static_cast<std::int32_t>(m_e < 0 ? W(kFullByte) - m_value : W(kFullByte) - U(kFullByte));
}

// The expected bit keeps the lower part of the interval, its opposite takes the top w of it. The
// context indexes the ladder unchecked, so it must hold a rung number.
void CElsEncoder::EncodeBit(BYTE& context, int bit)
{
    const Rung& rung = kLadder[context];
    const std::uint32_t w = W(m_jots + rung.other);
    if (bit == (context & 1))
    {
        m_width -= w;
        // While the interval stays wide enough, neither jots nor context change; expected bits
        // move the context only when this threshold is crossed.
        if (m_width > U(m_jots))
            return;
        m_jots += rung.likely;
        for (int i = 0; i < 2; ++i)
        {
            if (m_width > W(m_jots))
                ++m_jots;
        }
        context = rung.next;
    }
    else
    {
        const std::uint32_t before = m_low;
        // A sum that wraps past 32 bits is a carry into the byte held in m_backlog.
        m_low += m_width - w;
        if (m_low < before)
            ++m_backlog;
        m_width = w;
        m_jots += rung.other;
        context = rung.nextAfterOther;
    }
    if (m_jots > 0)
        return;

    // If the interval reaches across the 32-bit limit, a carry is still open, so bytes are only
    // counted as pending and not written.
    const std::uint32_t high = m_low + m_width - 1;
    if (high < m_low)
    {
        m_jots += kFullByte;
        if (m_jots > 0)
        {
            ++m_pending;
            m_low <<= 8;
            m_width <<= 8;
            return;
        }
        m_jots += kFullByte;
        m_low <<= 16;
        m_width <<= 16;
        m_pending += 2;
        while (U(m_jots) >= m_width)
            --m_jots;
        return;
    }
    Renormalise(high ^ m_low);
}

void CElsEncoder::Renormalise(std::uint32_t delta)
{
    if (m_pending == 1)
    {
        // The top byte is settled once both ends of the interval share it.
        if ((delta >> 24) == 0)
        {
            Put(m_low >> 24);
            m_pending = 0;
        }
    }
    else if (m_pending >= 2)
    {
        Put(m_backlog);
        for (--m_pending; m_pending > 0; --m_pending)
            Put(m_low >> 24);
    }
    m_jots += kFullByte;
    if (m_jots > 0)
    {
        m_backlog = m_low >> 24;
        m_low <<= 8;
        m_width <<= 8;
        ++m_pending;
        return;
    }
    m_jots += kFullByte;
    if (m_pending == 1)
    {
        m_pending = 3;
        m_backlog = m_low >> 24;
    }
    else if (delta & 0x00FF0000)
    {
        m_pending = 2;
        m_backlog = m_low >> 16;
    }
    else
    {
        Put(m_low >> 16);
        m_pending = 1;
    }
    m_width <<= 16;
    // Two bytes were shifted in at once, so the jots are lowered until they fit the width again.
    // DecodeBit has the same loop.
    while (U(m_jots) >= m_width)
        --m_jots;
    m_low <<= 16;
}

// m_value is the code's offset from the bottom of the interval, m_e is U(m_jots) less m_value, and
// m_d is the width less the larger of those two. A positive m_d thus answers two questions at
// once: the bit is the expected one, and the encoder left its context alone.
int CElsEncoder::DecodeBit(BYTE& context)
{
    const Rung& rung = kLadder[context];
    const int likely = context & 1;
    std::uint32_t w = W(m_jots + rung.other);
    m_d -= static_cast<std::int32_t>(w);
    if (m_d > 0)
        return likely;

    const std::int32_t t = m_d + m_e;
    if (t > 0)
    {
        // Restores the width, which is not stored: m_d and m_e add up to the width less m_value.
        const std::uint32_t y = static_cast<std::uint32_t>(t) + m_value;
        m_jots += rung.likely;
        for (int i = 0; i < 2; ++i)
        {
            if (y > W(m_jots))
                ++m_jots;
        }
        if (m_jots <= 0)
        {
            // One byte is enough here, as no rung takes more than 7 jots for its expected bit.
            m_value = m_value * 256 + NextByte();
            m_jots += kFullByte;
            m_d = static_cast<std::int32_t>(y * 256 - m_value);
        }
        else
        {
            m_d = t;
        }
        m_e = static_cast<std::int32_t>(U(m_jots) - m_value);
        if (m_e > 0)
            m_d -= m_e;
        context = rung.next;
        return likely;
    }

    // Makes the offset relative to the upper part, which is now the whole interval.
    m_value = static_cast<std::uint32_t>(m_e >= 0 ? -t : -m_d);
    m_jots += rung.other;
    if (m_jots <= 0)
    {
        m_value = m_value * 256 + NextByte();
        m_jots += kFullByte;
        w *= 256;
        // An unexpected bit can cost two bytes: from 1 jot, a change of -72 leaves -71, and twice
        // 36 brings it back to 1.
        if (m_jots <= 0)
        {
            m_value = m_value * 256 + NextByte();
            m_jots += kFullByte;
            w *= 256;
            while (U(m_jots) >= w)
                --m_jots;
        }
    }
    m_e = static_cast<std::int32_t>(U(m_jots) - m_value);
    m_d = static_cast<std::int32_t>(m_e < 0 ? w - m_value : w - U(m_jots));
    context = rung.nextAfterOther;
    return 1 - likely;
}

void CElsEncoder::EncodeEnd()
{
    const std::uint32_t before = m_low;
    // The middle of the interval is the end mark that IsDecoderAtEnd looks for. Straight after
    // Start it is 0x800000.
    m_low += m_width / 2;
    if (m_low < before)
        ++m_backlog;
    if (m_pending > 1)
    {
        Put(m_backlog);
        --m_backlog;
    }
    for (std::uint32_t i = 0; i < m_pending; ++i)
        Put(m_low >> 24);
    Put(m_low >> 16);
    Put(m_low >> 8);
    Put(m_low);
}

bool CElsEncoder::IsDecoderAtEnd() const
{
    // The sum is the current width again, whichever sign m_e has, so the test is whether the code
    // lies at half of it, rounded down as in EncodeEnd.
    const std::int64_t sum = std::int64_t{m_d} + m_value + (m_e > 0 ? m_e : 0);
    const std::int64_t half = sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
    return m_value == static_cast<std::uint32_t>(half);
}
