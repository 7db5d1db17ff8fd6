#include "PrintManInputs.h"

#include "printman/PrintManCommandLineInfo.h"
#include "printman/PrintManDatabase.h"
#include "printman/PrintManLog.h"
#include "printman/PrintManager.h"
#include "printman/SpoolRecord.h"
#include "printpreview/PreviewCommandLineInfo.h"
#include "printpreview/ReportsDatabase.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/gdi/DC.h"
#include "platform/print/PrintService.h"
#include "rctrllib/RCtrlReport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Kept small: the input decides what is in the rows, not how many.
constexpr int kMaxRows = 40;
// Upper limit for a "#n" field: "#100000" binds 70000 letters.
constexpr int kMaxText = 70000;
constexpr int kMaxClicks = 12;

// Bits of the number on an X line, free to combine: 10 is SayNo with SpoolerFails.
enum Answer {
    NoPreview = 1,
    SayNo = 2,
    QueueUnreadable = 4,
    SpoolerFails = 8,
    NoPrinter = 16,
    JobsLinger = 32,
    SwitchDatabase = 64,
};

// A printer that exists in memory alone: it hands out job numbers and forgets the jobs as its
// queue is looked at.
class CInputPrinter : public CPrinterDevice
{
public:
    explicit CInputPrinter(int answers) : m_nAnswers(answers) {}
    QString Name() const override { return QStringLiteral("Fuzz"); }
    // Numbers count up from 1 within one printer object. Open makes a new object, so a reopened
    // printer starts at 1 again with an empty queue.
    int Submit(const QString &, const QString &, QString *) override
    {
        m_queued.push_back(++m_nLast);
        return m_nLast;
    }
    // No value means the queue could not be read, which differs from an empty list; the queued
    // jobs are kept in that case.
    std::optional<std::vector<int>> ActiveJobs() override
    {
        if (m_nAnswers & QueueUnreadable)
            return std::nullopt;
        // The copy is taken before the queue is cleared, so the caller still gets the jobs this
        // call drops. With JobsLinger set and m_bLooked false, job 1 is reported by two calls and
        // gone at the third; without JobsLinger one call reports it.
        std::vector<int> queued = m_queued;
        // A job lingers for one look at the queue, or none.
        if (!(m_nAnswers & JobsLinger) || m_bLooked)
            m_queued.clear();
        m_bLooked = !m_bLooked;
        return queued;
    }
    bool JobFailed(int) override { return (m_nAnswers & SpoolerFails) != 0; }

private:
    int m_nAnswers;
    int m_nLast = 0;
    bool m_bLooked = false;
    std::vector<int> m_queued;
};

class CInputService : public CPrintService
{
public:
    explicit CInputService(int answers) : m_nAnswers(answers) {}
    QStringList PrinterNames() override { return {QStringLiteral("Fuzz")}; }
    QString DefaultPrinter() override { return QStringLiteral("Fuzz"); }
    // On failure the reason is written through error, which must then point to a string.
    std::unique_ptr<CPrinterDevice> Open(const QString &name, QString *error) override
    {
        // Any name but the empty one opens.
        if (name.isEmpty()) {
            *error = QStringLiteral("No printer is named.");
            return nullptr;
        }
        return std::make_unique<CInputPrinter>(m_nAnswers);
    }

private:
    int m_nAnswers;
};

class CInputPrompts : public CPrintManPrompts
{
public:
    explicit CInputPrompts(int answers) : m_nAnswers(answers) {}
    BOOL StartPreview(const QString &, const QStringList &, const QString &) override
    {
        return (m_nAnswers & NoPreview) ? FALSE : TRUE;
    }
    void PreviewLaunchFailed() override {}
    BOOL AskPrintRest() override { return (m_nAnswers & SayNo) ? FALSE : TRUE; }
    // A null string stands for a cancelled choice.
    QString ChoosePrinter(const QStringList &, const QString &defaultPrinter) override
    {
        return (m_nAnswers & NoPrinter) ? QString() : defaultPrinter;
    }

private:
    int m_nAnswers;
};

// Table and column names cannot be bound as parameters, so they are quoted, with inner quotes
// doubled: a"b becomes "a""b". This keeps an odd name from the input one single name in the
// statement.
QString Identifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Tries the meanings from the most special to plain text, and the order decides: "12" is an
// integer, "1.5" a real, "#5" five letters. "#-1" fails the length test and the number tests and
// ends as text. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
// arrays are gone before the statement is stepped.
void Bind(sqlite3_stmt *st, int index, const QString &field)
{
    if (field == QLatin1String("~")) {
        sqlite3_bind_null(st, index);
        return;
    }
    if (field == QLatin1String("S")) {
        sqlite3_bind_text(st, index, CPrintManager::StudentSheetReportID().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        return;
    }
    if (field.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const int n = field.mid(1).toInt(&ok);
        if (ok && n >= 0) {
            const QByteArray text(std::min(n, kMaxText), 'x');
            sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    bool ok = false;
    // Integers go first so that they are not stored as reals. One beyond 64 bits, such as
    // 9223372036854775808, fails here and becomes a real below.
    const qlonglong integer = field.toLongLong(&ok);
    if (ok) {
        sqlite3_bind_int64(st, index, integer);
        return;
    }
    const QString lower = field.toLower();
    // The three names are matched without regard to case. SQLite takes a NaN as Null, so "nan"
    // ends up like "~".
    const double real = lower == QLatin1String("inf")    ? INFINITY
                        : lower == QLatin1String("-inf") ? -INFINITY
                        : lower == QLatin1String("nan")  ? NAN
                                                         : field.toDouble(&ok);
    if (ok || lower == QLatin1String("inf") || lower == QLatin1String("-inf") || lower == QLatin1String("nan")) {
        sqlite3_bind_double(st, index, real);
        return;
    }
    const QByteArray text = field.toUtf8();
    sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// One row of the table, the given fields in the columns' order; what the database refuses is
// left out.
void InsertRow(sqlite3 *db, const QString &table, const QStringList &columns, const QStringList &fields)
{
    QStringList names;
    QStringList values;
    // The shorter list sets the limit, so surplus fields are ignored. For a batch row "5||abc" the
    // names are Batch No and Issued, with two placeholders.
    for (qsizetype i = 0; i < std::min(columns.size(), fields.size()); ++i) {
        if (fields[i].isEmpty())
            continue;
        names << Identifier(columns[i]);
        values << QStringLiteral("?");
    }
    // SQL has no insert with an empty column list, so a row without values needs its own form.
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Identifier(table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(Identifier(table), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return;
    // Placeholders count from 1. This pass must skip the same empty fields as the one above, or
    // values would land in the wrong columns.
    int index = 1;
    for (qsizetype i = 0; i < std::min(columns.size(), fields.size()); ++i)
        if (!fields[i].isEmpty())
            Bind(st, index++, fields[i]);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

// Row and command numbers as the input gives them, not yet checked against any list.
struct Click
{
    int batch = -1;
    int report = -1;
    int command = -1;
};

// The optional lists tell a script without a command line from one whose command line holds an
// empty argument.
struct Input
{
    std::optional<QStringList> printManArguments;
    std::optional<QStringList> previewArguments;
    int answers = 0;
    std::vector<Click> clicks;
};

// Writes the rows into the database file and gives the rest of the input.
Input BuildDatabase(const QByteArray &bytes, const QString &path)
{
    static const QStringList batchColumns{"Batch No",    "Batch ID", "Issued",         "Owner",       "Status",
                                          "Status_Text", "Printer",  "Start_Printing", "End_Printing"};
    static const QStringList jobColumns{"Job ID",      "Batch ID",       "Report ID",    "Status",
                                        "Status_Text", "Start_Printing", "End_Printing", "Job No"};
    Input input;
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        // SQLite may hand out a handle even when opening fails, and that handle has to be closed
        // too.
        sqlite3_close(db);
        return input;
    }
    sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    int rows = 0;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.size() < 1)
            continue;
        const QChar kind = line[0];
        // Skips the kind letter and the character after it, whatever that is: "B 1|2" leaves
        // "1|2".
        const QString rest = line.mid(2);
        // Batch and job rows share the limit of 40, and a row the database refuses still counts.
        // Later B and J lines match no other branch and are dropped.
        if ((kind == QLatin1Char('B') || kind == QLatin1Char('J')) && rows < kMaxRows) {
            ++rows;
            if (kind == QLatin1Char('B'))
                InsertRow(db, QStringLiteral("Batch_Jobs"), batchColumns, rest.split(QLatin1Char('|')));
            else
                InsertRow(db, QStringLiteral("Report_Jobs"), jobColumns, rest.split(QLatin1Char('|')));
        } else if (kind == QLatin1Char('D')) {
            sqlite3_exec(db, QStringLiteral("DROP TABLE %1").arg(Identifier(rest)).toUtf8().constData(), nullptr,
                         nullptr, nullptr);
        } else if (kind == QLatin1Char('C')) {
            const QStringList parts = rest.split(QLatin1Char('|'));
            if (parts.size() == 2)
                sqlite3_exec(db,
                             QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                 .arg(Identifier(parts[0]), Identifier(parts[1]))
                                 .toUtf8()
                                 .constData(),
                             nullptr, nullptr, nullptr);
        } else if (kind == QLatin1Char('M')) {
            // A later M, P or X line replaces an earlier one, whereas K lines add to the clicks.
            input.printManArguments = rest.split(QLatin1Char('\t'));
        } else if (kind == QLatin1Char('P')) {
            input.previewArguments = rest.split(QLatin1Char('\t'));
        } else if (kind == QLatin1Char('X')) {
            input.answers = rest.toInt();
        } else if (kind == QLatin1Char('K')) {
            // In "0,1,2 3,4" the first click is kept and the second, with two parts, is dropped. A
            // part that is no number reads as 0.
            for (const QString &click : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList parts = click.split(QLatin1Char(','));
                if (parts.size() == 3 && int(input.clicks.size()) < kMaxClicks)
                    input.clicks.push_back({parts[0].toInt(), parts[1].toInt(), parts[2].toInt()});
            }
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return input;
}

// The preview's start: its command line, the job looked up, the job's report loaded and drawn.
void RunPreview(CDaoDatabase &db, const QStringList &arguments)
{
    CPreviewCommandLineInfo info;
    info.Parse(arguments);
    if (info.m_bShowUsage || info.m_strJobID.isEmpty())
        return;
    const QString reportID = ReportsDatabase::FindJobReport(&db, info.m_strJobID);
    if (reportID.isEmpty())
        return;
    CRCtrlReport report;
    report.Load(&db, reportID, info.m_strJobID);
    // 25 dots to the inch, rounded to 984 per metre, make this small image a page of 11.2 by 8.8
    // inches and keep drawing cheap.
    QImage page(280, 220, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(qRound(25 / 0.0254));
    page.setDotsPerMeterY(qRound(25 / 0.0254));
    CDC dc(page);
    report.Print(&dc);
}

// Stops early when the job tables do not pass the check, which a D or C line can bring about, or
// when the manager does not start.
void RunPrintManager(CDaoDatabase &db, const Input &input, const QString &logFile)
{
    if (!PrintManDatabase::CheckJobTables(db))
        return;
    // Both are declared before the manager that is given them, so they are destroyed after it.
    CInputService service(input.answers);
    CInputPrompts prompts(input.answers);
    CPrintManager manager(db, service, prompts, logFile);
    if (!manager.Init())
        return;
    const auto tick = [&manager] {
        // The timer's ticks, and the one a started batch posts for itself.
        manager.OnTimer();
        manager.OnTimer();
    };
    tick();
    for (std::size_t i = 0; i < input.clicks.size(); ++i) {
        const Click &click = input.clicks[i];
        // The row numbers go in unfiltered, negative ones and ones past the end included, so the
        // manager has to cope with them.
        manager.SelectBatch(click.batch);
        manager.SelectReport(click.report);
        // The number is cast to an enum, so it must first lie in the range of commands. With
        // another number the click selects rows and nothing more.
        if (click.command >= CPrintManager::CMD_BATCH_PAUSE && click.command <= CPrintManager::CMD_REPORT_REPRINT)
            manager.RunCommand(CPrintManager::Command(click.command));
        tick();
        // With twelve clicks this happens after the seventh (i is 6), with one click after that
        // one. A script without clicks does not switch.
        if ((input.answers & SwitchDatabase) && i == input.clicks.size() / 2) {
            manager.Shutdown();
            manager.Init();
        }
    }
    // A second start of the program lists what was queued meanwhile.
    manager.AssignPrinters();
    // Six more timer calls, so that work started by the last click or by AssignPrinters can move
    // on.
    for (int i = 0; i < 3; ++i)
        tick();
}

} // namespace

void RunPrintManInput(const QByteArray &bytes, const QString &scratch, const QString &templateDatabase)
{
    const QString path = QDir(scratch).filePath(QStringLiteral("Reports.MDB"));
    // QFile::copy does not overwrite an existing file, so a leftover database has to go first, and
    // its spool record with it.
    QFile::remove(path);
    QFile::remove(CSpoolRecord::FileFor(path));
    if (!QFile::copy(templateDatabase, path))
        return;
    // The copy takes over the template's permissions, which may forbid writing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const Input input = BuildDatabase(bytes, path);

    // The parsed command line is used for nothing but working out a log path, which is dropped;
    // the manager below gets its own log file.
    if (input.printManArguments) {
        CPrintManCommandLineInfo info;
        info.ParseCommandLine(*input.printManArguments);
        (void)PrintManLog::LogFilePath(info.m_strDatabaseArg);
    }

    CDaoWorkspace workspace;
    CDaoDatabase db(&workspace);
    db.Open(path);
    // A scratch copy: no need to wait for the disk on every row.
    sqlite3_exec(db.Handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    if (input.previewArguments)
        RunPreview(db, *input.previewArguments);
    RunPrintManager(db, input, QDir(scratch).filePath(QStringLiteral("errors.txt")));
    // The file is closed before it is removed, since some platforms refuse to delete an open file.
    db.Close();
    // Nothing of the input is left in the scratch folder, even by a process that ends unwound.
    QFile::remove(path);
    QFile::remove(CSpoolRecord::FileFor(path));
}
