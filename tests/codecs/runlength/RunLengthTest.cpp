#include "codecs/arc/ArcDLEFilter.h"
#include "codecs/compactpro/CompactPro1Filter.h"
#include "codecs/runlength/RunLengthExpander.h"
#include "codecs/stuffit/Stuffit1Filter.h"
#include "codecs/text/BinHexFilter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{

std::string Expand(CRunLengthExpander::FirstRun firstRun, std::string_view code,
                   RunLengthEscape escape = CRunLengthExpander::kOneByteEscape)
{
    CRunLengthExpander expander(firstRun, escape);
    std::string plain;
    const auto put = [&](int copies) { plain.append(copies, static_cast<char>(expander.GetByte())); };
    for (const char coded : code)
    {
        put(expander.Take(static_cast<BYTE>(coded)));
        while (expander.HoldsByte())
            put(expander.TakeHeld());
    }
    put(expander.End());
    return plain;
}

// The expander is the one code of ARC, StuffIt and BinHex; they differ only in what a run repeats before any
// byte, and in how they take a cut stream.
TEST(RunLengthExpander, ExpandsRunsAndEscapedEscapes)
{
    using enum CRunLengthExpander::FirstRun;
    const struct
    {
        std::string code;
        std::string zeroFirst;
        std::string nothingFirst;
    } cases[] = {
        {"A\x90\x05Z", "AAAAAZ", "AAAAAZ"},
        {"\x90\x00"s, "\x90", "\x90"},
        // The escaped escape is the byte that a run repeats.
        {"\x90\x00\x90\x03"s, "\x90\x90\x90", "\x90\x90\x90"},
        {"x\x90\x01y", "xy", "xy"},
        {"x\x90\x02\x90\x02", "xxx", "xxx"},
        {"\x90\x04z", "\0\0\0z"s, "z"},
        {"ab\x90", "ab", "ab"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Expand(RepeatsZero, c.code), c.zeroFirst) << c.code;
        EXPECT_EQ(Expand(RepeatsNothing, c.code), c.nothingFirst) << c.code;
    }

    CRunLengthExpander expander(RepeatsNothing);
    expander.Take('a');
    expander.Take(0x90);
    EXPECT_TRUE(expander.IsAfterEscape());
    expander.Reset();
    EXPECT_FALSE(expander.IsAfterEscape());
    EXPECT_EQ(expander.Take(0x90), 0);
    EXPECT_EQ(expander.Take(5), 0);
}

// Compact Pro's escape is 0x81 0x82; an 0x81 before another byte is a plain byte, and that byte is read anew.
TEST(RunLengthExpander, ATwoByteEscapeLetsItsLeadStandForItself)
{
    const struct
    {
        std::string code;
        std::string plain;
    } cases[] = {
        {"A\x81\x82\x03", "AAA"},
        {"\x81\x82\x00"s, "\x81\x82"},
        // The second byte of an escaped escape is the byte that a run repeats.
        {"\x81\x82\x00\x81\x82\x03"s, "\x81\x82\x82\x82"},
        {"\x81q", "\x81q"},
        {"\x81\x00"s, "\x81\x00"s},
        // A lone lead is the byte that a run repeats, and the lead after it starts an escape.
        {"A\x81\x81\x82\x03", "A\x81\x81\x81"},
        {"\x81\x81\x81z", "\x81\x81\x81z"},
        {"\x82\x03"s, "\x82\x03"},
        {"\x90\x03"s, "\x90\x03"},
        {"\x81\x82\x04z", "\0\0\0z"s},
        {"ab\x81", "ab\x81"},
        {"ab\x81\x82", "ab"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(
            Expand(CRunLengthExpander::FirstRun::RepeatsZero, c.code, CRunLengthExpander::kCompactProEscape),
            c.plain)
            << c.code;
    }
}

TEST(RunLengthFilter, ARunBeforeAnyByteAsEachFormatHasIt)
{
    EXPECT_EQ(Decode(RUNTIME_CLASS(CArcDLEFilter), "\x90\x03q"), "\0\0q"s);
    EXPECT_EQ(Decode(RUNTIME_CLASS(CStuffit1Filter), "\x90\x03q"), "q");
}

TEST(RunLengthFilter, ACutStreamEndsForArcAndIsCutForStuffit)
{
    for (const std::string& cut : {"ab\x90"s, "a\x90\x05"s})
    {
        CTestEntry sized(10);
        EXPECT_EQ(Decode(RUNTIME_CLASS(CArcDLEFilter), cut, {.entry = &sized}),
                  cut == "ab\x90" ? "ab" : "aaaaa");
        CTestEntry unsized;
        EXPECT_EQ(Decode(RUNTIME_CLASS(CArcDLEFilter), cut, {.entry = &unsized}),
                  cut == "ab\x90" ? "ab" : "aaaaa");
        CTestEntry stuffitSized(10);
        EXPECT_EQ(
            ArchiveErrorOf([&] { Decode(RUNTIME_CLASS(CStuffit1Filter), cut, {.entry = &stuffitSized}); }),
            ArchiveError::PrematureEof);
    }
    // Without a size, only an escape without its count is cut.
    CTestEntry unsized;
    EXPECT_EQ(ArchiveErrorOf([&] { Decode(RUNTIME_CLASS(CStuffit1Filter), "ab\x90", {.entry = &unsized}); }),
              ArchiveError::PrematureEof);
    EXPECT_EQ(Decode(RUNTIME_CLASS(CStuffit1Filter), "a\x90\x05", {.entry = &unsized}), "aaaaa");
}

// A lone lead at the end is a plain byte; an escape without its count, or data short of the size, is cut.
TEST(RunLengthFilter, CompactProEndsAfterALeadAndIsCutInsideAnEscape)
{
    const auto decode = [](std::string_view code, std::optional<FileSize> size) {
        CTestEntry entry(size);
        return Decode(RUNTIME_CLASS(CCompactPro1Filter), code, {.entry = &entry});
    };
    EXPECT_EQ(decode("ab\x81", {}), "ab\x81");
    EXPECT_EQ(decode("ab\x81", 3), "ab\x81");
    EXPECT_EQ(decode("a\x81\x82\x05", {}), "aaaaa");
    EXPECT_EQ(ArchiveErrorOf([&] { decode("a\x81\x82", {}); }), ArchiveError::PrematureEof);
    EXPECT_EQ(ArchiveErrorOf([&] { decode("ab\x81", 10); }), ArchiveError::PrematureEof);
    // A code is read in pieces as small as a byte.
    const std::string code = "x\x81\x82\x04\x81\x81\x82\x00y\x81"s;
    const std::string plain = "xxxx\x81\x81\x82y\x81";
    for (const int pieceSize : {1, 2, 3, 0x10000})
    {
        EXPECT_EQ(Decode(RUNTIME_CLASS(CCompactPro1Filter), code, {.pieceSize = pieceSize}), plain)
            << pieceSize;
    }
}

// BinHex runs its six-bit text through the same code, with zeros before the first byte as ARC has it.
TEST(RunLengthFilter, BinHexExpandsTheSameCode)
{
    const std::string plain = "\0\0\0"s + "AAAAAA\x90\x90" + std::string(300, 'z');
    EXPECT_EQ(Decode(RUNTIME_CLASS(CBinHexFilter), Encode(RUNTIME_CLASS(CBinHexFilter), plain)), plain);
}

} // namespace
