#pragma once

#include "platform/base/Time.h"
#include "platform/base/Types.h"

#include <QDate>
#include <QString>

// Reads the date texts of an import column in one of six fixed formats and keeps only dates
// the program can store: 1 January 1970 to 17 January 2038.
//
// Format codes: 0 "mmddyy", 1 "mmddyyyy", 2 "mm/dd/yy", 3 "mm/dd/yyyy", 4 "mm-dd-yy",
// 5 "mm-dd-yyyy". The Date Format dialog lists them in another order: see FormatFromListIndex.
class CDateParser
{
public:
    CDateParser();
    virtual ~CDateParser() = default;

    void SetFormat(int code) { m_nFormat = code; }
    int GetFormat() const { return m_nFormat; }
    // On success the date is kept (local midnight of the day).
    BOOL Parse(const QString &text);
    CTime GetTime() const;
    // The same day, without a trip through the local time zone.
    QDate GetDate() const { return m_date; }
    BOOL Validate(int day, int month, int year) const;

    // The format code of an entry of the Date Format dialog's list.
    static int FormatFromListIndex(int index);
    // The dialog's list texts, in list order.
    static const char *const kListTexts[6];

private:
    BOOL ParseCompact(const QString &text, int &day, int &month, int &year) const;
    BOOL ParseSeparated(const QString &text, int &day, int &month, int &year) const;

    int m_aDaysPerMonth[12];
    QDate m_date;
    int m_nFormat = 0;
};
