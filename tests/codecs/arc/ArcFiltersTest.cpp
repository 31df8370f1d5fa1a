/*
 * Runs the ARC filters over byte strings in memory: the run-length one against hand-packed cases,
 * the two LZW ones against their own encoders.
 */
#include "codecs/arc/ArcDLEFilter.h"
#include "codecs/arc/ArcLZWFilters.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{

TEST(ArcDLEFilter, ExpandsRunsAndEscapes)
{
    // The count after 0x90 includes the byte already written, so A, 0x90, 5 gives five A's. A
    // count of 0 means 0x90 itself, and that string needs its suffix to keep the zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"\x41\x90\x05\x42", "AAAAAB"},
        {"\x90\x00"s, "\x90"},
        {"x\x90\x01y", "xy"},
        // A stream that ends inside an escape just ends.
        {"ab\x90", "ab"},
    };
    for (const auto& [packed, plain] : cases)
        EXPECT_EQ(Decode(RUNTIME_CLASS(CArcDLEFilter), packed), plain) << plain;

    // The entry's size ends the data, whatever follows.
    CTestEntry entry(3);
    // The run asks for nine bytes, but the entry has room for three.
    EXPECT_EQ(Decode(RUNTIME_CLASS(CArcDLEFilter), "a\x90\x09", {.entry = &entry}), "aaa");
}

TEST(ArcLZWFilters, RoundTripAtTheirWidths)
{
    const std::string plain = TextLikeBytes(100000) + RandomBytes(30000);
    for (const CRuntimeClass* filter : {RUNTIME_CLASS(CArc8Filter), RUNTIME_CLASS(CArc9Filter)})
        EXPECT_TRUE(Decode(filter, Encode(filter, plain)) == plain) << filter->m_lpszClassName;
    EXPECT_EQ(Encode(RUNTIME_CLASS(CArc8Filter), "").substr(0, 1), "\x0C");
}

} // namespace
