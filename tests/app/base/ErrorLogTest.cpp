/*
 * Checks how error log entries are laid out and where they go: to errors.txt in the current
 * project's folder, or to the per-user log when that folder cannot be used or no application
 * object exists. The fixture points a CJOVApp at a scratch folder, the static logging calls find
 * it through the current application, and the tests read the files back. The scratch log can be
 * matched as a whole, but the shared fallback is only searched for a unique text.
 */
#include "platform/base/LogFile.h"
#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "platform/base/Exception.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a log that was never written fails the checks
// that look for text in it.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TestException : public CException
{
public:
    explicit TestException(QString text) : m_text(std::move(text)) {}
    QString GetErrorMessage() const override { return m_text; }

private:
    QString m_text;
};

// Texts no other test writes: the fallback log is shared by tests that run side by side.
QString Unique(const char *text)
{
    return QString::fromLatin1(text) + QLatin1Char(' ') + QUuid::createUuid().toString();
}

// An application whose project folder is a scratch folder.
class ErrorLogTest : public ::testing::Test
{
protected:
    // The checks are fatal because GoogleTest skips a test's body after a fatal failure here, and
    // without a scratch folder the project log tests would prove nothing.
    void SetUp() override
    {
        ASSERT_TRUE(m_project.isValid());
        m_app.m_strCurrentProject = m_project.path();
        m_fallback = FallbackErrorLogPath();
        ASSERT_FALSE(m_fallback.isEmpty());
    }

    QString ProjectLog() const { return QDir(m_project.path()).filePath(QStringLiteral("errors.txt")); }

    // Declared before m_app and so destroyed after it: the folder outlives the application that
    // names it.
    QTemporaryDir m_project;
    CJOVApp m_app;
    QString m_fallback;
};

// Matches one entry at any date and time. The tests put \A and \z around it, so a stray character
// before, between or after entries fails.
const QString kEntryPattern =
    QStringLiteral("-{26}\r\n"
                   "\\d{2} (January|February|March|April|May|June|July|August|September|October|November|December) "
                   "\\d{4}  \\d{2}:\\d{2}:\\d{2}\tJOVDoc \\(12\\)\r\n"
                   "Unable to Open Supplementary MDB Files\\.\r\n"
                   "-{26}\r\n\r\n");

} // namespace

TEST(ErrorLogEntry, HasTheFixedLayout)
{
    // Day, hour and seconds of one digit show the zero padding: 03 October, 08:56:07.
    const QDateTime time(QDate(2001, 10, 3), QTime(8, 56, 7));
    struct Case
    {
        QString message;
        QString expected;
    } cases[] = {
        {QStringLiteral("Unable to Open Supplementary MDB Files."),
         QStringLiteral("--------------------------\r\n03 October 2001  08:56:07\tJOVDoc (12)\r\n"
                        "Unable to Open Supplementary MDB Files.\r\n--------------------------\r\n\r\n")},
        // A message ending with its own line break leaves an empty line before the closing rule.
        {QStringLiteral("Two\r\nlines\r\n"),
         QStringLiteral("--------------------------\r\n03 October 2001  08:56:07\tJOVDoc (12)\r\n"
                        "Two\r\nlines\r\n\r\n--------------------------\r\n\r\n")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatErrorLogEntry(time, QStringLiteral("JOVDoc"), 12, c.message), c.expected);
}

TEST_F(ErrorLogTest, EntriesAreAppendedToTheProjectLog)
{
    CJOVApp::LogError(QStringLiteral("Unable to Open Supplementary MDB Files."), QStringLiteral("JOVDoc"), 12);
    const QString once = QString::fromUtf8(ReadAll(ProjectLog()));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("\\A") + kEntryPattern + QStringLiteral("\\z")).match(once).hasMatch())
        << once.toStdString();

    // The same entry once more: two complete entries must follow each other, so overwriting the
    // first would fail.
    CJOVApp::LogError(QStringLiteral("Unable to Open Supplementary MDB Files."), QStringLiteral("JOVDoc"), 12);
    const QString twice = QString::fromUtf8(ReadAll(ProjectLog()));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A") + kEntryPattern + kEntryPattern + QStringLiteral("\\z"))
                    .match(twice)
                    .hasMatch())
        << twice.toStdString();
}

TEST_F(ErrorLogTest, ExceptionsLogTheirTextAndNullLogsNothing)
{
    // Comes before the real exception, because the check that no file exists only works until the
    // first entry creates one.
    CJOVApp::LogException(nullptr, QStringLiteral("DBArchive"), 7);
    EXPECT_FALSE(QFile::exists(ProjectLog()));

    const TestException e(QStringLiteral("No current record."));
    CJOVApp::LogException(&e, QStringLiteral("DBArchive"), 7);
    EXPECT_TRUE(ReadAll(ProjectLog()).contains("\tDBArchive (7)\r\nNo current record.\r\n"));
}

TEST_F(ErrorLogTest, FallsBackToThePerUserLog)
{
    const QString missingFolder = QDir(m_project.path()).filePath(QStringLiteral("gone/away"));
    // A plain file in the place of a folder: nothing can be created beneath it, whatever rights
    // the user has.
    QFile notAFolder(QDir(m_project.path()).filePath(QStringLiteral("file")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();

    const QString unwritable[] = {missingFolder, notAFolder.fileName(), QStringLiteral(" "), QString()};
    // Each round logs its own unique text, so an entry from an earlier round cannot satisfy the
    // check.
    for (const QString &folder : unwritable) {
        m_app.m_strCurrentProject = folder;
        const QString message = Unique("lost project");
        CJOVApp::LogError(message, QStringLiteral("JOVDoc"), 12);
        EXPECT_TRUE(ReadAll(m_fallback).contains(message.toUtf8())) << folder.toStdString();
    }
    // Falling back must neither write to the scratch folder above the missing one nor create the
    // missing folder.
    EXPECT_FALSE(QFile::exists(ProjectLog()));
    EXPECT_FALSE(QDir(missingFolder).exists());
}

TEST(ErrorLog, WithoutApplicationObjectTheFallbackIsUsed)
{
    {
        // The inner scope ends the application's life, after which Current() must be null again
        // and not point to the destroyed object.
        CJOVApp app;
        EXPECT_EQ(CJOVApp::Current(), &app);
    }
    ASSERT_EQ(CJOVApp::Current(), nullptr);
    const QString message = Unique("before start-up");
    CJOVApp::LogError(message, QStringLiteral("JOV"), 1);
    EXPECT_TRUE(ReadAll(FallbackErrorLogPath()).contains(message.toUtf8()));
}

TEST_F(ErrorLogTest, UserMessagesGoToTheSinkOrTheLog)
{
    ShowUserMessage(QStringLiteral("Database not yet open - error!"), QStringLiteral("DBArchive"), 3);
    EXPECT_TRUE(ReadAll(ProjectLog()).contains("\tDBArchive (3)\r\nDatabase not yet open - error!\r\n"));

    QStringList shown;
    // The sink holds the local list by reference, so the previous sink is put back before the list
    // goes away.
    const UserMessageSink previous = SetUserMessageSink([&shown](const QString &text) { shown << text; });
    ShowUserMessage(QStringLiteral("shown"), QStringLiteral("DBArchive"), 4);
    SetUserMessageSink(previous);
    EXPECT_EQ(shown, QStringList{QStringLiteral("shown")});
    // With a sink in place the message must not be logged as well.
    EXPECT_FALSE(ReadAll(ProjectLog()).contains("shown\r\n"));
}

TEST(JOVApp, TimeIsSecondsSince1970)
{
    // The clock is read on both sides of the call, so a second that ticks over in between does not
    // fail the test.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const int64_t now = CJOVApp::GetTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentSecsSinceEpoch());
}
