/*
 * Checks conversion between local fields and times, including fields out of range and times that
 * can't be expressed.
 */
#include "platform/Time.h"

#include "tests/support/Printers.h"

namespace
{

TEST(Time, LocalFieldsGoBothWaysAndCarryOver)
{
    EXPECT_EQ(CTime(1999, 7, 31, 23, 59, 59).GetLocal(), (CalendarTime{1999, 7, 31, 23, 59, 59}));
    // 2100 has no 29 February, so this starts as 1 March; hour 24 adds a day and 62 seconds make
    // 1:02.
    EXPECT_EQ(CTime(2100, 2, 29, 24, 0, 62).GetLocal(), (CalendarTime{2100, 3, 2, 0, 1, 2}));
    EXPECT_EQ(CTime(2100, 1, 1, 0, 0, 0) - CTime(2000, 1, 1, 0, 0, 0), CTimeSpan(36525, 0, 0, 0));
}

TEST(Time, WhatTheSystemCannotExpressIsTheEpoch)
{
    const CalendarTime epoch{1970, 1, 1, 0, 0, 0};
    EXPECT_EQ(CTime(1960, 1, 1, 0, 0, 0), CTime());
    EXPECT_EQ(CTime(-1).GetLocal(), epoch);
    EXPECT_EQ(CTime(std::numeric_limits<std::int64_t>::max()).GetLocal(), epoch);
}

} // namespace
