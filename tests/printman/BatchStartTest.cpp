// A new batch of student sheets met as the print manager starts on it, with the real
// previewer, off screen: the questions come in their order and the preview as it is asked.

#include "PrintManFixture.h"

#include "printman/ui/PrintManDlg.h"

#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

#include <signal.h>

namespace {

QStringList ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The shipped reports database, whose student sheet the previewer shows.
class BatchStartTest : public PrintManTest
{
protected:
    bool KeepShippedReports() const override { return true; }
    void TearDown() override
    {
        CMessageBox::SetResponder(m_previous);
        // The previewer stays open until its user closes it: the test does.
        const QStringList noted = ReadLines(Noted());
        if (!noted.isEmpty() && noted[0].toInt() > 0)
            kill(pid_t(noted[0].toInt()), SIGTERM);
        PrintManTest::TearDown();
    }
    // What the previewer was started with: its process, how to show, where to say it is shown.
    QString Noted() const { return m_dir.filePath(QStringLiteral("noted")); }

    CMessageBox::Responder m_previous;
};

// The batch as the main program leaves it, without a printer: the user chooses the printer,
// sees the first sheet in the previewer, maximized, and is asked about the rest only once the
// sheet is on the screen; nothing else is asked.
TEST_F(BatchStartTest, ThePrinterIsChosenThenTheSheetShowsMaximizedAndOnlyThenComesTheQuestion)
{
    const QString sheet = CPrintManager::StudentSheetReportID();
    const QString batch = AddBatch({sheet, sheet}, QString());
    // The previewer beside the print manager, as the program starts it, through a script that
    // notes what it was given.
    const QString program = m_dir.filePath(QStringLiteral("preview.sh"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\n"
                           "printf '%s\\n%s\\n%s\\n' \"$$\" \"$JOV_PREVIEW_SHOW\" \"$JOV_PREVIEW_SHOWN_FILE\" > '%1'\n"
                           "exec '%2' \"$@\"\n")
                .arg(Noted(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("JOVPrintPreview")))
                .toLocal8Bit());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QStringList met;
    bool shownAtQuestion = false;
    m_previous = CMessageBox::SetResponder([&](const CMessageBox::Request &request) {
        const QStringList noted = ReadLines(Noted());
        shownAtQuestion = noted.size() == 3 && QFileInfo::exists(noted[2]);
        met << request.text;
        return CMessageBox::Result::No;
    });
    // The printer dialog, answered with the printer it offers.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            met << dialog->windowTitle() + QStringLiteral(": ") + dialog->labelText();
            dialog->accept();
        }
    });
    answer.start(20);

    CPrintManUiPrompts prompts;
    CPrintManager manager(m_db, m_service, prompts, LogFile());
    manager.SetPreviewProgram(program);
    CPrintManDlg dialog(manager, {});
    prompts.SetParent(&dialog);
    ASSERT_TRUE(manager.Init());
    dialog.show();
    manager.Start();
    QElapsedTimer clock;
    clock.start();
    while (BatchStatus(batch) != QStringLiteral("3|Aborted") && clock.elapsed() < 60000)
        QTest::qWait(20);
    ASSERT_EQ(BatchStatus(batch), QStringLiteral("3|Aborted"));

    EXPECT_EQ(
        met, QStringList(
                 {QStringLiteral("JOV Print Manager - Choose a Printer: The print manager has reports to print. Choose "
                                 "their &printer:"),
                  QStringLiteral("After examining the Print Preview of the first report in the Batch, do "
                                 "you want to print the rest of the reports?")}));
    const QStringList noted = ReadLines(Noted());
    ASSERT_EQ(noted.size(), 3);
    EXPECT_EQ(noted[1], QStringLiteral("maximized"));
    EXPECT_TRUE(shownAtQuestion);
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Printer] FROM [Batch_Jobs]")), m_service.DefaultPrinter());
}

} // namespace
