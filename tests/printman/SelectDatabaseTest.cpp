/*
 * Drives the choice of a working database against real SQLite files, with scripted answers in
 * place of the file chooser and the message boxes. The first fixture hooks both into one
 * application object; a test queues m_files and m_answers, calls the application, then compares
 * the recorded boxes and folders, the open database and the stored setting. A queue that has run
 * out answers as a cancel, so a selection ends once its script is used up. Two further fixtures
 * build on it: one adds a manager with rows selected, the other obstructs the settings on disk.
 */
#include "PrintManFixture.h"

#include "printman/PrintManDatabase.h"
#include "printman/PrintManSettings.h"
#include "printman/ui/PrintManApp.h"

#include "platform/dao/DatabasePassword.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>

namespace {

// The working database is the fixture's; the file chooser answers from a list, the boxes from
// another, and both keep what they were asked.
class SelectDatabaseTest : public PrintManTest
{
protected:
    // The base class goes first because the paths below are built in m_dir. The order matters
    // again at the end, where TearDown undoes this part before the base.
    void SetUp() override
    {
        PrintManTest::SetUp();
        // QSettings::remove drops the key with everything below it, so a path stored by an earlier
        // test cannot be found by this one.
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).remove(QStringLiteral("PrintManager"));
        // The responder outlives a single call and captures this, so the one it replaces is kept
        // and put back in TearDown. Caption and text are joined with a colon, letting one string
        // comparison cover both.
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.caption + QLatin1Char(':') + request.text;
            if (m_answers.isEmpty())
                return CMessageBox::Result::Cancel;
            return m_answers.takeFirst();
        });
        // A sound SQLite file without the job tables: it opens, so it is refused by the table
        // check and not by a failed open.
        m_invalid = m_dir.filePath(QStringLiteral("Notes.mdb"));
        sqlite3 *db = nullptr;
        sqlite3_open(m_invalid.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE [Notes] ([Text] TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        m_valid = m_dir.filePath(QStringLiteral("Second Reports.MDB"));
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB")), m_valid));
        // QFile::copy carries the permissions over, so a copy of a write-protected source could
        // not be written. The tests insert rows into this file and store its journal mode.
        QFile::setPermissions(m_valid, QFile::ReadOwner | QFile::WriteOwner);

        // The process id gives test processes running side by side different keys.
        m_app.m_strInstanceKey = QStringLiteral("JOVPrintMan-select-%1").arg(QCoreApplication::applicationPid());
        m_app.m_chooseDatabaseFile = [this](const QString &folder) {
            m_folders << folder;
            return m_files.isEmpty() ? QString() : m_files.takeFirst();
        };
    }
    void TearDown() override
    {
        CMessageBox::SetResponder(m_previous);
        if (m_app.m_db.IsOpen())
            m_app.m_db.Close();
        PrintManTest::TearDown();
    }

    // The application working on the fixture's database, as after its start.
    void OpenWorkingDatabase()
    {
        // Both steps are needed: the path is what a cancelled selection goes back to, the open
        // database is what a selection replaces.
        m_app.SetDatabasePath(m_path);
        PrintManDatabase::Open(m_app.m_db, m_path);
    }

    // The expected box as the responder records it, compared character by character, so the line
    // break and the quotes around the path count too.
    static QString Invalid(const QString &path)
    {
        return QStringLiteral(
                   "Invalid database:The database \"%1\" is not a valid reports database.\nClick OK to select "
                   "another working database.")
            .arg(path);
    }
    // The counterpart for a file that fails at the open, before its tables can be looked at.
    static QString CannotOpen(const QString &path)
    {
        return QStringLiteral(
                   "Cannot open database:The reports database \"%1\" could not be opened.\nClick OK to select "
                   "another working database.")
            .arg(path);
    }

    CPrintManApp m_app;
    QString m_invalid;
    QString m_valid;
    // Paths the chooser hands out, first one first. An empty path stands for a cancelled chooser.
    QStringList m_files;
    // The folder passed at each opening of the chooser, so its size is also the number of times
    // the user was asked.
    QStringList m_folders;
    QStringList m_boxes;
    QList<CMessageBox::Result> m_answers;
    CMessageBox::Responder m_previous;
};

TEST_F(SelectDatabaseTest, AFileWithoutTheJobTablesIsNamedAndCancelRestoresThePreviousDatabase)
{
    OpenWorkingDatabase();
    AddBatch(2);
    m_files = {m_invalid};
    EXPECT_FALSE(m_app.SelectDatabase());
    EXPECT_EQ(m_boxes, QStringList{Invalid(m_invalid)});
    // A single entry: after Cancel in the box the chooser is not opened a second time.
    EXPECT_EQ(m_folders, QStringList{m_dir.path()});
    EXPECT_EQ(m_app.m_strDatabase, m_path);
    EXPECT_EQ(m_app.m_strLogFile, LogFile());
    // Reopened, and on the previous file: its batches are there.
    ASSERT_TRUE(m_app.m_db.IsOpen());
    // Notes.mdb would fail this check, so passing it shows that the refused file is no longer the
    // open one.
    EXPECT_TRUE(m_app.CheckJobTables());
    EXPECT_EQ(m_app.m_db.GetName(), m_path);
    EXPECT_EQ(PrintManSettings::ReadDatabaseSetting(), QString());
}

// A reports database lacking any table the print manager reads is not one: the lists would
// fail on it later, outside any message.
TEST_F(SelectDatabaseTest, EachTableThePrintManagerReadsMustOpen)
{
    for (const char *table : {"Batch_Jobs", "Report_Jobs", "Reports"}) {
        SCOPED_TRACE(table);
        // Each round drops one table from a fresh copy, so a refusal can only come from that
        // table.
        const QString copy = m_dir.filePath(QStringLiteral("Without %1.mdb").arg(QString::fromLatin1(table)));
        ASSERT_TRUE(QFile::copy(m_valid, copy));
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(copy.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               QStringLiteral("DROP TABLE [%1]").arg(QString::fromLatin1(table)).toUtf8().constData(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        CDaoDatabase check;
        PrintManDatabase::Open(check, copy);
        EXPECT_FALSE(PrintManDatabase::CheckJobTables(check));
    }
    // The counter-check: without it, a CheckJobTables that refused everything would pass the loop
    // above.
    CDaoDatabase whole;
    PrintManDatabase::Open(whole, m_valid);
    EXPECT_TRUE(PrintManDatabase::CheckJobTables(whole));
}

TEST_F(SelectDatabaseTest, OkAfterARefusedFileAsksAgainAndAGoodChoiceIsStored)
{
    struct Case
    {
        const char *name;
        QStringList files;
        QString refusal;
    };
    // Nothing is created at this path, so the open itself fails.
    const QString missing = m_dir.filePath(QStringLiteral("Missing.mdb"));
    const std::vector<Case> cases = {
        {"not a reports database", {m_invalid, m_valid}, Invalid(m_invalid)},
        {"cannot be opened", {missing, m_valid}, CannotOpen(missing)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenWorkingDatabase();
        // The first case stores m_valid. Left in place, it would satisfy the second case's check
        // of the setting even if nothing had been written.
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).remove(QStringLiteral("PrintManager"));
        m_boxes.clear();
        m_folders.clear();
        m_files = c.files;
        // One Ok is enough: the first file is refused, Ok reopens the chooser, and the second file
        // is accepted without a box. That makes one box and two folders.
        m_answers = {CMessageBox::Result::Ok};
        EXPECT_TRUE(m_app.SelectDatabase());
        EXPECT_EQ(m_boxes, QStringList{c.refusal});
        EXPECT_EQ(m_folders.size(), 2);
        EXPECT_EQ(m_app.m_strDatabase, m_valid);
        ASSERT_TRUE(m_app.m_db.IsOpen());
        EXPECT_EQ(m_app.m_db.GetName(), m_valid);
        EXPECT_EQ(PrintManSettings::ReadDatabaseSetting(), m_valid);
        m_app.m_db.Close();
    }
}

// Each status the loop writes is a commit of its own: the file it works on takes the shared
// log, one it refuses is not touched.
TEST_F(SelectDatabaseTest, TheChosenDatabaseTakesTheSharedLogARefusedFileIsLeftAsItWas)
{
    const auto mode = [](const QString &path) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QString journal = SqlRows(db, "PRAGMA journal_mode");
        sqlite3_close(db);
        return journal;
    };
    OpenWorkingDatabase();
    m_files = {m_invalid, m_valid};
    m_answers = {CMessageBox::Result::Ok};
    ASSERT_TRUE(m_app.SelectDatabase());
    EXPECT_EQ(SqlRows(m_app.m_db.Handle(), "PRAGMA journal_mode"), QStringLiteral("wal"));
    // The close has to come before the next check, since it is what takes the file out of the
    // shared log.
    m_app.m_db.Close();
    EXPECT_EQ(mode(m_valid), QStringLiteral("delete")) << "closed, it is back in its journal";
    EXPECT_EQ(mode(m_invalid), QStringLiteral("delete"));
}

TEST_F(SelectDatabaseTest, CancellingTheFileChooserKeepsEverything)
{
    OpenWorkingDatabase();
    // With m_files empty the chooser is cancelled at its first opening, before there is a file to
    // refuse.
    EXPECT_FALSE(m_app.SelectDatabase());
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_EQ(m_app.m_strDatabase, m_path);
    EXPECT_TRUE(m_app.m_db.IsOpen());
}

// OpenWorkingDatabase is left out and SetUp has cleared the stored path, so Run starts with no
// database to open.
TEST_F(SelectDatabaseTest, WithoutAWorkingDatabaseTheStartOffersTheChooser)
{
    // OK to choose one; the chosen file lacks the job tables; Cancel ends the program.
    m_answers = {CMessageBox::Result::Ok};
    m_files = {m_invalid};
    EXPECT_EQ(m_app.Run({}), 0);
    // The first box uses up the only Ok. The second finds no answer left and gets Cancel, which
    // lets Run return.
    ASSERT_EQ(m_boxes.size(), 2);
    EXPECT_TRUE(m_boxes[0].startsWith(QStringLiteral("No working database:")));
    EXPECT_EQ(m_boxes[1], Invalid(m_invalid));
    EXPECT_FALSE(m_app.m_db.IsOpen());
}

TEST_F(SelectDatabaseTest, ADatabaseWithTheInstallationsPasswordOpens)
{
    m_db.NewPassword(QString(), CDatabasePassword::Get());
    // Closed so that the application has to open the protected file by itself, supplying the
    // password on its own connection.
    m_db.Close();
    OpenWorkingDatabase();
    EXPECT_TRUE(m_app.CheckJobTables());
}

// "Select working database..." from the main window: the lists follow the database, and no
// selection of the old lists survives into the new ones.
class SwitchDatabaseTest : public SelectDatabaseTest
{
protected:
    void SetUp() override
    {
        SelectDatabaseTest::SetUp();
        OpenWorkingDatabase();
        AddBatch(2);
        AddBatch(3);
        m_manager = std::make_unique<CPrintManager>(m_app.m_db, m_service, m_prompts, LogFile());
        ASSERT_TRUE(m_manager->Init());
        // Rows count from 0: this is the second batch, and below it that batch's third report.
        m_manager->SelectBatch(1);
        m_manager->SelectReport(2);
        // Both commands must be enabled beforehand, or finding them disabled after a switch would
        // prove nothing.
        ASSERT_TRUE(m_manager->IsCommandEnabled(CPrintManager::CMD_BATCH_ABORT));
        ASSERT_TRUE(m_manager->IsCommandEnabled(CPrintManager::CMD_REPORT_ABORT));
    }
    void TearDown() override
    {
        // The manager works on m_app.m_db, so it goes before the base class closes that database.
        m_manager.reset();
        SelectDatabaseTest::TearDown();
    }

    void ExpectNothingSelected()
    {
        EXPECT_EQ(m_manager->SelectedBatch(), -1);
        EXPECT_EQ(m_manager->SelectedReport(), -1);
        EXPECT_TRUE(m_manager->Reports().empty());
        // The loop relies on the commands having consecutive values between these two. RunCommand
        // is tried as well, so a disabled command must also refuse to act when called directly.
        for (int c = CPrintManager::CMD_BATCH_PAUSE; c <= CPrintManager::CMD_REPORT_REPRINT; ++c) {
            EXPECT_FALSE(m_manager->IsCommandEnabled(CPrintManager::Command(c))) << c;
            EXPECT_FALSE(m_manager->RunCommand(CPrintManager::Command(c))) << c;
        }
    }

    std::unique_ptr<CPrintManager> m_manager;
};

TEST_F(SwitchDatabaseTest, TheNewDatabasesBatchesAreListedWithNothingSelected)
{
    // The other database holds two batches too: the old row numbers would fit its list.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(m_valid.toUtf8().constData(), &other), SQLITE_OK);
    for (const char *batch : {"{OTHER-1}", "{OTHER-2}"}) {
        sqlite3_exec(
            other,
            QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID], [Owner], [Printer]) VALUES ('%1', 'x', 'Hall')")
                .arg(QString::fromLatin1(batch))
                .toUtf8()
                .constData(),
            nullptr, nullptr, nullptr);
        // Three reports per batch, so the old report row 2 would fit as well. QString::arg fills
        // the lowest marker left, in every place it occurs: the first job becomes {J{OTHER-1}-0}.
        for (int i = 0; i < 3; ++i)
            sqlite3_exec(other,
                         QStringLiteral("INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID]) VALUES "
                                        "('{J%1-%2}', '%1', '%3')")
                             .arg(QString::fromLatin1(batch))
                             .arg(i)
                             .arg(m_reportId)
                             .toUtf8()
                             .constData(),
                         nullptr, nullptr, nullptr);
    }
    sqlite3_close(other);
    m_files = {m_valid};
    EXPECT_TRUE(m_app.SwitchDatabase(*m_manager));
    EXPECT_EQ(m_app.m_db.GetName(), m_valid);
    ASSERT_EQ(m_manager->Batches().size(), 2u);
    // Both databases hold two batches, so the count alone would not tell them apart; the ID does.
    EXPECT_EQ(m_manager->Batches()[1].item.strBatchID, QStringLiteral("{OTHER-2}"));
    ExpectNothingSelected();
}

TEST_F(SwitchDatabaseTest, WhenNoDatabaseCanBeOpenedAgainTheListsAreEmptyAndEveryCommandGreyed)
{
    // The working database has gone meanwhile, and the user cancels the chooser.
    const QString moved = m_path + QStringLiteral(".moved");
    // The chooser has no file to offer, and the way back to m_path fails too, since opening a
    // missing file does not create it.
    ASSERT_TRUE(QFile::rename(m_path, moved));
    EXPECT_FALSE(m_app.SwitchDatabase(*m_manager));
    EXPECT_FALSE(m_app.m_db.IsOpen());
    EXPECT_TRUE(m_manager->Batches().empty());
    ExpectNothingSelected();
    m_manager->OnTimer(); // ticks find nothing to do
    ASSERT_TRUE(QFile::rename(moved, m_path));
}

// Chosen again after a refused write, the working database still refuses the writes of the
// start: the loop stops with the message, and the program goes on.
TEST_F(SwitchDatabaseTest, ADatabaseThatStillRefusesWritesStopsTheLoopAgainWithTheMessage)
{
    // A batch without a printer gives the start something to write. The trigger is stored in the
    // database, so it still refuses the update after the file is closed and reopened.
    AddBatch(1, QString());
    Exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE UPDATE ON [Batch_Jobs] BEGIN SELECT RAISE(ABORT, 'database or "
                        "disk is full'); END"));
    QSignalSpy refused(m_manager.get(), &CPrintManager::writeRefused);
    EXPECT_FALSE(m_app.SwitchDatabase(*m_manager));
    ASSERT_TRUE(m_app.m_db.IsOpen());
    EXPECT_EQ(refused.count(), 1);
    // A tick after the stop must not try the write again, or the count would rise to 2.
    m_manager->OnTimer();
    EXPECT_EQ(refused.count(), 1);

    Exec(QStringLiteral("DROP TRIGGER [refuse]"));
    // Still false, as no other file was chosen, but the restart now gets its write through: no
    // further refusal, and no batch is left without a printer.
    EXPECT_FALSE(m_app.SwitchDatabase(*m_manager));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM [Batch_Jobs] WHERE [Printer] IS NULL")), QStringLiteral("0"));
}

// The settings live in a file: one that cannot be read, or a folder that cannot be made.
class SettingsFailureTest : public SelectDatabaseTest
{
protected:
    void TearDown() override
    {
        // The obstacle is a directory in one test and a plain file in the other. QFile::remove
        // takes the file, removeRecursively the directory.
        QFile::remove(m_blocker);
        QDir(m_blocker).removeRecursively();
        SelectDatabaseTest::TearDown();
    }
    QString m_blocker;
};

TEST_F(SettingsFailureTest, UnreadableSettingsAreReportedAndTheStartGoesOnWithoutTheStoredPath)
{
    const QString file = QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).fileName();
    QFile::remove(file);
    m_blocker = file;
    // A directory where the settings file belongs makes reading fail whatever rights the test runs
    // with.
    ASSERT_TRUE(QDir().mkpath(file));
    EXPECT_EQ(m_app.Run({}), 0);
    // No answers are queued, so both boxes get Cancel: the first does not stop the start, the
    // second ends it.
    ASSERT_EQ(m_boxes.size(), 2);
    EXPECT_EQ(m_boxes[0],
              QStringLiteral("Cannot open registry key:There was an error opening PrintManager's registry\nkey.  "
                             "Some program settings may not be retrieved or changed."));
    EXPECT_TRUE(m_boxes[1].startsWith(QStringLiteral("No working database:")));
}

TEST_F(SettingsFailureTest, AChoiceThatCannotBeWrittenIsReportedAndStillUsed)
{
    const QString file = QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).fileName();
    const QString folder = QFileInfo(file).path();
    // Nothing stored yet, and the folder of the settings is a plain file.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The parent is made if need be, because opening a file for writing does not create the
    // folders above it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    m_blocker = folder;
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    OpenWorkingDatabase();
    m_files = {m_valid};
    // The valid file is taken at once, so the only box is about the setting. It gets Cancel, and
    // the choice stands all the same.
    EXPECT_TRUE(m_app.SelectDatabase());
    EXPECT_EQ(m_boxes,
              QStringList{QStringLiteral("Cannot set registry value:There was an error setting a registry value.  "
                                         "Some\nprogram settings may not persist after you close PrintManager.")});
    EXPECT_EQ(m_app.m_strDatabase, m_valid);
    EXPECT_TRUE(m_app.m_db.IsOpen());
}

} // namespace
