/*
 * Searches short texts, then longer ones whose marker moves across offset 1024, for the position
 * of a marker or -1.
 */
#include "framework/utilities/MarkerSearch.h"

#include "framework/streams/DataBuffer.h"
#include "framework/streams/IOStream.h"

#include <gtest/gtest.h>

namespace
{

FileSize Find(const std::string& text, FileSize start, const char* marker, bool atLineStart)
{
    CDataBuffer buffer(text.data(), text.size());
    return FindMarkerInStream(buffer.OpenStream(kModeRead), start, marker, atLineStart);
}

TEST(MarkerSearch, TriesEveryPosition)
{
    EXPECT_EQ(Find("aaab", 0, "aab", false), 1);
    EXPECT_EQ(Find("end end", 1, "end", false), 4);
    EXPECT_EQ(Find("en\nend", 0, "end", true), 3);
    // The "end" at 1 does not count, although a line end lies just before the start; the one after
    // "\r" does.
    EXPECT_EQ(Find("\nend bend\rend", 1, "end", true), 10);
    EXPECT_EQ(Find("x\nen", 0, "end", true), -1);
    EXPECT_EQ(Find("", 0, "end", false), -1);
}

TEST(MarkerSearch, FindsAMarkerAcrossBlocks)
{
    for (int length = 1016; length < 1028; ++length)
    {
        const std::string filler(length, '\0');
        EXPECT_EQ(Find(filler + "\nend", 0, "end", true), length + 1);
        // Without the line end the same marker must be refused.
        EXPECT_EQ(Find(filler + "end", 0, "end", true), -1);
    }
}

} // namespace
