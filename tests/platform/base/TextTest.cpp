/*
 * Pins down the text helpers at their edges: reading numbers, decoding Windows-1252, checking that
 * a text can be stored, and shortening texts for messages. The larger sets of cases are local
 * tables of input and expected result, with the input added to the failure output. The storage and
 * excerpt tests turn on UTF-16 surrogate pairs, which have to be kept or dropped whole.
 */
#include "platform/base/Text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace {

TEST(Text, AtoIReadsLikeTheCLibrary)
{
    // Blanks are skipped, one sign may stand directly before the digits, and the first other
    // character ends the number: "  \t-17abc" gives -17 but "- 5" gives 0. Values out of range
    // clamp to INT_MAX or INT_MIN instead of wrapping.
    const struct
    {
        const char *text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  \t-17abc", -17},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"12 34", 12},
        {"3.9", 3},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AtoI(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Text, AtoIAcceptsOnlyAsciiDigits)
{
    EXPECT_EQ(AtoI(QStringLiteral("\u0663")), 0); // Arabic-Indic three
}

TEST(Text, AtoFReadsLikeTheCLibrary)
{
    // An exponent counts only with digits behind it, so "7e+" reads as 7. Overflow clamps to
    // DBL_MAX rather than infinity, and underflow gives 0.
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"12.5", 12.5},   {"  -0.25x", -0.25}, {"+3", 3.0},          {".5", 0.5},     {"5.", 5.0}, {"1e3", 1000.0},
        {"2.5E-1", 0.25}, {"7e", 7.0},         {"7e+", 7.0},         {"", 0.0},       {".", 0.0},  {"x1", 0.0},
        {"1,5", 1.0},     {"1e999", DBL_MAX},  {"-1e999", -DBL_MAX}, {"1e-999", 0.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AtoF(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Text, AtoFTellsHugeFromTinyWithoutAnExponent)
{
    // With no exponent to look at, the size has to come from the digits: 400 nines exceed DBL_MAX,
    // about 1.8e308, while 400 zeros after the point fall below the smallest double.
    EXPECT_EQ(AtoF(QString(400, QLatin1Char('9'))), DBL_MAX);
    EXPECT_EQ(AtoF(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")), 0.0);
}

TEST(Text, Windows1252MapsTheHighControlRange)
{
    EXPECT_EQ(FromWindows1252("\x80\x97\x9f\xe9"), QStringLiteral("\u20ac\u2014\u0178\u00e9"));
    EXPECT_EQ(FromWindows1252("plain"), QStringLiteral("plain"));
}

TEST(Text, OneRuleTellsWhichTextsCanBeStoredAsTyped)
{
    // The two surrogates of U+1F600. Either one alone is no character and has no valid UTF-8 form.
    const QString high(QChar(0xD83D));
    const QString low(QChar(0xDE00));
    const struct
    {
        QString text;
        QString message;
    } cases[] = {
        {QStringLiteral("Plain name 42"), QString()},
        {QString::fromUtf8("Zoë 😀"), QString()}, // a character of two halves, whole
        {QStringLiteral("a\tb"), QStringLiteral("The Student ID may not contain control characters.")},
        {QStringLiteral("x") + QChar(0x7F), QStringLiteral("The Student ID may not contain control characters.")},
        {QStringLiteral("Ann") + high,
         QStringLiteral("The Student ID holds a character that cannot be stored as typed.")},
        {low + QStringLiteral("Ann"),
         QStringLiteral("The Student ID holds a character that cannot be stored as typed.")},
        {high + high + low, QStringLiteral("The Student ID holds a character that cannot be stored as typed.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckStorableText(c.text, QStringLiteral("Student ID")), c.message) << c.text.toStdString();
}

TEST(Text, MessagesQuoteAtMostSixtyCharacters)
{
    // The limit is inclusive, and the dots come on top of the sixty characters.
    EXPECT_EQ(MessageExcerpt(QString(60, QLatin1Char('a'))), QString(60, QLatin1Char('a')));
    EXPECT_EQ(MessageExcerpt(QString(100000, QLatin1Char('a'))), QString(60, QLatin1Char('a')) + QStringLiteral("..."));
    // A character of two halves at the cut is left out whole.
    const QString pair = QString::fromUtf8("😀");
    // The pair takes units 60 and 61, so a cut after 60 would split it; the excerpt therefore ends
    // at 59.
    EXPECT_EQ(MessageExcerpt(QString(59, QLatin1Char('a')) + pair + QStringLiteral("b")),
              QString(59, QLatin1Char('a')) + QStringLiteral("..."));
}

} // namespace
