/*
 * Converts between CTime and the time formats of DOS, Windows files and the Macintosh. The DOS
 * pair goes through calendar fields that are packed into bits, while the others only change the
 * unit or the starting year of a count of seconds. Where a value might not fit its target, it is
 * clamped before the arithmetic, so that nothing wraps around.
 */
#include "framework/utilities/DateTime.h"

#include <algorithm>

namespace
{

constexpr CalendarTime kFirstDosTime{1980, 1, 1, 0, 0, 0};
constexpr CalendarTime kLastDosTime{2107, 12, 31, 23, 59, 58};

CalendarTime GetLocalInDosRange(CTime time)
{
    // Any time in the year 2128, so that GetLocal is never asked for one it cannot express.
    const CTime beyondDosRange(5'000'000'000);
    const CalendarTime local = std::min(time, beyondDosRange).GetLocal();
    // Comparing years is enough, as the two limits stand at the very ends of their years.
    if (local.year < kFirstDosTime.year)
        return kFirstDosTime;
    return local.year > kLastDosTime.year ? kLastDosTime : local;
}

} // namespace

CString FormatDateTime(CTime time, UINT timeFlags, UINT dateFlags)
{
    const CalendarTime local = time.GetLocal();
    return os::FormatDate(local, dateFlags) + ' ' + os::FormatTime(local, timeFlags);
}

DosDateTime TimeToDosDateTime(CTime time)
{
    const CalendarTime local = GetLocalInDosRange(time);
    // The year takes the bits from 9 up, the month bits 5 to 8, the day the low five. 5 March 2024
    // gives 44 << 9 | 3 << 5 | 5 = 0x5865. Seconds are halved to fit five bits, so an odd one is
    // lost.
    return {static_cast<std::uint16_t>((local.year - kFirstDosTime.year) << 9 | local.month << 5 | local.day),
            static_cast<std::uint16_t>(local.hour << 11 | local.minute << 5 | local.second / 2)};
}

CTime DosDateTimeToTime(std::uint16_t date, std::uint16_t time)
{
    // Four bits can hold a month of 0 or 13 to 15, which become 1 and 12; a day of 0 becomes 1.
    return CTime(kFirstDosTime.year + (date >> 9), std::clamp(date >> 5 & 0x0F, 1, 12),
                 std::max(date & 0x1F, 1), time >> 11, time >> 5 & 0x3F, 2 * (time & 0x1F));
}

CTime SystemTimeToTime(const CalendarTime& local)
{
    return CTime(local.year, local.month, local.day, local.hour, local.minute, local.second);
}

CTime FileTimeToTime(std::uint64_t fileTime)
{
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    constexpr std::uint64_t kSecondsFrom1601To1970 = 11'644'473'600;
    // The max comes before the subtraction, which is unsigned and would wrap for times before
    // 1970.
    return CTime(std::max(fileTime / kTicksPerSecond, kSecondsFrom1601To1970) - kSecondsFrom1601To1970);
}

constexpr std::int64_t kSecondsFrom1904To1970 = 2'082'844'800;

std::uint32_t UnixToMacTime(std::int64_t seconds)
{
    // The latest Unix time whose sum with the offset still fits 32 bits: 4294967295 - 2082844800 =
    // 2212122495.
    constexpr std::int64_t kLatest = std::numeric_limits<std::uint32_t>::max() - kSecondsFrom1904To1970;
    return static_cast<std::uint32_t>(std::clamp(seconds, -kSecondsFrom1904To1970, kLatest) +
                                      kSecondsFrom1904To1970);
}

std::int64_t MacToUnixTime(std::uint32_t seconds)
{
    // Widened first so that the result can be negative: 0 gives -2082844800.
    return std::int64_t{seconds} - kSecondsFrom1904To1970;
}
