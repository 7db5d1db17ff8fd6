#include "ReportViewFixture.h"

#include "app/reports/ReportProgress.h"
#include "app/studentreports/RptIndividualStudent.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>

#include <utility>

namespace {

using ReportViewLayoutTest = ReportViewTest;

QWidget *Corner(QMenuBar *bar, Qt::Corner corner)
{
    QWidget *widget = bar->cornerWidget(corner);
    return widget && widget->isVisibleTo(bar) ? widget : nullptr;
}

// The progress of a computation during which the user does something else: the action runs
// when the computation begins, as a click that the progress dialog lets through.
class CProgressWithUser : public CReportProgress
{
public:
    explicit CProgressWithUser(std::function<void()> action) : m_action(std::move(action)) {}
    void SetStepCount(int, const QString &) override
    {
        if (m_action)
            std::exchange(m_action, nullptr)();
    }
    int BeginStep(int, const QString &) override { return 0; }
    void Advance(const QString &, int) override {}

private:
    std::function<void()> m_action;
};

} // namespace

// A student report prints its sheets and draws nothing: its window goes, and the report list
// takes its whole pane again.
TEST_F(ReportViewLayoutTest, AfterAStudentReportIsPrintedTheListFillsItsPane)
{
    m_pFrame->show();
    auto report = std::make_unique<CRptIndividualStudent>();
    report->Attach(&m_doc);
    report->SetName(QStringLiteral("Sheets"));
    // As a run leaves it: printed, and so computed once.
    report->SetComputed(TRUE);
    CReport *pSheets = report.get();
    m_pCollection->AddReport(std::move(report));
    m_pView->OnUpdate();

    QWidget *listPane = m_pView->GetReportList()->parentWidget();
    auto *splitter = qobject_cast<QSplitter *>(listPane->parentWidget());
    ASSERT_NE(splitter, nullptr);
    const int before = listPane->height();
    EXPECT_GE(before, splitter->height() - splitter->handleWidth());

    m_pView->ShowReportWindow(pSheets);
    for (CReportWnd *pWnd : m_pView->GetReportWindows())
        pWnd->widget()->grab();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_TRUE(m_pView->MdiArea()->isHidden());
    EXPECT_TRUE(m_pView->GetReportWindows().empty());
    EXPECT_GE(listPane->height(), splitter->height() - splitter->handleWidth());
    EXPECT_EQ(listPane->height(), before);
    m_pView->grab().save(QStringLiteral("report_view_after_student_report.png"));
}

// The maximised report window puts its icon and buttons on the menu bar and its name in the
// title while the report view shows; the goal view shows neither.
TEST_F(ReportViewLayoutTest, TheGoalViewShowsNoReportWindowCommandsOrTitle)
{
    m_pFrame->setWindowTitle(QStringLiteral("North - JOV"));
    m_pFrame->show();
    m_pFrame->activateWindow();
    (void)QTest::qWaitForWindowActive(m_pFrame.get(), 2000);
    // The goal view was seen before the reports were opened.
    m_pFrame->OnViewGoals();
    m_pFrame->OnViewReports();
    CReport *pFirst = AddBarChart(QStringLiteral("Math by year"));
    ASSERT_TRUE(m_pView->ShowReportWindow(pFirst));
    CReport *pChart = AddBarChart(QStringLiteral("Reading by year"));
    ASSERT_TRUE(m_pView->ShowReportWindow(pChart));
    QCoreApplication::processEvents();
    m_pFrame->setWindowTitle(QStringLiteral("North - JOV"));
    QCoreApplication::processEvents();
    QMenuBar *bar = m_pFrame->menuBar();
    EXPECT_TRUE(m_pFrame->windowTitle().contains(QStringLiteral("[Reading by year]")))
        << m_pFrame->windowTitle().toStdString();
    EXPECT_NE(Corner(bar, Qt::TopLeftCorner), nullptr);

    m_pFrame->OnViewGoals();
    QCoreApplication::processEvents();
    EXPECT_EQ(Corner(bar, Qt::TopLeftCorner), nullptr);
    EXPECT_EQ(Corner(bar, Qt::TopRightCorner), nullptr);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("North - JOV"));
    m_pFrame->grab().save(QStringLiteral("goal_view_after_report.png"));

    // Back in the report view the window is as it was.
    m_pFrame->OnViewReports();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_pFrame->windowTitle().contains(QStringLiteral("[Reading by year]")))
        << m_pFrame->windowTitle().toStdString();
    EXPECT_NE(Corner(bar, Qt::TopLeftCorner), nullptr);
}

// The view commands stay enabled while a report computes: a user who switches to the goal view
// meanwhile sees the goal view's own menu bar and title, and finds the new report's window on
// top, maximised, back in the report view.
TEST_F(ReportViewLayoutTest, AReportFinishedInAnotherViewWaitsForTheReportView)
{
    m_pFrame->setWindowTitle(QStringLiteral("North - JOV"));
    m_pFrame->show();
    m_pFrame->activateWindow();
    (void)QTest::qWaitForWindowActive(m_pFrame.get(), 2000);
    ASSERT_TRUE(m_pView->ShowReportWindow(AddBarChart(QStringLiteral("Math by year"))));

    m_editor.m_queue.push_back([this](CReport &report) {
        m_editor.m_byKind[RT_BARCHART](report);
        report.SetName(QStringLiteral("Reading by year"));
        return TRUE;
    });
    ReportProgressFactory previous = SetReportProgressFactory(
        [this] { return std::make_unique<CProgressWithUser>([this] { m_pFrame->OnViewGoals(); }); });
    m_pView->CreateReport(std::make_unique<CBarChart>());
    SetReportProgressFactory(std::move(previous));
    QCoreApplication::processEvents();

    ASSERT_EQ(m_pFrame->GetViewMode(), FrameCommands::GoalMode);
    QMenuBar *bar = m_pFrame->menuBar();
    EXPECT_EQ(Corner(bar, Qt::TopLeftCorner), nullptr);
    EXPECT_EQ(Corner(bar, Qt::TopRightCorner), nullptr);
    EXPECT_EQ(m_pFrame->windowTitle().toStdString(), "North - JOV");
    m_pFrame->grab().save(QStringLiteral("goal_view_after_report_finished.png"));

    m_pFrame->OnViewReports();
    QCoreApplication::processEvents();
    CReportWnd *pActive = m_pView->GetActiveReportWnd();
    ASSERT_NE(pActive, nullptr);
    ASSERT_NE(pActive->GetReport(), nullptr);
    EXPECT_EQ(pActive->GetReport()->GetName(), QStringLiteral("Reading by year"));
    EXPECT_EQ(m_pView->MdiArea()->activeSubWindow(), pActive);
    EXPECT_TRUE(pActive->isMaximized());
    EXPECT_EQ(m_pView->GetCurrentReport(), pActive->GetReport());
    EXPECT_EQ(m_pFrame->windowTitle().toStdString(), "North - JOV - [Reading by year]");
    EXPECT_NE(Corner(bar, Qt::TopLeftCorner), nullptr);
    EXPECT_NE(Corner(bar, Qt::TopRightCorner), nullptr);
    m_pFrame->grab().save(QStringLiteral("report_view_after_report_finished.png"));
}
