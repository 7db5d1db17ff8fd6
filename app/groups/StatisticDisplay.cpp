/*
 * Turns a stored statistic into the text a report shows: stored units become shown units, the
 * magnitude is written out as a plain decimal text, and that text is rounded digit by digit, with
 * the sign put back last. The rounding works on text because a binary number cannot hold most
 * decimal halves exactly. Format and FormatSingle differ in how they find the text: fifteen
 * significant digits for a double, the shortest text that reads back for a float.
 */
#include "app/groups/StatisticDisplay.h"

#include "app/database/CategoryValue.h"
#include "app/database/ColumnDesc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The digits of a non-negative decimal text ("206.105") rounded half up to shown places.
QString RoundDecimalText(const std::string &text, int decimals)
{
    const size_t dot = text.find('.');
    std::string digits = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    const size_t shown = static_cast<size_t>(decimals);
    // The first dropped digit alone decides: 206.105 to two places drops a 5 and becomes 206.11.
    const bool up = fraction.size() > shown && fraction[shown] >= '5';
    fraction.resize(shown, '0');
    digits += fraction;
    if (up) {
        size_t i = digits.size();
        // A carry runs left through the nines: 9.996 to two places leaves the digits 999, which
        // become 000 and get a leading 1, for 10.00.
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    // Counted from the right, since a carry may have made the digits one longer.
    const std::string whole = digits.substr(0, digits.size() - shown);
    if (shown == 0)
        return QString::fromStdString(whole);
    return QString::fromStdString(whole + '.' + digits.substr(digits.size() - shown));
}

bool IsZeroText(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
}

// A magnitude written to 15 significant digits, which absorbs the last-bit errors of a
// division (20610.5 / 100 may land a bit below 206.105) without touching a real digit.
std::string FifteenDigits(double magnitude)
{
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", magnitude);
    double nearest = 0.0;
    std::from_chars(scientific, scientific + std::char_traits<char>::length(scientific), nearest);
    // The plain text of a double can have more than 300 digits before the point.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, nearest, std::chars_format::fixed);
    if (error != std::errc())
        return std::string();
    return std::string(buffer, end);
}

QString Signed(bool negative, const QString &magnitude)
{
    // -0.004 to two places is 0.00 and loses its sign.
    return negative && !IsZeroText(magnitude) ? QStringLiteral("-") + magnitude : magnitude;
}

} // namespace

double CStatisticDisplay::ToShown(double stored, int columnType)
{
    // The two codes are marks, not amounts, so they must not be divided.
    if (columnType != CT_DECIMAL || stored == VALUE_MISSING || stored == VALUE_NONE)
        return stored;
    return stored / 100.0;
}

double CStatisticDisplay::ToShown(double stored, const CColumnDesc &desc)
{
    return ToShown(stored, desc.GetType());
}

QString CStatisticDisplay::Format(double shown, int decimals)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (!std::isfinite(shown))
        return QString::number(shown);
    const std::string text = FifteenDigits(std::fabs(shown));
    if (text.empty())
        return QString::number(shown, 'f', decimals);
    return Signed(std::signbit(shown), RoundDecimalText(text, decimals));
}

QString CStatisticDisplay::FormatSingle(float shown, int decimals)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (!std::isfinite(shown))
        return QString::number(static_cast<double>(shown));
    // The shortest decimal that reads back as this float is the value a computation gave.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(shown), std::chars_format::fixed);
    if (error != std::errc())
        return QString::number(static_cast<double>(shown), 'f', decimals);
    return Signed(std::signbit(shown), RoundDecimalText(std::string(buffer, end), decimals));
}

double CStatisticDisplay::FromSingle(float value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The plain widening stays as the result if the text cannot be made.
    double result = static_cast<double>(value);
    if (error == std::errc())
        std::from_chars(buffer, end, result);
    return result;
}

double CStatisticDisplay::Round(double shown, int decimals)
{
    // Goes through the text, so that the number and its display cannot round differently.
    return std::isfinite(shown) ? Format(shown, decimals).toDouble() : shown;
}

QString CStatisticDisplay::FormatStored(double stored, const CColumnDesc &desc, int decimals)
{
    return Format(ToShown(stored, desc), decimals);
}
