// Importing one year of 100 000 students with every importable field (the 144 joined fields)
// into a project that already holds the same students' four earlier years: TextParser
// against, in the same run, the sqlite3 shell's .import of the same file into a table of the
// same columns, and a raw prepared-statement loop that inserts the same parsed values. For a
// like-for-like figure the shell also imports the file into the four keyed tables of the project
// (the same conversions, upserts and transaction). Every way that fills the project must leave
// the same stored values as TextParser (a fingerprint of the imported year's rows). The figure
// that counts is ImportOneYearAgainstTheShell: TextParser and the shell's keyed import in turns
// in the same run, each round checked to have stored the same rows, with their ratio.
//
// Then the refusal of a file of 100 000 students whose every row is bad: the check before the
// load, with its capped list of problems, against reading the same file's items with no check.

#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/textio/DelimitedReader.h"
#include "app/textio/TextParser.h"
#include "platform/dao/DaoBulkCache.h"
#include "platform/dao/DaoDatabase.h"

#include "BenchHarness.h"
#include "BenchStudents.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <memory>
#include <stdexcept>

namespace {

// JOV_BENCH_STUDENTS lowers the count for a quick look.
const int kStudents =
    qEnvironmentVariableIsSet("JOV_BENCH_STUDENTS") ? qEnvironmentVariableIntValue("JOV_BENCH_STUDENTS") : 100000;
constexpr int kEarlierYears = 4;
constexpr int kYear = 2005;
// The Year column is in the file too (all 144 joined fields) and is ignored by the import.

using BenchStudents::kTables;
using BenchStudents::Table;

void Exec(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

QString Field(int column)
{
    return QStringLiteral("[%1]").arg(QString::fromLatin1(BuiltInColumnTable[column].name));
}

// The INSERT of every field of the table with numbered parameters: Student ID, [Year], then
// the table's columns in order; with upsert an existing background row takes the values.
QString InsertSql(const Table &table, bool upsert)
{
    QStringList fields = {QStringLiteral("[Student ID]")};
    QStringList params = {QStringLiteral("?1")};
    QStringList updates;
    if (table.annual) {
        fields << QStringLiteral("[Year]");
        params << QStringLiteral("?2");
    }
    for (int column = table.first; column <= table.last; ++column) {
        fields << Field(column);
        params << QStringLiteral("?%1").arg(params.size() + 1);
        updates << QStringLiteral("%1 = excluded.%1").arg(Field(column));
    }
    QString sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                      .arg(QLatin1String(table.name), fields.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    if (upsert && !table.annual)
        sql += QStringLiteral(" ON CONFLICT ([Student ID]) DO UPDATE SET ") + updates.join(QLatin1Char(','));
    return sql;
}

// The type a new project's dictionary gives the column.
int TypeOf(int column)
{
    return column < kFirstAnnualColumn ? DefaultPerennialColumns[column].type
                                       : DefaultAnnualColumns[column - kFirstAnnualColumn].type;
}

// The item of a column for a student, as a school's file holds it.
QByteArray Item(int column, int student)
{
    switch (TypeOf(column)) {
    case CT_TEXT: return column == 0 ? QByteArray::number(100000 + student) : "T" + QByteArray::number(student % 1000);
    case CT_CATEGORY: return QByteArray::number(1 + (student + column) % 5);
    case CT_DATE: return "0" + QByteArray::number(1 + student % 9) + "/1" + QByteArray::number(student % 9) + "/2001";
    case CT_DECIMAL: return QByteArray::number(student % 100) + "." + QByteArray::number(10 + column % 90);
    default: return QByteArray::number((student * 7 + column) % 500);
    }
}

struct Fixture
{
    QTemporaryDir dir;
    QString earlierYears; // the project database with the four earlier years
    QString csv;

    Fixture()
    {
        earlierYears = dir.filePath(QStringLiteral("earlier.mdb"));
        BenchStudents::CopyTemplate(earlierYears);
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(earlierYears).constData(), &db);
        Exec(db, QStringLiteral("BEGIN"));
        for (const Table &table : kTables) {
            const QByteArray sql = InsertSql(table, false).toUtf8();
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
            for (int year = 0; year < (table.annual ? kEarlierYears : 1); ++year) {
                for (int s = 0; s < kStudents; ++s) {
                    const QByteArray id = QByteArray::number(100000 + s);
                    sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                    int index = 2;
                    if (table.annual)
                        sqlite3_bind_int(stmt, index++, kYear - kEarlierYears + year);
                    for (int column = table.first; column <= table.last; ++column, ++index) {
                        const int type = BuiltInColumnTable[column].type;
                        if (type == CT_TEXT) {
                            const QByteArray text = Item(column, s);
                            sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                        } else {
                            sqlite3_bind_int(stmt, index, (s + column + year) % 100);
                        }
                    }
                    sqlite3_step(stmt);
                    sqlite3_reset(stmt);
                }
            }
            sqlite3_finalize(stmt);
        }
        Exec(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);

        csv = dir.filePath(QStringLiteral("year.csv"));
        QFile file(csv);
        file.open(QIODevice::WriteOnly);
        QByteArray line;
        for (int column = 0; column < kFirstTeacherColumn; ++column)
            line += (column ? "," : "") + QByteArray(BuiltInColumnTable[column].name);
        file.write(line + "\r\n");
        for (int s = 0; s < kStudents; ++s) {
            line.clear();
            for (int column = 0; column < kFirstTeacherColumn; ++column)
                line += (column ? "," : "") + (column == kColumnYear ? QByteArray::number(kYear) : Item(column, s));
            file.write(line + "\r\n");
        }
    }

    // Of the rows TextParser stored; 0 until it ran.
    size_t parserFingerprint = 0;

    QString FreshCopy(const QString &name) const
    {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        QFile::copy(earlierYears, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
};

Fixture &Shared()
{
    static Fixture fixture;
    return fixture;
}

long long Count(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    long long value = -1;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// The stored values of the imported year (and of every background row), kinds included.
size_t Fingerprint(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    size_t seed = 0;
    for (const Table &table : kTables) {
        const QByteArray sql = QStringLiteral("SELECT * FROM [%1]%2 ORDER BY [Student ID]")
                                   .arg(QLatin1String(table.name),
                                        table.annual ? QStringLiteral(" WHERE [Year] = %1").arg(kYear) : QString())
                                   .toUtf8();
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                seed = qHashMulti(seed, sqlite3_column_type(stmt, i), QByteArrayView(text ? text : ""));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return seed;
}

// Why the rows a comparison stored are not those TextParser stored; null when they are.
const char *StoredWrongly(const Fixture &fixture, const QString &path)
{
    if (Count(path, "SELECT COUNT(*) FROM [AnnualOutcome] WHERE [Year] = 2005") != kStudents)
        return "not every student was stored";
    if (fixture.parserFingerprint != 0 && Fingerprint(path) != fixture.parserFingerprint)
        return "other values than TextParser's were stored";
    return nullptr;
}

long PeakResidentKB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A copy of the earlier years with the user's pairing made, outside any timing: every column
// with its own variable, Year ignored; the Category variables know the file's values.
class ParserImport
{
public:
    ParserImport(const Fixture &fixture, const QString &path) : m_path(path)
    {
        m_doc.OpenProjectDatabase(path);
        m_doc.m_dictionary.Initialize(QString(), nullptr, &m_doc);
        m_parser = std::make_unique<TextParser>(fixture.csv, m_doc.GetDatabase(), &m_doc.m_dictionary, QLatin1Char(','),
                                                QLatin1Char('\n'), &m_doc);
        TextParser &parser = *m_parser;
        parser.OpenFile();
        parser.ScanShape();
        parser.SetHeader(1);
        parser.InitColumns();
        CCategoryArray categories;
        categories.AddMissingValues();
        for (int value = 1; value <= 5; ++value)
            categories.Add(value, QString::number(value), QStringLiteral("Category %1").arg(value));
        for (int column = 0; column < kFirstTeacherColumn; ++column) {
            CImportColumn &record = parser.GetColumns()[static_cast<size_t>(column)];
            if (column == kColumnYear)
                continue;
            record.m_nColumn = column;
            record.m_bAnnual = column >= kFirstAnnualColumn ? 1 : 0;
            if (record.m_bAnnual)
                m_doc.m_dictionary.GetAnnualColumnDesc(column, record.m_annualDesc);
            else
                m_doc.m_dictionary.GetPerennialColumnDesc(column, record.m_perennialDesc);
            record.m_nType = record.CurrentDesc().GetType();
            record.m_nDateFormat = 1; // mm/dd/yyyy
            if (record.m_nType == CT_CATEGORY)
                record.CurrentDesc().SetCategoryArray(categories);
        }
    }

    // The timed part: the shape scan, the check and the load, as the wizard's last page runs them.
    bool Load() { return m_parser->ScanShape() && m_parser->ApplyAndLoad(kYear, false, false, nullptr); }
    QString Error() const { return m_parser->GetErrorText(); }
    // Closes the project; null when every student of the year and the earlier years is there.
    const char *Close()
    {
        m_doc.CloseDatabases();
        if (Count(m_path, "SELECT COUNT(*) FROM [AnnualOutcome] WHERE [Year] = 2005") != kStudents ||
            Count(m_path, "SELECT COUNT(*) FROM [AnnualOutcome]") != kStudents * (kEarlierYears + 1))
            return "the import did not store every student";
        return nullptr;
    }

private:
    QString m_path;
    CJOVDoc m_doc;
    std::unique_ptr<TextParser> m_parser;
};

void ThroughTextParser(benchmark::State &state)
{
    Fixture &fixture = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = fixture.FreshCopy(QStringLiteral("parser.mdb"));
        ParserImport import(fixture, path);
        state.ResumeTiming();
        if (!import.Load()) {
            state.SkipWithError(import.Error().toStdString().c_str());
            return;
        }
        state.PauseTiming();
        if (const char *why = import.Close()) {
            state.SkipWithError(why);
            return;
        }
        fixture.parserFingerprint = Fingerprint(path);
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKB()) / 1024.0;
}

// The columns of the shell's scratch table, one per file column.
QString ScratchColumns()
{
    QStringList columns;
    for (int column = 0; column < kFirstTeacherColumn; ++column)
        columns << QStringLiteral("[c%1]").arg(column);
    return columns.join(QLatin1Char(','));
}

void ThroughShellImport(benchmark::State &state)
{
    Fixture &fixture = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = fixture.FreshCopy(QStringLiteral("shell.mdb"));
        const QString columns = ScratchColumns();
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        Exec(db, QStringLiteral("CREATE TABLE [Imported] (%1)").arg(columns));
        sqlite3_close(db);
        state.ResumeTiming();
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {path, QStringLiteral(".import --csv --skip 1 %1 Imported").arg(fixture.csv)});
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0) {
            state.SkipWithError("the sqlite3 shell failed");
            return;
        }
        state.PauseTiming();
        if (Count(path, "SELECT COUNT(*) FROM [Imported]") != kStudents) {
            state.SkipWithError("the shell did not import every row");
            return;
        }
        state.ResumeTiming();
    }
}

// The file's item of a column as the column stores it, in SQL.
QString Converted(int column)
{
    const QString item = QStringLiteral("[c%1]").arg(column);
    switch (TypeOf(column)) {
    case CT_TEXT: return item;
    case CT_DECIMAL: return QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER)").arg(item);
    case CT_DATE:
        return QStringLiteral(
                   "julianday(substr(%1, 7, 4) || '-' || substr(%1, 1, 2) || '-' || substr(%1, 4, 2)) - 2415018.5")
            .arg(item);
    default: return QStringLiteral("CAST(%1 AS INTEGER)").arg(item);
    }
}

// The shell's .import into a scratch table, moved into the four keyed tables with the same
// conversions and upserts, all in one transaction, with TextParser's page cache.
// The shell's script that loads the file into the four keyed tables.
QString KeyedShellScript(const Fixture &fixture)
{
    QString script = QStringLiteral("PRAGMA cache_size = -%1;\n").arg(CDaoBulkCache::kKibibytes);
    script += QStringLiteral("BEGIN;\nCREATE TEMP TABLE [Imported] (%1);\n.import --csv --skip 1 %2 Imported\n")
                  .arg(ScratchColumns(), fixture.csv);
    for (const Table &table : kTables) {
        QStringList fields = {QStringLiteral("[Student ID]")};
        QStringList values = {QStringLiteral("[c0]")};
        QStringList updates;
        if (table.annual) {
            fields << QStringLiteral("[Year]");
            values << QString::number(kYear);
        }
        for (int column = table.first; column <= table.last; ++column) {
            fields << Field(column);
            values << Converted(column);
            updates << QStringLiteral("%1 = excluded.%1").arg(Field(column));
        }
        script += QStringLiteral(
                      "INSERT INTO [%1] (%2) SELECT %3 FROM temp.[Imported] WHERE true ON CONFLICT DO UPDATE SET %4;\n")
                      .arg(QLatin1String(table.name), fields.join(QLatin1Char(',')), values.join(QLatin1Char(',')),
                           updates.join(QLatin1Char(',')));
    }
    return script + QStringLiteral("COMMIT;\n");
}

// Runs the script on the database; empty, or what the shell said when it failed.
QByteArray RunShell(const QString &path, const QString &script)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), path});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        return "the sqlite3 shell failed: " + shell.readAllStandardError();
    return {};
}

void ThroughShellImportKeyed(benchmark::State &state)
{
    Fixture &fixture = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = fixture.FreshCopy(QStringLiteral("shellkeyed.mdb"));
        const QString script = KeyedShellScript(fixture);
        state.ResumeTiming();
        if (const QByteArray error = RunShell(path, script); !error.isEmpty()) {
            state.SkipWithError(error.constData());
            return;
        }
        state.PauseTiming();
        if (const char *why = StoredWrongly(fixture, path)) {
            state.SkipWithError(why);
            return;
        }
        state.ResumeTiming();
    }
}

// TextParser's import of the year (shape scan, check, load, the dictionary's new extremes)
// against the shell's keyed import of the same file, in turns, once both were seen to store
// the same rows.
void ImportOneYearAgainstTheShell(benchmark::State &state)
{
    Fixture &fixture = Shared();
    const QString script = KeyedShellScript(fixture);
    BenchHarness::Comparison comparison("parser", {"shell"});
    int round = 0;
    for (auto _ : state) {
        const QString parserPath = fixture.FreshCopy(QStringLiteral("parser.mdb"));
        const QString shellPath = fixture.FreshCopy(QStringLiteral("shellkeyed.mdb"));
        auto import = std::make_unique<ParserImport>(fixture, parserPath);
        bool loaded = false;
        QByteArray shellError;
        const auto parser = [&] { loaded = comparison.System([&] { return import->Load(); }); };
        const auto shell = [&] { shellError = comparison.Alternative([&] { return RunShell(shellPath, script); }); };
        // Each side goes first in every other round, so that neither always finds the other's pages cached.
        if (round++ % 2) {
            shell();
            parser();
        } else {
            parser();
            shell();
        }
        if (!loaded) {
            state.SkipWithError(import->Error().toStdString().c_str());
            return;
        }
        if (!shellError.isEmpty()) {
            state.SkipWithError(shellError.constData());
            return;
        }
        if (const char *why = import->Close()) {
            state.SkipWithError(why);
            return;
        }
        import.reset();
        fixture.parserFingerprint = Fingerprint(parserPath);
        if (const char *why = StoredWrongly(fixture, shellPath)) {
            state.SkipWithError(why);
            return;
        }
    }
    comparison.Report(state);
}

void ThroughRawStatements(benchmark::State &state)
{
    Fixture &fixture = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = fixture.FreshCopy(QStringLiteral("raw.mdb"));
        state.ResumeTiming();
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        // The page cache TextParser gives its load.
        Exec(db, QStringLiteral("PRAGMA cache_size = -%1").arg(CDaoBulkCache::kKibibytes));
        Exec(db, QStringLiteral("BEGIN"));
        std::vector<sqlite3_stmt *> statements;
        for (const Table &table : kTables) {
            const QString sql = InsertSql(table, true);
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
            statements.push_back(stmt);
        }
        CDelimitedReader reader(QLatin1Char(','), QLatin1Char('\n'));
        reader.Open(fixture.csv);
        reader.SkipRow();
        QString item;
        std::vector<QString> items(kFirstTeacherColumn);
        while (true) {
            int read = 0;
            while (read < kFirstTeacherColumn) {
                const auto ending = reader.ReadItem(item);
                if (ending == CDelimitedReader::kNothing)
                    break;
                items[static_cast<size_t>(read++)] = item;
            }
            if (read < kFirstTeacherColumn)
                break;
            const QByteArray id = items[0].toUtf8();
            for (size_t t = 0; t < statements.size(); ++t) {
                sqlite3_stmt *stmt = statements[t];
                sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                int index = 2;
                if (kTables[t].annual)
                    sqlite3_bind_int(stmt, index++, kYear);
                for (int column = kTables[t].first; column <= kTables[t].last; ++column, ++index) {
                    const QString &value = items[static_cast<size_t>(column)];
                    switch (TypeOf(column)) {
                    case CT_TEXT: {
                        const QByteArray text = value.toUtf8();
                        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                        break;
                    }
                    case CT_DATE:
                        // The day number counted from 30 December 1899.
                        sqlite3_bind_double(
                            stmt, index,
                            static_cast<double>(
                                QDate(1899, 12, 30).daysTo(QDate::fromString(value, QStringLiteral("MM/dd/yyyy")))));
                        break;
                    case CT_DECIMAL: sqlite3_bind_int(stmt, index, qRound(value.toDouble() * 100)); break;
                    default: sqlite3_bind_int(stmt, index, value.toInt()); break;
                    }
                }
                sqlite3_step(stmt);
                sqlite3_reset(stmt);
            }
        }
        for (sqlite3_stmt *stmt : statements)
            sqlite3_finalize(stmt);
        Exec(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);
        state.PauseTiming();
        if (const char *why = StoredWrongly(fixture, path)) {
            state.SkipWithError(why);
            return;
        }
        state.ResumeTiming();
    }
}

// 100 000 students, each row bad: an Attendance item that is no number, and in every tenth row
// an item too many as well (the row is then told for that alone).
struct BadFile
{
    QTemporaryDir dir;
    QString csv;
    QString database;

    BadFile()
    {
        csv = dir.filePath(QStringLiteral("bad.csv"));
        QFile file(csv);
        file.open(QIODevice::WriteOnly);
        file.write("Student ID,Last Name,Gender,Date of Birth,Attendance\r\n");
        for (int s = 0; s < kStudents; ++s) {
            QByteArray line = QByteArray::number(100000 + s) + ",Name" + QByteArray::number(s) +
                              (s % 2 ? ",F," : ",M,") + Item(6, s) + ",x" + QByteArray::number(s % 200);
            if (s % 10 == 0)
                line += ",extra";
            file.write(line + "\r\n");
        }
        database = dir.filePath(QStringLiteral("bad.mdb"));
        BenchStudents::CopyTemplate(database);
    }
};

void RefusingAFileOfEveryRowBad(benchmark::State &state)
{
    static BadFile fixture;
    CJOVDoc doc;
    doc.OpenProjectDatabase(fixture.database);
    doc.m_dictionary.Initialize(QString(), nullptr, &doc);
    TextParser parser(fixture.csv, doc.GetDatabase(), &doc.m_dictionary, QLatin1Char(','), QLatin1Char('\n'), &doc);
    parser.OpenFile();
    parser.ScanShape();
    parser.SetHeader(1);
    parser.InitColumns();
    // The user's pairing: each column with the variable of its name; Gender knows F and M.
    const int variables[] = {kColumnStudentID, 4, 5, 6, 30};
    CCategoryArray gender;
    gender.AddMissingValues();
    gender.Add(1, QStringLiteral("F"), QStringLiteral("Female"));
    gender.Add(2, QStringLiteral("M"), QStringLiteral("Male"));
    for (size_t j = 0; j < std::size(variables); ++j) {
        CImportColumn &record = parser.GetColumns()[j];
        record.m_nColumn = variables[j];
        record.m_bAnnual = variables[j] >= kFirstAnnualColumn ? 1 : 0;
        if (record.m_bAnnual)
            doc.m_dictionary.GetAnnualColumnDesc(variables[j], record.m_annualDesc);
        else
            doc.m_dictionary.GetPerennialColumnDesc(variables[j], record.m_perennialDesc);
        record.m_nType = record.CurrentDesc().GetType();
        record.m_nDateFormat = 1; // mm/dd/yyyy
        if (record.m_nType == CT_CATEGORY)
            record.CurrentDesc().SetCategoryArray(gender);
    }
    BenchHarness::Comparison comparison("check", {"read"});
    for (auto _ : state) {
        const int told = comparison.System([&] {
            parser.ScanShape();
            parser.ApplyAndLoad(kYear, false, false, nullptr);
            return parser.GetProblems().Total();
        });
        // The same file's items, read and counted by row without a check.
        const int rows = comparison.Alternative([&] {
            CDelimitedReader reader(QLatin1Char(','), QLatin1Char('\n'));
            reader.Open(fixture.csv);
            reader.SkipRow();
            QString item;
            int read = 0;
            for (CDelimitedReader::Ending ending; (ending = reader.ReadItem(item)) != CDelimitedReader::kNothing;)
                read += ending == CDelimitedReader::kItemEnd ? 0 : 1;
            return read;
        });
        const CImportProblems &problems = parser.GetProblems();
        if (told != kStudents || rows != kStudents || problems.Listed().size() != CImportProblems::kListedAtMost ||
            problems.CountOf(CImportProblems::kItemCount) != kStudents / 10) {
            state.SkipWithError("the check did not tell one problem for each row, or the reader did not read each row");
            return;
        }
        if (Count(fixture.database, "SELECT COUNT(*) FROM [StudentBackground]") != 0) {
            state.SkipWithError("a refused file stored students");
            return;
        }
    }
    comparison.Report(state);
}

BENCHMARK(RefusingAFileOfEveryRowBad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ThroughTextParser)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ThroughShellImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ThroughShellImportKeyed)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ThroughRawStatements)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportOneYearAgainstTheShell)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

JOV_BENCHMARK_MAIN(QCoreApplication)
