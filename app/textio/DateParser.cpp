/*
 * Turns import text into a date in two stages. Parse picks a reader by format code, ParseCompact
 * for codes 0 and 1 and ParseSeparated for 2 to 5, and the reader only splits the text and
 * completes the year. Validate then checks the calendar and the storable range, and only a date
 * that passes replaces m_date.
 */
#include "app/textio/DateParser.h"

#include <QDate>

namespace {

bool AllDigits(const QString &text)
{
    // Only ASCII digits pass, which DigitsValue relies on when it subtracts '0'. An empty text
    // passes too.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Digits only, so the value cannot overflow for the short parts a date has; longer parts
// are refused before they are read.
int DigitsValue(const QString &text)
{
    int value = 0;
    for (const QChar c : text)
        value = value * 10 + (c.unicode() - '0');
    return value;
}

} // namespace

const char *const CDateParser::kListTexts[6] = {"mm/dd/yy", "mm/dd/yyyy", "mmddyy",
                                                "mmddyyyy", "mm-dd-yy",   "mm-dd-yyyy"};

CDateParser::CDateParser() : m_aDaysPerMonth{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31} {}

int CDateParser::FormatFromListIndex(int index)
{
    static constexpr int codes[6] = {2, 3, 0, 1, 4, 5};
    // List entry 0, "mm/dd/yy", gives code 2; an index outside the list gives code 0.
    return index >= 0 && index < 6 ? codes[index] : 0;
}

BOOL CDateParser::ParseCompact(const QString &text, int &day, int &month, int &year) const
{
    if (!AllDigits(text))
        return FALSE;
    const int yearDigits = m_nFormat == 0 ? 2 : 4;
    const int length = static_cast<int>(text.size());
    // Month and day take two digits each, or one when the text is one or two shorter.
    const int shortBy = 4 + yearDigits - length;
    if (shortBy < 0 || shortBy > 2)
        return FALSE;
    // The month loses its leading zero first, then the day: in format 0, "010599", "10599" and
    // "1599" all give 5 January 1999.
    const int monthDigits = shortBy == 2 ? 1 : (shortBy == 1 ? 1 : 2);
    const int dayDigits = shortBy == 2 ? 1 : 2;
    month = DigitsValue(text.mid(0, monthDigits));
    day = DigitsValue(text.mid(monthDigits, dayDigits));
    year = DigitsValue(text.mid(monthDigits + dayDigits));
    // 70 to 99 become 1970 to 1999, and 0 to 69 become 2000 to 2069, of which Validate refuses
    // those after 2038.
    if (yearDigits == 2)
        year += year > 69 ? 1900 : 2000;
    return TRUE;
}

BOOL CDateParser::ParseSeparated(const QString &text, int &day, int &month, int &year) const
{
    const QChar separator = m_nFormat <= 3 ? QLatin1Char('/') : QLatin1Char('-');
    const qsizetype first = text.indexOf(separator);
    const qsizetype second = first < 0 ? -1 : text.indexOf(separator, first + 1);
    const QString monthPart = (first < 0 ? text : text.left(first)).trimmed();
    const QString dayPart = first < 0 ? QString() : text.mid(first + 1, second < 0 ? -1 : second - first - 1).trimmed();
    // Any further separator stays in the year part and fails the digit test below.
    const QString yearPart = second < 0 ? QString() : text.mid(second + 1).trimmed();
    if ((m_nFormat == 3 || m_nFormat == 5) && yearPart.size() != 4)
        return FALSE;
    for (const QString *part : {&monthPart, &dayPart, &yearPart}) {
        if (!AllDigits(*part) || part->size() > 4)
            return FALSE;
    }
    month = DigitsValue(monthPart);
    day = DigitsValue(dayPart);
    year = DigitsValue(yearPart);
    if (year < 70)
        year += 2000;
    else if (year < 100)
        year += 1900;
    return TRUE;
}

BOOL CDateParser::Parse(const QString &text)
{
    if (m_nFormat < 0 || m_nFormat > 5)
        return FALSE;
    const QString trimmed = text.trimmed();
    int day = 0;
    int month = 0;
    int year = 0;
    const BOOL read =
        m_nFormat <= 1 ? ParseCompact(trimmed, day, month, year) : ParseSeparated(trimmed, day, month, year);
    if (!read || !Validate(day, month, year))
        return FALSE;
    const QDate date(year, month, day);
    if (!date.isValid())
        return FALSE;
    // Reached only on success; after a failure the date of an earlier call remains, so the result
    // must be checked.
    m_date = date;
    return TRUE;
}

CTime CDateParser::GetTime() const
{
    return m_date.isValid() ? CTime(m_date.year(), m_date.month(), m_date.day(), 0, 0, 0) : CTime();
}

BOOL CDateParser::Validate(int day, int month, int year) const
{
    // The month is tested first because it indexes the table, where February has 29 days; the
    // leap-year test follows.
    if (month < 1 || month > 12 || day < 1 || day > m_aDaysPerMonth[month - 1])
        return FALSE;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return FALSE;
    if (year >= 1970 && year <= 2037)
        return TRUE;
    return year == 2038 && month == 1 && day <= 17;
}
