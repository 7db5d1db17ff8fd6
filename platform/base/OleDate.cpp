/*
 * Converts between calendar dates and OLE day numbers. The constructors and SetDateTime encode
 * into m_dt and m_status; Split decodes, and the getters and Format reach it through CalendarDate
 * or ToQDateTime, which return an invalid Qt value unless the status is valid.
 */
#include "platform/base/OleDate.h"

#include "platform/base/TimeFormat.h"

#include <cmath>

namespace {

// Day 0. 1 January 1900 is therefore day 2.
const QDate kEpoch(1899, 12, 30);
constexpr double kMillisPerDay = 86400000.0;

} // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const QDateTime &time)
{
    if (!time.isValid()) {
        m_status = invalid;
        return;
    }
    const QDate date = time.date();
    const QTime clock = time.time();
    // Negative before the epoch: 29 December 1899 06:00 has days -1 and fraction 0.25, and is
    // stored as -1.25, not -0.75.
    const double days = static_cast<double>(kEpoch.daysTo(date));
    const double fraction = clock.msecsSinceStartOfDay() / kMillisPerDay;
    // Before the epoch the fraction still counts forward from midnight of that day.
    m_dt = days >= 0 ? days + fraction : days - fraction;
}

COleDateTime::COleDateTime(QDate date)
{
    if (!date.isValid()) {
        m_status = invalid;
        return;
    }
    m_dt = static_cast<double>(kEpoch.daysTo(date));
}

COleDateTime COleDateTime::GetCurrentTime()
{
    QDateTime now = QDateTime::currentDateTime();
    // Cut to whole seconds, so the stored fraction carries no milliseconds.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return COleDateTime(now);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime clock(hour, minute, second);
    // QDate accepts years outside 100 to 9999, so they are refused here, in line with IsDayNumber.
    if (year < 100 || year > 9999 || !date.isValid() || !clock.isValid()) {
        // A refused date does not leave the old value in place: the number becomes 0 and the
        // status invalid.
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    *this = COleDateTime(QDateTime(date, clock));
    return 0;
}

void COleDateTime::Split(QDate *date, QTime *time) const
{
    // Round to the millisecond first so that 0.99999999 of a day does not show as 23:59:59.
    const double whole = std::trunc(m_dt);
    double fraction = std::fabs(m_dt - whole);
    // For 2.75 the fraction 0.75 gives 64800000 ms, which is 18:00 on 1 January 1900.
    qint64 millis = std::llround(fraction * kMillisPerDay);
    qint64 days = static_cast<qint64>(whole);
    // Rounding can reach a full day, which QTime cannot hold: 2.999999999 rounds to 86400000 ms
    // and becomes day 3 at 00:00.
    if (millis >= static_cast<qint64>(kMillisPerDay)) {
        millis -= static_cast<qint64>(kMillisPerDay);
        days += m_dt >= 0 ? 1 : -1;
    }
    *date = kEpoch.addDays(days);
    *time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(millis));
}

QDateTime COleDateTime::ToQDateTime() const
{
    if (m_status != valid)
        return {};
    QDate date;
    QTime time;
    Split(&date, &time);
    return QDateTime(date, time);
}

QDate COleDateTime::CalendarDate() const
{
    // The day the number stands for, without the trip through local time (which reads the
    // time zone every time and never changes the day of a stored date).
    if (m_status != valid)
        return {};
    QDate date;
    QTime time;
    Split(&date, &time);
    return date;
}

int COleDateTime::GetYear() const
{
    // 0 when the value is invalid or null, as for the month and day.
    return CalendarDate().year();
}
int COleDateTime::GetMonth() const
{
    return CalendarDate().month();
}
int COleDateTime::GetDay() const
{
    return CalendarDate().day();
}
int COleDateTime::GetHour() const
{
    // -1 when the value is invalid or null, as for the minute and second.
    return ToQDateTime().time().hour();
}
int COleDateTime::GetMinute() const
{
    return ToQDateTime().time().minute();
}
int COleDateTime::GetSecond() const
{
    return ToQDateTime().time().second();
}
int COleDateTime::GetDayOfWeek() const
{
    // Qt counts Monday as 1 to Sunday as 7. Sunday becomes 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 =
    // 7.
    return ToQDateTime().date().dayOfWeek() % 7 + 1;
}

QString COleDateTime::Format(const QString &format) const
{
    // Tested before the general check, since null also differs from valid but has to give empty
    // text, not the error words.
    if (m_status == null)
        return {};
    if (m_status != valid)
        return QStringLiteral("Invalid DateTime");
    return FormatTime(ToQDateTime(), format);
}
