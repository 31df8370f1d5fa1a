/*
 * Drives the adaptive bit coder directly and through the filter that uses it. A coder gets its
 * stream, then Start, then bits, and EncodeEnd before the stream is finished. What it learns about
 * a kind of bit lives in a context byte that the caller owns and each coded bit may change, so a
 * decoder must begin with equal contexts and use them in the same order.
 */
#include "codecs/quorlen/ElsEncoder.h"
#include "codecs/quorlen/QuorlenFilter.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/Files.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

TEST(ElsEncoder, HasItsThresholdsAndStartingInterval)
{
    EXPECT_EQ(CElsEncoder::GetThreshold(0), 1u);
    EXPECT_EQ(CElsEncoder::GetThreshold(9), 4u);
    EXPECT_EQ(CElsEncoder::GetThreshold(36), 256u);
    EXPECT_EQ(CElsEncoder::GetThreshold(72), 65536u);
    EXPECT_EQ(CElsEncoder::GetThreshold(108), 1u << 24);
    // Thirty-six steps up the table multiply a threshold by exactly one byte: entry 36 is 256 and
    // entry 72 is 65536.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(CElsEncoder::GetThreshold(72 + i), 256 * CElsEncoder::GetThreshold(36 + i)) << i;

    CElsEncoder coder(kModeWrite);
    coder.Start();
    EXPECT_EQ(coder.GetJotIndex(), 36);
    EXPECT_EQ(coder.GetWidth(), 16777216u);
}

TEST(ElsEncoder, AFreshContextClimbsTheLadder)
{
    const auto file = TempFile("");
    const auto stream = file->OpenStream(kModeWrite, nullptr, nullptr);
    CElsEncoder coder(kModeWrite);
    coder.SetStream(stream);
    coder.Start();

    // The likely bit of rung 0 is 0; its first use leaves too little room and renormalises.
    BYTE likely = 0;
    coder.EncodeBit(likely, 0);
    EXPECT_EQ(likely, 2);
    // A second context, because the first has left rung 0; the coder itself carries on from the
    // interval that the first bit left.
    BYTE other = 0;
    coder.EncodeBit(other, 1);
    EXPECT_EQ(other, 1);
    stream->Abandon();
}

// Distances up to 512 are not coded; those above in fourteen bits under two trees of contexts.
TEST(QuorlenFilter, CodesOnlyTheBitsOfFarDistances)
{
    class CProbe : public CQuorlenFilter
    {
    public:
        void Begin() { AllocEncoderBuffers(); }
        void Match(int length, int distance) { EncodeMatch(length, distance); }
    };
    const auto file = TempFile("");
    const auto stream = file->OpenStream(kModeWrite, nullptr, nullptr);
    CProbe filter;
    filter.Open(nullptr, 0, kModeWrite);
    filter.SetSource(stream);
    filter.Begin();
    filter.Match(3, 512);
    const std::array<BYTE, 256> untouched = {};
    EXPECT_TRUE(filter.GetHighContexts() == untouched);

    // The first bit renormalises, as in a fresh coder; the others may keep their rungs.
    filter.Match(3, 513);
    EXPECT_EQ(filter.GetHighContexts()[1], 2);
    for (int context = 0; context < 256; ++context)
    {
        // With all fourteen bits zero, as for 513, the first far distance, each step doubles the
        // node number, so only powers of two are visited: 1 to 32 for six high bits, 1 to 128 for
        // eight low ones. Zero would pass the power-of-two test too, so it is excluded by hand.
        const bool onPath = context != 0 && (context & (context - 1)) == 0;
        if (!onPath || context > 32)
        {
            EXPECT_EQ(filter.GetHighContexts()[context], 0) << context;
        }
        if (!onPath || context > 128)
        {
            EXPECT_EQ(filter.GetLowContexts()[context], 0) << context;
        }
    }
    stream->Abandon();
}

} // namespace

namespace
{

// Bits of several skews under their own contexts, coded and decoded again.
TEST(ElsEncoder, DecodesWhatItCodes)
{
    std::vector<int> bits;
    const std::string noise = RandomBytes(20000);
    for (std::size_t i = 0; i < noise.size(); ++i)
    {
        const int skew = static_cast<int>(i % 4);
        // Ones come up in about 40, 80, 120 and 160 of 256 cases, by position modulo four, which
        // is also how the contexts are chosen.
        bits.push_back((static_cast<BYTE>(noise[i]) & 0xFF) < 40 * (skew + 1) ? 1 : 0);
    }

    const auto file = TempFile("");
    {
        const auto stream = file->OpenStream(kModeWrite, nullptr, nullptr);
        CElsEncoder coder(kModeWrite);
        coder.SetStream(stream);
        coder.Start();
        std::array<BYTE, 4> contexts = {};
        for (std::size_t i = 0; i < bits.size(); ++i)
            coder.EncodeBit(contexts[i % 4], bits[i]);
        coder.EncodeEnd();
        stream->CloseAndFinish();
    }
    // 20000 bits would fill 2500 bytes uncoded, so the skews must have saved something.
    EXPECT_LT(ReadAll(file).size(), bits.size() / 8);

    const auto stream = file->OpenStream(kModeRead, nullptr, nullptr);
    CElsEncoder coder(kModeRead);
    coder.SetStream(stream);
    coder.Start();
    std::array<BYTE, 4> contexts = {};
    std::size_t same = 0;
    // Stops at the first wrong bit, so a failure shows its index.
    while (same < bits.size() && coder.DecodeBit(contexts[same % 4]) == bits[same])
        ++same;
    EXPECT_EQ(same, bits.size());
}

} // namespace
