#pragma once

#include <QDate>
#include <QString>

// The checks and conversions of what the user types on a record page, free of widgets.
// Each check gives the text to show the user; an empty text means the entry passes.
class CRecordEntry
{
public:
    static constexpr int kNumberLimit = 100000;
    static constexpr int kFirstYear = 1970;
    // Stored dates are time values, which end in January 2038.
    static constexpr int kLastYear = 2037;

    // Digits with "-" only as the first character, within -100,000 to 100,000; empty passes.
    static QString CheckNumber(const QString &text);
    // The stored value of a checked Number entry: the missing code for an empty one.
    static int NumberValue(const QString &text);

    // Digits with at most one "." and "-" only as the first character, within what stored
    // hundredths hold (-19,999,999.99 to 19,999,999.99); empty passes. The message names the
    // variable.
    static QString CheckDecimal(const QString &text, const QString &name);
    // The stored form of a checked Decimal entry, worked out on its digits: hundredths, the
    // third decimal rounding half away from zero. The missing code for an empty entry or one
    // that does not pass.
    static int DecimalValue(const QString &text);

    enum DateCheck { kDateEmpty, kDateValid, kDateInvalid, kDateOutOfRange };
    // The three parts as numbers, whatever the machine's locale: a real calendar day with a
    // four-digit year from 1970 to the last year. The day is set when valid.
    static DateCheck CheckDate(const QString &month, const QString &day, const QString &year, QDate *date = nullptr);
    // The box for a refused date; empty for an empty or valid one.
    static QString DateMessage(DateCheck check, const QString &month, const QString &day, const QString &year,
                               const QString &name);

    // First [Middle] Last (ID) - Year.
    static QString SheetCaption(const QString &first, const QString &middle, const QString &last, const QString &id,
                                int year);
};
