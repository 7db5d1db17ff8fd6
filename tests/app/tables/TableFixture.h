#pragma once

#include "app/reports/GaugeHistogramPieFixture.h"
#include "support/Pspp.h"

#include <sqlite3.h>

#include <QProcess>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

// The chart project of the report tests, with a perennial Number column ("Cohort", 0-3000)
// and students that may have several years, and an independent reader of the same file
// through the plain sqlite3 library for the expected numbers.
class TableReportTest : public ChartReportTest
{
public:
    static constexpr int kCohort = 1; // perennial, made a Number column 0-3000

protected:
    void SetUp() override
    {
        ChartReportTest::SetUp();
        CPerennialColumnDesc cohort;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kCohort, cohort));
        cohort.SetType(CT_NUMBER);
        cohort.SetLowerBound(0);
        cohort.SetUpperBound(3000);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kCohort, cohort));
        m_strPath = m_dir.filePath(QStringLiteral("Test.mdb"));
    }

    // A student with a gender and a cohort value, then one row per year given.
    QString AddPerson(int kind, int cohort)
    {
        const QString id = QStringLiteral("P%1").arg(++m_nStudents);
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender], [Cohort]) VALUES (%1, %2, %3)")
                 .arg(QuoteSqlText(id))
                 .arg(kind)
                 .arg(cohort));
        return id;
    }

    void AddYear(const QString &id, int year, int school, int score, int decimal = kMissing)
    {
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES (%1, %2, %3)")
                 .arg(QuoteSqlText(id))
                 .arg(year)
                 .arg(school));
        Exec(
            QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [Optional Decimal Score 1]) "
                           "VALUES (%1, %2, %3, %4)")
                .arg(QuoteSqlText(id))
                .arg(year)
                .arg(score)
                .arg(decimal));
    }

    // One number from the plain sqlite3 library over the project file; nullopt for NULL.
    std::optional<double> Sql(const QString &sql) const
    {
        sqlite3 *db = nullptr;
        std::optional<double> result;
        if (sqlite3_open_v2(m_strPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << m_strPath.toStdString();
            sqlite3_close(db);
            return result;
        }
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db);
        else if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            result = sqlite3_column_double(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }

    // "%1.2f" of a number from plain SQL.
    QString SqlText(const QString &sql) const
    {
        const std::optional<double> value = Sql(sql);
        return value ? QString::asprintf("%1.2f", static_cast<double>(static_cast<float>(*value))) : QString();
    }

    // The rows (group, value) of a query, as text lines "group,value".
    QStringList SqlRows(const QString &sql) const
    {
        QStringList rows;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(m_strPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK)
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    rows
                        << QStringLiteral("%1,%2").arg(sqlite3_column_int(stmt, 0)).arg(sqlite3_column_double(stmt, 1));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return rows;
    }

    // pspp's AGGREGATE of "group,value" rows by group: for each group its mean, median, sum
    // and number of values, in that order; empty when pspp is not installed.
    std::map<int, std::array<double, 4>> PsppAggregate(const QStringList &rows) const
    {
        std::map<int, std::array<double, 4>> result;
        const QString pspp = PsppProgram();
        if (pspp.isEmpty()) {
            EXPECT_FALSE(PsppRequired()) << "pspp is not installed, and JOV_REQUIRE_PSPP asks for the comparison";
            return result;
        }
        const QString data = m_dir.filePath(QStringLiteral("rows.csv"));
        const QString out = m_dir.filePath(QStringLiteral("aggregate.csv"));
        const QString syntax = m_dir.filePath(QStringLiteral("aggregate.sps"));
        QFile dataFile(data);
        EXPECT_TRUE(dataFile.open(QIODevice::WriteOnly));
        dataFile.write((rows.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        dataFile.close();
        QFile syntaxFile(syntax);
        EXPECT_TRUE(syntaxFile.open(QIODevice::WriteOnly));
        syntaxFile.write(QStringLiteral("DATA LIST LIST FILE='%1' /g (F8.0) v (F12.2).\n"
                                        "AGGREGATE OUTFILE=* /BREAK=g /m=MEAN(v) /md=MEDIAN(v) /s=SUM(v) /n=N(v).\n"
                                        "SAVE TRANSLATE /OUTFILE='%2' /TYPE=CSV /FIELDNAMES /REPLACE.\n")
                             .arg(data, out)
                             .toUtf8());
        syntaxFile.close();
        QProcess process;
        process.start(pspp, {syntax});
        EXPECT_TRUE(process.waitForFinished(60000));
        QFile outFile(out);
        if (!outFile.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "pspp wrote no result: " << process.readAll().toStdString();
            return result;
        }
        const QStringList lines = QString::fromUtf8(outFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = lines[i].trimmed().split(QLatin1Char(','));
            if (fields.size() == 5)
                result[fields[0].toInt()] = {fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble(),
                                             fields[4].toDouble()};
        }
        return result;
    }

    // Text ink: dark and opaque pixels, not the light blue shading nor the empty corners of
    // a turned picture.
    static bool IsInk(const QImage &image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return qAlpha(p) > 128 && qGray(p) < 128;
    }

    // The heights of the runs of image rows that hold ink within area, top to bottom.
    static std::vector<int> InkBands(const QImage &image, const CRect &area)
    {
        std::vector<int> bands;
        int run = 0;
        for (int y = std::max(area.top, 0); y <= std::min(area.bottom, image.height()); ++y) {
            bool inked = false;
            for (int x = std::max(area.left, 0); y < image.height() && x < std::min(area.right, image.width()); ++x)
                inked = inked || IsInk(image, x, y);
            if (inked) {
                ++run;
            } else if (run > 0) {
                bands.push_back(run);
                run = 0;
            }
        }
        return bands;
    }

    static int Tallest(const std::vector<int> &bands)
    {
        return bands.empty() ? 0 : *std::max_element(bands.begin(), bands.end());
    }

    // The least height a line of label ink may have to read well beside the values: three
    // quarters of the digits' height in the value cell given (the table's body text), and no
    // less than a 7-point capital (about 0.7 of its size). 0 when the cell has no ink.
    static int ReadableInk(const QImage &image, CRect valueCell, int dpi)
    {
        // Off the grid lines: the cell's last row and column are the lines after it.
        valueCell.DeflateRect(dpi / 24, 0);
        valueCell.bottom -= std::max(2, dpi / 96);
        const int body = Tallest(InkBands(image, valueCell));
        return body == 0 ? 0 : std::max(7 * dpi * 7 / 720, body * 3 / 4);
    }

    QString m_strPath;
};
