/*
 * Tests the Huffman coder with both sources of a code: lengths computed from frequencies, and
 * lengths or codes given by the caller. The helpers copy the coder's lengths into vectors and feed
 * it bits written as text, so that the expected codes stand in the source. The coder keeps its
 * settings and its code from call to call, so the steps within a test build on one another, and a
 * setting such as the length limit is made before the lengths it applies to.
 */
#include "codecs/huffman/HuffmanEncoder.h"
#include "framework/streams/DataBuffer.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"

#include <gtest/gtest.h>

namespace
{

using Lengths = std::vector<BYTE>;
constexpr UINT kBothWays = CHuffmanEncoder::kForDecoding | CHuffmanEncoder::kForEncoding;

// The result can be shorter than the frequencies when trimming is on. The coder keeps the new
// code, so a test may call this for that effect alone.
Lengths LengthsFor(CHuffmanEncoder& coder, const std::vector<std::uint32_t>& frequencies)
{
    coder.SetFrequencies(frequencies.data(), static_cast<int>(frequencies.size()));
    return {coder.GetLengths().begin(), coder.GetLengths().end()};
}

void SetLengths(CHuffmanEncoder& coder, const Lengths& lengths)
{
    coder.SetLengths(lengths.data(), static_cast<int>(lengths.size()));
}

// The most skewed frequencies for their number: each merge joins the tree so far with the next
// symbol, so that without a limit the deepest of n codes has n - 1 bits. The result has at least
// two numbers, even for a smaller count.
std::vector<std::uint32_t> Fibonacci(int count)
{
    std::vector<std::uint32_t> numbers = {1, 1};
    while (std::ssize(numbers) < count)
        numbers.push_back(numbers.back() + numbers[numbers.size() - 2]);
    return numbers;
}

// Each call packs the bits into a fresh stream, so reading starts at the first bit, with whatever
// code the coder holds by then. The text lists the bits in reading order for both bit orders.
std::vector<int> ReadSymbols(CHuffmanEncoder& coder, std::string_view bits, int count, bool lsbFirst = false)
{
    const std::string bytes = PackBits(bits, lsbFirst);
    CDataBuffer buffer(bytes.data(), static_cast<int>(bytes.size()));
    const CRefPtr<CIOStream> stream = buffer.OpenStream(kModeRead);
    stream->SetLSBFirst(lsbFirst);
    coder.SetStream(stream);

    std::vector<int> symbols(count);
    std::ranges::generate(symbols, [&] { return coder.ReadSymbol(); });
    return symbols;
}

} // namespace

TEST(HuffmanEncoder, MakesOptimalLengthsForAtLeastTwoSymbols)
{
    CHuffmanEncoder coder(nullptr, 1, kBothWays);
    // 5 and 9 join to 14, 12 and 13 to 25, 14 and 16 to 30, and 25 and 30 to 55, which leaves 45
    // with a single bit.
    EXPECT_EQ(LengthsFor(coder, {45, 13, 12, 0, 16, 9, 5}), (Lengths{1, 3, 3, 0, 3, 4, 4}));
    // A lone symbol, or none, is made up to two with the first unused ones.
    EXPECT_EQ(LengthsFor(coder, {0, 0, 7}), (Lengths{1, 0, 1}));
    EXPECT_EQ(LengthsFor(coder, {0, 0, 0}), (Lengths{1, 1, 0}));

    coder.SetTrim(true);
    EXPECT_EQ(LengthsFor(coder, {0, 0, 0}), (Lengths{1, 1}));
    coder.SetMinSymbols(3);
    // Trimming drops the zeros at the end, but not below the minimum of three lengths; a used
    // symbol at index 3 keeps four.
    EXPECT_EQ(LengthsFor(coder, {1, 1, 0, 0, 0}), (Lengths{1, 1, 0}));
    EXPECT_EQ(LengthsFor(coder, {1, 0, 0, 1, 0}), (Lengths{1, 0, 0, 1}));
}

TEST(HuffmanEncoder, LimitsTheLengthsAndKeepsTheCodeComplete)
{
    CHuffmanEncoder coder(nullptr, 1, kBothWays);
    // 32 symbols fit in no fewer than 5 bits, and at 5 every code must have exactly that length.
    // Unlimited, these frequencies would ask for 31 bits.
    for (int maximum = 5; maximum <= CHuffmanEncoder::kLongestCode; ++maximum)
    {
        coder.SetMaxCodeLength(maximum);
        const Lengths lengths = LengthsFor(coder, Fibonacci(32));
        EXPECT_EQ(lengths.front(), maximum);
        EXPECT_TRUE(std::ranges::is_sorted(lengths, std::greater()));

        // Each code takes 2^(maximum - length) of the 2^maximum bit patterns; a complete code
        // takes all of them, with none left over or used twice.
        std::uint64_t space = 0;
        for (const BYTE length : lengths)
            space += std::uint64_t{1} << (maximum - length);
        EXPECT_EQ(space, std::uint64_t{1} << maximum);
    }
}

// The 32-bit build takes narrower arithmetic for small frequencies. Scaling every frequency keeps every
// comparison, ties included, so it must keep the lengths too.
TEST(HuffmanEncoder, GivesTheSameLengthsToFrequenciesOfAnySize)
{
    const std::vector<std::uint32_t> cases[] = {
        {45, 13, 12, 0, 16, 9, 5},
        {3, 3, 3, 3, 3, 3, 1, 1, 1},
        {1, 0, 0, 65535, 2, 2, 1},
        Fibonacci(24),
    };
    CHuffmanEncoder coder(nullptr, 1, kBothWays);
    coder.SetMaxCodeLength(15);
    for (const std::vector<std::uint32_t>& frequencies : cases)
    {
        // The values are all below 65536, so the shift loses no bits: the largest Fibonacci number
        // here is 46368. Their scaled sum does pass 32 bits.
        std::vector<std::uint32_t> scaled = frequencies;
        for (std::uint32_t& frequency : scaled)
            frequency <<= 16;
        const Lengths lengths = LengthsFor(coder, frequencies);
        EXPECT_EQ(LengthsFor(coder, scaled), lengths) << frequencies.size();
    }
}

TEST(HuffmanEncoder, ReadsCanonicalCodesInEveryForm)
{
    const std::vector<int> symbols = {0, 1, 2, 3};
    for (const bool lsbFirst : {false, true})
    {
        CHuffmanEncoder coder(nullptr, 1, kBothWays);
        coder.SetNoReversal(!lsbFirst);
        // Codes are given out by length and then by symbol: symbol 1 gets 0, symbol 0 gets 10, and
        // 2 and 3 get 110 and 111. Inversion flips every bit of these.
        SetLengths(coder, {2, 1, 3, 3});
        EXPECT_EQ(ReadSymbols(coder, "10 0 110 111", 4, lsbFirst), symbols);
        coder.SetInversion(true);
        SetLengths(coder, {2, 1, 3, 3});
        EXPECT_EQ(ReadSymbols(coder, "01 1 001 000", 4, lsbFirst), symbols);
    }
}

TEST(HuffmanEncoder, ReadsWhatItWritesThroughEveryLevelOfTable)
{
    constexpr int kSymbols = 32;
    for (const bool lsbFirst : {false, true})
    {
        CDataBuffer buffer;
        CRefPtr<CIOStream> stream = buffer.OpenStream(kModeWrite);
        stream->SetLSBFirst(lsbFirst);
        CHuffmanEncoder coder(stream, 1, kBothWays);
        coder.SetNoReversal(!lsbFirst);
        LengthsFor(coder, Fibonacci(kSymbols));
        for (int symbol = 0; symbol < kSymbols; ++symbol)
            coder.WriteSymbol(symbol);
        stream->Close();

        stream = buffer.OpenStream(kModeRead);
        stream->SetLSBFirst(lsbFirst);
        coder.SetStream(stream);
        for (int symbol = 0; symbol < kSymbols; ++symbol)
            EXPECT_EQ(coder.ReadSymbol(), symbol);
    }
}

TEST(HuffmanEncoder, RefusesLengthsThatAreNoCode)
{
    CRHuffmanEncoder coder(nullptr, 1, kBothWays);
    // The sums of 2^-length are 1.75, 1.5, 1.5 and, in the last case, just 2^-31 over 1.
    for (const Lengths& lengths :
         {Lengths{1, 1, 1, 2}, Lengths{1, 1, 2, 2}, Lengths{1, 1, 1}, Lengths{1, 1, 31}})
        EXPECT_EQ(FailureOf([&] { SetLengths(coder, lengths); }),
                  "Too many bit positions used in Huffman tree");
    // These two fill only 3/4 of the code space.
    EXPECT_EQ(ArchiveErrorOf([&] { SetLengths(coder, {1, 2}); }), ArchiveError::MissingBitLengths);
    EXPECT_EQ(ArchiveErrorOf([&] { SetLengths(coder, {1, 200}); }), ArchiveError::TooManyBitLengths);
    coder.SetMaxCodeLength(2);
    // A complete code, refused only because its 3 bits exceed the limit of 2.
    EXPECT_EQ(ArchiveErrorOf([&] { SetLengths(coder, {1, 2, 3, 3}); }), ArchiveError::TooManyBitLengths);
}

TEST(HuffmanEncoder, AMissingCodeIsAnErrorWhenItIsRead)
{
    CRHuffmanEncoder coder(nullptr, 1, kBothWays);
    const auto errorFor = [&](const char* bits) {
        return ArchiveErrorOf([&] { ReadSymbols(coder, bits, 1); });
    };
    EXPECT_EQ(errorFor("0"), ArchiveError::PackedData);

    // A single symbol of one bit is accepted although half the code space stays empty; its code is
    // 0, and 1 belongs to nothing.
    SetLengths(coder, {0, 1});
    EXPECT_EQ(coder.GetSingleSymbol(), 1);
    EXPECT_EQ(errorFor("0"), std::nullopt);
    EXPECT_EQ(errorFor("1"), ArchiveError::PackedData);

    coder.SetAllowIncomplete(true);
    // Symbol 1 gets a 1 and eleven zeros, so the next 12-bit pattern has no symbol.
    SetLengths(coder, {1, 12});
    EXPECT_EQ(coder.GetSingleSymbol(), CHuffmanEncoder::kSeveralSymbols);
    EXPECT_EQ(errorFor("100000000000"), std::nullopt);
    EXPECT_EQ(errorFor("100000000001"), ArchiveError::PackedData);

    SetLengths(coder, {0, 0});
    EXPECT_EQ(coder.GetSingleSymbol(), CHuffmanEncoder::kNoSymbol);
    EXPECT_EQ(errorFor("0"), ArchiveError::PackedData);

    coder.SetSingleSymbol(300);
    // A single symbol set this way takes no bits, so it can be read from an empty stream.
    EXPECT_EQ(ReadSymbols(coder, "", 2), (std::vector{300, 300}));
}

TEST(HuffmanEncoder, TakesGivenCodesUnlessTheyOverlap)
{
    CRHuffmanEncoder coder(nullptr, 1, kBothWays);
    const auto setCodes = [&](const std::vector<std::uint32_t>& codes, const Lengths& lengths) {
        return FailureOf([&] { coder.SetCodes(2, codes.data(), lengths.data()); });
    };
    // An empty string means that nothing failed, though these codes leave 00 unused.
    EXPECT_EQ(setCodes({0b1, 0b01}, {1, 2}), "");
    EXPECT_EQ(ReadSymbols(coder, "01 1", 2), (std::vector{1, 0}));

    const std::string overlap = "Overlapping Huffman codes detected";
    EXPECT_EQ(setCodes({0b1, 0b10}, {1, 2}), overlap);
    // A run of 14 zeros begins with the one-bit code 0, whichever of the two is given first.
    EXPECT_EQ(setCodes({0, 0}, {1, 14}), overlap);
    EXPECT_EQ(setCodes({0, 0}, {14, 1}), overlap);
    // The value is too wide for its 2 bits, and its low two, 00, begin with the other code.
    EXPECT_EQ(setCodes({0, 0b100}, {1, 2}), overlap);
}
