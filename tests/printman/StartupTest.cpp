/*
 * Starts the print manager with various arguments and checks which database path it takes, whether
 * it stores that path, and which message box it ends on. The fixture replaces the message boxes
 * with a responder that records them and answers Cancel, so a start without a usable database ends
 * instead of waiting for a user. Separate tests cover the place of the log file and the handover
 * of arguments from a second start to the first.
 */
#include "printman/PrintManCommandLineInfo.h"
#include "printman/PrintManLog.h"
#include "printman/PrintManSettings.h"
#include "printman/SingleInstance.h"
#include "printman/ui/PrintManApp.h"

#include "platform/ui/MessageBox.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Box
{
    QString text;
    QString caption;
};

// Answers every box with Cancel and keeps what it was asked. Each start claims an instance name
// of its own test process, so starts in tests running side by side never hand over to each other.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A path stored by an earlier test would be picked up as the database, so each test begins
        // without the setting.
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).remove(QStringLiteral("PrintManager"));
        // The responder captures this fixture, so the previous one is kept for TearDown; left in
        // place, it would write into a destroyed m_boxes.
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes.push_back({request.text, request.caption});
            return CMessageBox::Result::Cancel;
        });
        // A database without the job tables.
        m_other = m_dir.filePath(QStringLiteral("Other.mdb"));
        // The file opens as a SQLite database but lacks the job tables, which leads to the
        // "Invalid database" box and not to "Cannot open database".
        sqlite3 *db = nullptr;
        sqlite3_open(m_other.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE [Notes] ([Text] TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    void TearDown() override { CMessageBox::SetResponder(m_previous); }

    static QString Key() { return QStringLiteral("JOVPrintMan-startup-%1").arg(QCoreApplication::applicationPid()); }

    QTemporaryDir m_dir;
    QString m_other;
    std::vector<Box> m_boxes;
    CMessageBox::Responder m_previous;
};

TEST_F(StartupTest, WithoutPathOrSettingTheNoWorkingDatabaseBoxComesFirst)
{
    CPrintManApp app;
    app.m_strInstanceKey = Key();
    EXPECT_EQ(app.Run({}), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text,
              QStringLiteral("There is currently no selected reports database.\nClick OK to select a working "
                             "database, or\nclick Cancel to close PrintManager."));
    EXPECT_EQ(m_boxes[0].caption, QStringLiteral("No working database"));
}

TEST_F(StartupTest, ThePathOfTheCommandLineIsStoredOnlyWithTheSwitch)
{
    struct Case
    {
        QStringList arguments;
        // The setting expected after the run, empty where nothing may be stored.
        QString stored;
    };
    const QString missing = m_dir.filePath(QStringLiteral("Missing.mdb"));
    // The switch works in either case, with either prefix, before or after the path. An unknown
    // switch such as /x stores nothing and is not taken for a path.
    const std::vector<Case> cases = {
        {{QStringLiteral("-s"), m_other}, m_other},
        {{m_other, QStringLiteral("/S")}, m_other},
        {{m_other}, QString()},
        {{QStringLiteral("/x"), m_other}, QString()},
        // The last path wins.
        {{QStringLiteral("-S"), missing, m_other}, m_other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // The first case leaves m_other in the setting, which would spoil the cases that expect it
        // empty.
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).remove(QStringLiteral("PrintManager"));
        m_boxes.clear();
        CPrintManApp app;
        app.m_strInstanceKey = Key();
        app.Run(c.arguments);
        // With the switch the path is stored even though the database is refused.
        EXPECT_EQ(PrintManSettings::ReadDatabaseSetting(), c.stored);
        EXPECT_EQ(app.m_strLogFile, m_dir.filePath(QStringLiteral("errors.txt")));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].caption, QStringLiteral("Invalid database"));
        EXPECT_EQ(m_boxes[0].text,
                  QStringLiteral("The database \"%1\" is not a valid reports database.\nClick OK to select "
                                 "another working database.")
                      .arg(m_other));
    }
}

TEST_F(StartupTest, TheStoredPathIsUsedWhenNoneIsGiven)
{
    const QString missing = m_dir.filePath(QStringLiteral("Missing.mdb"));
    ASSERT_TRUE(PrintManSettings::WriteDatabaseSetting(missing));
    CPrintManApp app;
    app.m_strInstanceKey = Key();
    app.Run({QStringLiteral("-s")});
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, QStringLiteral("Cannot open database"));
    EXPECT_EQ(m_boxes[0].text,
              QStringLiteral("The reports database \"%1\" could not be opened.\nClick OK to select another "
                             "working database.")
                  .arg(missing));
    // A switch without a path has nothing to store and must not wipe the path already there.
    EXPECT_EQ(PrintManSettings::ReadDatabaseSetting(), missing);
}

TEST(PrintManLog, TheLogLiesBesideTheDatabase)
{
    EXPECT_EQ(PrintManLog::LogFilePath(QStringLiteral("/srv/jov/School/Reports.MDB")),
              QStringLiteral("/srv/jov/School/errors.txt"));
    EXPECT_EQ(PrintManLog::LogFilePath(QStringLiteral("Reports.MDB")), QStringLiteral("errors.txt"));
    EXPECT_EQ(PrintManLog::LogFilePath(QString()), QStringLiteral("errors.txt"));
}

TEST(SingleInstance, ALaterStartHandsItsArgumentsToTheFirstAndEnds)
{
    const QString key = QStringLiteral("JOVPrintMan-test-%1").arg(QCoreApplication::applicationPid());
    CSingleInstance first(key);
    ASSERT_TRUE(first.Claim({}));
    // The spy has to listen before the second claim, or it could miss the signal.
    QSignalSpy activated(&first, &CSingleInstance::activated);
    CSingleInstance second(key);
    const QStringList arguments = {QStringLiteral("/home/a b/Reports.MDB"), QStringLiteral("-s")};
    EXPECT_FALSE(second.Claim(arguments));
    // The signal may already have come during Claim, and wait() only sees a new one, so the count
    // is checked first.
    ASSERT_TRUE(activated.count() > 0 || activated.wait(3000));
    EXPECT_EQ(activated.at(0).at(0).toStringList(), arguments);
}

TEST(SingleInstance, ASocketLeftByAnEndedRunDoesNotBlockTheNextStart)
{
    const QString key = QStringLiteral("JOVPrintMan-stale-%1").arg(QCoreApplication::applicationPid());
    {
        // The block destroys the first instance; while it lived, a second claim on the same key
        // would return false.
        CSingleInstance first(key);
        ASSERT_TRUE(first.Claim({}));
    }
    CSingleInstance next(key);
    EXPECT_TRUE(next.Claim({}));
}

} // namespace
