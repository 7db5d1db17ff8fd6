/*
 * Restores a report database from a seed held in memory, damages it as the input says, then loads
 * and draws its reports through the report control library. The seed is made once per process from
 * the template plus one printed sheet, so each input starts from the same bytes. Damage and the id
 * lookup use plain SQLite connections that are closed again before CDaoDatabase opens the file.
 * Each report is drawn without a job and once for each job found.
 */
#include "DatabaseReaders.h"

#include "DatabaseMutation.h"

#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/gdi/DC.h"
#include "rctrllib/RCtrlBaseLayout.h"
#include "rctrllib/RCtrlReport.h"
#include "xrpt/ERIndividualStudent.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <sqlite3.h>

#include <cstdlib>

namespace {

// A query on a table the damage removed fails to prepare and gives an empty list; finalizing the
// null statement that leaves is a no-op.
QStringList Column(sqlite3 *db, const char *sql)
{
    QStringList values;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return values;
}

// A file that cannot be opened gives an empty array, the same as an empty file; the caller takes
// both as a missing seed.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Removing the old file first means nothing of the previous input's database is written over in
// place. True only if every byte was accepted.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Applies the program to the database file through plain SQLite.
void Damage(const QString &path, DatabaseMutation &mutation, int steps = -1)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // The file is thrown away after the input, so waiting for the disk would only cost time.
        sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        // A negative count runs the program to its end; otherwise at most that many steps are
        // taken, fewer if the program is spent first.
        if (steps < 0)
            mutation.Run(db);
        else
            for (int i = 0; i < steps && mutation.Step(db); ++i) {
            }
    }
    // Also reached when opening failed, since SQLite can hand back a handle then that still has to
    // be released.
    sqlite3_close(db);
}

// One filled individual student sheet, as the student report queues it.
void QueueSheet(CDaoDatabase &db)
{
    CERIndividualStudent sheet;
    sheet.m_Label1.SetText(QStringLiteral("Example, Ann"));
    sheet.m_Label2.SetText(QStringLiteral("Lincoln Elementary"));
    sheet.m_Label3.SetText(QStringLiteral("March 14, 2024"));
    CEROTextField *fields[] = {&sheet.m_TextField1, &sheet.m_TextField2, &sheet.m_TextField3, &sheet.m_TextField4,
                               &sheet.m_TextField5, &sheet.m_TextField6, &sheet.m_TextField7, &sheet.m_TextField8};
    for (CEROTextField *field : fields) {
        field->SetTitle(QStringLiteral("Title"));
        field->SetText(QStringLiteral("Text"));
    }
    // One entry differs from its comparison value (212 against 205) and one equals it (198 and
    // 198), so both cases are in the seed.
    for (CEROCompareList *list : {&sheet.m_CompareList1, &sheet.m_CompareList2}) {
        list->SetPriLabel(QStringLiteral("Score"));
        list->SetCmpLabel(QStringLiteral("Sch. Avg."));
        list->m_aEntries.emplace_back(QStringLiteral("Reading"), 212, 205, 0);
        list->m_aEntries.emplace_back(QStringLiteral("Math"), 198, 198, 1);
    }
    CEROMultiBar &bar = sheet.m_MultiBar;
    bar.SetText(QStringLiteral("Reading Score"));
    bar.SetBiColor(1);
    bar.SetMin(0);
    bar.SetMax(300);
    bar.SetTickInterval(50);
    bar.m_aEntries.emplace_back(QStringLiteral("Student"), 212, 0xFFFFFF, 0);
    bar.m_aEntries.emplace_back(QStringLiteral("School"), 208, 0, 1);
    CEROFloatingBar &fb = sheet.m_FloatingBar;
    fb.SetText(QStringLiteral("Math Score"));
    fb.SetMin(0);
    fb.SetMax(300);
    fb.SetTickInterval(50);
    fb.SetPriInd(1);
    fb.SetPriIndLabel(QStringLiteral("Student"));
    fb.SetPriIndValue(198);
    // The two sections of 150 add up to the bar's maximum of 300.
    fb.m_aSections.emplace_back(QStringLiteral("Exceeds"), 0xCC6633, 150, 0);
    fb.m_aSections.emplace_back(QStringLiteral("Below"), 0x33CCFF, 150, 1);
    fb.m_aIndicators.emplace_back(QStringLiteral("School"), 198, 0);
    // Comes last, because the database is handed over only here and the sheet must be complete by
    // then.
    sheet.Print(&db);
}

// The seed report database of this process: the template with one queued sheet.
const QByteArray &SeedReportDatabase(const QString &scratch)
{
    // Runs on the first call only, so the scratch folder of later calls plays no part in the seed.
    static const QByteArray seed = [&] {
        const QString path = QDir(scratch).filePath(QStringLiteral("Seed.MDB"));
        QFile::remove(path);
        QFile::copy(QStringLiteral(JOV_BIN_DIR "/Reports.MDB"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        try {
            CDaoDatabase db;
            db.Open(path);
            QueueSheet(db);
            db.Close();
        } catch (const CException &) {
        }
        // Read after the database object is closed or unwound. If queueing failed, the bytes are
        // whatever the file held by then, and only an empty result stops the caller.
        QByteArray bytes = ReadAll(path);
        QFile::remove(path);
        return bytes;
    }();
    return seed;
}

void DrawReport(CRCtrlReport &report)
{
    // Sizes are in hundredths of an inch: 750 by 1000 is 7.5 by 10 inches. At 96 dots per inch,
    // 750 becomes 720 pixels and 1000 becomes 960, with 4 spare pixels added to each.
    const int w = report.m_bLandscape ? 1000 : 750;
    const int h = report.m_bLandscape ? 750 : 1000;
    QImage image(w * 96 / 100 + 4, h * 96 / 100 + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    CDC dc(image);
    // Damage can leave a report without a base layout; the page then stays white.
    if (report.m_pBaseLayout)
        report.m_pBaseLayout->Draw(&dc, CRect(0, 0, w, h));
}

} // namespace

void ReadReportDatabase(const QByteArray &program, const QString &scratch)
{
    const QByteArray &seed = SeedReportDatabase(scratch);
    const QString path = QDir(scratch).filePath(QStringLiteral("Reports.MDB"));
    // Without a seed the setup itself is broken, and going on would make each input look fine
    // without testing anything.
    if (seed.isEmpty() || !WriteAll(path, seed))
        std::abort();
    DatabaseMutation mutation(program);
    Damage(path, mutation);
    QStringList reports, jobs;
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        // The limits bound the work: up to four reports plus the known one, times two jobs plus
        // none, is at most 15 pages.
        reports = Column(db, "SELECT [Report ID] FROM [Reports] LIMIT 4");
        jobs = Column(db, "SELECT [Job ID] FROM [Report_Jobs] LIMIT 2");
        sqlite3_close(db);
    }
    // Added by hand so that this layout is requested even when the damage removed its row or the
    // whole table; removeDuplicates keeps it from being drawn twice.
    reports << QString::fromLatin1(kIndividualStudentReportID);
    reports.removeDuplicates();
    jobs.prepend(QString());
    CDaoDatabase db;
    try {
        // Only opening may be refused. Loading and drawing lie outside the try, so an exception
        // from them is not swallowed here.
        db.Open(path);
    } catch (const CException &) {
        return;
    }
    for (const QString &report : reports)
        for (const QString &job : jobs) {
            CRCtrlReport page;
            page.Load(&db, report, job);
            DrawReport(page);
        }
    db.Close();
}
