#pragma once

#include <QDateTime>
#include <QString>

// A date and time kept as the OLE day number: days since 30 December 1899, with the
// time of day as the fraction. The databases and archives store exactly this double.
class COleDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    // A day number no date stands for (NaN, infinite, before the year 100 or after 9999) makes
    // an invalid value, as a damaged file or row can hold one.
    COleDateTime(double dayNumber) // NOLINT: implicit, as the stored value
        : m_dt(dayNumber), m_status(IsDayNumber(dayNumber) ? valid : invalid)
    {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(const QDateTime &time);
    // Midnight of the day.
    explicit COleDateTime(QDate date);

    static COleDateTime GetCurrentTime();
    // True for the day numbers of 1 January 100 to the end of 31 December 9999.
    static bool IsDayNumber(double dayNumber) { return dayNumber > -657435.0 && dayNumber < 2958466.0; }

    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

    operator double() const { return m_dt; } // NOLINT: the stored value
    double GetDayNumber() const { return m_dt; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday, as the class library counts

    // Local date and time this value stands for; invalid for an invalid or null value.
    QDateTime ToQDateTime() const;
    QString Format(const QString &format) const;

    bool operator==(const COleDateTime &other) const { return m_dt == other.m_dt && m_status == other.m_status; }
    bool operator!=(const COleDateTime &other) const { return !(*this == other); }
    bool operator<(const COleDateTime &other) const { return m_dt < other.m_dt; }

private:
    void Split(QDate *date, QTime *time) const;
    QDate CalendarDate() const;
};
