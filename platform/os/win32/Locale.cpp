#include "platform/os/Locale.h"

#include "platform/os/win32/Win32.h"

namespace os
{
namespace
{

CString FormatWith(decltype(GetDateFormatA)* format, const CalendarTime& local, UINT flags)
{
    SYSTEMTIME fields{};
    fields.wYear = local.year;
    fields.wMonth = local.month;
    fields.wDay = local.day;
    fields.wHour = local.hour;
    fields.wMinute = local.minute;
    fields.wSecond = local.second;

    char text[200];
    return format(LOCALE_USER_DEFAULT, flags, &fields, nullptr, text, sizeof text) ? text : "";
}

} // namespace

CString FormatDate(const CalendarTime& local, UINT flags)
{
    return FormatWith(GetDateFormatA, local, flags);
}

CString FormatTime(const CalendarTime& local, UINT flags)
{
    return FormatWith(GetTimeFormatA, local, flags);
}

} // namespace os
