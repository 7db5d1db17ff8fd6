// Exporting one year of a district (100 000 or 400 000 students over five years) with every
// student column (the 144 joined fields) to a text file: CTextExport against, in the same run,
// the sqlite3 shell's ".mode csv" output of the same rows and columns, ordered by Student ID,
// run as a process. Both files must hold one line per student of the year, the Student IDs in
// the same order (the bench's IDs are digits of one length, which every order of texts puts
// alike). The rows are stored in another order than their IDs, so that no side gets them in
// order for free. Peak memory of each side: the program's resident set at its highest while
// the export runs, and how far that is above the set before it (the shell's is its own peak).
//
//     bench_export                                  both sizes
//     bench_export --benchmark_filter=/100000       one size

#include "app/database/ColumnSchema.h"
#include "app/textio/TextExport.h"

#include "BenchDocument.h"
#include "BenchPeakMemory.h"
#include "BenchStudents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kYears = 5;
constexpr int kFirstYear = 2001;
constexpr int kYear = 2003;

using BenchStudents::kTables;
using BenchStudents::Table;

QString Field(int column)
{
    return QStringLiteral("[%1]").arg(QString::fromLatin1(BuiltInColumnTable[column].name));
}

// The SQL of a column's value for student i (and year y), as a school's data holds it: texts,
// small numbers with now and then the missing code, dates from 1995 on, Decimal scores.
QString ValueSql(int column)
{
    switch (BuiltInColumnTable[column].type) {
    case CT_TEXT: return QStringLiteral("'T' || ((i + %1) % 1000)").arg(column);
    case CT_DATE: return QStringLiteral("34700.0 + (i * 7 + %1) % 3000").arg(column);
    case CT_DECIMAL: return QStringLiteral("(i * 13 + y + %1) % 10000 - 500").arg(column);
    case CT_CATEGORY: return QStringLiteral("1 + (i + y + %1) % 5").arg(column);
    default:
        return QStringLiteral("CASE WHEN (i + %1) % 50 = 0 THEN 2000000000 ELSE (i * 7 + y + %1) % 500 END")
            .arg(column);
    }
}

// Fills the bench database with the students, inserted in an order other than their IDs'.
void Fill(const QString &path, int students)
{
    BenchStudents::Write(path, [students](sqlite3 *db) {
        QString sql = QStringLiteral("BEGIN;\n");
        // Student IDs 100000 upwards, stored in a scrambled order.
        const QString rows =
            QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < %1), "
                           "s(i) AS (SELECT (k * 7919) % %2 FROM n)")
                .arg(students - 1)
                .arg(students);
        for (const Table &table : kTables) {
            QStringList fields = {QStringLiteral("[Student ID]")};
            QStringList values = {QStringLiteral("CAST(100000 + i AS TEXT)")};
            if (table.annual) {
                fields << QStringLiteral("[Year]");
                values << QStringLiteral("y");
            }
            for (int column = table.first; column <= table.last; ++column) {
                fields << Field(column);
                values << ValueSql(column);
            }
            const QString years =
                table.annual ? QStringLiteral(", (SELECT %1 + k AS y FROM n WHERE k < %2)").arg(kFirstYear).arg(kYears)
                             : QStringLiteral(", (SELECT 0 AS y)");
            sql += QStringLiteral("INSERT INTO [%1] (%2) %3 SELECT %4 FROM s%5;\n")
                       .arg(QLatin1String(table.name), fields.join(QLatin1Char(',')), rows,
                            values.join(QLatin1Char(',')), years);
        }
        sql += QStringLiteral("COMMIT;\nANALYZE;\n");
        BenchStudents::Exec(db, sql.toUtf8().constData());
    });
}

// The columns as the export wizard lists them: Student ID and Year, then the others in order.
std::vector<int> ExportColumns()
{
    std::vector<int> columns = {kColumnStudentID, kColumnYear};
    for (int column = 1; column < kFirstTeacherColumn; ++column)
        if (column != kColumnYear)
            columns.push_back(column);
    return columns;
}

struct District
{
    explicit District(int students)
        : students(students), document([students](const QString &path) { Fill(path, students); }, [](auto &) {})
    {
        if (!document.Doc().m_joinImage.Open(document.Doc().GetDatabase()))
            throw std::runtime_error("cannot open the cursor");
    }
    QString Output(const char *name) const
    {
        return QFileInfo(document.DatabasePath()).dir().filePath(QString::fromLatin1(name));
    }
    int students;
    BenchDocument::Document document;
};

District &Shared(int students)
{
    static std::unique_ptr<District> district;
    // One district on disk at a time.
    if (!district || district->students != students) {
        district.reset();
        district = std::make_unique<District>(students);
    }
    return *district;
}

// The shell's script: the same rows and columns, with a header line, in CSV.
QString ShellScript(const QString &output)
{
    QStringList fields;
    for (const int column : ExportColumns())
        fields << Field(column);
    return QStringLiteral(".headers on\n.mode csv\n.output '%1'\nSELECT %2 FROM [StudentJoinQuery] WHERE [Year] = %3 "
                          "ORDER BY [Student ID];\n")
        .arg(output, fields.join(QLatin1Char(',')))
        .arg(kYear);
}

// Runs the shell on the database; empty, or what went wrong.
QByteArray RunShell(const QString &path, const QString &script)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), QStringLiteral("-readonly"), path});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        return "the sqlite3 shell failed: " + shell.readAllStandardError();
    return {};
}

// The first item of every line after the header.
QList<QByteArray> StudentIDs(const QString &path)
{
    QFile file(path);
    QList<QByteArray> ids;
    if (!file.open(QIODevice::ReadOnly))
        return ids;
    file.readLine();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        ids << line.left(line.indexOf(','));
    }
    return ids;
}

void ExportOneYearAgainstTheShell(benchmark::State &state)
{
    District &district = Shared(static_cast<int>(state.range(0)));
    CJOVDoc &doc = district.document.Doc();
    const QString exportPath = district.Output("export.csv");
    const QString shellPath = district.Output("shell.csv");
    const QString script = ShellScript(shellPath);
    BenchHarness::Comparison comparison("export", {"shell"});
    PeakMemory exportMemory;
    int round = 0;
    for (auto _ : state) {
        CTextExport exporter;
        exporter.SetDocument(&doc);
        exporter.SetColumns(ExportColumns());
        exporter.SetYear(kYear);
        exporter.SetCodeBook(FALSE);
        exporter.SetPath(exportPath);
        bool written = false;
        QByteArray shellError;
        const auto system = [&] {
            const PeakMemory::Window window(exportMemory);
            written = comparison.System([&] { return exporter.Write() == TRUE; });
        };
        const auto shell = [&] {
            shellError = comparison.Alternative([&] { return RunShell(district.document.DatabasePath(), script); });
        };
        // Each side goes first in every other round, so that neither always finds the other's pages cached.
        if (round++ % 2) {
            shell();
            system();
        } else {
            system();
            shell();
        }
        if (!written) {
            state.SkipWithError(exporter.GetErrorText().toStdString().c_str());
            return;
        }
        if (!shellError.isEmpty()) {
            state.SkipWithError(shellError.constData());
            return;
        }
    }
    const QList<QByteArray> exported = StudentIDs(exportPath);
    const QList<QByteArray> shellIDs = StudentIDs(shellPath);
    if (exported.size() != district.students || exported != shellIDs) {
        state.SkipWithError("the export's students are not the shell's, in the same order");
        return;
    }
    comparison.Report(state);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["export_peak_MB"] = exportMemory.PeakMB();
    state.counters["export_growth_MB"] = exportMemory.RiseMB();
    state.counters["shell_peak_MB"] = static_cast<double>(children.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(exportPath).size()) / (1024.0 * 1024.0);
    QFile::remove(exportPath);
    QFile::remove(shellPath);
}
BENCHMARK(ExportOneYearAgainstTheShell)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

JOV_BENCHMARK_MAIN(QCoreApplication)
