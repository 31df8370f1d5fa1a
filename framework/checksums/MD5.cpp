/*
 * Gathers bytes into 64-byte blocks and mixes each full block into a state of four words. Finish
 * pads a copy of the filter and runs it through the same Update, so the original can take more
 * data. The bit casts there give the bytes lowest first on a little-endian processor.
 */
#include "framework/checksums/MD5.h"

#include "framework/utilities/ByteOrder.h"

#include <cmath>

namespace
{

constexpr int kRounds = 4;
constexpr int kWordsPerBlock = 16;

// Each round visits the block's words in its own order.
struct Round
{
    int firstWord;
    int wordStride;
    int rotations[4];
};

constexpr Round kRoundPlans[kRounds] = {
    {0, 1, {7, 12, 17, 22}}, {1, 5, {5, 9, 14, 20}}, {5, 3, {4, 11, 16, 23}}, {0, 7, {6, 10, 15, 21}}};

// The sine of the step plus 1, without its sign, scaled by 2^32 and cut to a whole number. The
// table is filled at the first call.
std::uint32_t GetSineConstant(int step)
{
    static const auto constants = [] {
        std::array<std::uint32_t, kRounds * kWordsPerBlock> values;
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<std::uint32_t>(std::ldexp(std::abs(std::sin(i + 1.0)), 32));
        return values;
    }();
    return constants[step];
}

std::uint32_t Mix(int round, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    switch (round)
    {
    case 0:
        return (b & c) | (~b & d);
    case 1:
        return (b & d) | (c & ~d);
    case 2:
        return b ^ c ^ d;
    default:
        return c ^ (b | ~d);
    }
}

} // namespace

CString CCRCMD5Value::ToString() const
{
    CString text;
    for (const BYTE byte : m_digest)
        text += FormatText("%02X", byte);
    return text;
}

void CCRCMD5Filter::Update(const BYTE* data, int length)
{
    for (const BYTE byte : std::span(data, length))
    {
        // The total length also gives the place in the block, so a full block must be transformed
        // before the next byte lands on its start.
        m_block[m_length % kBlockSize] = byte;
        if (++m_length % kBlockSize == 0)
            TransformBlock();
    }
}

MD5Digest CCRCMD5Filter::Finish() const
{
    CCRCMD5Filter padded;
    padded.m_state = m_state;
    padded.m_length = m_length;
    padded.m_block = m_block;

    constexpr int kEndMark = 0x80;
    // Taken from the unpadded length. Three bytes get the mark, 52 zeros and these 8 bytes, 64 in
    // all; 56 bytes leave too little room and spill into a second block.
    const auto bitCount = std::bit_cast<std::array<BYTE, 8>>(m_length * 8);
    padded.UpdateByte(kEndMark);
    while ((padded.m_length + bitCount.size()) % kBlockSize != 0)
        padded.UpdateByte(0);
    padded.Update(bitCount.data(), bitCount.size());
    return std::bit_cast<MD5Digest>(padded.m_state);
}

void CCRCMD5Filter::TransformBlock()
{
    auto state = m_state;
    for (int step = 0; step < kRounds * kWordsPerBlock; ++step)
    {
        const int round = step / kWordsPerBlock;
        const Round& plan = kRoundPlans[round];
        // Step 17 is in round 1 and reads word (1 + 17 * 5) % 16 = 6.
        const int word = (plan.firstWord + step * plan.wordStride) % kWordsPerBlock;
        // A copy, so the new state is built from the old words.
        const auto [a, b, c, d] = state;
        const std::uint32_t sum =
            a + Mix(round, b, c, d) + ReadU32LE(&m_block[word * sizeof a]) + GetSineConstant(step);
        state = {d, b + std::rotl(sum, plan.rotations[step % std::size(plan.rotations)]), b, c};
    }
    for (std::size_t i = 0; i < state.size(); ++i)
        m_state[i] += state[i];
}
