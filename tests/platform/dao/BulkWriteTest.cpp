#include "DaoFixture.h"

#include "platform/dao/DaoBulkCache.h"
#include "platform/dao/DaoFieldExtremes.h"
#include "platform/dao/DaoUpsert.h"

#include <sqlite3.h>

namespace {

// One text per row of the query, the columns joined with '|', read with the C API.
QStringList Rows(CDaoDatabase &db, const char *sql)
{
    QStringList rows;
    sqlite3_stmt *stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            columns << QString::fromUtf8(text ? text : "NULL");
        }
        rows << columns.join(QLatin1Char('|'));
    }
    sqlite3_finalize(stmt);
    return rows;
}

} // namespace

// The typed setters reuse each slot's buffer: a shorter or non-ASCII text after a longer one
// must be stored as given, and an untouched slot keeps an existing row's value.
TEST_F(DaoFixture, UpsertTypedValuesReuseTheirBuffers)
{
    CDaoUpsert writer(m_db, QStringLiteral("Students"), {QStringLiteral("Student ID")},
                      {QStringLiteral("Last Name"), QStringLiteral("Cohort"), QStringLiteral("Score")},
                      {COleVariant(), COleVariant(-1), COleVariant()});
    const struct
    {
        const char *id;
        const char *last;
        int cohort;
        double score;
    } rows[] = {{"s1", "Anderson-Smith", 3, 1.5},
                {"S2",
                 "N\xc3\xba\xc3\xb1"
                 "ez",
                 4, 2.25},
                {"S3", "Li", 5, 0.5}};
    for (const auto &row : rows) {
        writer.SetKeyText(0, QString::fromUtf8(row.id));
        writer.SetValueText(0, QString::fromUtf8(row.last));
        writer.SetValueInt(1, row.cohort);
        writer.SetValueDouble(2, row.score);
        writer.Execute();
    }
    // The key compares without case; the cohort is left as it was.
    writer.SetKeyText(0, QStringLiteral("S1"));
    writer.SetValueText(0, QStringLiteral("O"));
    writer.Execute();
    EXPECT_EQ(Rows(m_db, "SELECT [Student ID], [Last Name], [Cohort], [Score] FROM [Students] ORDER BY [Student ID]"),
              QStringList({QStringLiteral("s1|O|3|1.5"),
                           QString::fromUtf8("S2|N\xc3\xba\xc3\xb1"
                                             "ez|4|2.25"),
                           QStringLiteral("S3|Li|5|0.5")}));
}

// One pass gives what MIN above the floor and MAX below the ceiling give, per field.
TEST_F(DaoFixture, FieldExtremesMatchMinAndMax)
{
    m_db.Execute(
        QStringLiteral("INSERT INTO [Scores] VALUES ('a', 1, 7); INSERT INTO [Scores] VALUES ('b', 1, -3);"
                       "INSERT INTO [Scores] VALUES ('c', 1, 100); INSERT INTO [Scores] VALUES ('d', 1, -100);"
                       "INSERT INTO [Scores] VALUES ('e', 1, NULL); INSERT INTO [Scores] VALUES ('f', 1, 8.5)"));
    const std::vector<CDaoFieldExtremes> found = CDaoFieldExtremes::Scan(
        m_db, QStringLiteral("Scores"), {QStringLiteral("Math"), QStringLiteral("Year")}, -100, 100);
    ASSERT_EQ(found.size(), 2u);
    const QStringList expected = Rows(m_db, "SELECT (SELECT MIN([Math]) FROM [Scores] WHERE [Math] > -100), "
                                            "(SELECT MAX([Math]) FROM [Scores] WHERE [Math] < 100)");
    ASSERT_TRUE(found[0].lowest && found[0].highest);
    EXPECT_EQ(QStringLiteral("%1|%2").arg(*found[0].lowest).arg(*found[0].highest), expected.value(0));
    EXPECT_FALSE(found[0].mixed);
    EXPECT_EQ(found[1].lowest, 1.0);
    EXPECT_EQ(found[1].highest, 1.0);

    // Text in the field is left to the caller.
    m_db.Execute(QStringLiteral("INSERT INTO [Scores] VALUES ('g', 1, 'n/a')"));
    EXPECT_TRUE(CDaoFieldExtremes::Scan(m_db, QStringLiteral("Scores"), {QStringLiteral("Math")}, -100, 100)[0].mixed);
    // A table without rows has no extremes.
    m_db.Execute(QStringLiteral("DELETE FROM [Scores]"));
    const CDaoFieldExtremes none =
        CDaoFieldExtremes::Scan(m_db, QStringLiteral("Scores"), {QStringLiteral("Math")}, -100, 100)[0];
    EXPECT_FALSE(none.lowest || none.highest || none.mixed);
}

// Read a row at a time or all at once: the rows of the other years as plain SQL finds them, and
// the count of the year's, including rows the caller's open transaction wrote.
TEST_F(DaoFixture, ExtremesScanReadsTheOtherYearsInSteps)
{
    m_db.Execute(
        QStringLiteral("INSERT INTO [Scores] VALUES ('a', 1, 7); INSERT INTO [Scores] VALUES ('b', 1, -3);"
                       "INSERT INTO [Scores] VALUES ('a', 2, 100); INSERT INTO [Scores] VALUES ('b', 2, -50);"
                       "INSERT INTO [Scores] VALUES ('c', 3, 'n/a'); INSERT INTO [Scores] VALUES ('d', 1, NULL)"));
    ASSERT_EQ(sqlite3_exec(m_db.Handle(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    m_db.Execute(QStringLiteral("INSERT INTO [Scores] VALUES ('e', 1, -99); INSERT INTO [Scores] VALUES ('e', 2, 1)"));
    const QStringList expected = Rows(m_db, "SELECT MIN([Math]), MAX([Math]), (SELECT COUNT(*) FROM [Scores] WHERE "
                                            "[Year] = 2) FROM [Scores] WHERE [Year] <> 2 AND typeof([Math]) <> 'text'");
    for (const int rows : {1, 1000}) {
        SCOPED_TRACE(rows);
        CDaoExtremesScan scan(m_db, QStringLiteral("Scores"), {QStringLiteral("Math")}, QStringLiteral("Year"), 2, -100,
                              100);
        int steps = 0;
        while (scan.Step(rows))
            ++steps;
        EXPECT_EQ(steps, rows == 1 ? 8 : 0);
        ASSERT_TRUE(scan.Succeeded());
        const CDaoFieldExtremes &found = scan.OtherRows()[0];
        ASSERT_TRUE(found.lowest && found.highest);
        EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(*found.lowest).arg(*found.highest).arg(scan.KeyRows()),
                  expected.value(0));
        EXPECT_TRUE(found.mixed);
        EXPECT_FALSE(scan.Step(rows));
    }
    sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);

    CDaoExtremesScan missing(m_db, QStringLiteral("NoSuchTable"), {QStringLiteral("Math")}, QStringLiteral("Year"), 2,
                             -100, 100);
    EXPECT_FALSE(missing.Step(10));
    EXPECT_FALSE(missing.Succeeded());
}

TEST_F(DaoFixture, BulkCachePutsTheEarlierSizeBack)
{
    m_db.Execute(QStringLiteral("PRAGMA cache_size = -3000"));
    {
        const CDaoBulkCache cache(m_db);
        EXPECT_EQ(Rows(m_db, "PRAGMA cache_size"), QStringList{QString::number(-CDaoBulkCache::kKibibytes)});
    }
    EXPECT_EQ(Rows(m_db, "PRAGMA cache_size"), QStringList{QStringLiteral("-3000")});
}
