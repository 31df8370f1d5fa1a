#pragma once

#include "platform/String.h"
#include "platform/Time.h"

// Dates and times in the user's format. The POSIX side always writes them as in the United States.
namespace os
{

// The values of the Windows flags.
constexpr UINT kDateShort = 1;
constexpr UINT kDateLong = 2;
constexpr UINT kTimeNoSeconds = 2;

CString FormatDate(const CalendarTime& local, UINT flags);
CString FormatTime(const CalendarTime& local, UINT flags);

} // namespace os
