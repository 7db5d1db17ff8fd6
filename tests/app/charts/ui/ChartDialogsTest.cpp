// The line graph and scatter plot dialogs, the road of both kinds through the frame's New
// Chart commands, and their pictures on screen and on the printed page.

#include "ChartPictures.h"
#include "support/ArchiveBytes.h"
#include "support/ScreenOfSize.h"

#include "app/charts/LineGraph.h"
#include "app/charts/ScatterPlot.h"
#include "app/charts/ui/ChartDialogs.h"
#include "app/charts/ui/DlgLineGraph.h"
#include "app/charts/ui/DlgScatterPlot.h"
#include "app/document/ui/ComboYears.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/ReportDialogs.h"
#include "app/reports/ReportCollection.h"
#include "app/reports/ui/ReportSeries.h"
#include "platform/ui/WindowPlacer.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>

namespace {

// The tests compare these texts whole with what the message boxes show, so a change of wording or
// of a line break in the dialog has to be made here too.
const QString kEarlyStart = QStringLiteral("The start year should be greater than 1970");
const QString kSameYears =
    QStringLiteral("Your start and end years are the same.\nYou should at least have a one year gap.");
const QString kEndFirst =
    QStringLiteral("You have entered an end year that is earlier than the start year,\nplease re-enter them.");

// The report view with the real chart dialogs lent to the collection; the score and the
// decimal score are in use in 2003 and 2004, and there are rows of 1969 and 1970.
class ChartDialogsTest : public ChartPicturesTest
{
protected:
    // The base class goes first because it makes the document, the view and the collection used
    // below. An ASSERT there only returns from its own function, so the failure has to be asked
    // for here before anything touches a half-made fixture.
    void SetUp() override
    {
        ChartPicturesTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterChartDialogs(m_settingsDialogs);
        m_pCollection->SetEditor(&m_settingsDialogs);
        // AddYear works on the local description, which SetAnnualColumnDesc then hands back to the
        // dictionary.
        for (const int column : {kScore, kDecimal}) {
            CAnnualColumnDesc desc;
            ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
            desc.AddYear(kYear);
            ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
        }
        // Students S2 to S12 get a background row and an outcome row for 2004. The values grow
        // with the number: S2 has a score of 14 and a decimal of 60, S12 has 84 and 360. The
        // charts thus have a second year to draw and values that differ from student to student.
        for (int i = 2; i <= 12; ++i) {
            Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES ('S%1', 2004)").arg(i));
            Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [Optional Decimal "
                                "Score 1]) VALUES ('S%1', 2004, %2, %3)")
                     .arg(i)
                     .arg(i * 7)
                     .arg(i * 30));
        }
        // The document offers the groups Male, code 1, and Female, code 2. Reports that need
        // groups of their own add them to their own lists in the tests.
        AddGenderGroup(m_doc.m_filters, 1, QStringLiteral("Male"));
        AddGenderGroup(m_doc.m_filters, 2, QStringLiteral("Female"));
    }

    // Gives the texts of the recorded boxes in the order they came up. An empty list means that no
    // box was shown since m_boxes was last cleared.
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const CMessageBox::Request &box : m_boxes)
            texts << box.text;
        return texts;
    }

    // Both years must be on offer in their lists. A failed ASSERT leaves this helper but not the
    // test that called it, so the caller goes on with whatever years are then selected.
    static void SelectYears(CDlgLineGraph &dialog, int start, int end)
    {
        ASSERT_TRUE(dialog.StartYears()->SelectYear(start)) << start;
        ASSERT_TRUE(dialog.EndYears()->SelectYear(end)) << end;
    }

    // A line graph dialog of the score in Variables mode.
    void Prepare(CDlgLineGraph &dialog)
    {
        // The document and the title have to be in place before OnInitDialog, which fills the
        // controls from them. Variables mode is switched on before the variable is added. The
        // years are left to the caller.
        dialog.m_pDoc = &m_doc;
        dialog.m_strTitle = QStringLiteral("Math over time");
        dialog.OnInitDialog();
        dialog.VariablesButton()->click();
        ASSERT_TRUE(dialog.AddVariable(kScore));
    }

    // SetUp lends this to the collection by its address, so it has to outlast any command that
    // opens a chart dialog.
    CReportDialogs m_settingsDialogs;
};

TEST_F(ChartDialogsTest, LineGraphRefusesItsYears)
{
    // The rows are in before the first dialog fills its year lists, because SelectYears asserts
    // that 1969 and 1970 can be chosen.
    Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES ('S2', 1969)"));
    Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES ('S2', 1970)"));
    struct Case
    {
        // An empty message stands for years that are accepted. The start years 1969 and 1970 lie
        // on the two sides of the limit: the first is refused, the second passes. The other two
        // cases are a gap of zero and years in the wrong order.
        int start, end;
        QString message;
    } cases[] = {{1969, 2003, kEarlyStart}, {2003, 2003, kSameYears}, {2004, 2003, kEndFirst}, {1970, 2003, {}}};
    for (const Case &c : cases) {
        // Without this the boxes of the previous case would be counted again.
        m_boxes.clear();
        CDlgLineGraph dialog;
        Prepare(dialog);
        SelectYears(dialog, c.start, c.end);
        // The OK button stays enabled even with years that will be refused, so the check of the
        // years belongs to accept and not to the state of the button.
        ASSERT_TRUE(dialog.OkButton()->isEnabled());
        dialog.accept();
        EXPECT_EQ(BoxTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.start;
        // A new QDialog has the result Rejected, and a refused accept leaves it so, which is why
        // the result tells the two outcomes apart.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message.isEmpty()) << c.start;
    }
}

TEST_F(ChartDialogsTest, LineGraphVariableListLimits)
{
    CDlgLineGraph dialog;
    Prepare(dialog);
    EXPECT_FALSE(dialog.AddVariable(0)); // "Student ID"
    // Counting starts at 1 because Prepare has already added the score. The same variable is added
    // again and again, so duplicates are allowed and count towards the limit.
    for (int i = 1; i < CDlgLineGraph::kMaxItems; ++i)
        EXPECT_TRUE(dialog.AddVariable(kDecimal));
    EXPECT_FALSE(dialog.AddVariableButton()->isEnabled());
    // The limit is kept by AddVariable itself and not just by the disabled button, so a direct
    // call cannot overfill the list either.
    EXPECT_FALSE(dialog.AddVariable(kDecimal));
    EXPECT_EQ(dialog.VariablesList()->count(), CDlgLineGraph::kMaxItems);
    // A new question empties the list.
    dialog.QuestionCombo()->setCurrentIndex(1);
    // A setCurrentIndex made from code does not emit the combo box's activated signal. Calling the
    // handler directly keeps the test independent of the signal the dialog listens to.
    dialog.OnQuestionChanged();
    EXPECT_EQ(dialog.VariablesList()->count(), 0);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

TEST_F(ChartDialogsTest, LongitudinalTakesAwayTheCountAndCancelKeepsTheReport)
{
    CLineGraph graph;
    graph.Attach(&m_doc);
    graph.m_bVariablesMode = FALSE;
    // The report starts on the count question, so the longitudinal button has to remove a question
    // that is the chosen one at that moment.
    graph.m_nQuestion = CLineGraph::kQuestionCount;
    AddGenderGroup(graph.m_groups, 1, QStringLiteral("Male"));
    // Male is a line of the graph, while Female is the current group of the whole report. The
    // dialog has to drop both from view without touching the report.
    CSimpleFilter *pMain = AddGenderGroup(graph.m_globalGroups, 2, QStringLiteral("Female"));
    graph.m_globalGroups.SetCurrentFilter(pMain);
    QStringList before;
    QStringList after;
    // The answer plays the user: it receives the dialog that Edit opens, and its return value is
    // the dialog's result. It has to be queued before Edit is called. Its references to local
    // variables hold because Edit runs inside this test.
    m_answers.push_back([&](QDialog &dialog) {
        auto &lines = dynamic_cast<CDlgLineGraph &>(dialog);
        lines.OnInitDialog();
        for (int i = 0; i < lines.QuestionCombo()->count(); ++i)
            before << lines.QuestionCombo()->itemText(i);
        EXPECT_EQ(lines.GroupsList()->topLevelItemCount(), 1);
        lines.LongitudinalButton()->click();
        for (int i = 0; i < lines.QuestionCombo()->count(); ++i)
            after << lines.QuestionCombo()->itemText(i);
        EXPECT_EQ(lines.GroupsList()->topLevelItemCount(), 0);
        EXPECT_NE(lines.GroupCombo()->itemText(0), QStringLiteral("Female"));
        // The document is switched while the dialog is still open, not on acceptance, so a
        // cancelled dialog has to switch it back.
        EXPECT_TRUE(m_doc.m_bLongitudinal);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(graph.Edit());
    EXPECT_TRUE(before.contains(QStringLiteral("How many?")));
    EXPECT_FALSE(after.contains(QStringLiteral("How many?")));
    EXPECT_EQ(after.size(), 2);
    // The report keeps its groups; the perennial-only offer ends with the dialog.
    EXPECT_EQ(graph.GetLineGroups().size(), 1u);
    // Pointers are compared here, so a report whose groups had been replaced by equal copies would
    // fail too.
    EXPECT_EQ(graph.m_globalGroups.GetCurrentFilter(), pMain);
    EXPECT_FALSE(m_doc.m_bLongitudinal);
}

// The mode buttons, clicked as the user clicks them, keep what was chosen: the variables of
// Variables mode, and the variable and groups of Groups mode.
TEST_F(ChartDialogsTest, LineGraphModeButtonsKeepTheChosenVariables)
{
    CLineGraph graph;
    graph.Attach(&m_doc);
    graph.SetName(QStringLiteral("Math over time"));
    graph.m_nStartYear = kYear;
    graph.m_nEndYear = kYear + 1;
    graph.m_nQuestion = CLineGraph::kQuestionAverage;
    graph.m_aVariableColumns = {kScore, kDecimal};
    AddGenderGroup(graph.m_groups, 1, QStringLiteral("Male"));
    // A real mouse event passes the button's hit test, which for a radio button covers the
    // indicator and its label but not the empty space beside them. A point 8 pixels from the left
    // edge at half height lands on the indicator even when the button is stretched wide.
    const auto click = [](QAbstractButton *button) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    };
    m_answers.push_back([&](QDialog &dialog) {
        auto &lines = dynamic_cast<CDlgLineGraph &>(dialog);
        lines.OnInitDialog();
        lines.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&lines));
        EXPECT_EQ(lines.VariablesList()->count(), 2);
        // Clicking a radio button that is already checked emits clicked again though toggled stays
        // silent, so a handler of clicked must not treat this as a change of mode.
        click(lines.VariablesButton());
        EXPECT_EQ(lines.VariablesList()->count(), 2) << "the checked button emptied the list";
        click(lines.GroupsButton());
        EXPECT_TRUE(lines.GroupsButton()->isChecked());
        // Groups mode has one variable in a combo box, apart from the list of Variables mode. It
        // is chosen here so that the trip to the other mode and back can be seen to keep it.
        lines.VariableCombo()->setCurrentIndex(lines.VariableCombo()->findData(kScore));
        click(lines.VariablesButton());
        EXPECT_EQ(lines.VariablesList()->count(), 2);
        click(lines.GroupsButton());
        // The second click in a row repeats the test of the checked button, now for Groups mode,
        // whose variable and group must both survive.
        click(lines.GroupsButton());
        EXPECT_EQ(lines.VariableCombo()->currentData().toInt(), kScore);
        EXPECT_EQ(lines.GroupsList()->topLevelItemCount(), 1);
        EXPECT_TRUE(lines.UpdateOkButton());
        lines.accept();
        return lines.result();
    });
    ASSERT_TRUE(graph.Edit());
    EXPECT_FALSE(graph.m_bVariablesMode);
    // The mode at acceptance decides what is stored: the report went in with the score and the
    // decimal score, and comes out with just the score from the combo box of Groups mode.
    EXPECT_EQ(graph.m_aVariableColumns, std::vector<int>{kScore});
    ASSERT_EQ(graph.GetLineGroups().size(), 1u);
    EXPECT_EQ(graph.GetLineGroups().front()->GetName(), QStringLiteral("Male"));
}

TEST_F(ChartDialogsTest, ScatterPlotDialogControls)
{
    CDlgScatterPlot dialog;
    // Unlike Prepare, this test does not call OnInitDialog. Showing the dialog brings about the
    // filling, so the fields have to be set before show.
    dialog.m_pDoc = &m_doc;
    dialog.m_strTitle = QStringLiteral("Pairs");
    dialog.m_nVariableX = kScore;
    dialog.m_nVariableY = kDecimal;
    // Shown as the program shows it: filled after it took its size.
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    // Only annual Number and Decimal variables.
    for (int i = 0; i < dialog.VariableXCombo()->count(); ++i) {
        // The items carry the column number as their data, which is also how findData looks a
        // variable up below.
        const int column = dialog.VariableXCombo()->itemData(i).toInt();
        EXPECT_TRUE(CDatabaseDesc::IsAnnualColumn(column)) << column;
    }
    EXPECT_LT(dialog.VariableXCombo()->findData(kGender), 0);
    // Each list shows the whole name of its variable.
    for (QComboBox *pVariables : {dialog.VariableXCombo(), dialog.VariableYCombo()}) {
        // The option describes the combo box as the style would draw it, so that the style can say
        // how wide the text field is in the current look.
        QStyleOptionComboBox option;
        option.initFrom(pVariables);
        option.currentText = pVariables->currentText();
        option.currentIcon = pVariables->itemIcon(pVariables->currentIndex());
        option.iconSize = pVariables->iconSize();
        const QRect field =
            pVariables->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pVariables);
        // Qt's common style draws the icon inside this field and starts the text 4 pixels after
        // it. With a field of 200 pixels and an icon of 16, a name of up to 180 pixels fits.
        EXPECT_GE(field.width() - option.iconSize.width() - 4,
                  pVariables->fontMetrics().horizontalAdvance(option.currentText))
            << option.currentText.toStdString();
    }
    dialog.ComparisonCheck()->click();
    EXPECT_FALSE(dialog.ComparisonCombo()->isEnabled());
    // Clearing the line edit emits textChanged, so the OK button is expected to follow without a
    // call from the test.
    dialog.TitleEdit()->clear();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

TEST_F(ChartDialogsTest, NewLineGraphThroughTheFrame)
{
    // The answer returns the dialog's own result, not a fixed Accepted. If accept refused the
    // settings, the command would end as a cancelled one and the count below would show it.
    m_answers.push_back([this](QDialog &dialog) {
        auto &lines = dynamic_cast<CDlgLineGraph &>(dialog);
        Prepare(lines);
        lines.AddVariable(kDecimal);
        SelectYears(lines, 2003, 2004);
        lines.accept();
        return lines.result();
    });
    Command(FrameCommands::NewLineGraph);
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    auto *pGraph = dynamic_cast<CLineGraph *>(m_pCollection->GetAt(0));
    ASSERT_NE(pGraph, nullptr);
    // The command is expected to compute the new report as well as add it and open its window.
    EXPECT_TRUE(pGraph->IsComputed());
    EXPECT_EQ(pGraph->GetName(), QStringLiteral("Math over time"));
    EXPECT_EQ(pGraph->m_astrLineNames.size(), 2);
    EXPECT_EQ(m_pView->GetReportWindows().size(), 1u);
    EXPECT_TRUE(pGraph->m_strTextVersion.startsWith(QStringLiteral("Title: \t\tMath over time")));

    // Copy: the picture and the text version.
    pGraph->CopyToClipboard(QSize(800, 480));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pGraph->m_strTextVersion);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // Edit Chart opens the same dialog on the report's settings, here to draw bars.
    m_pView->OnUpdate();
    Choose(QStringLiteral("Math over time"));
    m_answers.push_back([](QDialog &dialog) {
        auto &lines = dynamic_cast<CDlgLineGraph &>(dialog);
        lines.OnInitDialog();
        EXPECT_TRUE(lines.VariablesButton()->isChecked());
        EXPECT_EQ(lines.VariablesList()->count(), 2);
        EXPECT_EQ(lines.TitleEdit()->text(), QStringLiteral("Math over time"));
        lines.BarsButton()->click();
        lines.accept();
        return lines.result();
    });
    Command(FrameCommands::EditChart);
    // The old pointer is used again on purpose: editing changes the report in place, and the
    // variables stay as they were although the dialog wrote its settings back.
    EXPECT_FALSE(pGraph->m_bLineStyle);
    EXPECT_EQ(pGraph->m_aVariableColumns, (std::vector<int>{kScore, kDecimal}));
    // The style is set back to lines for the first set of pictures and to bars for the single one
    // after it. The test changes the field alone and calls no Compute, since the points are the
    // same in both styles.
    pGraph->m_bLineStyle = TRUE;

    // Its pictures: the screen at 96 and 600 dots per inch, and the printed page.
    SaveChartPictures(*pGraph, QStringLiteral("linegraph"));
    pGraph->m_bLineStyle = FALSE;
    SavePicture(Render(*pGraph, 1000, 600, 96), QStringLiteral("linegraph_bars.png"));
    pGraph->m_bLineStyle = TRUE;
}

// The line graph's dialog, made without an owner, opens in front of the main window, and its
// variable picker in front of the dialog, as the program's window placer keeps them.
TEST_F(ChartDialogsTest, TheLineGraphDialogAndItsPickerStayInFrontOfTheirOwners)
{
    // The placer has to live through the whole command, as both dialogs open within it. It asks
    // for the main window through the function when it needs it.
    const CWindowPlacer placer([this]() -> QWidget * { return m_pFrame.get(); });
    // The frame is shown first because a widget has no window handle until its native window
    // exists, and the dialog's owner is compared with that handle.
    m_pFrame->show();
    // These outlive the dialogs. The window pointers are meant for comparison after the command
    // and must not be followed then, since their windows may be gone.
    QWindow *dialogWindow = nullptr;
    QWindow *dialogOwner = nullptr;
    QWindow *pickerOwner = nullptr;
    QString pickerParent;
    QPoint dialogCentre;
    QPoint pickerCentre;
    m_answers.push_back([&](QDialog &dialog) {
        auto &lines = dynamic_cast<CDlgLineGraph &>(dialog);
        Prepare(lines);
        lines.show();
        // The user moves the dialog aside; the picker opens over it where it is.
        lines.move(lines.screen()->availableGeometry().topLeft() + QPoint(40, 60));
        dialogCentre = ScreenOfSize::FrameOf(lines).center();
        dialogWindow = lines.windowHandle();
        dialogOwner = dialogWindow ? dialogWindow->transientParent() : nullptr;
        // The click opens the picker and returns once the second answer has closed it, so the two
        // answers are nested: the first is still running while the second is at work.
        lines.AddVariableButton()->click();
        lines.reject();
        return lines.result();
    });
    m_answers.push_back([&](QDialog &picker) {
        picker.show();
        pickerCentre = ScreenOfSize::FrameOf(picker).center();
        // Without a parent the name stays empty and the comparison below fails, where an unguarded
        // call would crash the test.
        if (picker.parentWidget())
            pickerParent = QString::fromLatin1(picker.parentWidget()->window()->metaObject()->className());
        pickerOwner = picker.windowHandle() ? picker.windowHandle()->transientParent() : nullptr;
        picker.reject();
        return int(QDialog::Rejected);
    });
    Command(FrameCommands::NewLineGraph);
    ASSERT_NE(dialogWindow, nullptr);
    EXPECT_EQ(dialogOwner, m_pFrame->windowHandle());
    EXPECT_EQ(pickerParent, QStringLiteral("CDlgLineGraph"));
    EXPECT_EQ(pickerOwner, dialogWindow);
    // The two centres may differ by 2 pixels in total, for example one across and one down,
    // because whole-pixel rectangles of even and odd size have centres that are rounded
    // differently.
    EXPECT_LE((pickerCentre - dialogCentre).manhattanLength(), 2)
        << pickerCentre.x() << "," << pickerCentre.y() << " over " << dialogCentre.x() << "," << dialogCentre.y();
}

TEST_F(ChartDialogsTest, NewScatterPlotThroughTheFrame)
{
    m_answers.push_back([this](QDialog &dialog) {
        auto &scatter = dynamic_cast<CDlgScatterPlot &>(dialog);
        scatter.OnInitDialog();
        // Variables come first and years after, so that whatever the handlers do to the year lists
        // is over before SelectYear is called.
        scatter.VariableXCombo()->setCurrentIndex(scatter.VariableXCombo()->findData(kScore));
        scatter.OnSelchangeVariableX();
        scatter.VariableYCombo()->setCurrentIndex(scatter.VariableYCombo()->findData(kDecimal));
        scatter.OnSelchangeVariableY();
        EXPECT_TRUE(scatter.YearsX()->SelectYear(2003));
        EXPECT_TRUE(scatter.YearsY()->SelectYear(2004));
        scatter.TitleEdit()->setText(QStringLiteral("Math against decimal"));
        scatter.accept();
        return scatter.result();
    });
    Command(FrameCommands::NewScatter);
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    auto *pPlot = dynamic_cast<CScatterPlot *>(m_pCollection->GetAt(0));
    ASSERT_NE(pPlot, nullptr);
    EXPECT_TRUE(pPlot->IsComputed());
    // Different years on the two axes show that neither is taken from the other.
    EXPECT_EQ(pPlot->m_nYearX, 2003);
    EXPECT_EQ(pPlot->m_nYearY, 2004);
    // Students S2 to S11 have both values, S12's 2003 score is missing.
    EXPECT_FALSE(pPlot->m_aPointsBoth.empty());
    EXPECT_EQ(m_pView->GetReportWindows().size(), 1u);

    // The group is set on the finished report, behind the dialog's back, so the points have to be
    // computed again before the pictures are made.
    CFilterList &comparison = pPlot->m_comparisonGroups;
    comparison.SetCurrentFilter(AddGenderGroup(comparison, 2, QStringLiteral("Female")));
    ASSERT_TRUE(pPlot->Compute());
    SaveChartPictures(*pPlot, QStringLiteral("scatter"));
}

} // namespace

namespace {

// Both kinds in the ".rpt" archive of the collection, and as sources of a series.
class ChartCollectionTest : public ChartDialogsTest
{
protected:
    // Averages one variable over two years. The graph is attached but not computed, which is left
    // to the caller.
    std::unique_ptr<CLineGraph> MakeGraph()
    {
        auto pGraph = std::make_unique<CLineGraph>();
        pGraph->Attach(&m_doc);
        pGraph->SetName(QStringLiteral("Lines"));
        pGraph->m_nStartYear = 2003;
        pGraph->m_nEndYear = 2004;
        pGraph->m_nQuestion = CLineGraph::kQuestionAverage;
        pGraph->m_aVariableColumns = {kScore};
        return pGraph;
    }

    // Sets the score of 2003 against the decimal score of 2004, with the comparison off. As with
    // the graph, the caller computes it.
    std::unique_ptr<CScatterPlot> MakePlot()
    {
        auto pPlot = std::make_unique<CScatterPlot>();
        pPlot->Attach(&m_doc);
        pPlot->SetName(QStringLiteral("Points"));
        pPlot->m_nVariableX = kScore;
        pPlot->m_nVariableY = kDecimal;
        pPlot->m_nYearX = 2003;
        pPlot->m_nYearY = 2004;
        pPlot->m_bComparison = FALSE;
        return pPlot;
    }
};

TEST_F(ChartCollectionTest, BothKindsComeBackFromTheArchive)
{
    CReportCollection collection;
    auto pGraph = MakeGraph();
    auto pPlot = MakePlot();
    ASSERT_TRUE(pGraph->Compute());
    ASSERT_TRUE(pPlot->Compute());
    // The points are copied now because the report moves into the collection on the next line and
    // pGraph is empty from then on.
    const std::vector<LineGraphPoint> points = pGraph->m_aPoints;
    ASSERT_TRUE(collection.AddReport(std::move(pGraph)));
    ASSERT_TRUE(collection.AddReport(std::move(pPlot)));
    CReportCollection loaded;
    LoadBytes(StoreBytes([&](CArchive &ar) { collection.Serialize(ar); }), [&](CArchive &ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetCount(), 2);
    // The reports come back in the order they were added, and the casts show that the archive
    // restored the class of each. Nothing here attaches or computes the loaded reports, so the
    // points checked below were read from the archive.
    auto *pLines = dynamic_cast<CLineGraph *>(loaded.GetAt(0));
    auto *pPoints = dynamic_cast<CScatterPlot *>(loaded.GetAt(1));
    ASSERT_NE(pLines, nullptr);
    ASSERT_NE(pPoints, nullptr);
    ASSERT_EQ(pLines->m_aPoints.size(), points.size());
    EXPECT_EQ(pLines->m_aPoints[1].y, points[1].y);
    EXPECT_EQ(pPoints->m_nYearY, 2004);
    EXPECT_FALSE(pPoints->m_aPointsFirst.empty());
}

TEST_F(ChartCollectionTest, SeriesCopiesFollowTheCategories)
{
    auto pGraph = MakeGraph();
    auto pPlot = MakePlot();
    // The casts give both pointers the common base type that the braced list needs.
    for (CReport *pReport : {static_cast<CReport *>(pGraph.get()), static_cast<CReport *>(pPlot.get())}) {
        auto group = std::make_unique<CVariableFilter>(&pReport->m_globalGroups);
        group->SetFields(kGender, VS_CATEGORY, 1);
        group->SetName(QStringLiteral("Male"));
        const int index = pReport->m_globalGroups.AddVariableFilter(std::move(group));
        // The group was moved into the list, so it is reached again through its index. It has to
        // be the current one, as the series is made from the report's current group.
        pReport->m_globalGroups.SetCurrentFilter(pReport->m_globalGroups.GetFilter(index));
        const CSeriesSource source = CheckSeriesSource(*pReport, m_doc.m_dictionary);
        ASSERT_TRUE(source.IsValid()) << source.message.toStdString();
        CCategoryArray chosen;
        // The report's own group is Male, code 1, but the chosen category is Female, code 2. One
        // category gives one copy, and the copy is named after the category: "Lines - Female" for
        // the graph and "Points - Female" for the plot.
        chosen.Add(2, QStringLiteral("F"), QStringLiteral("Female"));
        std::vector<std::unique_ptr<CReport>> copies = MakeSeriesCopies(*pReport, source, chosen, m_doc.m_dictionary);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0]->GetTypeCode(), pReport->GetTypeCode());
        EXPECT_EQ(copies[0]->GetName(), pReport->GetName() + QStringLiteral(" - Female"));
        // The test does not attach the copy to a document, so it must have received what Compute
        // needs when it was made.
        EXPECT_TRUE(copies[0]->Compute());
    }
}

} // namespace
