#pragma once

#include <QString>

#include <compare>
#include <cstdint>

// A point in time as whole seconds since 1 January 1970 UTC, shown in local time.
class CTime
{
public:
    CTime() = default;
    explicit CTime(int64_t seconds) : m_time(seconds) {}
    // Local time; dst is the daylight-saving flag of mktime: -1 lets the system decide.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    static CTime GetCurrentTime();

    int64_t GetTime() const { return m_time; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime-style text of the local time, with English names (see FormatTime).
    QString Format(const QString &format) const;

    auto operator<=>(const CTime &) const = default;

private:
    int64_t m_time = 0;
};
