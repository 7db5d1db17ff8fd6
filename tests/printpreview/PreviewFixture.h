#pragma once

#include "rdatalib/ReportsDb.h"

#include "printpreview/ui/JOVPrintPreviewApp.h"

#include "platform/ui/MessageBox.h"
#include "rctrllib/RCtrlReport.h"

#include <QDialog>

#include <deque>
#include <functional>
#include <ostream>

// Texts in failures as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << list.join(QLatin1Char('\n')).toStdString();
}

// A script of answers for the dialogs a test opens: one step a dialog, in order.
class DialogScript
{
public:
    // The runner that answers each dialog with the next step of the script.
    CDialogRunner Script()
    {
        return [this](QDialog &dialog) {
            if (m_steps.empty()) {
                ADD_FAILURE() << "no step for " << dialog.windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            return step(dialog);
        };
    }

    std::deque<std::function<int(QDialog &)>> m_steps;
};

// The messages the program shows, each answered Yes, as "caption: text".
class MessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_messages << request.caption + QStringLiteral(": ") + request.text;
            return CMessageBox::Result::Yes;
        });
    }
    void TearDown() override { CMessageBox::SetResponder(m_previous); }

    QStringList m_messages;
    CMessageBox::Responder m_previous;
};

// A copy of the report database with one saved report and a job of it, the messages the
// program shows, and a script of answers for the dialogs it opens.
class PreviewTest : public ReportsDbTest, public DialogScript
{
protected:
    void SetUp() override
    {
        ReportsDbTest::SetUp();
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_messages << request.caption + QStringLiteral(": ") + request.text;
            return CMessageBox::Result::Ok;
        });
        CRCtrlReport start;
        start.m_strName = QStringLiteral("Start");
        ASSERT_GE(start.Save(&m_db), 0);
        m_startID = start.m_strReportID;
        AddJob(QStringLiteral("{JOB-1}"), m_startID);
    }
    void TearDown() override
    {
        CMessageBox::SetResponder(m_previous);
        ReportsDbTest::TearDown();
    }

    void AddJob(const QString &jobID, const QString &reportID)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db.Handle(),
                           "INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID]) VALUES (?, 'B', ?)", -1,
                           &statement, nullptr);
        const QByteArray job = jobID.toUtf8(), report = reportID.toUtf8();
        sqlite3_bind_text(statement, 1, job.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, report.constData(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    }

    QStringList m_messages;
    QString m_startID;
    CMessageBox::Responder m_previous;
};
