/*
 * Runs the updater over real SQLite files and checks both outcomes a database can have: brought to
 * its template with its rows, or left byte for byte with a reason in the summary. A test builds
 * older projects, spoils or locks some files, takes row counts or bytes, runs the update and
 * compares. That order matters, because the snapshot has to include the damage and precede the
 * run. Tests that need a password or a summary per run create CProcessCode themselves; the others
 * go through the fixture's Run. A fault in one database is expected to hold back its whole project
 * but not the projects beside it.
 */
#include "UpdateFixture.h"

#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"

#include "support/KillableChild.h"

#include <filesystem>
#include <functional>

using namespace dbtest;

// Counts rows before the run, because the update puts other files in place of the old ones, then
// compares tables, columns, stamps and rows with the templates.
TEST_F(UpdateTest, ThreeOlderProjectsReachTheTemplateSchemaWithEveryRow)
{
    for (const QString name : {"Alpha", "Beta", "Gamma"})
        MakeOldProject(name);
    std::map<QString, std::map<QString, long long>> before;
    for (const QString name : {"Alpha", "Beta", "Gamma"})
        before[name] = RowCounts(name);
    ASSERT_TRUE(Run());

    for (const QString name : {"Alpha", "Beta", "Gamma"}) {
        const auto after = RowCounts(name);
        // Walks the old tables, so one that comes from the template, such as Teachers, does not
        // count as a difference.
        for (const auto &[table, rows] : before[name]) {
            ASSERT_TRUE(after.count(table)) << table.toStdString();
            // The version table keeps one row; every other table every old row.
            if (table.endsWith("/_VERSION"))
                EXPECT_EQ(after.at(table), 1);
            else
                EXPECT_EQ(after.at(table), rows) << name.toStdString() << ' ' << table.toStdString();
        }
        // Table lists and column lists are compared whole, so a column left over from the old
        // database fails as surely as a missing one. Both version stamps are checked, since they
        // are stored in separate tables.
        for (const char *file : kTemplates) {
            const QString path = QString(file) == "JOV.mdb" ? MainDb(name) : Db(name, file);
            EXPECT_EQ(Tables(path), Tables(Bin(file))) << path.toStdString();
            for (const QString &table : Tables(path))
                EXPECT_EQ(Columns(path, table), Columns(Bin(file), table)) << table.toStdString();
            EXPECT_EQ(Version(path), Version(Bin(file)));
            EXPECT_EQ(Column(path, "SELECT [_DB_VERSION] FROM [_VERSION]"), QStringList{Version(Bin(file))});
            EXPECT_EQ(Column(path, "PRAGMA integrity_check"), QStringList{"ok"});
        }
        EXPECT_EQ(Column(MainDb(name), "SELECT [SchoolName] FROM [SchoolProfile]"), QStringList{name + " School"});
        EXPECT_TRUE(QFile::exists(Db(name, name + ".bak")));
        EXPECT_TRUE(QFile::exists(Db(name, "Config.bak")));
        // The backup is the old file.
        EXPECT_EQ(Columns(Db(name, "Config.bak"), "SubType").contains("Max"), false);
        // 40 is the fixture's default number of students.
        EXPECT_EQ(Count(Db(name, name + ".bak"), "StudentBackground"), 40);
    }
    EXPECT_FALSE(m_summary.contains("Failed")) << m_summary.toStdString();
    // Fixes the layout too: projects in name order, the main database under the project's name,
    // its companions indented by a tab and without extension, and a rule between projects.
    EXPECT_TRUE(
        m_summary.startsWith("Databases Updated Successfully: \n Alpha\n\t Config\n\t Reports\n\n-----------\n Beta"))
        << m_summary.toStdString();
}

// Current databases must come through with no rewrite and no backup, while a companion that is
// absent is supplied from the template.
TEST_F(UpdateTest, UpToDateDatabaseIsLeftAloneAndMissingCompanionIsCopied)
{
    QDir(m_dir.path()).mkpath("Alpha");
    ASSERT_TRUE(QFile::copy(Bin("JOV.mdb"), MainDb("Alpha")));
    ASSERT_TRUE(QFile::copy(Bin("Config.MDB"), Db("Alpha", "Config.MDB")));
    ASSERT_TRUE(QFile::copy(Bin("Reports.MDB"), Db("Alpha", "Reports.MDB")));
    QFile::remove(Db("Alpha", "Reports.MDB"));
    // A plain file copy takes over the permissions of its source. With a read-only template, the
    // write permission checked below shows that the updater sets it on the copy.
    QFile(Bin("Reports.MDB")).setPermissions(QFileDevice::ReadOwner);
    const QByteArray mainBytes = Bytes(MainDb("Alpha"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bytes(MainDb("Alpha")), mainBytes);
    EXPECT_FALSE(QFile::exists(Db("Alpha", "Alpha.bak")));
    EXPECT_TRUE(QFileInfo(Db("Alpha", "Reports.MDB")).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(m_summary.contains(" Alpha    (Already up-to-date.)\n")) << m_summary.toStdString();
    EXPECT_TRUE(m_summary.contains("\t Reports    (Copied over new file.)\n")) << m_summary.toStdString();
}

TEST_F(UpdateTest, LockedReadOnlyAndDamagedDatabasesAreReportedAndLeftByteEqual)
{
    for (const QString name : {"Alpha", "Beta", "Gamma", "Delta"})
        MakeOldProject(name, 5);
    // Alpha's Config.MDB is being written by another program.
    sqlite3 *holder = Open(Db("Alpha", "Config.MDB"));
    // The transaction stays open across the run. In rollback-journal mode an exclusive lock keeps
    // out readers too, so the expected text is "could not be opened"; a lock that bars only
    // writers is reported as "in use" in AProjectIsUpdatedWholeOrLeftWhole.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE [SubType] SET [Name] = 'x'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Beta's main database is read-only; Gamma's reports database is damaged.
    QFile(MainDb("Beta")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    {
        // ReadWrite does not truncate. The 100 bytes overwrite the SQLite file header, so the file
        // is no longer recognised as a database while its size stays the same.
        QFile damaged(Db("Gamma", "Reports.MDB"));
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        damaged.seek(0);
        damaged.write(QByteArray(100, 'x'));
    }
    // One untouchable file per project, with its bytes taken after the damage was done.
    const QStringList kept = {Db("Alpha", "Config.MDB"), MainDb("Beta"), Db("Gamma", "Reports.MDB")};
    std::map<QString, QByteArray> bytes;
    for (const QString &path : kept)
        bytes[path] = Bytes(path);

    ASSERT_TRUE(Run());
    // Released only after the run, so that the updater meets the lock throughout. The rollback
    // drops the uncommitted change before the bytes are compared.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    for (const QString &path : kept) {
        EXPECT_EQ(Bytes(path), bytes[path]) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path + ".new")) << path.toStdString();
    }
    // The text after the heading. It is empty if the heading is missing, and the checks below then
    // fail.
    const QString failed = m_summary.section("Databases Failed to Update: ", 1);
    EXPECT_TRUE(failed.contains("\t Config:    The database could not be opened")) << m_summary.toStdString();
    EXPECT_TRUE(failed.contains(" Beta:    The database is read-only; it is left as it was."))
        << m_summary.toStdString();
    EXPECT_TRUE(failed.contains("\t Reports:    The database could not be opened")) << m_summary.toStdString();
    // Their projects stay whole at the older versions; the project beside them is updated.
    EXPECT_EQ(Version(Db("Alpha", "Reports.MDB")), "3");
    // "4" is the stamp MakeOldProject gives a main database: Gamma's is sound, but stays old
    // because of its reports database.
    EXPECT_EQ(Version(MainDb("Gamma")), "4");
    for (const char *file : kTemplates) {
        const QString path = QString(file) == "JOV.mdb" ? MainDb("Delta") : Db("Delta", file);
        EXPECT_EQ(Version(path), Version(Bin(file)));
    }
}

// One database of a project that cannot be updated keeps the whole project as it was, its
// folder file for file and byte for byte; the database says why, the others that they were
// left with it. One run over a project per fault and one without.
TEST_F(UpdateTest, AProjectIsUpdatedWholeOrLeftWhole)
{
    // One way to make a single database impossible to update, each on a project of its own so that
    // one run covers them all.
    struct Case
    {
        // Also the summary name of the main database, so a case whose failing name equals its
        // project, like Damaged, has its main database at fault.
        const char *project;
        const char *failing; // the database that cannot be updated, by its summary name
        const char *reason;
        // Called once the project exists and before its files are recorded.
        std::function<void()> spoil;
    };
    // Lives outside the cases because the InUse case opens it and it has to keep its lock until
    // the run is over.
    sqlite3 *writer = nullptr;
    const Case cases[] = {
        {"Newer", "Reports", "The database is newer than its template; it is left as it was.",
         [this] {
             Exec(Db("Newer", "Reports.MDB"), "UPDATE [MSysDbProperties] SET [Value] = '99' WHERE [Name] = "
                                              "'dbVersion'");
         }},
        {"ReadOnly", "Config", "The database is read-only; it is left as it was.",
         [this] {
             QFile(Db("ReadOnly", "Config.MDB")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         }},
        {"Damaged", "Damaged", "The database could not be opened; it is left as it was.",
         [this] {
             QFile file(MainDb("Damaged"));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write(QByteArray(100, 'x'));
         }},
        {"InUse", "Reports", "The database is in use; it is left as it was.",
         [this, &writer] {
             writer = Open(Db("InUse", "Reports.MDB"));
             // About to write: no other program may write to it meanwhile.
             ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         }},
        {"NoShared", "Config", "The following tables failed to update: \nSubType\n",
         [this] {
             Exec(Db("NoShared", "Config.MDB"),
                  "DROP TABLE [SubType]; CREATE TABLE [SubType] ([Other] LONG); INSERT INTO [SubType] VALUES (7);");
         }},
    };
    // File names with their bytes, hidden files included, so a work file or backup left behind
    // shows up as an extra entry. Names ending in ".lock" are skipped, so that a lock file does
    // not count as a change.
    const auto files = [this](const QString &project) {
        std::map<QString, QByteArray> bytes;
        for (const QString &file : QDir(Main(project)).entryList(QDir::Files | QDir::Hidden))
            if (!file.endsWith(".lock"))
                bytes[file] = Bytes(Db(project, file));
        return bytes;
    };
    std::map<QString, std::map<QString, QByteArray>> before;
    for (const Case &c : cases) {
        MakeOldProject(c.project, 3);
        // An ASSERT inside the lambda leaves only the lambda; this wrapper makes it end the test.
        ASSERT_NO_FATAL_FAILURE(c.spoil());
        before[c.project] = files(c.project);
    }
    MakeOldProject("Whole", 3);
    ASSERT_TRUE(Run());
    // Closing the connection rolls back its open transaction. It comes before the files are
    // compared below.
    sqlite3_close(writer);

    const QString failed = m_summary.section("Databases Failed to Update: ", 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.project);
        EXPECT_EQ(files(c.project), before[c.project]);
        const QStringList names = {c.project, "Config", "Reports"};
        // For project ReadOnly with Config failing, the lines sought are " ReadOnly:    Left as it
        // was with the rest of the project, since Config could not be updated.", the read-only
        // reason under "\t Config", and the first text again under "\t Reports".
        for (int i = 0; i < names.size(); ++i) {
            const QString line = (i ? "\t " : " ") + names[i] + ":    ";
            const QString why = names[i] == c.failing ? QString(c.reason)
                                                      : "Left as it was with the rest of the project, since " +
                                                            QString(c.failing) + " could not be updated.";
            EXPECT_TRUE(failed.contains(line + why)) << (line + why).toStdString() << '\n' << m_summary.toStdString();
        }
    }
    // The project without a fault shows that the run did update what it could.
    for (const char *file : kTemplates) {
        const QString path = QString(file) == "JOV.mdb" ? MainDb("Whole") : Db("Whole", file);
        EXPECT_EQ(Version(path), Version(Bin(file))) << path.toStdString();
    }
    // DISTINCT gives one row because the three used columns of types 2 and 3 all receive the same
    // years.
    EXPECT_EQ(Column(Db("Whole", "Config.MDB"), "SELECT DISTINCT [DateArrayInfo] FROM [ColumnDescription] WHERE "
                                                "[ColUsed] AND [ColType] IN (2, 3)"),
              QStringList{"3q2001q2002q2003"});
}

// Sharing no column is a failure of the table, since its rows would have nowhere to go. The
// display and the summary both have to name it.
TEST_F(UpdateTest, RebuildCopiesSharedColumnsAndListsTablesThatShareNone)
{
    MakeOldProject("Alpha", 3);
    // The template's SubType shares no column with the old one: the database is kept as it was.
    dbtest::Exec(Db("Alpha", "Config.MDB"), "DROP TABLE [SubType]; CREATE TABLE [SubType] ([Other] LONG);"
                                            "INSERT INTO [SubType] VALUES (7); CREATE TABLE [MSysOwn] ([X] LONG);");
    // Taken after the table was swapped, so the comparison is with the altered file.
    const QByteArray config = Bytes(Db("Alpha", "Config.MDB"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bytes(Db("Alpha", "Config.MDB")), config);
    const QString explanation = "The following tables failed to update: \nSubType\n";
    EXPECT_TRUE(m_display.messages.contains("Some Tables Failed to Transfer|" + explanation));
    EXPECT_TRUE(m_summary.contains("\t Config:    " + explanation)) << m_summary.toStdString();
    // The others were filled beside their files, and left with the project: the template-only
    // table Teachers is not in its main database.
    EXPECT_TRUE(m_display.captions.contains("Updating: StudentBackground"));
    EXPECT_FALSE(Tables(MainDb("Alpha")).contains("Teachers"));
    // MSysOwn was added to the old Config.MDB for this check: a table with the MSys prefix must
    // not be announced as one being copied.
    for (const QString &caption : m_display.captions)
        EXPECT_FALSE(caption.startsWith("Updating: MSys")) << caption.toStdString();
}

// Checks two exceptions to plain copying: a table the old database lacks keeps the rows of the
// template, and [_VERSION] ends with one row however many the old one had.
TEST_F(UpdateTest, TemplateRowsStayAndTheLastSavedVersionRowIsKept)
{
    MakeOldProject("Alpha", 2);
    // Reports.MDB lacks a table the template fills; the old _VERSION holds several rows.
    dbtest::Exec(Db("Alpha", "Reports.MDB"), "DROP TABLE [Control Types];");
    // The row to be kept is (5, 7), which has the highest [_DB_SAVE]. It is neither first nor
    // last, so picking by position would fail. Its 7 is carried over, while the version comes from
    // the template.
    dbtest::Exec(Db("Alpha", "Config.MDB"),
                 "DELETE FROM [_VERSION]; INSERT INTO [_VERSION] VALUES (5, 2);"
                 "INSERT INTO [_VERSION] VALUES (5, 7); INSERT INTO [_VERSION] VALUES (4, 3);");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(Db("Alpha", "Reports.MDB"), "Control Types"), Count(Bin("Reports.MDB"), "Control Types"));
    // Guards the line above, where two empty or missing tables would also compare equal.
    EXPECT_GT(Count(Bin("Reports.MDB"), "Control Types"), 0);
    EXPECT_EQ(Column(Db("Alpha", "Config.MDB"), "SELECT [_DB_VERSION] || '/' || [_DB_SAVE] FROM [_VERSION]"),
              QStringList{Version(Bin("Config.MDB")) + "/7"});
}

// A reports database of version 6 holds sheets queued before values carried decimals: the
// update gives it the [Decimals] columns, keeps every queued row and reads them as whole values.
TEST_F(UpdateTest, AReportsDatabaseOfVersionSixGainsTheDecimalsAndKeepsItsQueuedSheets)
{
    MakeOldProject("Alpha", 1);
    const QString reports = Db("Alpha", "Reports.MDB");
    const QStringList tables = {"_DATA_CompareList Contents", "_DATA_MultiBar", "_DATA_FloatBar"};
    // MakeOldProject stamped the database 3; this raises it to 6. The first INSERT lists no
    // columns, so its six values fit only once [Decimals] has been dropped.
    QString sql = QStringLiteral("UPDATE [_VERSION] SET [_DB_VERSION] = 6;"
                                 "UPDATE [MSysDbProperties] SET [Value] = '6' WHERE [Name] = 'dbVersion';"
                                 "INSERT INTO [_DATA_CompareList Contents] VALUES ('{J}', '{L}', 'Math', 75, 80, 0);"
                                 "INSERT INTO [_DATA_MultiBar] ([Instance ID], [Control ID], [Max], [Use_Max]) "
                                 "VALUES ('{J}', '{M}', 100, -1);"
                                 "INSERT INTO [_DATA_FloatBar] ([Instance ID], [Control ID], [PriIndValue], "
                                 "[Use_PriIndValue]) VALUES ('{J}', '{F}', 72, -1);");
    // Each ALTER is put in front of the SQL built so far, so the columns are gone before the rows
    // go in.
    for (const QString &table : tables)
        sql = QStringLiteral("ALTER TABLE [%1] DROP COLUMN [Decimals];").arg(table) + sql;
    dbtest::Exec(reports, sql);
    // Confirms the starting point: if the column were still there, the checks after the run would
    // prove nothing.
    ASSERT_FALSE(Columns(reports, "_DATA_MultiBar").contains("Decimals"));

    ASSERT_TRUE(Run());
    // A fixed number, unlike the comparison below it: it has to be changed when the reports
    // template gets a new version.
    EXPECT_EQ(Version(reports), "7");
    EXPECT_EQ(Version(reports), Version(Bin("Reports.MDB")));
    for (const QString &table : tables)
        EXPECT_EQ(Columns(reports, table), Columns(Bin("Reports.MDB"), table)) << table.toStdString();
    // In SQLite, || with a NULL gives NULL, so the closing 0 shows that [Decimals] holds a real
    // zero and was not left unset.
    EXPECT_EQ(Column(reports, "SELECT [Label] || '|' || [PriVal] || '|' || [CmpVal] || '|' || [Decimals] FROM "
                              "[_DATA_CompareList Contents]"),
              QStringList{"Math|75|80|0"});
    EXPECT_EQ(Column(reports, "SELECT [Max] || '|' || [Decimals] FROM [_DATA_MultiBar]"), QStringList{"100|0"});
    EXPECT_EQ(Column(reports, "SELECT [PriIndValue] || '|' || [Decimals] FROM [_DATA_FloatBar]"), QStringList{"72|0"});
}

// Columns 1, 2 and 5 are in use and of type 2 or 3, so they receive the years. Column 6 has type 3
// but is unused, and it keeps its "0" like columns 0, 3, 4 and 7.
TEST_F(UpdateTest, YearsOfTheStudentDataGoIntoTheUsedNumberAndCategoryColumns)
{
    MakeOldProject("Alpha", 2);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Column(Db("Alpha", "Config.MDB"),
                     "SELECT [ColID] || ':' || [DateArrayInfo] FROM [ColumnDescription] ORDER BY [ColID]"),
              QStringList({"0:0", "1:3q2001q2002q2003", "2:3q2001q2002q2003", "3:0", "4:0", "5:3q2001q2002q2003", "6:0",
                           "7:0"}));
}

// Checks what the user sees during a run, from the lists RecordingDisplay fills.
TEST_F(UpdateTest, ProgressMovesByShareOfEachDatabaseAndCaptionNamesTheProject)
{
    for (const QString name : {"Alpha", "Beta"})
        MakeOldProject(name, 1);
    ASSERT_TRUE(Run());
    // Two projects with two companion templates: 80 / 6 per database from 10.
    QList<int> expected = {5, 10};
    // Two projects of three databases make six steps of 13.33 each: 23, 37, 50, 63, 77 and 90
    // after rounding. The display drops repeated values, so each is expected once.
    for (int i = 1; i <= 6; ++i)
        expected << int(std::lround(10 + 80.0 / 6 * i));
    expected << 100;
    EXPECT_EQ(m_display.totals, expected);
    EXPECT_TRUE(m_display.captions.contains("Updating Database: 'Beta' (2 of 2)"));
    EXPECT_TRUE(m_display.captions.contains("Reading: 'Config.MDB'"));
    // The four steps of a rebuild in order, each bold and then normal.
    const int first = m_display.events.indexOf("step 0 0");
    ASSERT_GE(first, 0);
    // Seven events from the end of step 0, taken from the first rebuild. An event of another kind
    // between them would fail the comparison.
    EXPECT_EQ(m_display.events.mid(first, 7),
              QStringList({"step 0 0", "step 1 1", "step 1 0", "step 2 1", "step 2 0", "step 3 1", "step 3 0"}));
    EXPECT_TRUE(m_display.messages.last().startsWith("JOV Database Update Complete|"));
}

// Takes the stamp out of the template in bin, not out of a project: without it there is no version
// to compare the projects with.
TEST_F(UpdateTest, MasterWithoutVersionAsksAndNoEndsTheRun)
{
    MakeOldProject("Alpha", 1);
    dbtest::Exec(Bin("JOV.mdb"), "DELETE FROM [MSysDbProperties] WHERE [Name] = 'dbVersion'");
    // Needed because the display says yes once its answers run out.
    m_display.answers = {false};
    Run(false);
    ASSERT_FALSE(m_display.questions.isEmpty());
    EXPECT_TRUE(m_display.questions.first().startsWith(
        "No Master DB Version|There is no version number in the Master Database:"));
    EXPECT_EQ(m_fail, "No Version Stamp in Master JOV Database: " + Bin("JOV.mdb") + "\n");
}

// Two runs that end early: first without any project, then also without the main template.
TEST_F(UpdateTest, NoProjectAndMissingMasterGiveTheirReasons)
{
    QDir(m_dir.path()).mkpath("Bin2");
    Run(false);
    EXPECT_EQ(m_fail, "There are no JOV Databases under the main JOV Directory.");
    EXPECT_TRUE(m_display.messages.contains("JOVDBUpdate|Database Initialization Failed"));

    QFile::remove(Bin("JOV.mdb"));
    // One no for each of the two questions expected below.
    m_display.answers = {false, false};
    Run(false);
    // Questions are kept across runs, so finding this one at index 0 also shows that the first run
    // asked nothing. value() gives an empty string past the end, which fails the check without a
    // crash.
    EXPECT_TRUE(m_display.questions.value(0).startsWith(
        "JOV Master Database Missing|The Master JOV Database is missing from: "));
    EXPECT_TRUE(m_display.questions.value(1).startsWith(
        "JOV Initialize Failed|Initializing JOV Failed Because: \n   - The Master JOV Database, "));
}

// The version comparison has a direction: 99 differs from the template's version but must not lead
// to a rebuild, which would take the project back to an older schema.
TEST_F(UpdateTest, NewerDatabaseIsNotTakenBackToTheTemplate)
{
    MakeOldProject("Alpha", 1);
    dbtest::Exec(MainDb("Alpha"), "UPDATE [MSysDbProperties] SET [Value] = '99' WHERE [Name] = 'dbVersion'");
    const QByteArray bytes = Bytes(MainDb("Alpha"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bytes(MainDb("Alpha")), bytes);
    EXPECT_TRUE(m_summary.contains(" Alpha:    The database is newer than its template")) << m_summary.toStdString();
}

// Quotes and brackets in folder, file and table names are names, never SQL.
TEST_F(UpdateTest, QuotesInFolderAndTableNamesChangeNoSql)
{
    // Holds an apostrophe, both square brackets and a double quote, the characters that end a
    // string or an identifier in SQL.
    const QString name = "St. Mary's [x]\"";
    MakeOldProject(name, 3);
    // The doubled quotes stand for one, so the table is named Odd' ]Name". It goes into the
    // template as well, because a rebuilt database takes its schema from there.
    const QString create = R"(CREATE TABLE "Odd' ]Name""" ("A'" LONG, "B] x" LONG);)";
    dbtest::Exec(Bin("Reports.MDB"), create);
    dbtest::Exec(Db(name, "Reports.MDB"), create + R"(INSERT INTO "Odd' ]Name""" VALUES (1, 2), (3, 4);)");
    ASSERT_TRUE(Run());
    EXPECT_FALSE(m_summary.contains("Failed")) << m_summary.toStdString();
    // The rows (1, 2) and (3, 4) add up to 3 and 7, so values of both columns must have arrived in
    // the right rows.
    EXPECT_EQ(Column(Db(name, "Reports.MDB"), R"(SELECT "A'" + "B] x" FROM "Odd' ]Name""" ORDER BY 1)"),
              QStringList({"3", "7"}));
    EXPECT_EQ(Count(MainDb(name), "StudentBackground"), 3);
    EXPECT_EQ(Version(MainDb(name)), Version(Bin("JOV.mdb")));
}

// The same project is run twice, first without the password and then with it. The first run must
// change nothing, or the second would no longer start from an old database.
TEST_F(UpdateTest, DatabaseWithThePasswordIsUpdatedAndKeepsIt)
{
    const QString password = "Secret'Pass13";
    MakeOldProject("Alpha", 4);
    {
        // The inner block destroys the database object before the bytes are taken and the updater
        // starts.
        CDaoDatabase db;
        db.Open(MainDb("Alpha"));
        db.NewPassword(QString(), password);
    }
    const QByteArray bytes = Bytes(MainDb("Alpha"));
    {
        // Without the installation's password it cannot be read, and is left alone.
        CProcessCode run(m_display, m_dir.path(), QString());
        ASSERT_TRUE(run.RunUpdate());
        EXPECT_TRUE(run.SummaryText().contains(" Alpha:    The database could not be opened"))
            << run.SummaryText().toStdString();
        EXPECT_EQ(Bytes(MainDb("Alpha")), bytes);
    }
    CProcessCode run(m_display, m_dir.path(), password);
    ASSERT_TRUE(run.RunUpdate());
    EXPECT_FALSE(run.SummaryText().contains("Failed")) << run.SummaryText().toStdString();
    CDaoDatabase db;
    // Opening without a password has to fail after the update too: the new file is made from a
    // template, so the password must have been set on it again.
    EXPECT_THROW(db.Open(MainDb("Alpha")), CException);
    db.Open(MainDb("Alpha"), FALSE, TRUE, ";PWD=" + password);
    EXPECT_EQ(db.GetProperty("dbVersion"), Version(Bin("JOV.mdb")));
    EXPECT_EQ(Count(MainDb("Alpha"), "StudentBackground"), 4);
}

// A backup or a template copy that cannot be written leaves the database as it was.
TEST_F(UpdateTest, FailedBackupOrTemplateCopyLeavesTheDatabase)
{
    // A folder stands where the updater wants to write a file. It has content, so it cannot be
    // removed or replaced as a file or an empty folder could.
    struct Case
    {
        const char *blocked; // a non-empty folder where the updater writes a file
        const char *explanation;
    };
    const Case cases[] = {
        {"Config.bak", "The backup copy could not be made; the database is left as it was."},
        {"Config.MDB.new", "Failed to copy new file."},
    };
    MakeOldProject("Alpha", 2);
    // Taken once for both cases: the first must leave the database as it was, so the second starts
    // from the same bytes.
    const QByteArray bytes = Bytes(Db("Alpha", "Config.MDB"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.blocked);
        QDir(Main("Alpha")).mkpath(QString(c.blocked) + "/inside");
        CProcessCode run(m_display, m_dir.path(), QString());
        ASSERT_TRUE(run.RunUpdate());
        EXPECT_EQ(Bytes(Db("Alpha", "Config.MDB")), bytes);
        EXPECT_TRUE(run.SummaryText().contains(QString("\t Config:    ") + c.explanation))
            << run.SummaryText().toStdString();
        // Clears the way, so that the next case meets only its own obstacle.
        QDir(Db("Alpha", c.blocked)).removeRecursively();
    }
}

// The file header stays intact here, so the database opens and the damage is met only when its
// content is read. Hence "is damaged" and not "could not be opened".
TEST_F(UpdateTest, DatabaseWithADamagedPageIsReportedAndLeftByteEqual)
{
    MakeOldProject("Alpha", 40);
    const QString path = MainDb("Alpha");
    const int page = Column(path, "PRAGMA page_size").value(0).toInt();
    const int root =
        Column(path, "SELECT rootpage FROM sqlite_master WHERE name = 'AnnualBackground'").value(0).toInt();
    // Page 1 holds the header and the schema, so a table's root lies beyond it. A failed lookup
    // gives 0 and stops here too, before it could lead to a negative offset.
    ASSERT_GT(root, 1);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1: with pages of 4096 bytes, root page 5 starts at byte 16384.
        // The 16 bytes written there cover the header of that page.
        file.seek(qint64(root - 1) * page);
        file.write(QByteArray(16, '\x7f'));
    }
    const QByteArray bytes = Bytes(path);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Bytes(path), bytes);
    EXPECT_TRUE(m_summary.contains(" Alpha:    The database is damaged; it is left as it was."))
        << m_summary.toStdString();
    // "5" is the stamp from MakeOldProject: Config.MDB is sound but stays old with its project.
    EXPECT_EQ(Version(Db("Alpha", "Config.MDB")), "5");
}

// What a killed run left beside the databases goes at the next start, also beside a database
// this run leaves alone (read-only) or finds up to date; files that are not the run's stay.
TEST_F(UpdateTest, FilesOfAKilledRunGoAtTheNextStart)
{
    MakeOldProject("Alpha");
    MakeOldProject("Beta");
    QFile(MainDb("Alpha")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Covers the work names of both kinds of database: the new file, its journal, and unfinished
    // copies of a backup and of a companion.
    const QStringList leftovers = {MainDb("Alpha") + ".new",
                                   MainDb("Alpha") + ".new-journal",
                                   Db("Alpha", "Alpha.bak.part"),
                                   Db("Alpha", "Config.MDB.part"),
                                   Db("Beta", "Reports.MDB.new"),
                                   Db("Beta", "Reports.bak.part"),
                                   Db("Beta", "Config.MDB.new-journal")};
    // Near misses that have to survive: Notes.new and plan.part have a work suffix but no database
    // of that name, and Beta.MDB.old has the database's name but another suffix.
    const QStringList foreign = {Db("Alpha", "Notes.new"), Db("Beta", "Beta.MDB.old"), Db("Beta", "plan.part")};
    for (const QString &path : leftovers + foreign) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half written");
    }
    Run();
    for (const QString &path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString &path : foreign)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // Leftovers in the places of its own work files must not keep Beta from being updated.
    EXPECT_EQ(Version(MainDb("Beta")), Version(Bin("JOV.mdb")));
}

// The print manager keeps the reports database in the shared log. Cut off, it leaves its last
// commits only in the log: the update carries them over and leaves no log beside the new file
// (a log of the old file would be read into it). A program that has the file open keeps it.
TEST_F(UpdateTest, AReportsDatabaseInTheSharedLogIsUpdatedWithWhatOnlyTheLogHoldsOrLeftWhileInUse)
{
    MakeOldProject("Alpha", 3);
    MakeOldProject("Beta", 3);
    const QString cut = Db("Alpha", "Reports.MDB");
    // The child commits a row and then kills itself with the database open. A normal close would
    // move the log into the database and remove it, and the case under test would be gone.
    const ChildEnd end = RunKillableChild(
        [] {},
        [&] {
            CDaoWorkspace workspace;
            CDaoDatabase db(&workspace);
            db.Open(cut);
            // Exit code 3 tells a refused log apart from the kill expected below.
            if (!db.UseWriteAheadLog())
                _exit(3);
            db.Execute("INSERT INTO [Reports] ([Name], [Report ID]) VALUES ('Written last', '{last}')");
            KillSelf();
        });
    ASSERT_TRUE(end.killed) << end.exitCode;
    // Confirms that the log really holds something; otherwise the row could already be in the main
    // file.
    ASSERT_GT(QFileInfo(cut + "-wal").size(), 0);

    const QString held = Db("Beta", "Reports.MDB");
    // WAL mode is recorded in the file, so it outlasts this connection and applies to the holder
    // opened next.
    Exec(held, "PRAGMA journal_mode = WAL");
    sqlite3 *holder = Open(held);
    // A fresh connection takes no lock until its first read. After this one it counts as a user of
    // the log and keeps a shared lock until it is closed.
    ASSERT_EQ(sqlite3_exec(holder, "SELECT COUNT(*) FROM [Reports]", nullptr, nullptr, nullptr), SQLITE_OK);

    ASSERT_TRUE(Run());
    // Read while the holder is still connected, so this is the state the run left and not one
    // changed by the holder's close.
    const QStringList heldReports = Column(held, "SELECT [Name] FROM [Reports] ORDER BY [Name]");
    const QString heldVersion = Version(held);
    sqlite3_close(holder);

    // Checked before a helper opens the file again, since the last connection to close a database
    // in WAL mode removes the log itself.
    EXPECT_FALSE(QFile::exists(cut + "-wal"));
    EXPECT_EQ(Version(cut), Version(Bin("Reports.MDB")));
    // 'Alpha report' comes from MakeOldProject and 'Written last' from the killed child, so both
    // the file and its log must have been read.
    EXPECT_EQ(
        Column(cut, "SELECT [Name] FROM [Reports] WHERE [Name] IN ('Alpha report', 'Written last') ORDER BY [Name]"),
        (QStringList{"Alpha report", "Written last"}));
    EXPECT_EQ(Column(cut, "PRAGMA integrity_check"), QStringList{"ok"});
    // The updated file is back in rollback-journal mode; the old file's WAL setting is not carried
    // over.
    EXPECT_EQ(Column(cut, "PRAGMA journal_mode"), QStringList{"delete"});

    EXPECT_TRUE(m_summary.section("Databases Failed to Update: ", 1)
                    .contains(" Reports:    The database is in use; it is left as it was."))
        << m_summary.toStdString();
    EXPECT_EQ(heldVersion, "3");
    EXPECT_TRUE(heldReports.contains("Beta report"));
    // The main database was not in use, yet keeps its old stamp because the project is left whole.
    EXPECT_EQ(Version(MainDb("Beta")), "4");
}
