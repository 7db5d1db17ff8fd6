/*
 * Checks how progress is counted and shown, from the plain step counter through the dialog to the
 * main frame and the extract's prompts. The counter takes SetStepCount, then BeginStep, then
 * Advance, and gives each step 100 positions. The dialog takes the same calls and passes them on
 * to its labels and bar. The last two tests look at the dialog's lifetime: the frame holds back
 * data commands while one exists, and the prompts keep one window from the first report to the
 * end.
 */
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/document/ui/DlgProgress.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProgressSteps.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One run: the step count, then per step its items and the item counts reported in turn.
struct StepRun
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *name;
    int steps;
    std::vector<std::pair<int, std::vector<int>>> stepReports;
    int expectedPosition;
};

class ProgressStepsRuns : public ::testing::TestWithParam<StepRun>
{};

// The captions a progress window has drawn, each as it stood when it was painted.
class CCaptionPaints : public QObject
{
public:
    // A filter on the application sees the events of the widgets in its thread, so this object
    // must exist before the dialog to catch paints made during the dialog's construction.
    CCaptionPaints() { qApp->installEventFilter(this); }
    ~CCaptionPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the label handles its paint event, so the text read is the one
        // about to be drawn. Only direct children of a progress window count.
        if (event->type() == QEvent::Paint && qobject_cast<CDlgProgress *>(watched->parent())) {
            if (const auto *label = qobject_cast<QLabel *>(watched))
                m_texts << label->text();
        }
        // False lets the event go on to the label, which is then painted as usual.
        return false;
    }
    QStringList m_texts;
};

TEST_P(ProgressStepsRuns, EndsAtThePosition)
{
    const StepRun &run = GetParam();
    CProgressSteps steps;
    steps.SetStepCount(run.steps);
    for (const auto &[items, reports] : run.stepReports) {
        steps.BeginStep(items);
        for (const int n : reports)
            steps.Advance(n);
    }
    EXPECT_EQ(steps.Position(), run.expectedPosition);
}

std::vector<int> Ones(int count)
{
    return std::vector<int>(static_cast<size_t>(count), 1);
}

// The positions fit a whole number of items for each position: 250 / 100 gives 2, so 100 items
// reach 50 and 200 already fill the step, while four items move one position each and end at 4. A
// single report of 1000 is held at 99. The second step starts at 100 although the first stopped at
// 40, so 100 of 200 items end at 150. After 3 of 10, a report of 20 leaves the position at 103.
INSTANTIATE_TEST_SUITE_P(Runs, ProgressStepsRuns,
                         ::testing::Values(StepRun{"FourItemsOneByOne", 1, {{4, Ones(4)}}, 4},
                                           StepRun{"TwoHundredFiftyStopAtFull", 1, {{250, Ones(250)}}, 100},
                                           StepRun{"TwoHundredFiftyHalfWay", 1, {{250, Ones(100)}}, 50},
                                           StepRun{"ThousandAtOnceHeldBelowFull", 1, {{1000, {1000}}}, 99},
                                           StepRun{"SecondStepStartsAtItsRange", 3, {{40, Ones(40)}, {10, {}}}, 100},
                                           StepRun{"BulkInSecondStep", 3, {{40, Ones(40)}, {200, {100}}}, 150},
                                           StepRun{"OverReportMovesNothing", 3, {{40, Ones(40)}, {10, {3, 20}}}, 103}),
                         [](const auto &info) { return std::string(info.param.name); });

// Counts of 0 and -3 are answered with false but still leave a usable range of one step, 0 to 100.
TEST(ProgressSteps, StepCountBelowOneGivesOneStep)
{
    for (const int count : {0, -3}) {
        CProgressSteps steps;
        EXPECT_FALSE(steps.SetStepCount(count));
        EXPECT_EQ(steps.RangeMax(), 100);
    }
    CProgressSteps steps;
    EXPECT_TRUE(steps.SetStepCount(3));
    EXPECT_EQ(steps.RangeMax(), 300);
}

TEST(ProgressSteps, BeginStepCountsUpToTheLastStep)
{
    CProgressSteps steps;
    steps.SetStepCount(2);
    EXPECT_EQ(steps.BeginStep(10), 1);
    EXPECT_EQ(steps.BeginStep(10), 2);
    // Steps are numbered from 1, so 0 can say that no step is left.
    EXPECT_EQ(steps.BeginStep(10), 0);
}

TEST(ProgressSteps, ReportBeforeAnyStepCountsNothing)
{
    CProgressSteps steps;
    EXPECT_FALSE(steps.Advance(1));
    EXPECT_FALSE(steps.Advance(50));
    EXPECT_EQ(steps.Position(), 0);
    EXPECT_EQ(steps.ItemsDone(), 0);
}

TEST(ProgressSteps, OverReportFillsTheStepsCount)
{
    CProgressSteps steps;
    steps.SetStepCount(2);
    steps.BeginStep(10);
    // Eleven of ten: the item count is filled to 10, yet the position stays at 0 and no pump is
    // asked for.
    EXPECT_FALSE(steps.Advance(11));
    EXPECT_EQ(steps.ItemsDone(), 10);
    EXPECT_EQ(steps.Position(), 0);
}

// A true result from Advance marks a position at which to pump. Ten items move one position each,
// so it comes at 5 and 10. SetStepCount is not called: the counter starts out with one step.
TEST(ProgressSteps, PumpsOnlyAtEveryFifthPosition)
{
    CProgressSteps steps;
    steps.BeginStep(10);
    std::vector<int> pumpedAt;
    for (int i = 0; i < 10; ++i) {
        if (steps.Advance(1))
            pumpedAt.push_back(steps.Position());
    }
    EXPECT_EQ(pumpedAt, (std::vector<int>{5, 10}));
}

TEST(DlgProgress, ShowsCaptionAndCutDetail)
{
    CDlgProgress dialog;
    // No show call is made here; the constructor puts the window up itself.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.CaptionText(), "Processing");

    dialog.SetStepCount(2, "Computing");
    EXPECT_EQ(dialog.windowTitle(), "Computing");
    EXPECT_EQ(dialog.Bar()->maximum(), 200);

    dialog.BeginStep(40, "Counting students");
    EXPECT_EQ(dialog.CaptionText(), "Counting students");
    // Of 61 characters the first 60 are kept, with no ellipsis. Advance with a text also counts
    // one item, which puts the bar at 1.
    dialog.Advance(QString(61, QLatin1Char('x')));
    EXPECT_EQ(dialog.DetailText(), QString(60, QLatin1Char('x')));
    EXPECT_EQ(dialog.Bar()->value(), 1);

    // An empty caption falls back to the standard one, and the bar jumps from 1 to 100, where the
    // second step begins.
    dialog.BeginStep(10, "");
    EXPECT_EQ(dialog.CaptionText(), "Processing");
    EXPECT_EQ(dialog.Bar()->value(), 100);
}

// A computation may let no event through from its start to its end (a short slice bar does
// not): the window is drawn as it opens and again as each step begins, never an empty frame.
TEST(DlgProgress, DrawsItsContentWithoutWaitingForTheComputation)
{
    CCaptionPaints paints;
    CDlgProgress dialog;
    EXPECT_TRUE(paints.m_texts.contains(QStringLiteral("Processing"))) << paints.m_texts.join(", ").toStdString();
    EXPECT_GE(dialog.width(), dialog.sizeHint().width());
    EXPECT_GE(dialog.height(), dialog.sizeHint().height());

    dialog.SetStepCount(2, QStringLiteral("Math slices"));
    const QString caption = QStringLiteral("Group: Students of the district's second largest school (1 of 2)");
    dialog.BeginStep(4, caption);
    EXPECT_TRUE(paints.m_texts.contains(caption)) << paints.m_texts.join(", ").toStdString();
    // Whole: the window took the caption's width before drawing it.
    EXPECT_GE(dialog.width(), dialog.sizeHint().width());
    EXPECT_TRUE(dialog.grab().save(QStringLiteral("progress_step_drawn.png")));
}

TEST(DlgProgress, DisablesDataCommandsWhileItLives)
{
    CJOVApplication app;
    CJOVApplication::StartOptions options;
    options.minimumSplashMs = 0;
    options.showMainWindow = false;
    ASSERT_TRUE(app.InitInstance(options));
    CMainFrame *frame = app.GetMainFrame();
    // The command is given a handler and seen to be enabled first, so that its disabled state
    // below can be put down to the dialog.
    frame->SetCommandHandler(FrameCommands::AddStudent, [] {});
    frame->SetCommandHandler(FrameCommands::Copy, [] {});

    QAction *addStudent = frame->Action(FrameCommands::AddStudent);
    ASSERT_TRUE(addStudent->isEnabled());
    {
        // The block bounds the dialog's life: the checks after it rely on its destructor having
        // run.
        CDlgProgress dialog;
        EXPECT_TRUE(frame->IsComputing());
        EXPECT_FALSE(addStudent->isEnabled());
        EXPECT_FALSE(frame->Action(FrameCommands::Exit)->isEnabled());
        EXPECT_TRUE(frame->Action(FrameCommands::Copy)->isEnabled());
        EXPECT_TRUE(frame->Action(FrameCommands::ViewGoals)->isEnabled());
        // A command that reaches the frame anyway is not run.
        int runs = 0;
        frame->SetCommandHandler(FrameCommands::DeleteStudent, [&runs] { ++runs; });
        frame->Action(FrameCommands::DeleteStudent)->trigger();
        EXPECT_EQ(runs, 0);
        // Nor does the window close under the computation.
        frame->show();
        EXPECT_FALSE(frame->close());
    }
    EXPECT_FALSE(frame->IsComputing());
    EXPECT_TRUE(addStudent->isEnabled());
    EXPECT_TRUE(frame->close());
}

TEST(SummaryExtractProgressTest, TheExtractsProgressWindowShowsItsBarAndCloses)
{
    CDialogCommandPrompts prompts;
    EXPECT_EQ(prompts.GetProgressDialog(), nullptr);
    // Even a first report of 0 creates the window; later reports reuse it until EndProgress.
    prompts.SetProgress(0);
    CDlgProgress *pDialog = prompts.GetProgressDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_EQ(pDialog->Bar()->maximum(), 100);
    prompts.SetProgress(37);
    EXPECT_EQ(prompts.GetProgressDialog(), pDialog) << "one window for the whole extract";
    EXPECT_EQ(pDialog->Bar()->value(), 37);
    prompts.EndProgress();
    EXPECT_EQ(prompts.GetProgressDialog(), nullptr);
}

} // namespace
