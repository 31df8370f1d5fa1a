#include "platform/Time.h"

#include <algorithm>
#include <ctime>

static_assert(sizeof(std::time_t) == 8, "dates after 2038 need a 64-bit time_t");

CTime::CTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    m_seconds = std::max<std::int64_t>(std::mktime(&fields), 0);
}

CTime CTime::Now()
{
    return CTime(std::time(nullptr));
}

CalendarTime CTime::GetLocal() const
{
    // The Windows run-time stops at the year 3000; both builds keep to that.
    constexpr std::int64_t kLatest = 32'503'680'000;
    const std::time_t seconds = m_seconds;
    const std::tm* fields = seconds >= 0 && seconds <= kLatest ? std::localtime(&seconds) : nullptr;
    if (!fields)
        return {1970, 1, 1, 0, 0, 0};
    return {fields->tm_year + 1900, fields->tm_mon + 1, fields->tm_mday,
            fields->tm_hour,        fields->tm_min,     fields->tm_sec};
}
