#include "platform/base/Text.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <string>

namespace {

bool isBlank(QChar c)
{
    // The C locale's isspace.
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Position after the blanks and the sign; negative tells whether a '-' was read.
qsizetype skipBlanksAndSign(QStringView text, bool *negative)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    *negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        *negative = text[i] == u'-';
        ++i;
    }
    return i;
}

// Decimal order of magnitude of a number collected by AtoF (digits [. digits] [e sign digits]),
// only its sign matters: positive for huge values, negative for tiny ones.
long long decimalOrder(const std::string &number)
{
    const auto e = number.find('e');
    const std::string mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        const bool minus = number[e + 1] == '-';
        for (size_t k = e + 1; k < number.size(); ++k) {
            if (number[k] >= '0' && number[k] <= '9' && exponent < 1000000000)
                exponent = exponent * 10 + (number[k] - '0');
        }
        exponent = minus ? -exponent : exponent;
    }
    const auto first = mantissa.find_first_not_of("0.");
    if (first == std::string::npos)
        return 0;
    const auto point = mantissa.find('.');
    const long long pointAt =
        point == std::string::npos ? static_cast<long long>(mantissa.size()) : static_cast<long long>(point);
    const long long at = static_cast<long long>(first);
    // Digit positions left of the point count from 0 upwards, right of it from -1 downwards.
    const long long order = at < pointAt ? pointAt - at - 1 : pointAt - at;
    return order + exponent;
}

} // namespace

int AtoI(QStringView text)
{
    bool negative = false;
    qsizetype i = skipBlanksAndSign(text, &negative);
    // Accumulate the magnitude in 64 bits and stop growing it once it is out of range.
    constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    if (negative)
        return magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

double AtoF(QStringView text)
{
    bool negative = false;
    const qsizetype start = skipBlanksAndSign(text, &negative);
    // Collect the longest prefix of the form digits [. digits] [e [sign] digits].
    std::string number;
    qsizetype i = start;
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true)
        number += static_cast<char>(text[i].unicode());
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, anyDigit = true)
            number += static_cast<char>(text[i].unicode());
    }
    if (!anyDigit)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += static_cast<char>(text[j++].unicode());
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j)
                exponent += static_cast<char>(text[j].unicode());
            number += exponent;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) // from_chars leaves the value alone
        value = decimalOrder(number) > 0 ? DBL_MAX : 0.0;
    return negative ? -value : value;
}

QString FromWindows1252(QByteArrayView bytes)
{
    // 0x80-0x9F differ from Latin-1; the five unassigned bytes keep their C1 value.
    static const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return text;
}

bool HasControlCharacter(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

QString ControlCharacterMessage(const QString &what)
{
    return QStringLiteral("The %1 may not contain control characters.").arg(what);
}

bool HasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

QString CheckStorableText(QStringView text, const QString &what)
{
    // Most texts hold neither kind of character: one pass tells, the checks below say which.
    bool suspect = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF)) {
            suspect = true;
            break;
        }
    }
    if (!suspect)
        return {};
    if (HasControlCharacter(text))
        return ControlCharacterMessage(what);
    if (HasLoneSurrogate(text))
        return QStringLiteral("The %1 holds a character that cannot be stored as typed.").arg(what);
    return {};
}

QString MessageExcerpt(QStringView text)
{
    constexpr qsizetype kShown = 60;
    if (text.size() <= kShown)
        return text.toString();
    // A character of two halves is kept whole or left out.
    const qsizetype cut = text[kShown - 1].isHighSurrogate() ? kShown - 1 : kShown;
    return text.left(cut).toString() + QStringLiteral("...");
}

QString TooLongTextMessage(const QString &what, int maximum)
{
    return QStringLiteral("The %1 may have at most %2 characters.").arg(what).arg(maximum);
}
