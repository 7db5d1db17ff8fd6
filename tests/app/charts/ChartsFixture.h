#pragma once

#include "../reports/GaugeHistogramPieFixture.h"
#include "../../tools/RawDatabase.h"

#include <QRegularExpression>

// Three years of data (2001-2003) for thirty-six students: kinds 1, 2, 3 in turn, school 1
// except the last three (school 2), a score that moves with the year, a Decimal score.
// Student 5 has no score in 2002 and student 6 no row in 2003, so neither is in the cohort.
// The same file is read through plain SQLite for the expected figures.
class ChartsTest : public ChartReportTest
{
public:
    static constexpr int kFirstYear = 2001;
    static constexpr int kLastYear = 2003;
    static constexpr int kStudents = 36;

    static int Score(int i, int year) { return (i * 7 + (year - 2000) * 11) % 95 + 1; }
    static int Decimal(int i, int year) { return (i * 37 + (year - 2000) * 53) % 401; }

protected:
    void SetUp() override
    {
        ChartReportTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 1; i <= kStudents; ++i) {
            const QString id = QuoteSqlText(QStringLiteral("S%1").arg(i));
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, %2)")
                     .arg(id)
                     .arg(i % 3 + 1));
            for (int year = kFirstYear; year <= kLastYear; ++year) {
                if (i == 6 && year == kLastYear)
                    continue;
                const int score = i == 5 && year == 2002 ? kMissing : Score(i, year);
                AddRow(id, year, i > kStudents - 3 ? 2 : 1, score, Decimal(i, year));
            }
        }
        OpenCursor();
    }

    void AddRow(const QString &quotedId, int year, int school, int score, int decimal)
    {
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES (%1, %2, %3)")
                 .arg(quotedId)
                 .arg(year)
                 .arg(school));
        Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [Optional Decimal Score "
                            "1]) VALUES (%1, %2, %3, %4)")
                 .arg(quotedId)
                 .arg(year)
                 .arg(score)
                 .arg(decimal));
    }

    RawDatabase &Raw()
    {
        if (!m_pRaw)
            m_pRaw = std::make_unique<RawDatabase>(m_dir.filePath(QStringLiteral("Test.mdb")));
        return *m_pRaw;
    }

    // The rows of one year of the three student tables, valid for the field's bounds, that
    // meet the condition (over aliases o, a and s).
    static QString Rows(const QString &field, int low, int high, int year, const QString &condition)
    {
        return QStringLiteral("FROM AnnualOutcome o JOIN AnnualBackground a ON a.[Student ID] = o.[Student ID] AND "
                              "a.[Year] = o.[Year] JOIN StudentBackground s ON s.[Student ID] = o.[Student ID] WHERE "
                              "o.[Year] = %1 AND o.[%2] BETWEEN %3 AND %4 AND (%5)")
            .arg(year)
            .arg(field)
            .arg(low)
            .arg(high)
            .arg(condition.isEmpty() ? QStringLiteral("1") : condition);
    }

    double SqlAverage(const QString &field, int low, int high, int year, const QString &condition)
    {
        return Raw()
            .Texts(QStringLiteral("SELECT AVG(o.[%1]) ").arg(field) + Rows(field, low, high, year, condition))
            .value(0)
            .toDouble();
    }

    long long SqlCount(const QString &field, int low, int high, int year, const QString &condition)
    {
        return Raw().Scalar(QStringLiteral("SELECT COUNT(*) ") + Rows(field, low, high, year, condition));
    }

    // The middle value (or the mean of the two middle values) with LIMIT and OFFSET.
    double SqlMedian(const QString &field, int low, int high, int year, const QString &condition)
    {
        const QString rows = Rows(field, low, high, year, condition);
        return Raw()
            .Texts(QStringLiteral("SELECT AVG(v) FROM (SELECT o.[%1] AS v ").arg(field) + rows +
                   QStringLiteral(" ORDER BY v LIMIT 2 - (SELECT COUNT(*) ") + rows +
                   QStringLiteral(") % 2 OFFSET (SELECT (COUNT(*) - 1) / 2 ") + rows + QStringLiteral("))"))
            .value(0)
            .toDouble();
    }

    // Students with a score from 1 up in every year of the range.
    QString CohortCondition(const QString &field = QStringLiteral("NRT Math"))
    {
        return QStringLiteral(
                   "o.[Student ID] IN (SELECT [Student ID] FROM AnnualOutcome WHERE [Year] BETWEEN %1 AND %2 "
                   "AND [%3] BETWEEN 1 AND 1999999999 GROUP BY [Student ID] HAVING COUNT(DISTINCT [Year]) = %4)")
            .arg(kFirstYear)
            .arg(kLastYear)
            .arg(field)
            .arg(kLastYear - kFirstYear + 1);
    }

    int MessageCount(const QString &text) const { return static_cast<int>(m_messages.count(text)); }

    std::unique_ptr<RawDatabase> m_pRaw;
};
