/*
 * Expands a format string in one pass from left to right, copying plain characters and replacing
 * each conversion with a field of the given date or clock time. The composite conversions call
 * FormatTime again with a fixed pattern, so their parts follow the same rules as when written out
 * singly.
 */
#include "platform/base/TimeFormat.h"

namespace {

const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Monday comes first because QDate::dayOfWeek runs from 1 for Monday to 7 for Sunday.
const char *const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The width is a minimum: 7 at width 3 gives "007", and a longer value is kept whole. Without pad
// the width has no effect.
QString number(int value, int width, bool pad)
{
    return pad ? QString::number(value).rightJustified(width, QLatin1Char('0')) : QString::number(value);
}

} // namespace

QString FormatTime(const QDateTime &time, const QString &format)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    QString out;
    out.reserve(format.size() + 16);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A '%' that ends the format has no conversion after it and is copied as it stands.
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        QChar conversion = format.at(++i);
        bool pad = true;
        if (conversion == QLatin1Char('#') && i + 1 < format.size()) {
            pad = false;
            conversion = format.at(++i);
        }
        switch (conversion.toLatin1()) {
        case 'a': out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]).left(3); break;
        case 'A': out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]); break;
        case 'b': out += QString::fromLatin1(kMonths[date.month() - 1]).left(3); break;
        case 'B': out += QString::fromLatin1(kMonths[date.month() - 1]); break;
        case 'c': out += FormatTime(time, QStringLiteral("%m/%d/%y %H:%M:%S")); break;
        case 'd': out += number(date.day(), 2, pad); break;
        case 'H': out += number(clock.hour(), 2, pad); break;
        // The 12-hour clock has no 0: hours 0 and 12 both give 12, and 13 gives 1.
        case 'I': out += number(clock.hour() % 12 == 0 ? 12 : clock.hour() % 12, 2, pad); break;
        case 'j': out += number(date.dayOfYear(), 3, pad); break;
        case 'm': out += number(date.month(), 2, pad); break;
        case 'M': out += number(clock.minute(), 2, pad); break;
        case 'p': out += clock.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        case 'S': out += number(clock.second(), 2, pad); break;
        case 'x': out += FormatTime(time, QStringLiteral("%m/%d/%y")); break;
        case 'X': out += FormatTime(time, QStringLiteral("%H:%M:%S")); break;
        case 'y': out += number(date.year() % 100, 2, pad); break;
        case 'Y': out += QString::number(date.year()); break;
        case '%': out += QLatin1Char('%'); break;
        // An unknown conversion stays visible with its '%', though a '#' read before it is
        // dropped: "%#q" gives "%q".
        default:
            out += QLatin1Char('%');
            out += conversion;
            break;
        }
    }
    return out;
}
