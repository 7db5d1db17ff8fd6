// The print manager holds the folder of its working database against the updater for as long
// as the database is open, and opens none that an update is working on.

#include "PrintManFixture.h"

#include "printman/ui/PrintManApp.h"

#include "platform/base/ProjectLock.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QSettings>

namespace {

class ReportsLockTest : public PrintManTest
{
protected:
    void SetUp() override
    {
        PrintManTest::SetUp();
        QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).remove(QStringLiteral("PrintManager"));
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.caption;
            m_texts << request.text;
            return m_answers.isEmpty() ? CMessageBox::Result::Cancel : m_answers.takeFirst();
        });
        for (const QString folder : {"Updating", "Other"}) {
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(folder));
            const QString copy = QDir(m_dir.filePath(folder)).filePath(QStringLiteral("Reports.MDB"));
            ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB")), copy));
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        }
        m_app.m_chooseDatabaseFile = [this](const QString &) {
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

    QString Reports(const QString &folder) const { return m_dir.filePath(folder + QStringLiteral("/Reports.MDB")); }
    // What the updater finds: FALSE while a print manager holds the folder.
    bool Free(const QString &folder) const
    {
        return CProjectLock(m_dir.filePath(folder), CProjectLock::kPrintManFileName, CProjectLock::Mode::kExclusive)
            .IsHeld();
    }

    CPrintManApp m_app;
    QStringList m_files;
    QStringList m_boxes;
    QStringList m_texts;
    QList<CMessageBox::Result> m_answers;
    CMessageBox::Responder m_previous;
};

TEST_F(ReportsLockTest, TheWorkingDatabasesFolderIsHeldAndAFolderUnderUpdateIsRefused)
{
    const CProjectLock update(m_dir.filePath(QStringLiteral("Updating")), CProjectLock::kPrintManFileName,
                              CProjectLock::Mode::kExclusive);
    ASSERT_TRUE(update.IsHeld());
    // The folder an update works on cannot be opened, and the box says why; another one then
    // can, and is held.
    m_files = {Reports(QStringLiteral("Updating")), Reports(QStringLiteral("Other"))};
    m_answers = {CMessageBox::Result::Ok};
    ASSERT_TRUE(m_app.SelectDatabase());
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Database being updated")});
    EXPECT_EQ(m_app.m_db.GetName(), Reports(QStringLiteral("Other")));
    EXPECT_FALSE(Free(QStringLiteral("Other")));

    // Switched to a database of another folder: the folder left is free again.
    m_files = {m_path};
    ASSERT_TRUE(m_app.SelectDatabase());
    EXPECT_TRUE(Free(QStringLiteral("Other")));
    EXPECT_FALSE(Free(QStringLiteral(".")));
}

// A folder that takes no lock at all (here a folder stands at the lock file's name): the
// database there is not opened without its lock, and the box names the cause.
TEST_F(ReportsLockTest, ADatabaseWhoseFolderTakesNoLockIsNotOpened)
{
    const QString other = m_dir.filePath(QStringLiteral("Other"));
    ASSERT_TRUE(QDir(other).mkdir(CProjectLock::kPrintManFileName));
    m_files = {Reports(QStringLiteral("Other"))};
    m_answers = {CMessageBox::Result::Ok};
    EXPECT_FALSE(m_app.SelectDatabase());
    EXPECT_FALSE(m_app.m_db.IsOpen());
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Cannot lock database")});
    EXPECT_EQ(m_texts.value(0),
              QStringLiteral("The reports database \"%1\" cannot be opened: it could not be locked, the lock file "
                             "%2 cannot be created or opened for writing: Is a directory.\nThe print manager opens a "
                             "database only while it holds its lock, so that the database updater does not replace "
                             "it meanwhile. Make sure that its folder can be written and that the file share allows "
                             "locks, or click OK to select another working database.")
                  .arg(Reports(QStringLiteral("Other")), QDir(other).filePath(CProjectLock::kPrintManFileName)));
}

} // namespace
