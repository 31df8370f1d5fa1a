#pragma once

#include "platform/os/Locale.h"

// The date, a blank and the time in the user's format. The flags are those of platform/os/Locale.h.
CString FormatDateTime(CTime time, UINT timeFlags, UINT dateFlags);

// A local time as MS-DOS packs it, to two seconds.
struct DosDateTime
{
    std::uint16_t date;
    std::uint16_t time;

    bool operator==(const DosDateTime&) const = default;
};

// A time outside the years 1980 to 2107 gives the nearest one inside.
DosDateTime TimeToDosDateTime(CTime time);
// A month or day that no calendar has gives the nearest month, or the first day.
CTime DosDateTimeToTime(std::uint16_t date, std::uint16_t time);

// These give 0 for a time before 1970. A file time counts 100 ns from 1601, in universal time.
CTime SystemTimeToTime(const CalendarTime& local);
CTime FileTimeToTime(std::uint64_t fileTime);

// Seconds since 1904; a time outside the years 1904 to 2040 gives the nearest one inside.
std::uint32_t UnixToMacTime(std::int64_t seconds);
// The other way, for any value of a Macintosh date field.
std::int64_t MacToUnixTime(std::uint32_t seconds);
