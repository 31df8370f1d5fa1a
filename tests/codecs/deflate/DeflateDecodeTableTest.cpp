/*
 * Compares the decode table with a plain reference, for each value that the next bits of a stream
 * can have. Look reads the table through the root and, where there is a link, a sub-table;
 * Expected builds the entry that a symbol should have. ExpectDecodesLikeTheCode derives the
 * reference from the coder's lengths and codes and brings the two together. The tests pass it the
 * fixed codes, random skewed ones, and sets with a single code or none.
 */
#include "codecs/deflate/DeflateDecodeTable.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace deflate_format;

namespace
{

using Entry = CDeflateDecodeTable::Entry;
using Special = CDeflateDecodeTable::Special;

// Patterns are as wide as the longest code, so each one holds any code whole, with the bits that
// follow it.
constexpr UINT kPatterns = 1u << kMaxCodeLength;

// What the next bits of a stream mean, as the fast loop reads them from the table: the entry, and the bits
// that its code took.
std::pair<Entry, UINT> Look(const CDeflateDecodeTable& table, int rootBits, UINT bits)
{
    Entry entry = table.GetEntries()[bits & ((1u << rootBits) - 1)];
    if (!entry.IsLink())
        return {entry, entry.GetCodeBits()};
    EXPECT_LT(entry.GetBase(), table.GetEntryCount());
    // In a link, the code bits are the width of the sub-table's index and the base is its first
    // entry. With 10 root bits and a link of 3, bits 10 to 12 choose the entry.
    const UINT index = (bits >> rootBits) & ((1u << entry.GetCodeBits()) - 1);
    EXPECT_LT(entry.GetBase() + index, table.GetEntryCount());
    entry = table.GetEntries()[entry.GetBase() + index];
    EXPECT_FALSE(entry.IsLink());
    // An entry in a sub-table counts only the bits after the root's, so the root's are added for
    // the whole code.
    return {entry, rootBits + entry.GetCodeBits()};
}

// The length is the one stored at the entry's own level, which in a sub-table is less than the
// code's.
Entry Expected(UINT symbol, UINT length, bool isDistanceCode)
{
    const auto field = [&](Range range) { return Entry::Make(range.base, length, range.extraBits); };
    if (isDistanceCode)
        return symbol < kDistanceCodes ? field(kDistanceRanges[symbol])
                                       : Entry::MakeSpecial(Special::Reserved, length);
    if (symbol < kEndOfBlock)
        return Entry::MakeLiteral(symbol, length);
    if (symbol == kEndOfBlock)
        return Entry::MakeSpecial(Special::EndOfBlock, length);
    return symbol < kLiteralSymbols ? field(kLengthRanges[symbol - kFirstLengthSymbol])
                                    : Entry::MakeSpecial(Special::Reserved, length);
}

// Every pattern of the longest code's bits leads to the symbol whose code begins it, or to Unused where none
// does; at the root and in the sub-tables alike.
void ExpectDecodesLikeTheCode(const CHuffmanEncoder& coder, bool isDistanceCode)
{
    CDeflateDecodeTable table;
    const int rootBits = isDistanceCode ? CDeflateDecodeTable::kDistanceRootBits
                                        : CDeflateDecodeTable::kLiteralRootBits;
    if (isDistanceCode)
        table.BuildDistances(coder);
    else
        table.BuildLiterals(coder);

    std::vector<std::pair<UINT, UINT>> expected(kPatterns, {UINT(-1), 0});
    for (UINT symbol = 0; symbol < coder.GetLengths().size(); ++symbol)
    {
        const UINT length = coder.GetLengths()[symbol];
        // Codes have their first bit lowest, so the patterns that begin with one lie 1 << length
        // apart: code 1 of length 2 fills 1, 5, 9 and so on. A symbol of length 0 has no code and
        // starts at the limit, which skips the loop.
        for (UINT pattern = length ? coder.GetCodes()[symbol] : kPatterns; pattern < kPatterns;
             pattern += 1u << length)
            expected[pattern] = {symbol, length};
    }
    int mismatches = 0;
    // Stops after five mismatches, since one wrong sub-table could otherwise fill the log.
    for (UINT pattern = 0; pattern < kPatterns && mismatches < 5; ++pattern)
    {
        const auto [symbol, length] = expected[pattern];
        const auto [entry, bits] = Look(table, rootBits, pattern);
        if (symbol == UINT(-1))
        {
            mismatches += entry != Entry::MakeSpecial(Special::Unused, 0);
            continue;
        }
        // With 10 root bits, a code of length 13 is stored as 3 in its sub-table, while Look must
        // still report all 13.
        const UINT atItsLevel = length > UINT(rootBits) ? length - rootBits : length;
        const bool right = bits == length && entry == Expected(symbol, atItsLevel, isDistanceCode);
        mismatches += !right;
        EXPECT_TRUE(right) << "pattern " << pattern << " symbol " << symbol << " length " << length;
    }
    EXPECT_EQ(mismatches, 0);
}

std::unique_ptr<CHuffmanEncoder> CodeOfFrequencies(const std::vector<std::uint32_t>& frequencies)
{
    auto coder = std::make_unique<CHuffmanEncoder>(nullptr, 0, CHuffmanEncoder::kForDecoding);
    coder->SetMaxCodeLength(kMaxCodeLength);
    coder->SetFrequencies(frequencies.data(), static_cast<int>(frequencies.size()));
    return coder;
}

// Takes the lengths as they are, so a test can describe a set that leaves patterns without a code.
std::unique_ptr<CHuffmanEncoder> CodeOfLengths(const std::vector<BYTE>& lengths)
{
    auto coder = std::make_unique<CHuffmanEncoder>(nullptr, 0, CHuffmanEncoder::kForDecoding);
    coder->SetMaxCodeLength(kMaxCodeLength);
    coder->SetLengths(lengths.data(), static_cast<int>(lengths.size()));
    return coder;
}

} // namespace

TEST(DeflateDecodeTable, DecodesEveryPatternLikeTheCode)
{
    ExpectDecodesLikeTheCode(GetFixedCodes().literals, false);
    ExpectDecodesLikeTheCode(GetFixedCodes().distances, true);

    // Skewed counts give codes of every length up to the longest, and so sub-tables of every size.
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round)
    {
        for (const bool isDistanceCode : {false, true})
        {
            // Both counts go past the symbols that deflate gives a meaning, so Reserved entries
            // are compared too.
            std::vector<std::uint32_t> frequencies(isDistanceCode ? 32 : kLiteralSymbols + 2);
            // Shifts of 12 to 31 bits spread the counts from 1 to about a million, and the added 1
            // keeps each above zero.
            for (std::uint32_t& frequency : frequencies)
                frequency = 1 + (random() >> (12 + random() % 20));
            SCOPED_TRACE(testing::Message() << "round " << round << (isDistanceCode ? " distances" : ""));
            const auto coder = CodeOfFrequencies(frequencies);
            // Without a code of the greatest length, the round would miss the deepest sub-tables.
            ASSERT_EQ(std::ranges::max(coder->GetLengths()), kMaxCodeLength);
            ExpectDecodesLikeTheCode(*coder, isDistanceCode);
        }
    }
}

TEST(DeflateDecodeTable, LeavesUnusedWhatASingleCodeOrNoneLeaves)
{
    for (const bool isDistanceCode : {false, true})
    {
        // The only code is a single 0 bit, so every odd pattern must be Unused.
        ExpectDecodesLikeTheCode(*CodeOfLengths({0, 0, 1}), isDistanceCode);
        // Longer than the root: the one code goes on in a sub-table.
        ExpectDecodesLikeTheCode(*CodeOfLengths({0, 0, 0, 13}), isDistanceCode);
        // With no codes at all, every pattern must be Unused.
        ExpectDecodesLikeTheCode(*CodeOfLengths({0, 0, 0, 0}), isDistanceCode);
    }
}
