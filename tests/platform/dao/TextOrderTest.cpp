#include "DaoFixture.h"

#include "../../support/ReferenceCollation.h"

#include "platform/dao/SqlText.h"
#include "platform/dao/TextOrder.h"

namespace {

QStringList Column(CDaoDatabase &db, const QString &sql)
{
    CDaoRecordset rows(&db);
    rows.Open(dbOpenSnapshot, sql, dbReadOnly);
    QStringList values;
    for (; !rows.IsEOF(); rows.MoveNext())
        values << rows.GetFieldValue(0).ToString();
    return values;
}

} // namespace

using TextOrderTest = DaoFixture;

// Names in every connection's ORDER BY come as the C library's collation of the reading locale
// puts them, not by character codes (where "Åberg", "Óscar" and "Đặng" follow "Zhang").
TEST_F(TextOrderTest, NamesSortAsTheLocaleReadsThemOnEveryConnection)
{
    const QStringList names = NamesOfManyLanguages();
    JOV_SORT_AS_THE_C_LIBRARY(names, expected);

    for (int i = 0; i < names.size(); ++i)
        AddStudent(QStringLiteral("S%1").arg(i), QuoteSqlText(names[i]).mid(1).chopped(1), 2000);
    const QString sql =
        QStringLiteral("SELECT [Last Name] FROM [Students] ORDER BY ") + TextOrderTerm(QStringLiteral("[Last Name]"));
    EXPECT_EQ(Column(m_db, sql), expected);

    CDaoDatabase other;
    other.Open(m_path, FALSE, TRUE);
    EXPECT_EQ(Column(other, sql + QStringLiteral(" DESC")), QStringList(expected.rbegin(), expected.rend()));
    other.Close();
}

// Only texts take the collation: numbers keep their numeric order, digits in a text compare one
// by one as before, and the empty value comes first.
TEST_F(TextOrderTest, NumbersKeepTheirOrderAndDigitsInTextsCompareOneByOne)
{
    const struct
    {
        const char *id;
        const char *name;
        long cohort;
    } students[] = {{"10", "b10", 10}, {"9", "B9", 9}, {"100", "a", 100}, {"2", "", 2}};
    for (const auto &s : students)
        AddStudent(QString::fromLatin1(s.id), QString::fromLatin1(s.name), s.cohort);
    m_db.Execute(QStringLiteral("UPDATE [Students] SET [Last Name] = NULL WHERE [Student ID] = '2'"));

    EXPECT_EQ(Column(m_db, QStringLiteral("SELECT [Cohort] FROM [Students] ORDER BY ") +
                               TextOrderTerm(QStringLiteral("[Cohort]"))),
              (QStringList{"2", "9", "10", "100"}));
    EXPECT_EQ(Column(m_db, QStringLiteral("SELECT [Student ID] FROM [Students] ORDER BY ") +
                               TextOrderTerm(QStringLiteral("[Student ID]"))),
              (QStringList{"10", "100", "2", "9"}));
    EXPECT_EQ(Column(m_db, QStringLiteral("SELECT [Student ID] FROM [Students] ORDER BY ") +
                               TextOrderTerm(QStringLiteral("[Last Name]"))),
              (QStringList{"2", "100", "10", "9"}));
}
