/*
 * Converts between the stored count of seconds and local calendar fields by the C library's time
 * zone rules. Each getter here breaks the count down afresh, so none depends on an earlier call,
 * and Format passes the same local fields on to FormatTime.
 */
#include "platform/base/Time.h"

#include "platform/base/TimeFormat.h"

#include <QDateTime>

#include <ctime>

namespace {

std::tm localParts(int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    localtime_r(&t, &parts);
    return parts;
}

} // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    std::tm parts{};
    // A tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2. mktime
    // also carries fields that overflow: 32 January becomes 1 February.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = dst;
    m_time = static_cast<int64_t>(std::mktime(&parts));
}

CTime CTime::GetCurrentTime()
{
    return CTime(static_cast<int64_t>(std::time(nullptr)));
}

int CTime::GetYear() const
{
    return localParts(m_time).tm_year + 1900;
}
int CTime::GetMonth() const
{
    return localParts(m_time).tm_mon + 1;
}
int CTime::GetDay() const
{
    return localParts(m_time).tm_mday;
}
int CTime::GetHour() const
{
    return localParts(m_time).tm_hour;
}
int CTime::GetMinute() const
{
    return localParts(m_time).tm_min;
}
int CTime::GetSecond() const
{
    return localParts(m_time).tm_sec;
}
int CTime::GetDayOfWeek() const
{
    return localParts(m_time).tm_wday + 1;
}

QString CTime::Format(const QString &format) const
{
    const std::tm parts = localParts(m_time);
    const QDateTime local(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                          QTime(parts.tm_hour, parts.tm_min, parts.tm_sec));
    return FormatTime(local, format);
}
