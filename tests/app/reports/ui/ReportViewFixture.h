/*
 * Gives report view tests a main frame over the base fixture's project, in which no dialog or
 * message box waits for a user. SetUp prepares the document and its report collection, then the
 * dialog and message box hooks, and builds the frame last; TearDown starts with the frame. Report
 * settings come from the test editor: a queued answer first, otherwise the set-up stored for the
 * report's type code. Dialogs use up a queue of answers, message boxes share one answer, and both
 * are recorded for the test to check.
 */
#pragma once

#include "app/reports/BarChartFixture.h"

#include "app/document/ui/DocView.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "app/groups/Operator.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/program/NewReportKinds.h"
#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/NewReportCommands.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportArchivePart.h"
#include "app/reports/ReportEditor.h"
#include "app/reports/ui/JOVReportView.h"
#include "app/reports/ui/ReportListCtl.h"
#include "app/reports/ui/ReportWnd.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QSettings>
#include <QTreeWidgetItem>

#include <deque>
#include <functional>
#include <map>

// Sets a new report up as its settings dialog would, by kind; a queue of answers can say
// Cancel or give other settings for the next calls.
class CTestReportEditor : public CReportEditor
{
public:
    using SetUp = std::function<BOOL(CReport &)>;

    BOOL EditReport(CReport &report) override
    {
        // Counts cancelled calls and calls for unlisted kinds too, since it runs before any answer
        // is looked up.
        ++m_nCalls;
        if (!m_queue.empty()) {
            // The answer leaves the queue before it runs, so it may queue further answers or lead
            // to another edit without being used twice.
            SetUp next = std::move(m_queue.front());
            m_queue.pop_front();
            return next(report);
        }
        // A kind without an entry answers FALSE, the same as Cancel, so a new report kind needs
        // its own entry in SetUpKinds.
        const auto it = m_byKind.find(report.GetTypeCode());
        return it == m_byKind.end() ? FALSE : it->second(report);
    }

    std::map<int, SetUp> m_byKind;
    std::deque<SetUp> m_queue;
    int m_nCalls = 0;
};

// The ChartTest project behind a main frame whose report view is on show, with the
// document's own cursor open and a report collection that lends the test editor and the
// program's New commands. Dialogs and
// message boxes are answered by the test.
class ReportViewTest : public ChartTest
{
protected:
    using Answer = std::function<int(QDialog &)>;

    void SetUp() override
    {
        // A fatal assertion in the base set-up returns only from that function, so the failure has
        // to be checked here before the document is used.
        ChartTest::SetUp();
        if (HasFatalFailure())
            return;
        // Set before the frame exists, so that where Qt honours a path for native settings, user
        // settings opened from here on stay in the test's directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        m_doc.m_preferences.m_bRecomputeReports = FALSE;
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
        auto collection = std::make_unique<CReportArchivePart>(&m_doc);
        // Ownership moves to the document below, so the raw pointer for the tests is taken first.
        m_pCollection = collection.get();
        m_pCollection->SetEditor(&m_editor);
        RegisterNewReportKinds(m_newReports);
        m_pCollection->SetNewReportCommands(&m_newReports);
        m_doc.SetReportCollection(std::move(collection));
        SetUpKinds();

        // The class name is recorded even when no answer is queued; such a dialog is simply
        // rejected. With one answer queued and two dialogs run, the first gets the answer, the
        // second Rejected, and m_dialogs holds both names.
        m_previousRunner = CModalRunner::Install([this](QDialog &dialog) {
            m_dialogs << QString::fromLatin1(dialog.metaObject()->className());
            if (m_answers.empty())
                return int(QDialog::Rejected);
            // Taken off the queue before it runs, so a dialog opened from within the answer gets
            // the next one.
            Answer answer = std::move(m_answers.front());
            m_answers.pop_front();
            return answer(dialog);
        });
        m_previousResponder = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes.push_back(request);
            return m_boxAnswer;
        });

        m_pFrame = std::make_unique<CMainFrame>(&m_doc, [](int mode, CJOVDoc *pDoc) -> std::unique_ptr<CDocView> {
            if (mode == FrameCommands::ReportMode)
                return std::make_unique<CJOVReportView>(pDoc);
            return std::make_unique<CDocView>(pDoc);
        });
        m_pFrame->resize(1000, 800);
        m_pFrame->OnViewReports();
        m_pView = qobject_cast<CJOVReportView *>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pView->resize(1000, 700);
        // Comes last so that a modified flag seen by a test stems from the test's own actions, not
        // from the set-up.
        m_doc.SetModifiedFlag(FALSE);
    }

    void TearDown() override
    {
        // The frame goes first because its views were built on the document, and the collection
        // next because it was lent m_editor and m_newReports. The hooks capture this fixture, so
        // the previous ones must be back before it is destroyed.
        m_pFrame.reset();
        m_doc.SetReportCollection(nullptr);
        m_doc.m_joinImage.Close();
        CModalRunner::Install(std::move(m_previousRunner));
        CMessageBox::SetResponder(std::move(m_previousResponder));
        ChartTest::TearDown();
    }

    void SetUpKinds()
    {
        // The reference casts in these set-ups throw std::bad_cast if a report's type code and
        // class disagree, so a wrong pairing cannot pass unnoticed.
        m_editor.m_byKind[RT_BARCHART] = [](CReport &report) {
            auto &chart = dynamic_cast<CBarChart &>(report);
            chart.m_aGroupIndexes = AddGenderGroups(chart.m_groupsOfInterest);
            chart.SetOperator(COperator::CreateOperator(OT_MEAN));
            chart.SetVariable(kScore);
            chart.m_nChartYear = kYear;
            chart.SetName(QStringLiteral("Scores"));
            return TRUE;
        };
        m_editor.m_byKind[RT_PERCENTILEBARCHART] = [](CReport &report) {
            auto &chart = dynamic_cast<CPercentileBarChart &>(report);
            CFilterList groups;
            groups.GetFilter(1)->Hide();
            // The indexes refer to the groups just added to this local list, so list and indexes
            // are handed to the chart together.
            const std::vector<int> indexes = AddGenderGroups(groups);
            chart.SetGroups(groups, indexes);
            chart.SetVariable(kScore);
            chart.SetYear(kYear);
            chart.SetSectionCount(4);
            chart.SetName(QStringLiteral("Spread"));
            return TRUE;
        };
        m_editor.m_byKind[RT_HISTOGRAM] = [](CReport &report) {
            auto &hist = dynamic_cast<CHistogram &>(report);
            hist.m_nColumn = kScore;
            hist.m_nDataYear = kYear;
            hist.m_nWidth = 10;
            hist.m_bWidthChosen = TRUE;
            hist.SetName(QStringLiteral("Math"));
            return TRUE;
        };
        m_editor.m_byKind[RT_PIE] = [](CReport &report) {
            auto &pie = dynamic_cast<CPie &>(report);
            pie.SetVariable(kGender);
            pie.m_nDataYear = kYear;
            pie.SetName(QStringLiteral("Genders"));
            return TRUE;
        };
        m_editor.m_byKind[RT_GAUGE] = [](CReport &report) {
            auto &gauge = dynamic_cast<CGauge &>(report);
            CSimpleFilter *pGroup = AddGenderGroup(gauge.m_groupsOfInterest, 2, QStringLiteral("Female"));
            gauge.m_groupsOfInterest.SetCurrentFilter(pGroup);
            gauge.m_nGaugeYear = kYear;
            gauge.SetName(QStringLiteral("Share"));
            return TRUE;
        };
    }

    // Runs a frame command as the menu would.
    void Command(int id)
    {
        // A failed assertion ends only this helper; the calling test runs on unless it checks for
        // the failure itself.
        QAction *action = m_pFrame->Action(id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << "command " << id << " is not served";
        action->trigger();
    }

    CReportListCtl &List() { return *m_pView->GetReportList(); }

    // The list row that shows the text in its first column; -1 when none.
    int RowOf(const QString &text)
    {
        // Looks at top-level rows only, and the first match wins when two rows share a name.
        for (int row = 0; row < List().topLevelItemCount(); ++row) {
            if (List().topLevelItem(row)->text(0) == text)
                return row;
        }
        return -1;
    }

    QStringList RowTexts()
    {
        QStringList texts;
        for (int row = 0; row < List().topLevelItemCount(); ++row)
            texts << List().topLevelItem(row)->text(0);
        return texts;
    }

    // A computed bar chart of the project, added to the collection in the current folder.
    CBarChart *AddBarChart(const QString &name)
    {
        auto chart = std::make_unique<CBarChart>();
        chart->Attach(&m_doc);
        // Calls the stored set-up directly, so m_nCalls and the answer queue stay untouched. It
        // names the chart "Scores", which is why the caller's name is set afterwards.
        m_editor.m_byKind[RT_BARCHART](*chart);
        chart->SetName(name);
        chart->SetFolder(m_pCollection->GetCurrentFolder());
        // An EXPECT because fatal assertions need a void function; the chart is added even if
        // computing fails.
        EXPECT_TRUE(chart->Compute());
        CBarChart *pChart = chart.get();
        m_pCollection->AddReport(std::move(chart));
        // Refreshes the view after the collection has changed, so that the new chart can be found
        // by RowOf and Choose.
        m_pView->OnUpdate();
        return pChart;
    }

    // Makes the list choose the row of that text, as a click does.
    void Choose(const QString &text)
    {
        const int row = RowOf(text);
        ASSERT_GE(row, 0) << text.toStdString() << " is not listed";
        List().ChooseRow(row);
    }

    bool ErrorLogContains(const QString &text) const
    {
        // A log that is missing or cannot be opened counts as not containing the text, so a false
        // result does not prove that a log was written.
        QFile file(m_dir.filePath(QStringLiteral("errors.txt")));
        return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text);
    }

    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const auto &box : m_boxes)
            texts << box.text;
        return texts;
    }

    CTestReportEditor m_editor;
    CNewReportCommands m_newReports;
    CReportArchivePart *m_pCollection = nullptr;
    std::unique_ptr<CMainFrame> m_pFrame;
    // Found through the frame and not owned here; it must not be used after TearDown has reset
    // m_pFrame.
    CJOVReportView *m_pView = nullptr;
    std::deque<Answer> m_answers;
    QStringList m_dialogs;
    std::vector<CMessageBox::Request> m_boxes;
    // Read each time a box is shown, so a change made by a test holds for all later boxes until
    // changed again.
    CMessageBox::Result m_boxAnswer = CMessageBox::Result::Ok;

private:
    CModalRunner::Runner m_previousRunner;
    CMessageBox::Responder m_previousResponder;
};
