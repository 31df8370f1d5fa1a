#pragma once

#include <compare>
#include <cstdint>

class CTimeSpan
{
public:
    explicit CTimeSpan(std::int64_t seconds = 0) : m_seconds(seconds) {}
    CTimeSpan(int days, int hours, int minutes, int seconds)
        : m_seconds(((days * std::int64_t{24} + hours) * 60 + minutes) * 60 + seconds)
    {
    }

    std::int64_t GetTotalSeconds() const { return m_seconds; }
    auto operator<=>(const CTimeSpan&) const = default;

private:
    std::int64_t m_seconds;
};

// The fields of a local date and time; months and days count from 1.
struct CalendarTime
{
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;

    bool operator==(const CalendarTime&) const = default;
};

// A moment, in seconds since 1970 in universal time.
class CTime
{
public:
    explicit CTime(std::int64_t seconds = 0) : m_seconds(seconds) {}
    // From local time. Fields beyond their range carry over; a date the system cannot express gives 0.
    CTime(int year, int month, int day, int hour, int minute, int second);

    static CTime Now();

    std::int64_t GetTime() const { return m_seconds; }
    // A moment the system cannot express gives the fields of 1 January 1970.
    CalendarTime GetLocal() const;

    auto operator<=>(const CTime&) const = default;
    CTime operator+(CTimeSpan span) const { return CTime(m_seconds + span.GetTotalSeconds()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_seconds - span.GetTotalSeconds()); }
    CTimeSpan operator-(CTime other) const { return CTimeSpan(m_seconds - other.m_seconds); }

private:
    std::int64_t m_seconds;
};
