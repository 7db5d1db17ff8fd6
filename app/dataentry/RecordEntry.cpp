/*
 * Turns the text typed on a record page into the integers the database stores, and says why an
 * entry is refused. A page runs the check first and converts only what passed: NumberValue relies
 * on that order, because it cannot report bad text itself. CheckDecimal asks DecimalValue whether
 * the value fits, so the message and the stored form share one limit. VALUE_MISSING stands for an
 * empty number or decimal. No state is kept between calls.
 */
#include "app/dataentry/RecordEntry.h"

#include "app/database/ColumnDesc.h"

#include <algorithm>

namespace {

// Digits only, with an optional leading minus sign; at least one digit.
bool IsSignedDigits(const QString &text)
{
    // A lone "-" gives start 1, which equals its size, so it fails just as an empty text does.
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (start == text.size())
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        // isDigit also accepts digits of other scripts; the bound of 127 leaves only 0 to 9.
        if (!text[i].isDigit() || text[i].unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

QString CRecordEntry::CheckNumber(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Tested before the conversion because toLongLong would also take a plus sign or surrounding
    // blanks.
    if (!IsSignedDigits(text))
        return QStringLiteral("Numerical data can not contain letters.");
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // The text is all digits here, so ok is false only when the number overflows 64 bits; that
    // gets the range message too.
    if (!ok || value > kNumberLimit || value < -kNumberLimit)
        return QStringLiteral("Numerical data can not be greater than 100,000 or less than -100,000");
    return {};
}

int CRecordEntry::NumberValue(const QString &text)
{
    // toInt gives 0 for text it cannot read, so unchecked input would be stored as a real 0.
    return text.isEmpty() ? VALUE_MISSING : text.toInt();
}

QString CRecordEntry::CheckDecimal(const QString &text, const QString &name)
{
    if (text.isEmpty())
        return {};
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    // Only the first point splits the text. A second one stays in the fraction, where the digit
    // loop refuses it: "1.2.3" leaves "2.3".
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // An empty or "-" whole part is allowed so that ".5" and "-.5" pass.
    const bool wholeOk = whole.isEmpty() || whole == QLatin1String("-") || IsSignedDigits(whole);
    bool fractionOk = true;
    for (const QChar c : fraction)
        fractionOk = fractionOk && c.isDigit() && c.unicode() <= 127;
    // The last clause refuses entries without a single digit, such as "-", "." and "-."; "5."
    // passes.
    if (!wholeOk || !fractionOk || (whole.size() <= (whole.startsWith(QLatin1Char('-')) ? 1 : 0) && fraction.isEmpty()))
        return text + QStringLiteral(" is not a decimal number for ") + name +
               QStringLiteral(". Use digits, one decimal point and a leading minus sign only.");
    // What stored hundredths can hold, as the import takes it: a value the file already holds
    // always passes again.
    if (DecimalValue(text) == VALUE_MISSING)
        return text + QStringLiteral(" for ") + name +
               QStringLiteral(" can not be greater than 19,999,999.99 or less than -19,999,999.99.");
    return {};
}

int CRecordEntry::DecimalValue(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // A length of -1 takes the rest of the text. For "-12.5" the point is at 3, so two characters
    // from position 1 give "12".
    const QString whole = text.mid(negative ? 1 : 0, point < 0 ? -1 : point - (negative ? 1 : 0));
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return VALUE_MISSING;
    const auto digitsOnly = [](const QString &digits) {
        return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!digitsOnly(whole) || !digitsOnly(fraction))
        return VALUE_MISSING;
    // Leading zeros say nothing; more digits than this are far beyond the limit.
    qsizetype first = 0;
    while (first < whole.size() && whole[first] == u'0')
        ++first;
    // At most nine digits keep the multiplication by 100 far inside 64 bits; the exact limit is
    // tested on the result below.
    if (whole.size() - first > 9)
        return VALUE_MISSING;
    qint64 hundredths = whole.mid(first).toLongLong() * 100;
    // Decimals that were not typed count as 0, so "1.5" becomes 150.
    const auto digit = [&fraction](int at) { return at < fraction.size() ? fraction[at].unicode() - u'0' : 0; };
    // "12.345" gives 1200 + 34 + 1 = 1235, and "0.999" carries over to 100. Digits after the third
    // are ignored.
    hundredths += digit(0) * 10 + digit(1) + (digit(2) >= 5 ? 1 : 0);
    // Compared before the sign is applied, so both ends have the same limit and no real value
    // equals the missing code: 19999999.995 rounds to 2000000000 and is refused.
    if (hundredths >= VALUE_MISSING)
        return VALUE_MISSING;
    return static_cast<int>(negative ? -hundredths : hundredths);
}

CRecordEntry::DateCheck CRecordEntry::CheckDate(const QString &month, const QString &day, const QString &year,
                                                QDate *date)
{
    // Only three empty parts count as no date; a partly filled one fails toInt below and is
    // invalid.
    if (month.isEmpty() && day.isEmpty() && year.isEmpty())
        return kDateEmpty;
    bool okMonth = false, okDay = false, okYear = false;
    const int m = month.toInt(&okMonth);
    const int d = day.toInt(&okDay);
    const int y = year.toInt(&okYear);
    if (!okMonth || !okDay || !okYear || !QDate::isValid(y, m, d))
        return kDateInvalid;
    // "99" is a real year to QDate and is refused here as out of range. The length test also stops
    // "02000", which reads as 2000.
    if (year.size() != 4 || y < kFirstYear || y > kLastYear)
        return kDateOutOfRange;
    if (date)
        *date = QDate(y, m, d);
    return kDateValid;
}

QString CRecordEntry::DateMessage(DateCheck check, const QString &month, const QString &day, const QString &year,
                                  const QString &name)
{
    const QString text = month + QLatin1Char('/') + day + QLatin1Char('/') + year;
    switch (check) {
    case kDateInvalid: return text + QStringLiteral(" is an invalid date for ") + name;
    case kDateOutOfRange:
        return text + QStringLiteral(" for ") + name +
               QStringLiteral(" does not fall between  allowable dates  ( (1/1/1970)  - (12/31/2037) )  ");
    default: return {};
    }
}

QString CRecordEntry::SheetCaption(const QString &first, const QString &middle, const QString &last, const QString &id,
                                   int year)
{
    QString caption = first + QLatin1Char(' ');
    if (!middle.isEmpty())
        caption += middle + QLatin1Char(' ');
    // The ID and year follow even when the names are empty.
    return caption + last + QStringLiteral(" (") + id + QStringLiteral(")") + QStringLiteral(" - ") +
           QString::number(year);
}
