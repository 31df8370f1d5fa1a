/*
 * Checks conversions between CTime and the DOS, Mac and Windows file time forms, including what
 * happens at the edges of their ranges, and the text made from a time.
 */
#include "framework/utilities/DateTime.h"

#include "tests/support/Printers.h"

namespace
{

TEST(DateTime, DosTimesGoBothWays)
{
    const std::pair<CTime, DosDateTime> cases[] = {{CTime(1980, 1, 1, 0, 0, 0), {0x0021, 0x0000}},
                                                   {CTime(1998, 7, 14, 13, 45, 30), {0x24EE, 0x6DAF}},
                                                   {CTime(2040, 2, 29, 1, 2, 4), {0x785D, 0x0842}},
                                                   {CTime(2107, 12, 31, 23, 59, 58), {0xFF9F, 0xBF7D}}};
    for (const auto& [time, dos] : cases)
    {
        // DOS times count in steps of two seconds, so the odd second added here must be dropped.
        EXPECT_EQ(TimeToDosDateTime(time + CTimeSpan(1)), dos) << time.GetTime();
        EXPECT_EQ(DosDateTimeToTime(dos.date, dos.time), time);
    }
}

TEST(DateTime, TimesOutOfRangeGiveTheNearest)
{
    EXPECT_EQ(TimeToDosDateTime(CTime(1979, 6, 5, 4, 3, 2)), (DosDateTime{0x0021, 0}));
    EXPECT_EQ(TimeToDosDateTime(CTime(-1)), (DosDateTime{0x0021, 0}));
    EXPECT_EQ(TimeToDosDateTime(CTime(1'000'000'000'000)), (DosDateTime{0xFF9F, 0xBF7D}));
    // Month 0 and day 0 are both read as 1, and month 15 on the next line as 12.
    EXPECT_EQ(DosDateTimeToTime(10 << 9, 0), CTime(1990, 1, 1, 0, 0, 0));
    EXPECT_EQ(DosDateTimeToTime(10 << 9 | 15 << 5 | 2, 0), CTime(1990, 12, 2, 0, 0, 0));

    EXPECT_EQ(UnixToMacTime(0), 2'082'844'800u);
    // The sum of about 5.08 billion exceeds 32 bits, so the result stays at the maximum instead of
    // wrapping.
    EXPECT_EQ(UnixToMacTime(3'000'000'000), 0xFFFFFFFF);
    EXPECT_EQ(FileTimeToTime(1), CTime());
    // One tick of 100 nanoseconds short of the next second still rounds down.
    EXPECT_EQ(FileTimeToTime(126'444'736'009'999'999), CTime(1'000'000'000));
}

// The format itself varies: Wine keeps that of the last program started in its prefix, a Japanese one
// included.
TEST(DateTime, IsWrittenAsTheFlagsAsk)
{
    const CTime time(1998, 7, 24, 11, 45, 30);
    const CString brief = FormatDateTime(time, os::kTimeNoSeconds, os::kDateShort);
    const CString full = FormatDateTime(time, 0, os::kDateLong);
    // Looking for fragments, not whole strings, keeps the check independent of the order of the
    // date's parts.
    EXPECT_TRUE(brief.Find("1998") >= 0 && brief.Find(" 11:45") > 0 && brief.Find(":30") < 0) << brief;
    EXPECT_TRUE(full.Find("24") >= 0 && full.Find(" 11:45:30") > 0) << full;
}

} // namespace
