/*
 * Drives the report view through its commands, its list and its windows, and checks what the user
 * would see: rows, message boxes, open windows and the project's modified flag. Nothing waits for
 * a person: settings dialogs are answered by functions queued in m_editor, other dialogs by
 * m_answers, and message boxes are recorded in m_boxes and answered with m_boxAnswer. Most
 * commands act on the selected row, so a test selects with Choose before it gives the command.
 * Changes made directly in the collection reach the list through OnUpdate. Process-wide callbacks
 * are swapped in for a test and put back afterwards.
 */
#include "ReportViewFixture.h"

#include "app/document/ui/DialogCommandPrompts.h"
#include "app/document/ui/DlgDeleteReport.h"
#include "app/groups/Filter.h"
#include "app/document/ui/DlgMinimumSampleSize.h"
#include "app/reports/ui/DlgMoveToFolder.h"
#include "app/reports/ui/DlgNewFolder.h"
#include "app/reports/ui/DlgRenameFolder.h"
#include "app/reports/ui/DlgReportExtrapolate.h"
#include "app/studentreports/RptIndividualStudent.h"
#include "app/studentreports/RptSchoolPerformance.h"
#include "app/studentreports/SchoolPerformanceDialogs.h"
#include "app/studentreports/StudentReportServices.h"
#include "app/reports/ui/DlgNarrative.h"
#include "support/ReferenceCollation.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QHeaderView>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <memory>
#include <tuple>

namespace {

using ReportViewCommandsTest = ReportViewTest;

// The text a row shows in a column (the Name column unless told), cut with "..." where the
// column is too narrow.
QString DrawnText(const QTreeWidgetItem &item, int column = 0)
{
    QTreeWidget &list = *item.treeWidget();
    QStyleOptionViewItem option;
    // Builds the same kind of style option an item view draws with and asks the style where the
    // text goes. That way the result follows the running style's icon spacing and margins instead
    // of fixed numbers.
    option.initFrom(list.viewport());
    option.features = QStyleOptionViewItem::HasDisplay;
    // An icon takes room from the text. Without this flag the style would return a text rectangle
    // that is too wide, and a name that is cut would be taken for whole.
    if (!item.icon(column).isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    option.text = item.text(column);
    option.icon = item.icon(column);
    option.decorationSize = list.iconSize();
    option.font = list.font();
    option.fontMetrics = QFontMetrics(list.font());
    // Only the width matters for the cut; the position and the height of 24 just give the style a
    // valid cell.
    option.rect = QRect(0, 0, list.header()->sectionSize(column), 24);
    QStyle *style = list.style();
    // Item views keep this margin free on both sides of the text, so it is subtracted twice below:
    // a text rectangle of 100 pixels with a margin of 3 leaves 94. Text that fits comes back
    // unchanged, which is why callers can compare the result with the full name.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
    return option.fontMetrics.elidedText(option.text, Qt::ElideRight, text.width() - 2 * margin);
}

// Drags the divider at the right of a column header by dx pixels, as the user does.
void DragDivider(CReportListCtl &list, int column, int dx)
{
    QHeaderView *header = list.header();
    // A header is a scroll area and takes its mouse input on the viewport, so the events go there
    // and the positions are in its coordinates.
    QWidget *dividers = header->viewport();
    // The last pixel of the section lies within the zone where the header takes a press as a
    // resize. A section starting at 100 and 80 wide is gripped at 179; dropped at 219 it becomes
    // 120 wide.
    const QPoint grip(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
    const QPoint dropped = grip + QPoint(dx, 0);
    QMouseEvent press(QEvent::MouseButtonPress, grip, dividers->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dividers, &press);
    // During a move no button changes, so the button is NoButton while the held buttons still list
    // the left one; the release has it the other way round. With the wrong state the header would
    // not see a drag.
    QMouseEvent move(QEvent::MouseMove, dropped, dividers->mapToGlobal(dropped), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(dividers, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, dropped, dividers->mapToGlobal(dropped), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dividers, &release);
}

// Returns the entries in menu order with their "&" marks. Separators are skipped, while disabled
// entries count unless enabledOnly is set, so a menu's title line appears in the result.
QStringList MenuTexts(QMenu *menu, bool enabledOnly = false)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator() && (!enabledOnly || action->isEnabled()))
            texts << action->text();
    }
    return texts;
}

// ---------------------------------------------------------------- the new-report road

TEST_F(ReportViewCommandsTest, CancelInTheSettingsDeletesTheNewReport)
{
    AddBarChart(QStringLiteral("Before"));
    const QStringList rows = RowTexts();
    // Cleared after the setup, so that the flag at the end speaks only for the cancelled command.
    m_doc.SetModifiedFlag(FALSE);
    // Returning FALSE is Cancel in the settings. The report made for the dialog must then vanish
    // without leaving a row, a window or a changed project.
    m_editor.m_queue.push_back([](CReport &) { return FALSE; });
    Command(FrameCommands::NewPie);
    EXPECT_EQ(m_editor.m_nCalls, 1);
    EXPECT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_EQ(RowTexts(), rows);
    EXPECT_TRUE(m_pView->GetReportWindows().empty());
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ReportViewCommandsTest, FailingComputationReopensTheSettings)
{
    // No student has data in 1999: the first settings cannot compute.
    auto noData = [this](CReport &report) {
        // The kind's ordinary settings are applied first and only the year is replaced, so the
        // missing data is the one cause of the failure.
        m_editor.m_byKind[RT_PIE](report);
        dynamic_cast<CPie &>(report).m_nDataYear = 1999;
        return TRUE;
    };
    m_editor.m_queue.push_back(noData);
    // The second call gets the settings of the first, which shows that the failed report is kept
    // for the next round and not built afresh. Cancelling here still deletes it, as it does in the
    // first round.
    m_editor.m_queue.push_back([](CReport &report) {
        // The dialog opens again with the settings just made.
        EXPECT_EQ(dynamic_cast<CPie &>(report).m_nDataYear, 1999);
        return FALSE;
    });
    Command(FrameCommands::NewPie);
    EXPECT_EQ(m_editor.m_nCalls, 2);
    EXPECT_EQ(m_pCollection->GetCount(), 0);
    EXPECT_TRUE(RowTexts().isEmpty());
    EXPECT_TRUE(m_pView->GetReportWindows().empty());

    // Fixed in the second round, the report is made.
    m_editor.m_queue.push_back(noData);
    m_editor.m_queue.push_back(m_editor.m_byKind[RT_PIE]);
    Command(FrameCommands::NewPie);
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_EQ(m_pCollection->GetAt(0)->GetName(), QStringLiteral("Genders"));
    EXPECT_EQ(m_pView->GetReportWindows().size(), 1u);
}

// The folder is chosen in the collection and not in the list. The new report takes its folder from
// there, and the list then shows that folder: the way back up and the one report in it.
TEST_F(ReportViewCommandsTest, NewReportJoinsTheCurrentFolder)
{
    ASSERT_TRUE(m_pCollection->AddFolder(QStringLiteral("Inner")));
    ASSERT_TRUE(m_pCollection->SetCurrentFolder(QStringLiteral("Inner")));
    Command(FrameCommands::NewGauge);
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_EQ(m_pCollection->GetAt(0)->GetFolder(), QStringLiteral("Inner"));
    EXPECT_EQ(RowTexts(), (QStringList{"Root Folder", "Share"}));
}

TEST_F(ReportViewCommandsTest, EveryReportKindHasItsCommand)
{
    EXPECT_TRUE(m_pFrame->Action(FrameCommands::NewBar)->isEnabled());
    EXPECT_TRUE(m_pFrame->Action(FrameCommands::NewIndividualStudent)->isEnabled());
    // The school performance report is served once its dialogs are lent.
    EXPECT_FALSE(m_pFrame->Action(FrameCommands::NewSchoolPerformance)->isEnabled());
    CSchoolPerformanceDialogs dialogs;
    // The callback is not meant to run: lending it is enough to make the command available. The
    // setter returns the set it replaces, which is put back at the end because it is shared by the
    // whole process.
    dialogs.runSetup = [](CJOVDoc &, SchoolEvalSetup &) -> BOOL { return FALSE; };
    const CSchoolPerformanceDialogs previous = SetSchoolPerformanceDialogs(dialogs);
    // Leaving the view and coming back has it work out its commands with the dialogs now in place.
    m_pFrame->OnViewDatabase();
    m_pFrame->OnViewReports();
    EXPECT_TRUE(m_pFrame->Action(FrameCommands::NewSchoolPerformance)->isEnabled());
    SetSchoolPerformanceDialogs(previous);
}

// The wizard's answer for an individual student report over 2003 in both sections.
static BOOL SheetsOf2003(CReport &report)
{
    // Both sections get a year. TRUE stands for finishing the wizard.
    auto &sheets = dynamic_cast<CRptIndividualStudent &>(report);
    sheets.SetName(QStringLiteral("Sheets"));
    sheets.m_aSectionInfo[0].m_nSectionYear = 2003;
    sheets.m_aSectionInfo[1].m_nSectionYear = 2003;
    return TRUE;
}

// Choosing Save at the confirmation keeps the report without printing it. The report then belongs
// to the list and the project counts as changed, but no window opens, because this kind prints
// sheets and has no chart.
TEST_F(ReportViewCommandsTest, NewIndividualStudentReportSavedAtTheConfirmationJoinsTheListWithoutAWindow)
{
    QStringList asked;
    CStudentReportServices services;
    services.confirm = [&asked](const QString &text) {
        asked << text;
        return ISRPrintChoice::Save;
    };
    // The services are shared by the whole process, so they are put back straight after the
    // command, before a failing ASSERT could leave the test early. They hold a reference to a
    // local list, which must not outlive this test.
    const CStudentReportServices previous = SetStudentReportServices(services);
    m_editor.m_queue.push_back(SheetsOf2003);
    Command(FrameCommands::NewIndividualStudent);
    SetStudentReportServices(previous);
    EXPECT_EQ(m_editor.m_nCalls, 1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("The report will print ")));
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_EQ(m_pCollection->GetAt(0)->GetTypeCode(), RT_INDIVIDUALSTUDENT);
    EXPECT_TRUE(m_pView->GetReportWindows().empty());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ReportViewCommandsTest, CancelAtTheStudentSheetsConfirmationGoesBackToTheWizard)
{
    // The first question is answered with Cancel and the second with Save. Any further question
    // would get Cancel again, and the checks below would notice the extra call.
    QList<ISRPrintChoice> answers = {ISRPrintChoice::Cancel, ISRPrintChoice::Save};
    CStudentReportServices services;
    services.confirm = [&answers](const QString &) {
        return answers.isEmpty() ? ISRPrintChoice::Cancel : answers.takeFirst();
    };
    const CStudentReportServices previous = SetStudentReportServices(services);
    // One answer for each opening of the wizard: the first run ends in Cancel at the confirmation,
    // the second in Save. Both work on one report, so the collection ends with a single entry.
    for (int i = 0; i < 2; ++i) {
        m_editor.m_queue.push_back(SheetsOf2003);
    }
    Command(FrameCommands::NewIndividualStudent);
    SetStudentReportServices(previous);
    EXPECT_EQ(m_editor.m_nCalls, 2) << "the wizard opens again after Cancel";
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(m_pCollection->GetCount(), 1);
}

// While it lives, the school performance report's dialogs answer question 5 of 2003 with its
// own variables.
class CWritingQuestion
{
public:
    // Swaps in dialogs that answer at once and keeps the former ones for the destructor. Callers
    // hold the object in the block that gives the command, so the dialogs are restored even when
    // an ASSERT leaves that block early.
    CWritingQuestion()
    {
        CSchoolPerformanceDialogs dialogs;
        dialogs.runSetup = [](CJOVDoc &, SchoolEvalSetup &setup) -> BOOL {
            setup.nQuestion = 5;
            setup.nYear = 2003;
            setup.strTitle = QStringLiteral("Writing");
            return TRUE;
        };
        dialogs.runVariables = [](CJOVDoc &, SchoolVariablesChoice &choice) -> BOOL {
            // Takes every column that the variables dialog was offered.
            choice.anChosen = choice.anColumns;
            return TRUE;
        };
        m_previous = SetSchoolPerformanceDialogs(dialogs);
    }
    ~CWritingQuestion() { SetSchoolPerformanceDialogs(m_previous); }
    // Not copyable: a copy would put the former dialogs back a second time, possibly while the
    // original still needs its own.
    CWritingQuestion(const CWritingQuestion &) = delete;
    CWritingQuestion &operator=(const CWritingQuestion &) = delete;

private:
    CSchoolPerformanceDialogs m_previous;
};

// The report's own window stays open and says where its reports are, in dark text over the
// middle of the white window.
TEST_F(ReportViewCommandsTest, ASchoolPerformanceReportsOwnWindowSaysWhereItsReportsAre)
{
    ASSERT_TRUE(m_pCollection->AddFolder(QStringLiteral("School")));
    ASSERT_TRUE(m_pCollection->SetCurrentFolder(QStringLiteral("School")));
    // The folder was set in the collection directly, so the view has to be told before its list
    // stands in "School".
    m_pView->OnUpdate();
    m_pView->show();
    {
        const CWritingQuestion question;
        // The command is served only when the dialogs are there as the view is entered, so the
        // view is left and entered again while they are lent.
        m_pFrame->OnViewDatabase();
        m_pFrame->OnViewReports();
        Command(FrameCommands::NewSchoolPerformance);
    }
    // Five child reports and the report itself. The children are added first, so the parent is the
    // last entry, at index 5.
    ASSERT_EQ(m_pCollection->GetCount(), 6);
    auto *report = dynamic_cast<CRptSchoolPerformance *>(m_pCollection->GetAt(5));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->NothingToDrawText(),
              QStringLiteral("This School Performance Report draws no chart of its own: it made 5 reports, listed in "
                             "the report list's folder \"School\". Double-click one of them there to see it."));
    // A window that closes itself is deleted through the event loop. The guarded pointer turns
    // null then, where a plain one would dangle in the check after the events.
    QPointer<CReportWnd> window = m_pView->GetActiveReportWnd();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetReport(), report);
    window->showNormal();
    window->resize(600, 400);
    // The grab paints the window, and a report that draws nothing would ask it to close at that
    // moment. That close would happen in the event loop, so the events are processed before the
    // window is checked.
    const QImage shown = window->widget()->grab().toImage();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window && !window->isHidden()) << "the window closed as one that draws nothing";
    EXPECT_TRUE(report->m_bWindowOpen);
    EXPECT_TRUE(shown.save(QStringLiteral("school_performance_window.png")));
    int dark = 0;
    int darkOutside = 0;
    // Splits the dark pixels by row into the middle third and the rest. With a height of 390, rows
    // 131 to 259 count as the middle. More than 200 dark pixels there mean that text was drawn,
    // and none elsewhere means that it stays centred.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < 128)
                ++(y > shown.height() / 3 && y < 2 * shown.height() / 3 ? dark : darkOutside);
    EXPECT_GT(dark, 200);
    EXPECT_EQ(darkOutside, 0);
}

// A student report prints its sheets and draws nothing: each way of showing it says how to
// print them again, and none opens a window, computes or changes the project.
TEST_F(ReportViewCommandsTest, AStudentReportAskedToShowSaysHowToPrintItInstead)
{
    auto sheets = std::make_unique<CRptIndividualStudent>();
    ASSERT_TRUE(sheets->Attach(&m_doc));
    SheetsOf2003(*sheets);
    // The plain pointer stays valid after the move, since the collection takes over the same
    // object.
    CReport *pSheets = sheets.get();
    m_pCollection->AddReport(std::move(sheets));
    m_pView->OnUpdate();
    // Three routes to the same refusal: two menu commands and the list's double click. Each must
    // give the same single message.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Show Chart", [this] { Command(FrameCommands::ShowChart); }},
        {"Recompute Chart", [this] { Command(FrameCommands::RecomputeChart); }},
        {"a double click", [this] { List().OnDoubleClick(RowOf(QStringLiteral("Sheets"))); }},
    };
    int confirmations = 0;
    CStudentReportServices services;
    // Counts the questions that would lead to printing. None may come, since showing a report must
    // not start its sheets.
    services.confirm = [&confirmations](const QString &) {
        ++confirmations;
        return ISRPrintChoice::Cancel;
    };
    const CStudentReportServices previous = SetStudentReportServices(services);
    for (const auto &[way, show] : ways) {
        SCOPED_TRACE(way);
        // Each round starts without boxes and with an unchanged project, so a failure points to
        // the route named in the trace.
        m_boxes.clear();
        m_doc.SetModifiedFlag(FALSE);
        Choose(QStringLiteral("Sheets"));
        show();
        // Lets anything that was posted by the command happen before the absence of a window is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral(
                                  "An Individual Student Report has no chart to show: it prints a sheet for each "
                                  "student. To print the sheets again, choose Edit Chart, check the settings and "
                                  "press Finish.")});
        EXPECT_TRUE(m_pView->GetReportWindows().empty());
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_FALSE(pSheets->IsComputed());
    }
    SetStudentReportServices(previous);
    EXPECT_EQ(confirmations, 0);
}

// Long names, as a school performance report gives its reports, read whole where the list has
// the room; in a narrow list a cut name shows whole in its tooltip.
TEST_F(ReportViewCommandsTest, AReportsNameShowsWholeWhereTheListHasRoom)
{
    const QString name = QStringLiteral("Gender Performance: NRT Math, NRT Language Arts, PBA Math");
    AddBarChart(name);
    AddBarChart(QStringLiteral("Short"));
    m_pView->show();
    // The width before any fitting, which is the one a narrow list must leave alone.
    const int start = List().header()->sectionSize(0);
    // Narrow first: the Name column keeps its width; wider, it grows to the name.
    for (const int width : {420, 1300}) {
        SCOPED_TRACE(width);
        m_pFrame->resize(width, 700);
        m_pFrame->show();
        QCoreApplication::processEvents();
        m_pView->OnUpdate();
        QCoreApplication::processEvents();
        const QTreeWidgetItem &item = *List().topLevelItem(RowOf(name));
        EXPECT_EQ(item.toolTip(0), name);
        m_pView->grab().save(QStringLiteral("report_list_names_%1.png").arg(width));
        // At 420 pixels there is no room for the long name, so the column must not grow and push
        // the others out of view. The tooltip is then the only place where the name can be read
        // whole.
        if (width < 1000) {
            EXPECT_NE(DrawnText(item), name) << "a list that narrow cannot show it whole";
            EXPECT_EQ(List().header()->sectionSize(0), start);
            continue;
        }
        EXPECT_EQ(DrawnText(item), name);
        // The other columns keep their place on the list.
        int others = 0;
        // The Name column may take only the room left once every other column has its default
        // width, so the sum must still fit the viewport.
        for (int column = 1; column < CReportListCtl::kColumnCount; ++column)
            others += CColumnLayout::kDefaultWidth;
        EXPECT_LE(List().header()->sectionSize(0) + others, List().viewport()->width());
    }
    EXPECT_FALSE(List().SaveColumnWidths()) << "fitting the names is no change of the project";
}

// A student report's name and kind are the longest texts of a new project's list; they read
// whole in a wide list, also where the project was saved with the last column stretched across
// the list (that stretch is no width of its own, and a save does not keep it).
TEST_F(ReportViewCommandsTest, AStudentReportsNameAndTypeShowWholeWhereTheListHasRoom)
{
    const QString name = QStringLiteral("Individual Student Report");
    // 0 means that no width is stored for the last column; 700 plays a project that was saved with
    // that column stretched. Both must give the same readable result, so the stored 700 may not
    // take room from the others.
    for (const int storedLast : {0, 700}) {
        SCOPED_TRACE(storedLast);
        CColumnLayout &layout = m_doc.m_preferences.m_layoutReportList;
        layout.Reset();
        if (storedLast > 0)
            layout.SetColumnWidth(4, storedLast);
        auto report = std::make_unique<CRptIndividualStudent>();
        report->Attach(&m_doc);
        report->SetName(name);
        m_pCollection->AddReport(std::move(report));
        AddBarChart(QStringLiteral("Scores"));
        m_pFrame->resize(1100, 700);
        m_pFrame->show();
        QCoreApplication::processEvents();
        m_pView->OnUpdate();
        QCoreApplication::processEvents();
        m_pView->grab().save(QStringLiteral("report_list_student_%1.png").arg(storedLast));

        const QTreeWidgetItem &item = *List().topLevelItem(RowOf(name));
        EXPECT_EQ(DrawnText(item, 0), name);
        EXPECT_EQ(DrawnText(item, 2), QStringLiteral("Individual Student Report"));
        QHeaderView *header = List().header();
        int used = 0;
        // Adds up all columns but the last. The last one fills the remaining space, so its present
        // size says nothing about what it needs and its default width is used instead.
        for (int column = 0; column < CReportListCtl::kColumnCount - 1; ++column)
            used += header->sectionSize(column);
        EXPECT_LE(used + CColumnLayout::kDefaultWidth, List().viewport()->width()) << "all five columns in view";
        // The list reports the column's own width, which is smaller than the stretched section on
        // screen. Saving the section size instead would write the stretch into the project.
        EXPECT_LT(List().GetColumnWidth(4), header->sectionSize(4)) << "a save keeps the stretch";
        EXPECT_FALSE(List().SaveColumnWidths()) << "fitting is no change of the project";

        // Empties the list from the front, so that the second round does not find the first
        // round's rows. Hiding the frame makes the next show lay it out again.
        while (m_pCollection->GetCount() > 0)
            m_pView->DeleteReport(m_pCollection->GetAt(0));
        m_pFrame->hide();
    }
}

// A width the user gives a column stays through refills, new and renamed reports and a wider
// list; the columns the user left alone still fit what they show.
TEST_F(ReportViewCommandsTest, AColumnWidthTheUserSetStays)
{
    AddBarChart(QStringLiteral("Gender Performance: NRT Math, NRT Language Arts"));
    m_pFrame->resize(1300, 700);
    m_pFrame->show();
    QCoreApplication::processEvents();
    QHeaderView *header = List().header();
    const int fitted = header->sectionSize(0);
    // Makes sure there is enough width to take 120 pixels from; otherwise the drag could hit the
    // column's lower limit and the exact check below would fail for the wrong reason.
    ASSERT_GT(fitted, 250) << "the long name fits first";
    // From here on the Name column has a width set by the user, and automatic fitting must leave
    // it alone.
    DragDivider(List(), 0, -120);
    const int narrowed = header->sectionSize(0);
    ASSERT_EQ(narrowed, fitted - 120);

    // The steps run one after another on the same list without a reset, so the dragged width has
    // to survive all of them together. Each is a moment at which the columns are fitted anew.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"refill", [this] { m_pView->OnUpdate(); }},
        {"new report", [this] { AddBarChart(QStringLiteral("Gender Performance: NRT Math, NRT Language Arts, PBA")); }},
        {"renamed report",
         [this] {
             m_pCollection->GetAt(0)->SetName(QStringLiteral("Gender Performance: every subject of the year 2003"));
             m_pView->OnUpdate();
         }},
        {"wider list",
         [this] {
             m_pFrame->resize(1500, 700);
             QCoreApplication::processEvents();
         }},
        {"student report",
         [this] {
             auto report = std::make_unique<CRptIndividualStudent>();
             report->Attach(&m_doc);
             report->SetName(QStringLiteral("Sheets"));
             m_pCollection->AddReport(std::move(report));
             m_pView->OnUpdate();
         }},
    };
    for (const auto &[what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        EXPECT_EQ(header->sectionSize(0), narrowed);
    }
    m_pView->grab().save(QStringLiteral("report_list_user_width.png"));
    // The Type column, never touched, fits the student report's kind.
    EXPECT_EQ(DrawnText(*List().topLevelItem(RowOf(QStringLiteral("Sheets"))), 2),
              QStringLiteral("Individual Student Report"));
    // The dragged width has also reached the document's stored layout, although this test never
    // saves the widths itself.
    EXPECT_EQ(m_doc.m_preferences.m_layoutReportList.GetColumnWidth(0), narrowed) << "the refill kept it";
}

TEST_F(ReportViewCommandsTest, NewSchoolPerformanceReportListsItsChildrenButNotItself)
{
    // Held for the whole test, so the dialogs stay lent until the end.
    const CWritingQuestion question;
    m_pFrame->OnViewDatabase();
    m_pFrame->OnViewReports();
    const int before = m_pCollection->GetCount();
    Command(FrameCommands::NewSchoolPerformance);
    ASSERT_EQ(m_pCollection->GetCount(), before + 6);
    EXPECT_EQ(m_pCollection->GetAt(before + 5)->GetTypeCode(), RT_SCHOOLPERFORMANCE);
    const QStringList rows = RowTexts();
    // The children come before their parent in the collection. Each carries the child mark and has
    // a row of its own, while the parent, titled "Writing" by the setup, is in the collection but
    // has no row.
    for (int i = before; i < before + 5; ++i) {
        EXPECT_EQ(m_pCollection->GetAt(i)->m_nChildReport, 1);
        EXPECT_TRUE(rows.contains(m_pCollection->GetAt(i)->GetName())) << i;
    }
    EXPECT_FALSE(rows.contains(QStringLiteral("Writing")));
    EXPECT_TRUE(m_doc.IsModified());
}

// Follows two actions while the view is left and entered again: the frame greys a command out when
// no visible view serves it.
TEST_F(ReportViewCommandsTest, CommandsAreServedOnlyWhileTheViewIsShown)
{
    EXPECT_TRUE(m_pFrame->Action(FrameCommands::ShowChart)->isEnabled());
    m_pFrame->OnViewDatabase();
    EXPECT_FALSE(m_pFrame->Action(FrameCommands::ShowChart)->isEnabled());
    EXPECT_FALSE(m_pFrame->Action(FrameCommands::NewBar)->isEnabled());
    m_pFrame->OnViewReports();
    EXPECT_TRUE(m_pFrame->Action(FrameCommands::NewBar)->isEnabled());
}

TEST_F(ReportViewCommandsTest, CommandsThatChangeDataWaitWhileAReportComputes)
{
    bool checked = false;
    // Applies the ordinary bar chart settings, so the command goes on to a real computation.
    m_editor.m_queue.push_back([this, &checked](CReport &report) {
        m_editor.m_byKind[RT_BARCHART](report);
        return TRUE;
    });
    // The computation runs under the frame's guard: seen from inside the progress display.
    ReportProgressFactory previous = SetReportProgressFactory([this, &checked]() -> std::unique_ptr<CReportProgress> {
        checked = true;
        EXPECT_TRUE(m_pFrame->IsComputing());
        EXPECT_FALSE(m_pFrame->Action(FrameCommands::NewBar)->isEnabled());
        EXPECT_FALSE(m_pFrame->Action(FrameCommands::DeleteFolder)->isEnabled());
        return nullptr;
    });
    Command(FrameCommands::NewBar);
    SetReportProgressFactory(std::move(previous));
    // Proves that the factory was called. Without it the checks inside could be skipped and the
    // test would still pass.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(m_pFrame->IsComputing());
    EXPECT_TRUE(m_pFrame->Action(FrameCommands::NewBar)->isEnabled());
}

// ---------------------------------------------------------------- report windows

TEST_F(ReportViewCommandsTest, WindowsCascadeActivateAndCloseInActivationOrder)
{
    CReport *a = AddBarChart(QStringLiteral("A"));
    CReport *b = AddBarChart(QStringLiteral("B"));
    CReport *c = AddBarChart(QStringLiteral("C"));
    for (CReport *pReport : {a, b, c})
        ASSERT_TRUE(m_pView->ShowReportWindow(pReport));
    std::vector<CReportWnd *> windows = m_pView->GetReportWindows();
    ASSERT_EQ(windows.size(), 3u);
    // Each new window's restored rectangle lies 10 pixels further up and to the left than the one
    // before: the third is at -20, -20 from the first.
    EXPECT_EQ(windows[1]->m_rectRestore, windows[0]->m_rectRestore.translated(-10, -10));
    EXPECT_EQ(windows[2]->m_rectRestore, windows[0]->m_rectRestore.translated(-20, -20));
    EXPECT_EQ(m_pView->GetActiveReportWnd(), windows[2]);
    windows[2]->showNormal();
    SavePicture(m_pView->grab().toImage(), QStringLiteral("report_view.png"));

    // Showing an open report only activates its window, wherever it stands.
    ASSERT_TRUE(m_pView->ShowReportWindow(a));
    EXPECT_EQ(m_pView->GetReportWindows().size(), 3u);
    EXPECT_EQ(m_pView->GetActiveReportWnd(), windows[0]);
    EXPECT_EQ(m_pView->GetCurrentReport(), a);
    // The list is kept in activation order with the active window last. Showing A again moves it
    // from the front to the end: B, C, A.
    EXPECT_EQ(m_pView->GetReportWindows(), (std::vector<CReportWnd *>{windows[1], windows[2], windows[0]}));

    // Closing the active window activates the one active before it (C), then B, then none.
    EXPECT_TRUE(windows[0]->close());
    EXPECT_EQ(m_pView->GetActiveReportWnd(), windows[2]);
    EXPECT_EQ(m_pView->GetCurrentReport(), c);
    EXPECT_FALSE(a->m_bWindowOpen);
    EXPECT_TRUE(windows[2]->close());
    EXPECT_EQ(m_pView->GetActiveReportWnd(), windows[1]);
    EXPECT_TRUE(windows[1]->close());
    EXPECT_EQ(m_pView->GetActiveReportWnd(), nullptr);
    EXPECT_EQ(m_pView->GetCurrentReport(), nullptr);
    // Copy works on the current report, so it is disabled once no window is left.
    EXPECT_FALSE(m_pFrame->Action(FrameCommands::Copy)->isEnabled());
}

TEST_F(ReportViewCommandsTest, WindowOfAReportThatDoesNotDrawHidesAndComputingWindowsStay)
{
    class CBlankReport : public CReport
    {
    public:
        BOOL Draw(CDC *, CRect) override { return FALSE; }
    };
    auto report = std::make_unique<CBlankReport>();
    // Marked as computed, so that the window opens and fails only at drawing.
    report->SetComputed(TRUE);
    report->m_bWindowOpen = TRUE;
    CReport *pBlank = report.get();
    m_pCollection->AddReport(std::move(report));
    ASSERT_TRUE(m_pView->ShowReportWindow(pBlank));
    // Guarded, because the window may already be deleted when the events have run; the check below
    // accepts both a hidden and a deleted window.
    QPointer<CReportWnd> pWnd = m_pView->GetActiveReportWnd();
    // The grab makes the window paint. Draw returns FALSE, and that is what makes the window take
    // itself away.
    pWnd->widget()->grab();
    QCoreApplication::processEvents();
    // Hidden, and on its way out of the view.
    EXPECT_TRUE(!pWnd || pWnd->isHidden());
    EXPECT_TRUE(m_pView->GetReportWindows().empty());
    EXPECT_FALSE(pBlank->m_bWindowOpen);

    // A window whose report computes refuses to close.
    CReport *pChart = AddBarChart(QStringLiteral("Busy"));
    ASSERT_TRUE(m_pView->ShowReportWindow(pChart));
    CReportWnd *pBusy = m_pView->GetActiveReportWnd();
    // The flag is set by hand to imitate a running computation. While it is set the window refuses
    // to close, since the computation still works on its report; cleared, the same call succeeds.
    pChart->m_bComputing = TRUE;
    EXPECT_FALSE(pBusy->close());
    pChart->m_bComputing = FALSE;
    EXPECT_TRUE(pBusy->close());
}

TEST_F(ReportViewCommandsTest, EditChartGoesBackToTheSettingsUntilItComputes)
{
    Command(FrameCommands::NewPie);
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    CReport *pPie = m_pCollection->GetAt(0);
    // The window that came with the new report is closed first, so that the window counts below
    // speak only for Edit Chart.
    ASSERT_TRUE(m_pView->GetReportWindows()[0]->close());
    Choose(QStringLiteral("Genders"));
    auto noData = [](CReport &report) {
        dynamic_cast<CPie &>(report).m_nDataYear = 1999;
        return TRUE;
    };
    // Fails once and is then cancelled. Unlike a new report, an edited one is not deleted: it
    // stays in the collection, marked as failed, without results and without a window.
    m_editor.m_queue = {noData, [](CReport &) { return FALSE; }};
    Command(FrameCommands::EditChart);
    EXPECT_TRUE(pPie->m_bComputeFailed);
    EXPECT_FALSE(pPie->IsComputed());
    EXPECT_FALSE(pPie->m_bShown);
    EXPECT_TRUE(m_pView->GetReportWindows().empty());

    // Fails once and is then corrected. The failure mark from the round before must be cleared and
    // the window opened.
    m_editor.m_queue = {noData, m_editor.m_byKind[RT_PIE]};
    Command(FrameCommands::EditChart);
    EXPECT_FALSE(pPie->m_bComputeFailed);
    EXPECT_TRUE(pPie->m_bShown);
    EXPECT_TRUE(pPie->m_bWindowOpen);
    EXPECT_EQ(m_pView->GetReportWindows().size(), 1u);
}

TEST_F(ReportViewCommandsTest, UncomputedIndividualStudentReportGetsNoWindow)
{
    class CStudentStandIn : public CReport
    {
    public:
        QString GetTypeName() const override { return QStringLiteral("Individual Student Report"); }
        int GetTypeCode() const override { return RT_INDIVIDUALSTUDENT; }
    };
    auto report = std::make_unique<CStudentStandIn>();
    CReport *pReport = report.get();
    m_pCollection->AddReport(std::move(report));
    EXPECT_FALSE(m_pView->ShowReportWindow(pReport));
    EXPECT_TRUE(m_pView->GetReportWindows().empty());
}

TEST_F(ReportViewCommandsTest, ShowAndRecomputeChartNeedASelection)
{
    // Nothing is selected, so each of the four commands raises the same message and does nothing
    // else.
    for (const int id :
         {FrameCommands::ShowChart, FrameCommands::RecomputeChart, FrameCommands::EditChart, FrameCommands::MakeSeries})
        Command(id);
    EXPECT_EQ(BoxTexts(), QStringList(4, QStringLiteral("No report has been selected. Please select a report first.")));
}

TEST_F(ReportViewCommandsTest, ShowChartKeepsCurrentResultsUnlessAskedToRecompute)
{
    CReport *pReport = AddBarChart(QStringLiteral("Kept"));
    // Together with the results computed on adding, this makes the report look as if it had been
    // shown before, so the command may open the window on the results it has.
    pReport->m_bShown = TRUE;
    Choose(QStringLiteral("Kept"));
    Command(FrameCommands::ShowChart);
    EXPECT_TRUE(pReport->m_bWindowOpen);
    EXPECT_TRUE(pReport->IsComputed());
    ASSERT_EQ(m_pView->GetReportWindows().size(), 1u);
    EXPECT_TRUE(m_pView->GetReportWindows()[0]->close());

    // The command is a switch. One call has to change three places: the document's preference, the
    // check mark in the menu and the stored settings.
    Command(FrameCommands::RecomputeOnLoading);
    EXPECT_TRUE(m_doc.m_preferences.m_bRecomputeReports);
    EXPECT_TRUE(m_pFrame->Action(FrameCommands::RecomputeOnLoading)->isChecked());
    // Read through a fresh settings object, so the value comes from the store and not from the
    // document.
    EXPECT_EQ(QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).value("Preferences/Recompute Reports").toInt(),
              1);
    // The selection is still on the report. With the switch on, opening its window computes it
    // again first.
    Command(FrameCommands::ShowChart);
    // Recomputed for the new window: it counts as shown again.
    EXPECT_TRUE(pReport->IsComputed());
    EXPECT_TRUE(pReport->m_bShown);
    EXPECT_EQ(m_pView->GetReportWindows().size(), 1u);
}

TEST_F(ReportViewCommandsTest, DeletingAReportShownInAWindowLeavesNoDanglingWindow)
{
    CReport *a = AddBarChart(QStringLiteral("A"));
    CReport *b = AddBarChart(QStringLiteral("B"));
    ASSERT_TRUE(m_pView->ShowReportWindow(a));
    ASSERT_TRUE(m_pView->ShowReportWindow(b));

    // Through the document's Delete Chart, which asks the view to detach the report.
    auto *pPrompts = new CDialogCommandPrompts(m_pFrame.get());
    std::unique_ptr<CDialogCommandPrompts> prompts(pPrompts);
    // Accepts each dialog that the prompts open, so the delete runs without waiting for input.
    pPrompts->SetDialogRunner([](QDialog &dialog) {
        dialog.accept();
        return dialog.result();
    });
    m_doc.SetCommandPrompts(pPrompts);
    // The view lends its selection and its detaching to the document's prompts when it updates.
    m_pView->OnUpdate();
    Choose(QStringLiteral("A"));
    EXPECT_TRUE(pPrompts->IsReportViewShown());
    // The document does not know the list. It learns which report to delete through the prompts,
    // which ask the view.
    EXPECT_EQ(pPrompts->GetSelectedReport(), a);
    m_doc.OnDeleteChart();
    // Taken back before the prompts are destroyed at the end of the test, or the document would
    // keep a dangling pointer.
    m_doc.SetCommandPrompts(nullptr);
    EXPECT_EQ(m_pCollection->GetCount(), 1);
    std::vector<CReportWnd *> windows = m_pView->GetReportWindows();
    // This road leaves the window of A open but without a report, so there are still two windows.
    // A was opened first and stands at index 0.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->GetReport(), nullptr);
    // The blank window paints and closes.
    EXPECT_FALSE(windows[0]->widget()->grab().isNull());
    EXPECT_TRUE(windows[0]->close());

    // Through the list's Delete Chart: the window that showed it goes.
    Choose(QStringLiteral("B"));
    m_answers.push_back([](QDialog &dialog) {
        dialog.accept();
        return dialog.result();
    });
    // This road closes the window as well. The blank one was closed above, so no window is left
    // and neither the view nor the list refers to the deleted report.
    List().OnCommand(CReportListCtl::DeleteChart);
    EXPECT_EQ(m_pCollection->GetCount(), 0);
    EXPECT_TRUE(m_pView->GetReportWindows().empty());
    EXPECT_EQ(m_pView->GetCurrentReport(), nullptr);
    EXPECT_EQ(List().GetSelectedReport(), nullptr);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ReportViewCommandsTest, ClosingTheProjectLeavesNoWindowOnAFreedReport)
{
    CReport *pReport = AddBarChart(QStringLiteral("Gone"));
    ASSERT_TRUE(m_pView->ShowReportWindow(pReport));
    CReportWnd *pWnd = m_pView->GetActiveReportWnd();
    // Frees the reports while a window still shows one of them, and without telling the view.
    m_pCollection->RemoveAll();
    // Before the views are told, the window already draws nothing and copies nothing.
    EXPECT_EQ(pWnd->GetReport(), nullptr);
    EXPECT_FALSE(pWnd->widget()->grab().isNull());
    // Saving and printing have to fail quietly here: both return false instead of touching the
    // freed report.
    EXPECT_FALSE(pWnd->SaveAsBitmap(m_dir.filePath(QStringLiteral("gone.bmp"))));
    QPdfWriter writer(m_dir.filePath(QStringLiteral("gone.pdf")));
    EXPECT_FALSE(m_pView->PrintCurrentReport(writer));
    m_pView->OnUpdate();
    EXPECT_EQ(m_pView->GetCurrentReport(), nullptr);
    m_pView->CloseAllReportWindows();
    EXPECT_TRUE(m_pView->GetReportWindows().empty());
    EXPECT_EQ(m_pView->GetActiveReportWnd(), nullptr);
}

// ---------------------------------------------------------------- folders

TEST_F(ReportViewCommandsTest, FolderCommandsRefuseWhatTheyCannotDo)
{
    AddBarChart(QStringLiteral("Loose"));
    ASSERT_TRUE(m_pCollection->AddFolder(QStringLiteral("Box")));
    m_pView->OnUpdate();
    // Four refusals follow, one box each, in the order of the table below. "Loose" is a report, so
    // it cannot be opened as a folder.
    Choose(QStringLiteral("Loose"));
    Command(FrameCommands::OpenFolder);
    // Folders are made only in the root, so New Folder is refused while the list stands inside
    // "Box".
    ASSERT_TRUE(m_pCollection->SetCurrentFolder(QStringLiteral("Box")));
    m_pView->OnUpdate();
    Command(FrameCommands::NewFolder);
    // Inside a folder the way back up is a row of its own. It can be selected like a folder but is
    // none, so it can be neither deleted nor renamed.
    Choose(QStringLiteral("Root Folder"));
    Command(FrameCommands::DeleteFolder);
    Command(FrameCommands::RenameFolder);
    ASSERT_EQ(m_boxes.size(), 4u);
    const std::pair<const char *, const char *> expected[] = {
        {"This operation cannot be performed on the item selected.", "Open Folder"},
        {"Please go into the Root Folder to perform this operation", "New Folder"},
        {"This operation cannot be performed on the item selected.", "Delete Folder"},
        {"This operation cannot be performed on the item selected.", "Rename Folder"}};
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        EXPECT_EQ(m_boxes[i].text, QString::fromLatin1(expected[i].first)) << i;
        EXPECT_EQ(m_boxes[i].caption, QString::fromLatin1(expected[i].second)) << i;
        EXPECT_EQ(m_boxes[i].icon, CMessageBox::Icon::Stop) << i;
    }
    // "Root Folder" opens the root again.
    Command(FrameCommands::OpenFolder);
    EXPECT_EQ(m_pCollection->GetCurrentFolder(), QString());
    EXPECT_EQ(RowTexts(), (QStringList{"Box", "Loose"}));
}

TEST_F(ReportViewCommandsTest, DeleteFolderAsksWithTheCountAndTakesItsReports)
{
    ASSERT_TRUE(m_pCollection->AddFolder(QStringLiteral("Old")));
    // Reports added now land in "Old". The current folder goes back to the root before "Outside"
    // is added, so the folder holds two of the three.
    ASSERT_TRUE(m_pCollection->SetCurrentFolder(QStringLiteral("Old")));
    CReport *pInside = AddBarChart(QStringLiteral("In 1"));
    AddBarChart(QStringLiteral("In 2"));
    ASSERT_TRUE(m_pView->ShowReportWindow(pInside));
    ASSERT_TRUE(m_pCollection->SetCurrentFolder(QString()));
    AddBarChart(QStringLiteral("Outside"));
    m_doc.SetModifiedFlag(FALSE);

    Choose(QStringLiteral("Old"));
    // Refused first: all three reports stay and the project is unchanged. The same selection then
    // serves for the second try.
    m_boxAnswer = CMessageBox::Result::No;
    Command(FrameCommands::DeleteFolder);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text,
              QStringLiteral("Are you sure that you want to delete \"Old\" and all 2 report(s) that it contains?"));
    EXPECT_EQ(m_boxes[0].caption, QStringLiteral("Delete Folder"));
    EXPECT_EQ(m_boxes[0].buttons, CMessageBox::Buttons::YesNo);
    EXPECT_EQ(m_boxes[0].defaultButton, CMessageBox::Result::No);
    EXPECT_EQ(m_pCollection->GetCount(), 3);
    EXPECT_FALSE(m_doc.IsModified());

    m_boxAnswer = CMessageBox::Result::Yes;
    Command(FrameCommands::DeleteFolder);
    // The two reports inside go with their folder, 3 - 2 = 1.
    EXPECT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_EQ(m_pCollection->GetFolderCount(), 0);
    EXPECT_EQ(RowTexts(), QStringList{"Outside"});
    EXPECT_TRUE(m_doc.IsModified());
    // The window that showed a deleted report went blank and can still be drawn.
    ASSERT_EQ(m_pView->GetReportWindows().size(), 1u);
    EXPECT_EQ(m_pView->GetReportWindows()[0]->GetReport(), nullptr);
    EXPECT_FALSE(m_pView->GetReportWindows()[0]->widget()->grab().isNull());

    // An empty folder asks with 0.
    ASSERT_TRUE(m_pCollection->AddFolder(QStringLiteral("Empty")));
    m_pView->OnUpdate();
    Choose(QStringLiteral("Empty"));
    // The answer is still Yes, so the empty folder goes after the question. The boxes of the
    // earlier tries were not cleared, hence the look at the last one.
    Command(FrameCommands::DeleteFolder);
    EXPECT_EQ(m_boxes.back().text,
              QStringLiteral("Are you sure that you want to delete \"Empty\" and all 0 report(s) that it contains?"));
    EXPECT_EQ(RowTexts(), QStringList{"Outside"});
}

TEST_F(ReportViewCommandsTest, FolderChangesMarkTheProjectModified)
{
    CReport *pReport = AddBarChart(QStringLiteral("Moved"));
    // Makes an answer that types the given name and presses OK. It casts to the class that the New
    // Folder and Rename Folder dialogs share, so one helper serves both.
    auto name = [](const char *text) {
        return [text](QDialog &dialog) {
            dynamic_cast<CDlgFolderName &>(dialog).NameEdit()->setText(QString::fromLatin1(text));
            dialog.accept();
            return dialog.result();
        };
    };
    // The flag is cleared before each of the four changes, so each has to set it by itself.
    m_doc.SetModifiedFlag(FALSE);
    m_answers.push_back(name("First"));
    Command(FrameCommands::NewFolder);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(RowTexts(), (QStringList{"First", "Moved"}));

    m_doc.SetModifiedFlag(FALSE);
    Choose(QStringLiteral("First"));
    m_answers.push_back(name("Renamed"));
    Command(FrameCommands::RenameFolder);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_pCollection->GetFolderName(0), QStringLiteral("Renamed"));

    m_doc.SetModifiedFlag(FALSE);
    Choose(QStringLiteral("Moved"));
    m_answers.push_back([](QDialog &dialog) {
        // One folder exists, so the first entry is "Renamed".
        dynamic_cast<CDlgMoveToFolder &>(dialog).FolderCombo()->setCurrentIndex(0);
        dialog.accept();
        return dialog.result();
    });
    List().OnCommand(CReportListCtl::MoveToFolder);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(pReport->GetFolder(), QStringLiteral("Renamed"));

    m_doc.SetModifiedFlag(FALSE);
    Choose(QStringLiteral("Renamed"));
    // The folder holds the report that was moved into it just now, so deleting it also empties the
    // collection.
    m_boxAnswer = CMessageBox::Result::Yes;
    List().OnCommand(CReportListCtl::DeleteFolder);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_pCollection->GetCount(), 0);
}

// ---------------------------------------------------------------- the list

TEST_F(ReportViewCommandsTest, ListShowsFoldersFirstAndNeverSchoolPerformance)
{
    // Carries only the type code, which is enough for the list to leave the report out.
    class CSchoolStandIn : public CReport
    {
    public:
        int GetTypeCode() const override { return RT_SCHOOLPERFORMANCE; }
    };
    AddBarChart(QStringLiteral("Top"));
    auto school = std::make_unique<CSchoolStandIn>();
    school->SetName(QStringLiteral("School"));
    m_pCollection->AddReport(std::move(school));
    m_pCollection->AddFolder(QStringLiteral("F1"));
    m_pCollection->AddFolder(QStringLiteral("F2"));
    m_pView->OnUpdate();
    // The folders come first in the order they were added, although the report was added before
    // them. The school report has no row.
    EXPECT_EQ(RowTexts(), (QStringList{"F1", "F2", "Top"}));
    EXPECT_EQ(List().GetFolderRowCount(), 2);
    const QTreeWidgetItem *row = List().topLevelItem(2);
    EXPECT_EQ(row->text(2), QStringLiteral("Bar Chart"));
    EXPECT_EQ(List().headerItem()->text(4), QStringLiteral("Groups of Interest"));

    // Double-clicking a folder opens it; "Root Folder" goes back.
    List().OnDoubleClick(RowOf(QStringLiteral("F2")));
    EXPECT_EQ(RowTexts(), (QStringList{"Root Folder"}));
    std::unique_ptr<QMenu> menu = List().MakeContextMenu(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuTexts(menu.get()), QStringList{"Open Folder"});
    EXPECT_EQ(List().MakeContextMenu(1), nullptr);
    List().OnDoubleClick(0);
    EXPECT_EQ(m_pCollection->GetCurrentFolder(), QString());

    // A report row's menu: its title, then the commands.
    menu = List().MakeContextMenu(RowOf(QStringLiteral("Top")));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuTexts(menu.get()), (QStringList{"Top", "Add/Show &Narrative", "&Show Chart", "Show &Text Version",
                                                  "&Edit Chart", "&Recompute Chart", "&Delete Chart",
                                                  "Du&plicate Chart", "&Make Series", "Move To &Folder..."}));
    EXPECT_EQ(List().GetSelectedReport(), m_pCollection->GetAt(0));

    // Sorting moves the report rows only.
    AddBarChart(QStringLiteral("Another"));
    // Both directions leave F1 and F2 where they are; only the rows below the folders are put in
    // order.
    List().SortReports(0, Qt::AscendingOrder);
    EXPECT_EQ(RowTexts(), (QStringList{"F1", "F2", "Another", "Top"}));
    List().SortReports(0, Qt::DescendingOrder);
    EXPECT_EQ(RowTexts(), (QStringList{"F1", "F2", "Top", "Another"}));
}

// A heading click orders the reports as the program orders every text (the C library's order of
// the reading locale), not by character codes: "apple" before "Zebra", O'Brien beside Obrien.
TEST_F(ReportViewCommandsTest, ReportNamesSortAsTheProgramSortsEveryText)
{
    // At most 20 names: 14 from many languages and 6 that differ by punctuation.
    QStringList names = NamesOfManyLanguages().mid(0, 14) + NamesDifferingByPunctuation().mid(0, 6);
    for (const QString &name : names)
        AddBarChart(name);
    m_pView->OnUpdate();
    // Introduces sorted, which holds the names in the order to expect.
    JOV_SORT_AS_THE_C_LIBRARY(names, sorted);
    List().SortReports(0, Qt::AscendingOrder);
    // Compared as one joined text, so a failure prints both orders in full.
    EXPECT_EQ(RowTexts().join(QLatin1Char('|')).toStdString(), sorted.join(QLatin1Char('|')).toStdString());
}

// Inside a folder the list holds the way back up and the folder's reports; the folder itself is
// named by the path line, never as a row that looks like a subfolder of itself.
TEST_F(ReportViewCommandsTest, InsideAFolderTheListShowsTheWayUpNotTheFolderAgain)
{
    ASSERT_TRUE(m_pCollection->AddFolder(QStringLiteral("Math")));
    ASSERT_TRUE(m_pCollection->SetCurrentFolder(QStringLiteral("Math")));
    CReport *pInside = AddBarChart(QStringLiteral("Algebra"));
    // Back to the root after the report was filed, so that the test enters the folder by a double
    // click as a user does.
    ASSERT_TRUE(m_pCollection->SetCurrentFolder(QString()));
    m_pView->OnUpdate();
    // Held as a reference to the live path line: its text is read again after each change of
    // folder and must follow it.
    const CReportFolderPath &path = *m_pView->GetFolderPath();
    EXPECT_EQ(path.Text(), QStringLiteral("Root Folder"));

    List().OnDoubleClick(RowOf(QStringLiteral("Math")));
    EXPECT_EQ(m_pCollection->GetCurrentFolder(), QStringLiteral("Math"));
    // Row 0 is the way up and counts as a folder row, so the folder's first report is at row 1.
    EXPECT_EQ(RowTexts(), (QStringList{"Root Folder", "Algebra"}));
    EXPECT_EQ(List().GetFolderRowCount(), 1);
    EXPECT_EQ(path.Text(), QStringLiteral("Root Folder \u203A Math"));
    // Icons have no comparison of their own; equal cache keys mean that it is the same image.
    EXPECT_EQ(List().topLevelItem(0)->icon(0).cacheKey(), List().RowImage(CReportListCtl::kFolderUp).cacheKey());
    EXPECT_EQ(List().ReportAt(1), pInside);

    // Choosing: the way up selects "Root Folder", the report row its report.
    List().ChooseRow(1);
    EXPECT_EQ(List().GetSelectedReport(), pInside);
    EXPECT_EQ(List().GetSelectedFolder(), QString());
    List().ChooseRow(0);
    EXPECT_EQ(List().GetSelectedReport(), nullptr);
    EXPECT_EQ(List().GetSelectedFolder(), QStringLiteral("Root Folder"));

    // The report row's commands act on the folder's report.
    std::unique_ptr<QMenu> menu = List().MakeContextMenu(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuTexts(menu.get()).value(0), QStringLiteral("Algebra"));
    List().OnCommand(CReportListCtl::ShowChart);
    EXPECT_EQ(m_pView->GetCurrentReport(), pInside);

    // Looked at: the way up, the report and the path line above them.
    m_pView->show();
    QCoreApplication::processEvents();
    m_pView->grab().save(QStringLiteral(JOV_BIN_DIR "/../report_list_in_folder.png"));
    // The way up reads whole in the Name column the layout starts with, cut as the style cuts it.
    EXPECT_EQ(DrawnText(*List().topLevelItem(0)), QStringLiteral("Root Folder"));
    EXPECT_GE(List().header()->sectionSize(0), CColumnLayout::kDefaultWidth);

    // Open Folder on the way up goes back to the root, and the path line follows.
    List().ChooseRow(0);
    Command(FrameCommands::OpenFolder);
    EXPECT_EQ(m_pCollection->GetCurrentFolder(), QString());
    EXPECT_EQ(RowTexts(), (QStringList{"Math"}));
    EXPECT_EQ(path.Text(), QStringLiteral("Root Folder"));
}

TEST_F(ReportViewCommandsTest, DoubleClickShowsAndRecomputeRefusesAnOpenReport)
{
    CReport *pReport = AddBarChart(QStringLiteral("Twice"));
    List().OnDoubleClick(RowOf(QStringLiteral("Twice")));
    ASSERT_EQ(m_pView->GetReportWindows().size(), 1u);
    EXPECT_EQ(m_pView->GetCurrentReport(), pReport);
    // The refusal depends on this flag. It is set here so that the case does not rest on what the
    // double click did.
    pReport->m_bWindowOpen = TRUE;
    List().OnCommand(CReportListCtl::RecomputeChart);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, QStringLiteral("The Report is open, close it before recomputing."));

    // Duplicate: a computed copy, shown.
    m_doc.m_preferences.m_nYear = kYear;
    List().OnCommand(CReportListCtl::DuplicateChart);
    EXPECT_EQ(m_pCollection->GetCount(), 2);
    EXPECT_EQ(m_pView->GetReportWindows().size(), 2u);
    EXPECT_TRUE(m_pCollection->GetAt(1)->IsComputed());
}

// Showing and laying out the list is no change of the project; dragging a divider is, and the
// width reaches the layout at the next refill.
TEST_F(ReportViewCommandsTest, OnlyTheUsersColumnResizeMarksTheProject)
{
    AddBarChart(QStringLiteral("Scores"));
    // Cleared after the setup. Showing the frame, changing views and resizing then all move column
    // edges without any act of the user, and none of it may set the flag.
    m_doc.SetModifiedFlag(FALSE);
    m_pFrame->show();
    QCoreApplication::processEvents();
    m_pFrame->OnViewReports();
    m_pFrame->resize(1300, 900);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_doc.IsModified()) << "the list's own layout asks to save on exit";
    EXPECT_FALSE(List().SaveColumnWidths());

    QHeaderView *header = List().header();
    const int width = header->sectionSize(1);
    // A drag of 40 pixels has to set the flag at once, before any width is stored.
    DragDivider(List(), 1, 40);
    ASSERT_EQ(header->sectionSize(1), width + 40);
    EXPECT_TRUE(m_doc.IsModified());
    // Returns true when it stored a changed width. The second call finds nothing new and returns
    // false.
    EXPECT_TRUE(List().SaveColumnWidths());
    EXPECT_EQ(m_doc.m_preferences.m_layoutReportList.GetColumnWidth(1), width + 40);
    EXPECT_FALSE(List().SaveColumnWidths());
}

// A right click, as the window system delivers it to the list's viewport: the menu and its
// commands are about the row under the pointer; below the last row there is none.
TEST_F(ReportViewCommandsTest, RightClickActsOnTheRowUnderThePointer)
{
    for (const char *name : {"First", "Second", "Third"})
        AddBarChart(QString::fromLatin1(name));
    m_pFrame->show();
    QCoreApplication::processEvents();
    QWidget *viewport = List().viewport();
    // The header must have a height, or a mix-up between list and viewport coordinates would not
    // show in this test.
    ASSERT_GT(List().header()->height(), 0);

    // The menu's texts, and the command given through it (by its keys), if any.
    const auto rightClick = [viewport](QPoint at, const QString &command) {
        // Shared with the timer's function, so the list stays valid even if that function runs
        // late.
        auto shown = std::make_shared<QStringList>();
        // The menu runs an event loop of its own and holds up the sender until it closes. The
        // timer is therefore set first and fires inside that loop, where it reads the menu and
        // then closes it or gives the command.
        QTimer::singleShot(0, [shown, command] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            *shown = MenuTexts(menu);
            for (QAction *action : menu->actions())
                if (!command.isEmpty() && action->text() == command) {
                    // Return triggers the active entry, so the command takes the same path as a
                    // keyboard choice and the menu closes by itself.
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // When no menu opens, the timer is still pending here. It has to run now, or it would fire
        // during the next click and read that click's menu.
        QCoreApplication::processEvents();
        return *shown;
    };

    for (const QString &name : {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}) {
        SCOPED_TRACE(name.toStdString());
        const int row = RowOf(name);
        ASSERT_GE(row, 0);
        const QRect rect = List().visualItemRect(List().topLevelItem(row));
        // The middle and two points just inside the upper and lower edges. A position that is off
        // by the header's height would hit a neighbouring row at an edge.
        for (const QPoint at : {rect.center(), rect.topLeft() + QPoint(4, 1), rect.bottomLeft() + QPoint(4, -1)}) {
            EXPECT_EQ(rightClick(at, QString()).value(0), name);
            EXPECT_EQ(List().GetSelectedReport(), List().ReportAt(row));
        }
    }

    const QRect last = List().visualItemRect(List().topLevelItem(List().topLevelItemCount() - 1));
    // There must be free space below the last row, or the next click would fall outside the
    // viewport.
    ASSERT_LT(last.bottom() + last.height(), viewport->height());
    // Half a row below the last one: with a row ending at 59 and 20 high, the click is at 70. No
    // menu appears and the selection is cleared.
    EXPECT_EQ(rightClick(QPoint(last.center().x(), last.bottom() + last.height() / 2 + 1), QString()), QStringList());
    EXPECT_EQ(List().GetSelectedReport(), nullptr);

    // The menu's command hits its own report.
    const int second = RowOf(QStringLiteral("Second"));
    const QRect rect = List().visualItemRect(List().topLevelItem(second));
    EXPECT_EQ(rightClick(rect.center(), QStringLiteral("&Show Chart")).value(0), QStringLiteral("Second"));
    EXPECT_EQ(m_pView->GetCurrentReport(), List().ReportAt(second));
}

// ---------------------------------------------------------------- Make Series

class MakeSeriesTest : public ReportViewTest
{
protected:
    // A bar chart whose current group selects a gender.
    CBarChart *AddGenderChart(int state, int column = kGender, int value = 1)
    {
        // The group is built for the chart's own set of groups and then handed over to it. Adding
        // returns an index, which is used to make that group the current one; without this step
        // Make Series would still look at the group the chart came with.
        CBarChart *pChart = AddBarChart(QStringLiteral("Series"));
        auto group = std::make_unique<CVariableFilter>(&pChart->m_globalGroups);
        group->SetFields(column, state, value);
        group->SetName(QStringLiteral("Male"));
        const int index = pChart->m_globalGroups.AddVariableFilter(std::move(group));
        pChart->m_globalGroups.SetCurrentFilter(pChart->m_globalGroups.GetFilter(index));
        // The row is selected here as well, so callers can give the command straight away.
        m_pView->OnUpdate();
        Choose(QStringLiteral("Series"));
        return pChart;
    }
};

TEST_F(MakeSeriesTest, RefusesReportsWithoutASingleCategoryGroup)
{
    // The current group is the all-students group.
    AddBarChart(QStringLiteral("Plain"));
    Choose(QStringLiteral("Plain"));
    Command(FrameCommands::MakeSeries);
    CReport *pPlain = m_pCollection->GetAt(0);
    // No group at all.
    pPlain->m_globalGroups.DeleteFilter(pPlain->m_globalGroups.GetFilter(1));
    Command(FrameCommands::MakeSeries);
    // A variable group on a Number variable.
    AddGenderChart(VS_VALID, kScore, 0);
    Command(FrameCommands::MakeSeries);
    const QStringList expected = {
        "JOV can only extrapolate a report that has a Simple (1-variable) Group.",
        "There is no Group (Global Filter) set on the 'Plain' report.\nPlease choose another report, or edit this one "
        "to give it a Group.",
        "This Report ('Series') has a Group ('NRT Math') that is not Categorical; JOV can only Extrapolate Categorical "
        "variables.\nPlease choose another Group or a different report."};
    EXPECT_EQ(BoxTexts(), expected);
    for (const auto &box : m_boxes)
        EXPECT_EQ(box.icon, CMessageBox::Icon::None);
    // All three cases are refused before the series dialog is opened.
    EXPECT_TRUE(m_dialogs.isEmpty());
}

TEST_F(MakeSeriesTest, SavesOneCopyPerChosenCategory)
{
    AddGenderChart(VS_CATEGORY);
    // Making the copies is confirmed in a message box once the dialog is accepted.
    m_boxAnswer = CMessageBox::Result::Yes;
    m_answers.push_back([](QDialog &dialog) {
        auto &series = dynamic_cast<CDlgReportExtrapolate &>(dialog);
        QStringList rows;
        QStringList selected;
        for (int i = 0; i < series.CategoryList()->count(); ++i) {
            rows << series.CategoryList()->item(i)->text();
            if (series.CategoryList()->item(i)->isSelected())
                selected << series.CategoryList()->item(i)->text();
        }
        // Every other category, sorted; the categories proper start selected.
        EXPECT_EQ(rows, (QStringList{"Female", "Missing", "Not Applicable", "Other"}));
        EXPECT_EQ(selected, (QStringList{"Female", "Other"}));
        EXPECT_TRUE(series.SaveCheck()->isChecked());
        EXPECT_TRUE(series.OkButton()->isEnabled());
        // With neither Save nor Print there is nothing to do, so OK is disabled until Save is
        // ticked again.
        series.SaveCheck()->setChecked(false);
        EXPECT_FALSE(series.OkButton()->isEnabled());
        series.SaveCheck()->setChecked(true);
        dialog.accept();
        return dialog.result();
    });
    Command(FrameCommands::MakeSeries);
    // The original and one copy for each of the two selected categories. The copies are named
    // after the original and their category, and they are stored without results.
    ASSERT_EQ(m_pCollection->GetCount(), 3);
    EXPECT_EQ(m_pCollection->GetAt(1)->GetName(), QStringLiteral("Series - Female"));
    EXPECT_EQ(m_pCollection->GetAt(2)->GetName(), QStringLiteral("Series - Other"));
    EXPECT_EQ(m_pCollection->GetAt(1)->m_strTextVersion,
              QStringLiteral("Not Yet Computed.  Please re-compute the report."));
    auto *pGroup = dynamic_cast<CVariableFilter *>(m_pCollection->GetAt(1)->m_globalGroups.GetCurrentFilter());
    ASSERT_NE(pGroup, nullptr);
    // The copy's group was switched from value 1 to 2, which is "Female" here.
    EXPECT_EQ(pGroup->GetCategoryValue(), 2);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(
        BoxTexts().front().startsWith("You have chosen to make 2 new reports based on these Groups:\n\tFemale\n"));
    EXPECT_EQ(RowTexts(), (QStringList{"Series", "Series - Female", "Series - Other"}));
    // The copy computes for its own category.
    EXPECT_TRUE(m_pCollection->GetAt(1)->Compute());
}

TEST_F(MakeSeriesTest, NeitherSaveNorPrintAddsNothing)
{
    AddGenderChart(VS_CATEGORY);
    m_boxAnswer = CMessageBox::Result::Yes;
    m_answers.push_back([](QDialog &dialog) {
        auto &series = dynamic_cast<CDlgReportExtrapolate &>(dialog);
        series.SaveCheck()->setChecked(false);
        // The call leaves the dialog's result as it was, so the command sees a cancelled dialog.
        // It makes no copies and does not ask for confirmation.
        dialog.accept(); // refused: nothing to make
        return dialog.result();
    });
    Command(FrameCommands::MakeSeries);
    EXPECT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MakeSeriesTest, PrintedCopiesNeedAnOpenWindowAndAreNotKept)
{
    CBarChart *pChart = AddGenderChart(VS_CATEGORY);
    ASSERT_TRUE(m_pView->ShowReportWindow(pChart));
    int printed = 0;
    // Called once for each printed copy. The counter gives each its own file, series1.pdf and
    // series2.pdf, and doubles as the number of copies printed.
    m_pView->SetPrinterChooser([this, &printed](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("series%1.pdf").arg(++printed)));
        return true;
    });
    m_boxAnswer = CMessageBox::Result::Yes;
    m_answers.push_back([](QDialog &dialog) {
        auto &series = dynamic_cast<CDlgReportExtrapolate &>(dialog);
        // Print without Save: the copies are made for the printer only, so the collection keeps
        // its single report and the original is the current report again afterwards.
        series.SaveCheck()->setChecked(false);
        series.PrintCheck()->setChecked(true);
        dialog.accept();
        return dialog.result();
    });
    Command(FrameCommands::MakeSeries);
    EXPECT_EQ(printed, 2);
    EXPECT_GT(QFile(m_dir.filePath(QStringLiteral("series2.pdf"))).size(), 1000);
    EXPECT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_EQ(m_pView->GetCurrentReport(), pChart);
}

// ---------------------------------------------------------------- preferences and jobs

TEST_F(ReportViewCommandsTest, MinimumSampleSizeIsStoredInTheSettings)
{
    m_answers.push_back([](QDialog &dialog) {
        auto &size = dynamic_cast<CDlgMinimumSampleSize &>(dialog);
        // The member is set directly and the result is returned without calling accept(). The
        // command reads the value from the dialog and writes it both to the document's preferences
        // and to the stored settings.
        size.m_nValue = 7;
        return int(QDialog::Accepted);
    });
    Command(FrameCommands::MinimumSampleSize);
    EXPECT_EQ(m_doc.m_preferences.m_nRecordCutoff, 7);
    EXPECT_EQ(QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).value("Preferences/Record Cutoff").toInt(), 7);
}

// This document has no report database open. The question still comes first; after Yes the command
// reports that it failed.
TEST_F(ReportViewCommandsTest, ClearIsrPrintJobsWithoutAReportDatabaseFails)
{
    m_boxAnswer = CMessageBox::Result::Yes;
    Command(FrameCommands::ClearIsrPrintJobs);
    EXPECT_EQ(BoxTexts(), (QStringList{"Are you sure you want to clear the ISR Print Jobs?",
                                       "ISR Print Jobs were not able to be cleared."}));
}

TEST_F(ReportViewCommandsTest, ClearIsrPrintJobsLeavesTheBatchesBeingPrintedAndSaysSo)
{
    // A project folder of its own, whose report database comes from the template.
    m_app.m_strBaseDirectory = m_dir.path();
    m_app.m_strShortProject = QStringLiteral("Queue");
    m_app.m_strBinPath = QStringLiteral(JOV_BIN_DIR);
    // The project's folder must exist before the databases are opened, since the report database
    // is created in it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Queue")));
    ASSERT_TRUE(m_doc.OpenSupplementaryDatabases());
    CDaoDatabase *pReports = m_doc.GetReportsDatabase();
    // Batch status, job status: an abort whose sheet the printer still holds stays too, a batch
    // in error goes.
    for (const auto &[batch, status, job] :
         {std::tuple{"done", 4, 4}, std::tuple{"waiting", 0, 0}, std::tuple{"busy", 1, 1}, std::tuple{"failed", 5, 5},
          std::tuple{"held", 3, 1}}) {
        pReports->Execute(QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID], [Status]) VALUES ('%1', %2)")
                              .arg(QLatin1String(batch))
                              .arg(status),
                          dbFailOnError);
        // The batch name fills two places: the job of "busy" gets the ID "busy-1" and belongs to
        // batch "busy".
        pReports->Execute(
            QStringLiteral("INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Status]) VALUES ('%1-1', '%1', %2)")
                .arg(QLatin1String(batch))
                .arg(job),
            dbFailOnError);
    }
    // Counts afresh on each call, straight from the database and not from the message.
    const auto batches = [this] {
        return m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [Batch_Jobs]"), QStringLiteral("N"),
                                   m_doc.GetReportsDatabase());
    };

    m_boxAnswer = CMessageBox::Result::Yes;
    Command(FrameCommands::ClearIsrPrintJobs);
    EXPECT_EQ(BoxTexts(), (QStringList{"Are you sure you want to clear the ISR Print Jobs?",
                                       "ISR Print Jobs have been cleared successfully.\n\n2 batches that are "
                                       "being printed, are paused or have sheets at the printer were left to the "
                                       "print manager."}));
    // 5 - 3 = 2, the same number that the message gives.
    EXPECT_EQ(batches(), 2);

    // The abort finished by the print manager, the one batch left is counted alone.
    pReports->Execute(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 3 WHERE [Batch ID] = 'held'"), dbFailOnError);
    m_boxes.clear();
    Command(FrameCommands::ClearIsrPrintJobs);
    EXPECT_EQ(BoxTexts(), (QStringList{"Are you sure you want to clear the ISR Print Jobs?",
                                       "ISR Print Jobs have been cleared successfully.\n\n1 batch that is being "
                                       "printed, is paused or has sheets at the printer was left to the print "
                                       "manager."}));
    EXPECT_EQ(batches(), 1);

    // Once the print manager is done with it, the batch goes too.
    pReports->Execute(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = 4"), dbFailOnError);
    pReports->Execute(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 4"), dbFailOnError);
    m_boxes.clear();
    Command(FrameCommands::ClearIsrPrintJobs);
    EXPECT_EQ(BoxTexts(), (QStringList{"Are you sure you want to clear the ISR Print Jobs?",
                                       "ISR Print Jobs have been cleared successfully."}));
    EXPECT_EQ(batches(), 0);
    // The jobs are removed together with their batches, so no job is left without one.
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [Report_Jobs]"), QStringLiteral("N"),
                                  m_doc.GetReportsDatabase()),
              0);
}

} // namespace

TEST_F(ReportViewCommandsTest, NarrativeIsKeptOnOkOnlyAndMarksTheProjectModified)
{
    CReport *pReport = AddBarChart(QStringLiteral("Told"));
    // Makes an answer that types a text and then presses OK or Cancel. It first checks that the
    // dialog opened with an empty narrative, as the report has none yet.
    auto typed = [](const char *text, bool ok) {
        return [text, ok](QDialog &dialog) {
            auto &narrative = dynamic_cast<CDlgNarrative &>(dialog);
            EXPECT_EQ(narrative.m_strNarrative, QString());
            narrative.m_strNarrative = QString::fromLatin1(text);
            ok ? dialog.accept() : dialog.reject();
            return dialog.result();
        };
    };
    m_doc.SetModifiedFlag(FALSE);
    Choose(QStringLiteral("Told"));
    // The text is in the dialog when it is cancelled, so this shows that the report takes it over
    // only after OK.
    m_answers.push_back(typed("never kept", false));
    List().OnCommand(CReportListCtl::Narrative);
    EXPECT_EQ(pReport->m_strNarrative, QString());
    EXPECT_FALSE(m_doc.IsModified());

    m_answers.push_back([](QDialog &dialog) {
        // The dialog shows its text from the start, so OK hands back what the edit holds.
        auto &narrative = dynamic_cast<CDlgNarrative &>(dialog);
        // Set before the dialog is shown, so that the edit is filled with it and accepting reads
        // the same text back.
        narrative.m_strNarrative = QStringLiteral("Scores rose.");
        dialog.show();
        dialog.accept();
        return dialog.result();
    });
    List().OnCommand(CReportListCtl::Narrative);
    // The report now holds the text, and only this second round marks the project as changed.
    EXPECT_EQ(pReport->m_strNarrative, QStringLiteral("Scores rose."));
    EXPECT_TRUE(m_doc.IsModified());
}
