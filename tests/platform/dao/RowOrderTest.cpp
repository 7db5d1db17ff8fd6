#include "DaoFixture.h"

#include "../../support/BusyStatementPlans.h"
#include "../../support/ReferenceCollation.h"

#include "platform/dao/SqlText.h"
#include "platform/dao/TextOrder.h"

namespace {

// The rows of a query over [Students] sorted by keys, and the same query read by plain SQL.
class RowOrderTest : public DaoFixture
{
protected:
    QStringList SortedByKeys(const QString &sort, const QString &filter = {})
    {
        CDaoRecordset rows(&m_db);
        rows.SetSortByKeys({QStringLiteral("[Student ID]")});
        rows.m_strSort = sort;
        rows.m_strFilter = filter;
        rows.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [Students]"), dbReadOnly);
        m_plans = BusyStatementPlans(m_db.Handle());
        return Walk(rows);
    }

    QStringList SortedBySql(const QString &sort, const QString &filter = {})
    {
        CDaoRecordset rows(&m_db);
        rows.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT * FROM [Students]") +
                      (filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter) +
                      QStringLiteral(" ORDER BY ") + sort,
                  dbReadOnly);
        return Walk(rows);
    }

    static QStringList Walk(CDaoRecordset &rows)
    {
        QStringList values;
        for (; !rows.IsEOF(); rows.MoveNext())
            values << rows.GetFieldValue(QStringLiteral("Student ID")).ToString() + QLatin1Char('=') +
                          rows.GetFieldValue(QStringLiteral("Last Name")).ToString() + QLatin1Char('/') +
                          rows.GetFieldValue(QStringLiteral("Cohort")).ToString();
        return values;
    }

    QString m_plans;
};

} // namespace

// Sorted by a name in the program's text order, the rows come as the C library's collation of the
// reading locale has the names, each row once, in both directions, under a filter too; and the
// statement reading the rows sorts nothing: the sorter had the names and keys alone.
TEST_F(RowOrderTest, RowsSortedByTheirKeysComeInTheCollationsOrderAndNoWholeRowIsSorted)
{
    const QStringList names = NamesOfManyLanguages() + NamesDifferingByPunctuation();
    JOV_SORT_AS_THE_C_LIBRARY(names, expected);
    // Each name twice, so that rows tied on the name must keep apart.
    for (int i = 0; i < names.size(); ++i)
        for (int copy = 0; copy < 2; ++copy)
            AddStudent(QStringLiteral("S%1-%2").arg(i).arg(copy), QuoteSqlText(names[i]).mid(1).chopped(1), i % 3);
    const QString byName = TextOrderTerm(QStringLiteral("[Last Name]"));

    auto namesOf = [](const QStringList &rows) {
        QStringList shown;
        for (int i = 0; i < rows.size(); i += 2) {
            const QString name = rows[i].section(QLatin1Char('='), 1).section(QLatin1Char('/'), 0, 0);
            shown << name;
            EXPECT_EQ(rows.value(i + 1).section(QLatin1Char('='), 1).section(QLatin1Char('/'), 0, 0), name);
        }
        return shown;
    };
    const QStringList ascending = SortedByKeys(byName);
    EXPECT_EQ(namesOf(ascending), expected);
    EXPECT_FALSE(m_plans.isEmpty());
    EXPECT_FALSE(m_plans.contains(QLatin1String("TEMP B-TREE"))) << m_plans.toStdString();
    EXPECT_EQ(QSet<QString>(ascending.begin(), ascending.end()).size(), names.size() * 2);
    EXPECT_EQ(namesOf(SortedByKeys(byName + QStringLiteral(" DESC"))), QStringList(expected.rbegin(), expected.rend()));

    // A filter narrows the rows before they are put in order; several keys sort as SQL does.
    const QString filter = QStringLiteral("[Cohort] <> 1");
    EXPECT_EQ(SortedByKeys(byName + QStringLiteral(" ASC, [Student ID] DESC"), filter),
              SortedBySql(byName + QStringLiteral(" ASC, [Student ID] DESC"), filter));
    EXPECT_FALSE(m_plans.contains(QLatin1String("TEMP B-TREE"))) << m_plans.toStdString();
}

// What is not a text keeps the place SQL gives it in the same order: no value first, numbers by
// value, texts after them by the collation.
TEST_F(RowOrderTest, ValuesThatAreNoTextsKeepTheirPlacesAroundTheTexts)
{
    const struct
    {
        const char *id;
        const char *cohort; // SQL literal
    } students[] = {{"a", "10"},  {"b", "NULL"},    {"c", "'Émile'"}, {"d", "9"}, {"e", "'emile'"},
                    {"f", "2.5"}, {"g", "'Ebert'"}, {"h", "X'00'"},   {"i", "9"}};
    for (const auto &s : students)
        m_db.Execute(QStringLiteral("INSERT INTO [Students] ([Student ID], [Cohort]) VALUES ('%1', %2)")
                         .arg(QString::fromLatin1(s.id), QString::fromLatin1(s.cohort)));
    for (const QString &direction : {QString(), QStringLiteral(" DESC")}) {
        const QString sort = TextOrderTerm(QStringLiteral("[Cohort]")) + direction + QStringLiteral(", [Student ID]");
        const QString alone = TextOrderTerm(QStringLiteral("[Cohort]")) + direction;
        EXPECT_EQ(SortedByKeys(sort), SortedBySql(sort));
        // Alone, the ties (the two 9s) may come either way round.
        QStringList byKeys = SortedByKeys(alone), bySql = SortedBySql(alone);
        for (QStringList *rows : {&byKeys, &bySql})
            for (QString &row : *rows)
                row = row.section(QLatin1Char('/'), 1);
        EXPECT_EQ(byKeys, bySql);
    }
}
