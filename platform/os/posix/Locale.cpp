/*
 * Formats dates and times with strftime, month first and on a 12-hour clock; the '-' in the
 * formats drops leading zeros, as in 3/7/2001.
 */
#include "platform/os/Locale.h"

#include <ctime>

namespace os
{
namespace
{

__attribute__((format(strftime, 1, 0))) CString FormatWith(const char* format, const CalendarTime& local)
{
    // The trip through CTime and localtime works out the weekday for the long date.
    const std::time_t seconds =
        CTime(local.year, local.month, local.day, local.hour, local.minute, local.second).GetTime();
    char text[200];
    return CString(text, std::strftime(text, sizeof text, format, std::localtime(&seconds)));
}

} // namespace

CString FormatDate(const CalendarTime& local, UINT flags)
{
    return FormatWith(flags & kDateLong ? "%A, %B %-d, %Y" : "%-m/%-d/%Y", local);
}

CString FormatTime(const CalendarTime& local, UINT flags)
{
    return FormatWith(flags & kTimeNoSeconds ? "%-I:%M %p" : "%-I:%M:%S %p", local);
}

} // namespace os
