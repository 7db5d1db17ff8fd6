/*
 * Checks how the document opens, secures, versions and copies the database files of a project.
 * Tests typically put template copies into the project folder, call one document method, and judge
 * it by the document's database members, by the error log and messages, and by the file itself.
 * The file is examined either byte for byte or by opening it again with a given password on a
 * separate connection. Where bytes are compared after an open, the document's databases are closed
 * first, so that the comparison sees the file as it was finally left.
 */
#include "DocumentFixture.h"

#include "platform/dao/DatabasePassword.h"

#include <QRegularExpression>

#include <functional>

namespace {

// Opens the file as the installation does; a wrong password throws.
bool OpensWith(const QString &path, const QString &password)
{
    // A connection apart from the document's; it goes out of scope on return, so the probe keeps
    // no hold on the file.
    CDaoDatabase db;
    try {
        // Opened shared and read-only, because the probe must not alter a file whose contents a
        // test goes on to check.
        db.Open(path, FALSE, TRUE, CDatabasePassword::ConnectString(password));
    } catch (const CException &) {
        // Any database exception counts as no, a missing file included, so false proves a wrong
        // password only where the file is known to be there.
        return false;
    }
    return true;
}

} // namespace

using ProjectDatabasesTest = DocumentTest;

TEST_F(ProjectDatabasesTest, PasswordSettingIsThirteenLettersKeptForTheInstallationAndNeverLogged)
{
    const QString password = CDatabasePassword::Get();
    // The anchors make this the whole value: exactly thirteen letters, with no digits or other
    // signs.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z]{13}$")).match(password).hasMatch());
    EXPECT_EQ(CDatabasePassword::Get(), password);
    // Read straight from the settings, not through Get, to show that the value is stored and not
    // just remembered by the running program.
    EXPECT_EQ(
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).value(QStringLiteral("Settings/Database Password")),
        password);

    // Opening, securing and a failed open leave no trace of it in the log.
    CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
    ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
    EXPECT_FALSE(m_doc.ChangeDatabasePassword(m_app.m_strDatabaseName, QStringLiteral("wrong"), QStringLiteral("x")));
    EXPECT_FALSE(ErrorLog().contains(password));
}

TEST_F(ProjectDatabasesTest, DatabaseWithoutPasswordOpensAndHasThePasswordAfterwards)
{
    const QString path = CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
    ASSERT_TRUE(OpensWith(path, QString())); // the template has none

    // Opening a database that has no password also sets the installation's password on it; the
    // last two checks of this test confirm that the change reached the file.
    ASSERT_TRUE(m_doc.OpenProjectDatabase(path));
    ASSERT_NE(m_doc.GetDatabase(), nullptr);
    EXPECT_TRUE(m_doc.GetDatabase()->IsOpen());
    EXPECT_TRUE(m_doc.GetDatabase()->HasPassword());
    // The recordsets are tied to the new database but not opened; opening them is a separate step.
    EXPECT_EQ(m_doc.m_rsJoin.m_pDatabase, m_doc.GetDatabase());
    EXPECT_EQ(m_doc.m_rsTeachers.m_pDatabase, m_doc.GetDatabase());
    EXPECT_FALSE(m_doc.m_rsJoin.IsOpen());
    EXPECT_EQ(m_doc.GetDatabaseVersion(m_doc.GetDatabase()), 6);
    m_doc.CloseDatabases();
    EXPECT_EQ(m_doc.GetDatabase(), nullptr);
    // Closing also clears the recordsets' pointers, which would otherwise refer to a database
    // object that is gone.
    EXPECT_EQ(m_doc.m_rsJoin.m_pDatabase, nullptr);

    EXPECT_FALSE(OpensWith(path, QString()));
    EXPECT_TRUE(OpensWith(path, CDatabasePassword::Get()));
}

TEST_F(ProjectDatabasesTest, WrongDatabasePasswordFailsWithAClearMessageAndChangesNothing)
{
    const QString path = CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
    // This password ends in a digit, while the installation's own consists of letters only, so the
    // two can never be equal by chance.
    ASSERT_TRUE(m_doc.ChangeDatabasePassword(path, QString(), QStringLiteral("OtherInstall1")));
    // Taken after the password change, so the later comparison covers only what the failed open
    // did.
    const QByteArray before = FileBytes(path);

    EXPECT_FALSE(m_doc.OpenProjectDatabase(path));
    ASSERT_NE(m_doc.GetDatabase(), nullptr); // the member keeps the unopened object
    EXPECT_FALSE(m_doc.GetDatabase()->IsOpen());
    // An object that exists but is not open reports version 0, so callers can ask for the version
    // without checking IsOpen first.
    EXPECT_EQ(m_doc.GetDatabaseVersion(m_doc.GetDatabase()), 0);
    EXPECT_TRUE(
        ErrorLog().contains(QStringLiteral("Could not open the database '%1': Not a valid password.").arg(path)))
        << ErrorLog().toStdString();

    m_doc.CloseDatabases();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(OpensWith(path, QStringLiteral("OtherInstall1")));
    // The failure goes to the log only; this method shows the user no message.
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(ProjectDatabasesTest, ChangeDatabasePasswordNeedsTheOldOne)
{
    const QString path = CopyTemplate(QStringLiteral("Config.MDB"), QStringLiteral("Config.MDB"));
    ASSERT_TRUE(m_doc.ChangeDatabasePassword(path, QString(), QStringLiteral("FirstPassword")));
    EXPECT_FALSE(m_doc.ChangeDatabasePassword(path, QStringLiteral("NotThatOne"), QStringLiteral("Second")));
    // The refused change must leave the first password working, which the next change relies on.
    EXPECT_TRUE(OpensWith(path, QStringLiteral("FirstPassword")));
    ASSERT_TRUE(m_doc.ChangeDatabasePassword(path, QStringLiteral("FirstPassword"), QStringLiteral("Second")));
    EXPECT_TRUE(OpensWith(path, QStringLiteral("Second")));
    EXPECT_FALSE(OpensWith(path, QStringLiteral("FirstPassword")));
}

TEST_F(ProjectDatabasesTest, MissingReportsDatabaseIsCopiedFromTheTemplates)
{
    // Config.MDB is supplied so that Reports.MDB is the only file missing.
    CopyTemplate(QStringLiteral("Config.MDB"), QStringLiteral("Config.MDB"));
    ASSERT_FALSE(QFile::exists(ProjectFile(QStringLiteral("Reports.MDB"))));

    ASSERT_TRUE(m_doc.OpenSupplementaryDatabases());
    EXPECT_TRUE(QFile::exists(ProjectFile(QStringLiteral("Reports.MDB"))));
    ASSERT_NE(m_doc.GetReportsDatabase(), nullptr);
    ASSERT_NE(m_doc.GetConfigDatabase(), nullptr);
    EXPECT_EQ(m_doc.GetDatabaseVersion(m_doc.GetReportsDatabase()), 7);
    EXPECT_EQ(m_doc.GetDatabaseVersion(m_doc.GetConfigDatabase()), 8);
    EXPECT_TRUE(m_doc.GetReportsDatabase()->HasPassword());
    // The template itself stays without a password.
    EXPECT_TRUE(OpensWith(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB")), QString()));
}

// A reports database this build does not open as it stands keeps every byte, its header too:
// the password goes only into databases that are taken.
TEST_F(ProjectDatabasesTest, AReportsDatabaseThatIsRefusedKeepsEveryByte)
{
    // Alters the file on a connection of its own, without a password, and closes it before
    // returning so that the change is in the file when its bytes are read.
    const auto run = [](const QString &path, const QString &sql) {
        CDaoDatabase db;
        db.Open(path);
        db.Execute(sql, dbFailOnError);
        db.Close();
    };
    // The opens column is the expected result of OpenSupplementaryDatabases. It is true for the
    // first two cases although their version is below the minimum: success means only that the
    // files could be opened, and the caller has to compare the version itself.
    const struct
    {
        const char *what;
        std::function<void(const QString &)> make;
        bool opens;
    } cases[] = {
        {"an older version",
         [&](const QString &path) { run(path, QStringLiteral("UPDATE [_VERSION] SET [_DB_VERSION] = 5")); }, true},
        {"not a reports database",
         [&](const QString &path) {
             // The template copy is replaced by a new database with a single unrelated table, so
             // there is no version table to read.
             QFile::remove(path);
             CDaoDatabase db;
             db.Create(path);
             db.Execute(QStringLiteral("CREATE TABLE [Other] ([Name] TEXT(20))"), dbFailOnError);
             db.Close();
         },
         true},
        {"another installation's password",
         [&](const QString &path) {
             ASSERT_TRUE(m_doc.ChangeDatabasePassword(path, QString(), QStringLiteral("OtherInstall1")));
         },
         false},
    };
    CopyTemplate(QStringLiteral("Config.MDB"), QStringLiteral("Config.MDB"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = ProjectFile(QStringLiteral("Reports.MDB"));
        // Clears away the previous case's file, so that every case starts from a fresh template.
        QFile::remove(path);
        CopyTemplate(QStringLiteral("Reports.MDB"), QStringLiteral("Reports.MDB"));
        c.make(path);
        // Read after the case has made its change, so only what the document does counts as a
        // difference.
        const QByteArray before = FileBytes(path);
        EXPECT_EQ(m_doc.OpenSupplementaryDatabases(), c.opens ? TRUE : FALSE);
        // Holds for all three cases, including the one that could not be opened, whose version
        // reads as 0.
        EXPECT_LT(m_doc.GetDatabaseVersion(m_doc.GetReportsDatabase()), CJOVDoc::kMinimumReportsVersion);
        m_doc.CloseDatabases();
        // Compared inside EXPECT_TRUE so that a failure does not print two whole databases.
        EXPECT_TRUE(FileBytes(path) == before);
    }
}

TEST_F(ProjectDatabasesTest, ProjectFileFoundWhateverTheCaseOfItsName)
{
    CopyTemplate(QStringLiteral("Config.MDB"), QStringLiteral("config.mdb"));
    CopyTemplate(QStringLiteral("Reports.MDB"), QStringLiteral("reports.mdb"));
    ASSERT_TRUE(m_doc.OpenSupplementaryDatabases());
    // No second file under the usual spelling means the lower-case one was used and no template
    // was copied. The check needs a file system that tells upper from lower case.
    EXPECT_FALSE(QFile::exists(ProjectFile(QStringLiteral("Reports.MDB"))));
    EXPECT_EQ(m_doc.GetDatabaseVersion(m_doc.GetConfigDatabase()), 8);
}

TEST_F(ProjectDatabasesTest, BothSupplementaryDatabasesMissingWithoutTemplatesLogsBothAndFails)
{
    // No templates can be found there, and the project folder has neither database, so both the
    // open and the fallback copy fail.
    m_app.m_strBinPath = m_dir.filePath(QStringLiteral("empty-bin"));
    EXPECT_FALSE(m_doc.OpenSupplementaryDatabases());
    const QString log = ErrorLog();
    // Both failures must be logged: the first one does not keep the other database from being
    // tried.
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to open the Reports Database file for this project.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to open the Config Database file for this project.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Could not file template file '")));
}

TEST_F(ProjectDatabasesTest, OpenOrCopyWithoutTemplateLogsTheMissingFile)
{
    std::unique_ptr<CDaoDatabase> db;
    const QString path = ProjectFile(QStringLiteral("Nothing.mdb"));
    EXPECT_FALSE(m_doc.OpenOrCopyDatabase(path, db, QString(), FALSE, FALSE));
    // The pointer stays null here, unlike the document's own member after a wrong password, which
    // keeps an unopened object.
    EXPECT_EQ(db, nullptr);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Could not open MDB file '%1'.").arg(path)));
}

TEST_F(ProjectDatabasesTest, CopyDatabaseTemplateNeverOverwritesAndSaysSo)
{
    const QString folder = m_dir.filePath(QStringLiteral("base/New"));
    const QString source = QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("JOV.mdb"));
    const QString target = QDir(folder).filePath(QStringLiteral("New.mdb"));

    ASSERT_TRUE(m_doc.CopyDatabaseTemplate(source, folder, target)); // makes the folder
    EXPECT_EQ(FileBytes(target), FileBytes(source));

    // The target now differs from the source, so an overwrite would show in its bytes.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("keep me");
    file.close();
    EXPECT_FALSE(m_doc.CopyDatabaseTemplate(source, folder, target));
    EXPECT_EQ(FileBytes(target), QByteArray("keep me"));
    const QString message = QStringLiteral("Error copying %1 to %2").arg(source, target);
    // Exactly one message is shown, and the same text goes to the log.
    EXPECT_EQ(m_messages, QStringList{message});
    EXPECT_TRUE(ErrorLog().contains(message));
}

TEST_F(ProjectDatabasesTest, VersionOfAnEmptyVersionTableOrOfNoDatabaseIsZero)
{
    CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
    ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
    // The table stays and only its rows go, so this tests a version query that finds no row, not
    // one that fails.
    m_doc.GetDatabase()->Execute(QStringLiteral("DELETE FROM [_VERSION]"), dbFailOnError);
    EXPECT_EQ(m_doc.GetDatabaseVersion(m_doc.GetDatabase()), 0);
    EXPECT_EQ(m_doc.GetDatabaseVersion(nullptr), 0);
}
