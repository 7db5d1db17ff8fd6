/*
 * Builds a throwaway installation, runs the updater's CProcessCode over it and reads the outcome
 * back with plain SQLite. SetUp copies the built templates into a temporary bin folder; a test
 * then calls MakeOldProject, alters files as it needs and calls Run, which leaves its results in
 * m_summary and m_fail. What the updater shows goes to one RecordingDisplay, which later runs in
 * the same test add to. The dbtest helpers close their connection before they return, except Open,
 * whose caller must close the handle.
 */
#pragma once

// An installation made by a test: a "bin" folder with the built templates and project folders
// whose databases are older copies of them (tables or columns taken out, version stamps
// lowered) holding some rows. Everything is checked with plain SQL.

#include "dbupdate/ProcessCode.h"
#include "dbupdate/UpdateDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>

// Records what the run shows and answers its questions from a script.
class RecordingDisplay : public CUpdateDisplay
{
public:
    // Phases and steps share one list, so a test can check the order across both. The flag prints
    // as 1 or 0: step 2 with underWay false becomes "step 2 0".
    void ShowPhase(Phase phase, bool underWay) override
    {
        events << QStringLiteral("phase %1 %2").arg(int(phase)).arg(underWay);
    }
    void ShowStep(Step step, bool underWay) override
    {
        events << QStringLiteral("step %1 %2").arg(int(step)).arg(underWay);
        Tick();
    }
    // The step itself is not recorded. The tick comes after the caption is stored, so a callback
    // can read captions.last() to learn which table is being worked on.
    void SetStepCaption(Step, const QString &caption) override
    {
        captions << caption;
        Tick();
    }
    // Stored among the captions, but without a tick: onTick is not called for a change of
    // database.
    void SetNextDBDisplay(const QString &name, short current, int projects) override
    {
        captions << QStringLiteral("Updating Database: '%1' (%2 of %3)").arg(name).arg(current).arg(projects);
    }
    void InitializeProcessLabels(const QString &reading) override { captions << reading; }
    void ResetProcessLabels() override {}
    void SetDatabaseProgress(int) override {}
    // A value equal to the last one is dropped, so 5, 10, 10, 23 is kept as 5, 10, 23 and tests
    // need not know how often the run repeats itself.
    void SetTotalProgress(int value) override
    {
        if (totals.isEmpty() || totals.last() != value)
            totals << value;
    }
    void SetButtons(Buttons) override {}
    void Refresh() override {}
    // Takes the answers from the front of the list, one per question. Once the list is used up the
    // answer is yes, so a test that expects a no must script it.
    bool AskYesNo(const QString &title, const QString &text) override
    {
        questions << title + QLatin1Char('|') + text;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    void ShowMessage(const QString &title, const QString &text) override
    {
        messages << title + QLatin1Char('|') + text;
    }
    QString FindMasterDatabase(const QString &) override { return {}; }

    // Nothing here clears these lists: a second run in the same test appends to them. Questions
    // and messages are stored as "title|text".
    QStringList events, captions, questions, messages;
    QList<int> totals;
    QList<bool> answers;
    // Called at every step and caption change: where a test ends the run.
    std::function<void(int)> onTick;
    int ticks = 0;

private:
    // Counts first, so the callback sees 1 on its first call. It runs inside the updater's own
    // call, so a callback that blocks holds the run at that point.
    void Tick()
    {
        ++ticks;
        if (onTick)
            onTick(ticks);
    }
};

namespace dbtest {

// Without SQLITE_OPEN_CREATE a missing file is an error and does not appear as a new empty
// database. The caller owns the handle and closes it, and a failed open shows up at the first
// statement.
inline sqlite3 *Open(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return db;
}

// Runs several statements in one go. SQLite stops at the first error, and what ran before it stays
// in effect unless the SQL opened a transaction; the test is marked as failed but goes on.
inline void Exec(const QString &path, const QString &sql)
{
    sqlite3 *db = Open(path);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql.toStdString();
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of each row as text, with NULL as an empty string. SQL that does not compile
// gives a single "error: ..." entry, so a comparison fails with the reason in view and not with a
// bare empty list. Only the first statement of the SQL is run.
inline QStringList Column(const QString &path, const QString &sql)
{
    QStringList values;
    sqlite3 *db = Open(path);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    else
        values << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    // The statement goes before the connection: sqlite3_close refuses while a statement is left,
    // and the file would stay open during the next run.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return values;
}

// Quotes in the table name are doubled to keep it one identifier. An error text converts to 0, so
// a missing table counts the same as an empty one; where that matters, compare Tables as well.
inline long long Count(const QString &path, const QString &table)
{
    const QStringList v =
        Column(path, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString(table).replace('"', "\"\"")));
    return v.value(0).toLongLong();
}

// Leaves out SQLite's own tables and the MSys ones, and sorts by name so that the lists of two
// databases can be compared directly.
inline QStringList Tables(const QString &path)
{
    return Column(path,
                  QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                 "AND name NOT LIKE 'MSys%' ORDER BY name"));
}

inline QStringList Columns(const QString &path, const QString &table)
{
    sqlite3 *db = Open(path);
    QStringList names;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr);
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

// A file that cannot be read gives the text "missing", so one that vanished differs from its
// earlier content in a comparison.
inline QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// The stamp as text, from MSysDbProperties and not from [_VERSION], which MakeOldProject sets
// separately. Empty if the property has no row.
inline QString Version(const QString &path)
{
    return Column(path, QStringLiteral("SELECT [Value] FROM [MSysDbProperties] WHERE [Name] = 'dbVersion'")).value(0);
}

} // namespace dbtest

class UpdateTest : public ::testing::Test
{
protected:
    // The main template comes first. In a project its counterpart is named after the project, so
    // loops over this list send "JOV.mdb" to MainDb and the others to Db.
    static constexpr const char *kTemplates[] = {"JOV.mdb", "Config.MDB", "Reports.MDB"};

    // Works on copies of the templates, so a test may damage or alter those in bin. A failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        for (const char *name : kTemplates)
            ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/") + name, Bin(name)));
        QFile program(Main(QStringLiteral("JOV")));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }

    // Main starts from the temporary folder, Db from m_projects. They give the same project folder
    // as long as m_projects keeps its initial value.
    QString Main(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    QString Bin(const QString &name) const { return QDir(Main(QStringLiteral("bin"))).filePath(name); }
    QString Db(const QString &project, const QString &file) const
    {
        return QDir(QDir(m_projects).filePath(project)).filePath(file);
    }
    QString MainDb(const QString &project) const { return Db(project, project + m_mainExtension); }

    // An older project: every database a copy of its template with a table and a column
    // taken out, stamped with a lower version, and holding rows of its own.
    void MakeOldProject(const QString &name, int students = 40)
    {
        QDir(m_projects).mkpath(name);
        const QString main = MainDb(name);
        // For SQL literals only: "St. Mary's" becomes "St. Mary''s". Paths are built from the name
        // as given.
        const QString value = QString(name).replace('\'', QStringLiteral("''"));
        ASSERT_TRUE(QFile::copy(Bin("JOV.mdb"), main));
        QString sql =
            QStringLiteral("DROP TABLE [Teachers]; ALTER TABLE [SchoolProfile] DROP COLUMN [SchoolOptional6Name];"
                           "UPDATE [_VERSION] SET [_DB_VERSION] = 4, [_DB_SAVE] = 0;"
                           "UPDATE [MSysDbProperties] SET [Value] = '4' WHERE [Name] = 'dbVersion';"
                           "INSERT INTO [SchoolProfile] ([SchoolName], [SchoolCode]) VALUES ('%1 School', 'S1');")
                .arg(value);
        // Student 3 of Alpha becomes 'Alpha-3', 'Name3', gender 1.
        for (int i = 0; i < students; ++i) {
            sql +=
                QStringLiteral(
                    "INSERT INTO [StudentBackground] ([Student ID], [Last Name], [Gender]) VALUES ('%1-%2', 'Name%2', %3);")
                    .arg(value)
                    .arg(i)
                    .arg(i % 2);
            // Three years per student, in grades 6, 7 and 8, so 40 students give 120 rows. Tests
            // look for these years in [DateArrayInfo] after the update.
            for (int year : {2001, 2002, 2003})
                sql +=
                    QStringLiteral(
                        "INSERT INTO [AnnualBackground] ([Student ID], [Year], [Grade Level]) VALUES ('%1-%2', %3, %4);")
                        .arg(value)
                        .arg(i)
                        .arg(year)
                        .arg(year - 1995);
        }
        dbtest::Exec(main, sql);

        const QString config = Db(name, QStringLiteral("Config.MDB"));
        ASSERT_TRUE(QFile::copy(Bin("Config.MDB"), config));
        sql = QStringLiteral("DROP TABLE [WUZQuestions]; ALTER TABLE [SubType] DROP COLUMN [Max];"
                             "UPDATE [_VERSION] SET [_DB_VERSION] = 5, [_DB_SAVE] = 5;"
                             "UPDATE [MSysDbProperties] SET [Value] = '5' WHERE [Name] = 'dbVersion';"
                             "INSERT INTO [SubType] ([ID], [Name], [ColType], [Min]) VALUES (1, 'Score', 2, 0);");
        // Types run 1, 2, 3, 4, 1, 2, 3, 4, and columns 0 to 5 are marked used. Of types 2 and 3
        // that leaves columns 1, 2 and 5 in use, while column 6 has type 3 but is unused.
        for (int col = 0; col < 8; ++col)
            sql += QStringLiteral(
                       "INSERT INTO [ColumnDescription] ([ColID], [ColName], [ColType], [ColUsed], [DateArrayInfo]) "
                       "VALUES (%1, 'Column %1', %2, %3, '0');")
                       .arg(col)
                       .arg(col % 4 + 1)
                       .arg(col < 6 ? -1 : 0);
        dbtest::Exec(config, sql);

        const QString reports = Db(name, QStringLiteral("Reports.MDB"));
        ASSERT_TRUE(QFile::copy(Bin("Reports.MDB"), reports));
        dbtest::Exec(reports,
                     QStringLiteral("ALTER TABLE [Reports] DROP COLUMN [Description];"
                                    "UPDATE [_VERSION] SET [_DB_VERSION] = 3;"
                                    "UPDATE [MSysDbProperties] SET [Value] = '3' WHERE [Name] = 'dbVersion';"
                                    "INSERT INTO [Reports] ([Name], [Report ID]) VALUES ('%1 report', '{%1}');")
                         .arg(value));
    }

    // Rows of every table of every database of a project, by file and table.
    std::map<QString, long long> RowCounts(const QString &project) const
    {
        std::map<QString, long long> counts;
        // The empty name stands for the main database. Keys look like
        // "Alpha.MDB/StudentBackground".
        for (const char *file : {"", "Config.MDB", "Reports.MDB"}) {
            const QString path = *file ? Db(project, file) : MainDb(project);
            for (const QString &table : dbtest::Tables(path))
                counts[QFileInfo(path).fileName() + '/' + table] = dbtest::Count(path, table);
        }
        return counts;
    }

    // Uses a new CProcessCode each time but the same display. True means that the run came to its
    // end, not that each database was updated: those that failed are named in m_summary.
    bool Run(bool expected = true)
    {
        CProcessCode run(m_display, m_dir.path(), QString());
        const bool result = run.RunUpdate();
        m_summary = run.SummaryText();
        m_fail = run.sFailReason;
        EXPECT_EQ(result, expected) << m_fail.toStdString();
        return result;
    }

    // Must stay above m_projects, whose initial value is taken from its path. The folder is
    // removed with its content when the test ends.
    QTemporaryDir m_dir;
    // Where MakeOldProject puts the projects, and the extension of their main databases.
    QString m_projects = m_dir.path();
    QString m_mainExtension = QStringLiteral(".MDB");
    RecordingDisplay m_display;
    QString m_summary;
    QString m_fail;
};
