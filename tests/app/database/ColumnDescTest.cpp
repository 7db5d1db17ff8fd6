/*
 * Checks how a column description fills in its defaults, judges and converts values and finds its
 * bounds, and separately how password records are made and verified. Values have two forms: a
 * stored integer and the shown number, which for Decimal columns is a hundredth of it. The
 * conversions are mainly tables of cases run through one check. Effective bounds are tested on
 * columns taken from a CDatabaseDesc, which also holds the subtypes that supply the ranges.
 */
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/PasswordDigest.h"

#include <gtest/gtest.h>

TEST(ColumnDesc, ConstructionGivesTheDefaultsOfTheType)
{
    const CColumnDesc category(CT_CATEGORY, QStringLiteral("Gender"));
    EXPECT_EQ(category.GetOriginalName(), QStringLiteral("Gender"));
    EXPECT_EQ(category.GetColName(), QStringLiteral("Gender"));
    EXPECT_EQ(category.GetOwnUpperBound(), 2000000000);
    EXPECT_EQ(category.GetOwnLowerBound(), -2000000000);
    EXPECT_EQ(category.GetCategoryCount(), 0);

    CAnnualColumnDesc annual(CT_NUMBER, QStringLiteral("Score"));
    // An annual column counts as used through its years, a perennial one through SetUsed;
    // converting to CColumnDesc carries the answer over.
    EXPECT_FALSE(CColumnDesc(annual).IsUsed());
    annual.AddYear(2001);
    annual.AddYear(2001);
    EXPECT_EQ(annual.GetYears().size(), 1u);
    EXPECT_TRUE(CColumnDesc(annual).IsUsed());
    CPerennialColumnDesc perennial(CT_TEXT, QStringLiteral("Name"));
    perennial.SetUsed();
    EXPECT_TRUE(CColumnDesc(perennial).IsUsed());

    CColumnDesc yesNo(CT_YESNO, QStringLiteral("Flag"));
    yesNo.SetSubTypeID(101);
    EXPECT_EQ(yesNo.GetSubTypeID(), 0);
    category.GetTypeName();
    EXPECT_EQ(CColumnDesc(7, QString()).GetTypeName(), QStringLiteral("None"));
}

TEST(ColumnDesc, ValidValues)
{
    CColumnDesc number(CT_NUMBER, QStringLiteral("n"));
    EXPECT_FALSE(number.IsValidValue(2000000000));
    number.SetLowerBound(0);
    number.SetUpperBound(100);
    const struct
    {
        int type;
        int value;
        bool valid;
    } cases[] = {
        {CT_NUMBER, 0, true},  {CT_NUMBER, 100, true}, {CT_NUMBER, 101, false}, {CT_YESNO, 1, true},
        {CT_YESNO, -1, false}, {CT_DATE, 0, false},    {CT_TEXT, 1, false},
    };
    // The Number cases share the column bounded to 0 and 100, both ends included; the other types
    // get a fresh column.
    for (const auto &c : cases) {
        CColumnDesc desc = c.type == CT_NUMBER ? number : CColumnDesc(c.type, QStringLiteral("x"));
        EXPECT_EQ(desc.IsValidValue(c.value) != FALSE, c.valid) << c.type << " " << c.value;
    }
    CColumnDesc category(CT_CATEGORY, QStringLiteral("c"));
    category.SetUpperBound(5); // ignored
    EXPECT_EQ(category.GetOwnUpperBound(), 2000000000);
    // A category is judged by its list, not by a range: -1 is refused until the reserved
    // categories are added.
    EXPECT_FALSE(category.IsValidValue(-1));
    category.AddMissingCategories();
    EXPECT_TRUE(category.IsValidValue(-1));
}

TEST(ColumnDesc, StoredAndShownValues)
{
    const CColumnDesc decimal(CT_DECIMAL, QStringLiteral("d"));
    const CColumnDesc number(CT_NUMBER, QStringLiteral("n"));
    const struct
    {
        const CColumnDesc *desc;
        float shown;
        int stored;
    } toStored[] = {
        {&decimal, 12.34f, 1234},
        {&decimal, 12.345f, 1235},
        {&decimal, 0.126f, 13},
        {&decimal, -0.126f, -12},
        {&decimal, -3.7f, -370},
        {&decimal, 2000000000.0f, 2000000000},
        {&decimal, -2000000000.0f, -2000000000},
        {&number, 12.7f, 12},
        {&number, -12.7f, -12},
        // Beyond what a stored integer holds: no value rather than a wrapped one.
        {&decimal, 30000000.0f, VALUE_MISSING},
        {&number, 3e9f, VALUE_MISSING},
    };
    // Decimal multiplies by 100 and rounds positive values to the nearest, 12.6 to 13, but drops
    // the fraction of negative ones, -12.6 to -12. Number drops the fraction on both sides of
    // zero. The limits 2000000000 and -2000000000 pass unscaled, while 30000000 would become
    // 3000000000, more than an int can hold.
    for (const auto &c : toStored)
        EXPECT_EQ(c.desc->ToStoredValue(c.shown), c.stored) << c.shown;

    EXPECT_FLOAT_EQ(decimal.ToDisplayValue(1234), 12.34f);
    EXPECT_EQ(decimal.ToDisplayValue(2000000000), 2000000000.0f);
    EXPECT_EQ(decimal.ToDisplayValue(-2000000000), -2000000000.0f);
    EXPECT_EQ(number.ToDisplayValue(1234), 1234.0f);

    const struct
    {
        const CColumnDesc *desc;
        const char *text;
        int stored;
    } parsed[] = {
        {&decimal, "12.34", 1234}, {&decimal, ".5", 50},
        {&decimal, "7a", 700},     {&decimal, "1.2.3", 120},
        {&decimal, "-5", 0},       {&decimal, "", 0},
        {&number, "12.7", 12},     {&number, "99999999999999999999999999999999999999999", VALUE_MISSING},
    };
    // Reading stops at the first character that does not fit: 7a gives 7, stored as 700, and 1.2.3
    // gives 1.2, stored as 120. A leading minus and an empty text both give 0.
    for (const auto &c : parsed)
        EXPECT_EQ(c.desc->ParseValue(QString::fromLatin1(c.text)), c.stored) << c.text;

    const struct
    {
        int type;
        int places;
        const char *text;
    } formatted[] = {
        {CT_DECIMAL, 2, "12.34"}, {CT_DECIMAL, 0, "12"}, {CT_DECIMAL, 1, "12.3"},
        {CT_NUMBER, 2, "1234"},   {CT_TEXT, 2, ""},
    };
    for (const auto &c : formatted) {
        CColumnDesc desc(c.type, QStringLiteral("x"));
        desc.SetDecimalPlaces(c.places);
        QString out = QStringLiteral("old");
        desc.FormatValue(out, 1234);
        EXPECT_EQ(out, QString::fromLatin1(c.text));
    }
}

TEST(ColumnDesc, OwnBoundLimits)
{
    CColumnDesc desc(CT_NUMBER, QStringLiteral("n"));
    const struct
    {
        // An upper bound within ten of 2000000000 counts as none: 1999999989 is a bound,
        // 1999999990 is not.
        int upper;
        bool has;
    } uppers[] = {{1999999989, true}, {1999999990, false}, {2000000000, false}};
    for (const auto &c : uppers) {
        desc.SetUpperBound(c.upper);
        EXPECT_EQ(desc.HasUpperBound() != FALSE, c.has) << c.upper;
    }
    desc.SetLowerBound(-2000000000);
    EXPECT_FALSE(desc.HasLowerBound());
}

TEST(ColumnDesc, EffectiveBoundsComeFromTheSubtypeInStoredUnits)
{
    CDatabaseDesc dictionary;
    dictionary.Initialize(QString(), nullptr, nullptr);
    const int percent = dictionary.AddNewNumericSubType(QStringLiteral("Percent"), 0, 100, CT_NUMBER);

    CColumnDesc number = dictionary.GetColumnDesc(39); // Number
    ASSERT_EQ(number.GetType(), CT_NUMBER);
    // The own bound of 50 holds with the Default subtype and gives way to 100 once the column has
    // the percent subtype.
    number.SetUpperBound(50);
    number.SetSubTypeID(100); // "Default": own bounds
    EXPECT_EQ(number.GetUpperBound(), 50);
    number.SetSubTypeID(percent);
    EXPECT_EQ(number.GetUpperBound(), 100);
    EXPECT_EQ(number.GetLowerBound(), 0);

    // A Decimal subtype's range is in shown units; the column compares stored values.
    CColumnDesc decimal = dictionary.GetColumnDesc(49);
    ASSERT_EQ(decimal.GetType(), CT_DECIMAL);
    decimal.SetSubTypeID(201); // GPA-4 point, 1-4
    // The range 1 to 4 is multiplied by 100 like a value, giving 100 to 400.
    EXPECT_EQ(decimal.GetUpperBound(), 400);
    EXPECT_EQ(decimal.GetLowerBound(), 100);
    EXPECT_EQ(decimal.GetUpperBound(), decimal.ToStoredValue(4.0f));

    CColumnDesc category = dictionary.GetColumnDesc(1);
    category.SetSubTypeID(percent);
    EXPECT_EQ(category.GetUpperBound(), 2000000000);

    // With no subtype chosen, a Decimal column answers with 200, its Default; for the Number
    // column above that was 100.
    CColumnDesc unset = dictionary.GetColumnDesc(49);
    EXPECT_EQ(unset.GetSubType().GetName(), QStringLiteral("Default"));
    EXPECT_EQ(unset.GetSubTypeID(), 200);
}

TEST(PasswordDigest, RecordsAreSaltedAndVerified)
{
    // The second argument is the iteration count and is written into the record, where
    // verification can read it back.
    const QString a = MakePasswordRecord(QStringLiteral("secret99"), 1000);
    const QString b = MakePasswordRecord(QStringLiteral("secret99"), 1000);
    EXPECT_NE(a, b); // a fresh salt each time
    EXPECT_TRUE(a.startsWith(QStringLiteral("PBKDF2-SHA256$1000$")));
    EXPECT_LE(a.size(), 255);
    EXPECT_TRUE(VerifyPasswordRecord(a, QStringLiteral("secret99")));
    EXPECT_FALSE(VerifyPasswordRecord(a, QStringLiteral("secret98")));
    EXPECT_FALSE(VerifyPasswordRecord(a, QStringLiteral("SECRET99")));
    // Every character counts, however long the password.
    const QString longRecord = MakePasswordRecord(QString(256, QLatin1Char('x')), 1000);
    EXPECT_FALSE(VerifyPasswordRecord(longRecord, QString()));
    // Each is refused even for the empty password: no text, a count of zero, another scheme, and
    // empty salt and hash fields.
    for (const char *broken : {"", "PBKDF2-SHA256$0$AA==$AA==", "MD5$1$a$b", "PBKDF2-SHA256$1000$$"})
        EXPECT_FALSE(VerifyPasswordRecord(QString::fromLatin1(broken), QString())) << broken;
}

TEST(PasswordDigest, CodesOfOlderProjectsStillVerify)
{
    EXPECT_EQ(LegacyPasswordDigest(QString()), 0u);
    EXPECT_EQ(LegacyPasswordDigest(QString(256, QLatin1Char('q'))), 0u);
    // The top byte is the length modulo 256: 300 leaves 44, and 256 leaves 0. The 8 and 9
    // characters below give 08 and 09.
    EXPECT_EQ(LegacyPasswordDigest(QString(300, QLatin1Char('q'))) >> 24, 44u);
    EXPECT_EQ(LegacyPasswordDigest(QStringLiteral("abcdefgh")), 0x0824A886u);
    EXPECT_EQ(LegacyPasswordDigest(QStringLiteral("password1")), 0x09A487E9u);
    EXPECT_EQ(LegacyPasswordDigest(QStringLiteral("abc")) >> 16, LegacyPasswordDigest(QStringLiteral("cab")) >> 16);
    // The 32-bit code is kept as signed decimal text, and VerifyPasswordRecord takes this form as
    // well as the salted one.
    const QString record = QString::number(static_cast<int>(LegacyPasswordDigest(QStringLiteral("password1"))));
    EXPECT_TRUE(IsLegacyPasswordRecord(record));
    EXPECT_TRUE(VerifyPasswordRecord(record, QStringLiteral("password1")));
    EXPECT_FALSE(VerifyPasswordRecord(record, QStringLiteral("password2")));
}
