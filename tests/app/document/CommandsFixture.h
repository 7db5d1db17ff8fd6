/*
 * Runs the document's commands in tests without a user. A scripted prompt object answers from its
 * public members and records what it was asked, and the CommandsTest fixture opens a database and
 * hands that object to the document. A test fills tables with AddStudent or Exec, sets answers in
 * m_prompts, runs a command, then checks rows with Count or CountOf and reads the recorded
 * questions. The helpers work through the document's own connection, so they can be used only
 * after SetUp has opened it.
 */
#pragma once

#include "DocumentFixture.h"

#include "app/document/CommandPrompts.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <functional>

// Scripted answers: every question is answered from the members; the questions asked are kept.
class ScriptedCommandPrompts : public CCommandPrompts
{
public:
    // Takes one ID off the front of newStudents per call; an empty list acts as Cancel. With two
    // IDs queued, a command that keeps asking gets both and is then cancelled on the third call,
    // which ends its loop.
    bool AskNewStudent(QString &studentID, int &year, bool yearLocked) override
    {
        // Recorded before the cancel check, so a test can read it even when no student was queued.
        yearLockedSeen = yearLocked;
        if (newStudents.isEmpty())
            return false;
        studentID = newStudents.takeFirst();
        // A locked year belongs to the caller, so it is left as passed in; newYear is used only
        // when the year is free.
        if (!yearLocked)
            year = newYear;
        return true;
    }
    bool ConfirmExistingStudent(const QString &question) override { return Ask(question, confirmExisting); }
    EditChoice AskEditExistingYear(const QString &question) override
    {
        asked << question;
        return editChoice;
    }
    bool EditStudentRecords(const QStringList &ids, const std::vector<int> &, int index) override
    {
        // Keeps the ID the command chose to open, and returns false. The index must lie within
        // ids.
        edited << ids.at(index);
        return false;
    }
    bool ConfirmDeleteStudent(const QString &question) override { return Ask(question, confirmDelete); }
    bool AskYesNo(const QString &question) override { return Ask(question, yes); }
    bool AskSortKeys(CSortKeys &) override { return false; }
    bool AskSummaryExtract(CFilterList &, CSummaryExtractChoice &choice) override
    {
        // On cancel the caller's choice is left untouched.
        if (summaryChoice.path.isEmpty())
            return false;
        choice = summaryChoice;
        return true;
    }
    // The progress window as the command drives it: each bar position, -1 when it closes.
    void SetProgress(int percent) override { progress.push_back(percent); }
    void EndProgress() override { progress.push_back(-1); }
    int ChooseGoal(CGoalList &) override { return chosenGoal; }
    bool ConfirmDeleteGoal(const CGoal &) override { return true; }
    CReport *GetSelectedReport() override { return nullptr; }
    bool IsReportViewShown() override { return false; }
    bool ConfirmDeleteReport(const CReport &) override { return false; }
    void DetachReport(const CReport &) override {}
    void UpdateAllViews() override { ++viewUpdates; }

    CSummaryExtractChoice summaryChoice; // an empty path cancels the dialog
    std::vector<int> progress;
    QStringList newStudents;
    int newYear = 2003;
    bool yearLockedSeen = false;
    bool confirmExisting = true;
    EditChoice editChoice = kEditCancel;
    bool confirmDelete = true;
    bool yes = true;
    int chosenGoal = -1;
    QStringList asked;
    QStringList edited;
    int viewUpdates = 0;

private:
    bool Ask(const QString &question, bool answer)
    {
        asked << question;
        return answer;
    }
};

// A copy of JOV.mdb opened by the document, with a dictionary of the default columns.
class CommandsTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
        // A fatal failure here ends SetUp, and the test body is then not run on a closed database.
        ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
        m_doc.m_dictionary.Initialize(QString(), nullptr, &m_doc);
        m_doc.SetCommandPrompts(&m_prompts);
    }

    void Exec(const QString &sql)
    {
        try {
            // With dbFailOnError a failing statement throws instead of being passed over; the
            // catch turns that into a test failure and lets the test go on.
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // The condition is inserted as written, so callers quote their own values.
    // Count("AnnualOutcome", "[Year] = 2003") runs SELECT COUNT(*) AS N FROM [AnnualOutcome] WHERE
    // [Year] = 2003.
    int Count(const QString &table, const QString &where = QString())
    {
        return m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [%1]%2")
                                       .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                                   QStringLiteral("N"));
    }

    int CountOf(const QString &table, const QString &studentID)
    {
        return Count(table, QStringLiteral("[Student ID] = ") + QuoteSqlText(studentID));
    }

    // The student with a background row and rows in the three annual tables for each year.
    void AddStudent(const QString &id, const QString &lastName, std::initializer_list<int> years)
    {
        Exec(QStringLiteral(
                 "INSERT INTO [StudentBackground] ([Student ID], [Last Name], [First Name]) VALUES (%1, %2, 'Ann')")
                 .arg(QuoteSqlText(id), QuoteSqlText(lastName)));
        // Two years give seven rows in all: one background row and three annual rows per year. An
        // empty list leaves the background row alone.
        for (int year : years) {
            for (const char *table : {"AnnualBackground", "AnnualOptionalBackground", "AnnualOutcome"})
                Exec(QStringLiteral("INSERT INTO [%1] ([Student ID], [Year]) VALUES (%2, %3)")
                         .arg(QLatin1String(table), QuoteSqlText(id))
                         .arg(year));
        }
    }

    ScriptedCommandPrompts m_prompts;
};

// The same four tables that AddStudent fills, for tests that loop over all of a student's rows.
inline const QStringList kStudentTableNames = {QStringLiteral("StudentBackground"), QStringLiteral("AnnualBackground"),
                                               QStringLiteral("AnnualOptionalBackground"),
                                               QStringLiteral("AnnualOutcome")};
