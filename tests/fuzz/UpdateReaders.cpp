/*
 * Builds a small installation in the scratch folder, ages and damages its three project databases,
 * runs the updater over it and aborts if the outcome breaks a rule. A single DatabaseMutation
 * supplies the choices, first for damage through SQL and then for damage to the raw bytes, so the
 * order of its calls decides what an input means. File contents and template versions are recorded
 * after the damage and before the update, because the final checks compare against them.
 */
#include "UpdateReaders.h"

#include "DatabaseMutation.h"

#include "dbupdate/ProcessCode.h"
#include "dbupdate/UpdateDisplay.h"
#include "platform/base/ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Shows nothing and answers every question No: an unattended run.
class SilentDisplay : public CUpdateDisplay
{
public:
    void ShowPhase(Phase, bool) override {}
    void ShowStep(Step, bool) override {}
    void SetStepCaption(Step, const QString &) override {}
    void SetNextDBDisplay(const QString &, short, int) override {}
    void InitializeProcessLabels(const QString &) override {}
    void ResetProcessLabels() override {}
    void SetDatabaseProgress(int) override {}
    void SetTotalProgress(int) override {}
    void SetButtons(Buttons) override {}
    void Refresh() override {}
    bool AskYesNo(const QString &, const QString &) override { return false; }
    void ShowMessage(const QString &, const QString &) override {}
    QString FindMasterDatabase(const QString &) override { return {}; }
};

// The order matters: the first becomes the project's Alpha.MDB, and the lists of paths, contents
// and versions below share these positions.
const char *const kTemplates[] = {"JOV.mdb", "Config.MDB", "Reports.MDB"};

// A file that cannot be opened reads as empty.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the first column of the result's rows. The file is opened read-only so that looking does
// not change it. A damaged file that cannot be opened or queried gives an empty list, or the rows
// read before the error.
QStringList Column(const QString &path, const char *sql)
{
    QStringList values;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return values;
}

// Without a version row this is a null string, which toShort later turns into 0.
QString Version(const QString &path)
{
    return Column(path, "SELECT [Value] FROM [MSysDbProperties] WHERE [Name] = 'dbVersion'").value(0);
}

} // namespace

void UpdateDamagedDatabases(const QByteArray &program, const QString &scratch)
{
    QDir main(QDir(scratch).filePath(QStringLiteral("install")));
    // Clears what an earlier input left, since the copies below fail on existing files.
    main.removeRecursively();
    QDir().mkpath(main.filePath(QStringLiteral("bin")));
    QDir().mkpath(main.filePath(QStringLiteral("Alpha")));
    QFile marker(main.filePath(QStringLiteral("JOV")));
    if (!marker.open(QIODevice::WriteOnly))
        std::abort();
    marker.close();
    const QDir project(main.filePath(QStringLiteral("Alpha")));
    QStringList paths;
    DatabaseMutation mutation(program);
    for (const char *name : kTemplates) {
        const QString templ = main.filePath(QStringLiteral("bin/") + QString::fromLatin1(name));
        // Comparing pointers is enough here, as name is itself taken from kTemplates.
        const QString path =
            project.filePath(name == kTemplates[0] ? QStringLiteral("Alpha.MDB") : QString::fromLatin1(name));
        // The copy in bin stays undamaged and later tells the expected version; the damage goes to
        // the project's copy.
        if (!QFile::copy(QStringLiteral(JOV_BIN_DIR "/") + QString::fromLatin1(name), templ) ||
            !QFile::copy(templ, path))
            std::abort();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        paths << path;
        // An older version of the template, then damaged by a share of the program.
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_exec(db,
                         "PRAGMA synchronous = OFF;"
                         "UPDATE [MSysDbProperties] SET [Value] = '1' WHERE [Name] = 'dbVersion';",
                         nullptr, nullptr, nullptr);
            // Up to seven steps for each database, fewer when Step returns false.
            for (int steps = mutation.Next() % 8; steps > 0 && mutation.Step(db); --steps) {
            }
        }
        sqlite3_close(db);
    }
    // Then the files' own bytes: a cut, or bytes overwritten at a place the program names.
    while (!mutation.AtEnd()) {
        const QString &path = paths[mutation.Next() % paths.size()];
        const int kind = mutation.Next() % 2;
        // The position is a multiple of 16: a high part of 1 and a low part of 2 give 258 * 16 =
        // 4128.
        const qint64 at = (qint64(mutation.Next()) << 8 | mutation.Next()) * 16;
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            continue;
        if (kind == 0) {
            // The smaller value is taken because resize would otherwise lengthen the file.
            file.resize(std::min(at, file.size()));
        } else if (at < file.size()) {
            file.seek(at);
            const char byte = static_cast<char>(mutation.Next());
            file.write(&byte, 1);
        }
    }
    QList<QByteArray> before;
    for (const QString &path : paths)
        before << ReadAll(path);
    QStringList templates;
    for (const char *name : kTemplates)
        templates << Version(main.filePath(QStringLiteral("bin/") + QString::fromLatin1(name)));

    SilentDisplay display;
    CProcessCode run(display, main.path(), QString());
    run.RunUpdate();

    // Each database as it was, or updated: the template's version on a sound file.
    for (int i = 0; i < paths.size(); ++i) {
        // An untouched file passes however damaged it is. A changed one must carry its template's
        // version and get the single answer "ok" from SQLite's integrity check.
        if (ReadAll(paths[i]) == before[i])
            continue;
        if (Version(paths[i]).toShort() != templates[i].toShort() ||
            Column(paths[i], "PRAGMA integrity_check") != QStringList{QStringLiteral("ok")})
            std::abort();
    }
    // Nothing of the run's own beside them but the project's locks, which stay for good.
    for (const QString &name : project.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name != CProjectLock::kFileName && name != CProjectLock::kPrintManFileName &&
            !name.endsWith(QLatin1String(".MDB"), Qt::CaseInsensitive) &&
            !name.endsWith(QLatin1String(".bak"), Qt::CaseInsensitive))
            std::abort();
    }
}
