// Save As while the project's print manager prints a batch: the copy starts with none of the
// batches still to print and without the record of what was handed to the printer, so that a
// print manager started on the copy (the built program, in a process of its own) prints
// nothing again; the original keeps its batch and record and prints on. Counts are read with
// plain SQL on connections of the test's own.

#include "LifecycleFixture.h"

#include "support/HasOpen.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace {

bool PlainExec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    sqlite3_busy_timeout(db, 5000);
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The queue as a print manager leaves it halfway through a batch on the PDF printer: a sheet
// done, one at the printer (in the spool record), one to come; a paused batch, a pending one
// and a completed one. Each job has an instance row.
const char *const kQueue = R"(
INSERT INTO [Batch_Jobs] ([Batch ID], [Owner], [Printer], [Status]) VALUES
  ('printing', 'teacher', 'PDF files', 1), ('paused', 'teacher', 'PDF files', 2),
  ('pending', 'teacher', 'PDF files', 0), ('completed', 'teacher', 'PDF files', 4);
INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID], [Status]) VALUES
  ('printing-1', 'printing', 'sheet', 4), ('printing-2', 'printing', 'sheet', 1), ('printing-3', 'printing', 'sheet', 0),
  ('paused-1', 'paused', 'sheet', 2), ('pending-1', 'pending', 'sheet', 0), ('completed-1', 'completed', 'sheet', 4);
INSERT INTO [_DATA_Label] ([Instance ID], [Text]) SELECT [Job ID], 'name' FROM [Report_Jobs];
)";

// The batches still to print with their jobs; closing a project takes the completed ones.
const QString kQueueRows =
    QStringLiteral("SELECT B.[Batch ID], B.[Status], J.[Job ID], J.[Status] FROM [Batch_Jobs] AS B "
                   "JOIN [Report_Jobs] AS J ON J.[Batch ID] = B.[Batch ID] "
                   "WHERE B.[Status] IN (0, 1, 2) ORDER BY J.[Job ID]");
const QString kAllJobs = QStringLiteral("SELECT [Batch ID], [Job ID], [Status] FROM [Report_Jobs] ORDER BY [Job ID]");

} // namespace

class CopiedPrintQueueTest : public LifecycleTest
{
protected:
    void TearDown() override
    {
        if (m_printMan.state() != QProcess::NotRunning) {
            m_printMan.kill();
            m_printMan.waitForFinished(10000);
        }
        LifecycleTest::TearDown();
    }

    // The built print manager on the database, off screen, with a home of its own (where its
    // PDF printer writes) and no scheduler; returns once it has the file open.
    void StartPrintManager(const QString &database)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"HOME", "TMPDIR"}) {
            const QString folder = m_dir.filePath(QString::fromLatin1(variable));
            ASSERT_TRUE(QDir().mkpath(folder));
            env.insert(QString::fromLatin1(variable), folder);
        }
        for (const char *variable :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "XDG_DOCUMENTS_DIR"})
            env.remove(QString::fromLatin1(variable));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("CUPS_SERVER"), m_dir.filePath(QStringLiteral("no-cupsd.sock")));
        m_printMan.setProcessEnvironment(env);
        m_printMan.setProcessChannelMode(QProcess::MergedChannels);
        m_printMan.start(QStringLiteral(JOV_PRINTMAN_PROGRAM), {database});
        ASSERT_TRUE(m_printMan.waitForStarted(10000)) << m_printMan.errorString().toStdString();
        QElapsedTimer clock;
        clock.start();
        while (!HasOpen(m_printMan.processId(), database)) {
            ASSERT_FALSE(m_printMan.waitForFinished(20))
                << "the print manager ended: " << m_printMan.readAll().toStdString();
            ASSERT_LT(clock.elapsed(), 30000) << "the print manager did not open " << database.toStdString();
        }
    }

    // The PDF files under the print manager's home.
    QStringList Printed() const
    {
        QStringList files;
        QDirIterator it(m_dir.filePath("HOME"), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    QProcess m_printMan;
};

TEST_F(CopiedPrintQueueTest, ACopyMadeWhileABatchPrintsHoldsNoBatchToPrintAndItsPrintManagerPrintsNothing)
{
    OpenElm();
    const QString original = File("Elm", "Reports.MDB");
    ASSERT_TRUE(PlainExec(original, QString::fromLatin1(kQueue)));
    const QString spool = original + ".spool";
    {
        QFile record(spool);
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(R"({"printing-2": 7})");
    }
    const std::string queueBefore = PlainRows(original, kQueueRows);
    ASSERT_EQ(std::count(queueBefore.begin(), queueBefore.end(), ','), 4);

    m_prompts.passwords = {kPassword};
    ASSERT_TRUE(m_doc.SaveProjectAs("Oak")) << m_messages.join('|').toStdString();
    const QString copy = File("Oak", "Reports.MDB");
    EXPECT_FALSE(QFileInfo::exists(copy + ".spool"));
    EXPECT_EQ(PlainRows(copy, kAllJobs), "completed|completed-1|4");
    EXPECT_EQ(PlainRows(copy, "SELECT [Instance ID] FROM [_DATA_Label] ORDER BY 1"), "completed-1");
    EXPECT_EQ(PlainRows(copy, "PRAGMA integrity_check"), "ok");
    // The original prints on from where it was.
    EXPECT_EQ(PlainRows(original, kQueueRows), queueBefore);
    EXPECT_EQ(FileBytes(spool), QByteArray(R"({"printing-2": 7})"));
    m_doc.CloseProject();

    ASSERT_NO_FATAL_FAILURE(StartPrintManager(copy));
    // Its first look at the queue comes at once; a batch it took up would have changed by now.
    QThread::msleep(3000);
    EXPECT_EQ(m_printMan.state(), QProcess::Running) << m_printMan.readAll().toStdString();
    EXPECT_EQ(PlainRows(copy, "SELECT [Batch ID], [Status] FROM [Batch_Jobs]"), "");
    EXPECT_EQ(PlainRows(copy, kAllJobs), "");
    EXPECT_EQ(Printed(), QStringList());
    EXPECT_EQ(PlainRows(original, kQueueRows), queueBefore);
}
