/*
 * Drives the table, advanced table and older crosstab dialogs from code and checks the reports and
 * states that result. Answers to modal dialogs are queued in m_answers first, and the click,
 * command or handler that opens a dialog then uses them, so the queue must follow the order of
 * opening. The two fill helpers serve both the menu path, where they run inside a queued answer,
 * and tests that build a dialog on the stack and look at its controls. After a combo box is
 * changed in code, its handler is often called by hand.
 */
#include "TableViewFixture.h"

#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DlgSelectVariableYear.h"
#include "app/document/ui/ListVariables.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/ReportDialogs.h"
#include "app/tables/CrossTab.h"
#include "app/tables/RealCrossTab.h"
#include "app/tables/Table.h"
#include "app/tables/ui/DlgAdvancedTable.h"
#include "app/tables/ui/DlgRealCrossTab.h"
#include "app/tables/ui/DlgTable.h"
#include "app/tables/ui/TableDialogs.h"
#include "app/reports/ui/ReportPrint.h"

#include <QBuffer>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

namespace {

// The table dialogs' project with twelve more students of each gender in 2003.
class TableViewTest : public TableDialogTest
{
protected:
    void SetUp() override
    {
        TableDialogTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be checked here before the document is used.
        if (HasFatalFailure())
            return;
        // Genders alternate 1, 2, 1, 2. The scores run 0, 17, 34, 51, 68, 85, then wrap to 1 (102
        // % 101); since 101 is prime, the 24 scores all differ.
        for (int i = 0; i < 24; ++i)
            AddStudent(1 + i % 2, (i * 17) % 101);
        // Closed and opened again after the students are added, so that the tests work on an image
        // opened with them present.
        m_doc.m_joinImage.Close();
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
        // Comes last because it clears the list of dialogs seen and the modified flag; the tests
        // later read m_dialogs.front() as their own first dialog.
        FinishSetUp();
    }

    // A "Table" of the math average of both genders in 2003.
    void FillTable(QDialog &dialog)
    {
        // As throws when the dialog is of another class. On the menu path AnswerWith catches that
        // and reports a test failure.
        auto &table = As<CDlgTable>(dialog);
        // Only queues the answer; the click below opens the groups dialog and uses it, so these
        // two lines cannot change places.
        PickGroups({QStringLiteral("Male"), QStringLiteral("Female")});
        table.AddRowsButton()->click();
        // The variable list is filled directly with one variable and year, so no picker opens and
        // no answer for one is queued.
        const std::vector<CListVariables::Triple> items{{kScore, kYear, 0}};
        table.VariableList()->InitWithYears(&m_doc, &items, CDlgTable::kMaxVariables, 3, 34);
        table.VariableList()->FillList(-1);
        table.TitleEdit()->setText(QStringLiteral("Math table"));
    }

    // An "Advanced Table" of how many students of each gender, against each other.
    void FillAdvancedTable(QDialog &dialog)
    {
        auto &table = As<CDlgAdvancedTable>(dialog);
        const int count = table.QuestionCombo()->findData(OT_COUNT);
        table.QuestionCombo()->setCurrentIndex(count);
        // Selecting the entry in code does not confirm it, so the handler is called as well.
        // Counting needs no variable, hence no picker answer is queued before it.
        table.OnQuestionConfirmed(count);
        PickGroups({QStringLiteral("Male"), QStringLiteral("Female")});
        table.AddRowsButton()->click();
        // Queued only after the rows button has used the first pair, so each click finds exactly
        // its own answer.
        PickGroups({QStringLiteral("Male"), QStringLiteral("Female")});
        table.AddColumnsButton()->click();
        table.Years()->SelectYear(kYear);
        table.TitleEdit()->setText(QStringLiteral("Genders"));
    }
};

TEST_F(TableViewTest, NewTableThroughTheMenu)
{
    CReport *pReport = CreateThroughMenu(FrameCommands::NewTable, [this](QDialog &d) { FillTable(d); });
    // The pointer is null unless the collection grew by exactly one report; the message boxes'
    // texts then help to tell why.
    ASSERT_NE(pReport, nullptr) << BoxTexts().join(" | ").toStdString();
    ASSERT_FALSE(m_dialogs.isEmpty());
    EXPECT_EQ(m_dialogs.front(), QStringLiteral("CDlgTable"));
    auto *pTable = dynamic_cast<CTable *>(pReport);
    ASSERT_NE(pTable, nullptr);
    EXPECT_TRUE(pTable->IsComputed());
    EXPECT_EQ(pTable->GetName(), QStringLiteral("Math table"));
    // One row for each of the two groups. Cell (0, 1) below holds the variable's name and year,
    // not a value.
    EXPECT_EQ(pTable->GetRowCount(), 2);
    EXPECT_EQ(pTable->GetCellText(0, 1), QStringLiteral("NRT Math 2003"));
    EXPECT_EQ(pTable->GetStatistic(), OT_MEAN);
    EXPECT_EQ(pTable->m_headerInfo.m_strQuestion, QStringLiteral("What is the average?"));
    const std::vector<CReportWnd *> windows = m_pView->GetReportWindows();
    ASSERT_EQ(windows.size(), 1u);
    // A normal window of fixed size keeps the grabbed picture independent of how the view first
    // placed the window.
    windows.front()->showNormal();
    windows.front()->resize(650, 420);
    const QImage shown = windows.front()->widget()->grab().toImage();
    EXPECT_TRUE(HasInk(shown, CRect(0, 0, shown.width(), shown.height())));
    SavePicture(shown, QStringLiteral("menu_road_table.png"));
}

TEST_F(TableViewTest, PrintedTableKeepsItsDescriptionsOnThePage)
{
    CReport *pReport = CreateThroughMenu(FrameCommands::NewTable, [this](QDialog &d) {
        FillTable(d);
        As<CDlgTable>(d).PrintDescriptions()->setChecked(true);
    });
    ASSERT_NE(pReport, nullptr);
    EXPECT_TRUE(pReport->m_bPrintDescriptions);
    // A Letter page at 100 dots per inch: 8.5 by 11 inches gives 850 by 1100 pixels. Qt wants dots
    // per metre, so 100 / 0.0254 rounds to 3937.
    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(qRound(100 / 0.0254));
    page.setDotsPerMeterY(qRound(100 / 0.0254));
    ASSERT_TRUE(RenderReportPage(page, *pReport));
    SavePicture(page, QStringLiteral("printed_table_page.png"));
    // Two bands are checked for ink: the table from 75 to 575, then its descriptions from 580 to
    // 760. The last 70 pixels must stay blank, which catches text running off the foot of the
    // page.
    EXPECT_TRUE(HasInk(page, CRect(75, 75, 775, 575)));
    EXPECT_TRUE(HasInk(page, CRect(75, 580, 775, 760)));
    EXPECT_FALSE(HasInk(page, CRect(0, 1030, 850, 1100)));
    QPdfWriter writer(m_dir.filePath(QStringLiteral("table.pdf")));
    EXPECT_TRUE(PrintReport(writer, *pReport));
    // The floor of 1000 bytes only tells a written document from an empty file; the content is
    // judged on the image above.
    EXPECT_GT(QFileInfo(m_dir.filePath(QStringLiteral("table.pdf"))).size(), 1000);
}

TEST_F(TableViewTest, NewAdvancedTableThroughTheMenu)
{
    CReport *pReport = CreateThroughMenu(FrameCommands::NewAdvancedTable, [this](QDialog &d) { FillAdvancedTable(d); });
    ASSERT_NE(pReport, nullptr) << BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(m_dialogs.front(), QStringLiteral("CDlgAdvancedTable"));
    auto *pTable = dynamic_cast<CCrossTab *>(pReport);
    ASSERT_NE(pTable, nullptr);
    EXPECT_TRUE(pTable->IsComputed());
    EXPECT_EQ(pTable->GetQuestion(), OT_COUNT);
    // Male against Male is every boy, Male against Female nobody.
    const int boys = m_doc.ExecuteScalar(
        QStringLiteral("SELECT COUNT(*) AS n FROM [StudentJoinQuery] WHERE [Gender] = 1 AND [Year] = %1").arg(kYear),
        QStringLiteral("n"));
    // Positions 4 and 5 fit a flat grid three cells wide with headings in row 0 and column 0: 1 *
    // 3 + 1 is Male against Male, 1 * 3 + 2 is Male against Female.
    EXPECT_EQ(pTable->m_astrCells.value(4), QString::number(boys));
    EXPECT_EQ(pTable->m_astrCells.value(5), QStringLiteral("0"));
    ASSERT_EQ(m_pView->GetReportWindows().size(), 1u);
}

// Serializes each report before and after a cancelled edit and compares the bytes, so a dialog
// that writes to its report before OK is caught, as far as Serialize stores the change.
TEST_F(TableViewTest, CancelLeavesEachKindAsItWas)
{
    CTable table;
    table.Attach(&m_doc);
    CCrossTab advanced;
    advanced.Attach(&m_doc);
    CRealCrossTab older;
    older.Attach(&m_doc);
    const QByteArray tableBefore = Stored(table);
    const QByteArray advancedBefore = Stored(advanced);
    const QByteArray olderBefore = Stored(older);

    // Each dialog is set up, its question changed and Longitudinal chosen, then cancelled.
    m_answers.push_back([this](QDialog &dialog) {
        // Runs while this answer is being given, and queues a further answer for the groups dialog
        // nested inside it.
        FillTable(dialog);
        auto &d = As<CDlgTable>(dialog);
        // The question is moved off the default average, so the cancelled dialog really differs
        // from the stored table.
        d.QuestionCombo()->setCurrentIndex(d.QuestionCombo()->findData(OT_TOTAL));
        d.OnQuestionChanged(d.QuestionCombo()->currentIndex());
        d.LongitudinalButton()->click();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditTable(table));
    m_answers.push_back([this](QDialog &dialog) {
        FillAdvancedTable(dialog);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditAdvancedTable(advanced));
    m_answers.push_back([this](QDialog &dialog) {
        auto &d = As<CDlgRealCrossTab>(dialog);
        d.OnInitDialog();
        // Queued just before OnAdd, which is called directly in place of a button click.
        PickGroups({QStringLiteral("Male")});
        d.OnAdd(true);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditRealCrossTab(older));
    EXPECT_EQ(Stored(table), tableBefore);
    EXPECT_EQ(Stored(advanced), advancedBefore);
    EXPECT_EQ(Stored(older), olderBefore);
}

TEST_F(TableViewTest, TableDialogRules)
{
    CDlgTable dialog;
    // The dialog is built without EditTable here, so the test itself supplies the document and
    // groups before OnInitDialog reads them.
    dialog.m_pDoc = &m_doc;
    dialog.m_globalGroups.Copy(m_doc.m_filters);
    dialog.OnInitDialog();
    // A new table: the average, cross-sectional, "Show %" off and disabled.
    EXPECT_EQ(dialog.QuestionCombo()->currentData().toInt(), OT_MEAN);
    EXPECT_TRUE(dialog.CrossSectionalButton()->isChecked());
    EXPECT_FALSE(dialog.ShowPercent()->isEnabled());
    FillTable(dialog);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    // Rows and variables are still filled in, so the empty title alone disables OK.
    dialog.TitleEdit()->clear();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.TitleEdit()->setText(QStringLiteral("T"));

    // Longitudinal empties the rows and the main group; going back does not restore them.
    dialog.LongitudinalButton()->click();
    EXPECT_EQ(dialog.RowList()->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.GroupCombo()->itemText(0), QStringLiteral("All students"));
    EXPECT_EQ(dialog.m_globalGroups.GetFilterCount(), 1);
    EXPECT_TRUE(dialog.ShowPercent()->isEnabled());
    EXPECT_TRUE(m_doc.m_bLongitudinal) << "groups defined now must be perennial";
    dialog.CrossSectionalButton()->click();
    // The dialog switches the document's flag at once, not on OK, so switching back has to reset
    // it too.
    EXPECT_FALSE(m_doc.m_bLongitudinal);
    EXPECT_EQ(dialog.RowList()->topLevelItemCount(), 0);
    // The title "T" is still set; with the rows gone, OK stays disabled.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());

    // Choosing the average while a percentile rank is listed empties the variables.
    CAnnualColumnDesc rank;
    // The description is fetched into a local object, so the new subtype takes effect only once it
    // is set back in the dictionary.
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(90, rank));
    rank.SetSubTypeID(105);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(90, rank));
    const std::vector<CListVariables::Triple> items{{90, kYear, 0}};
    dialog.VariableList()->InitWithYears(&m_doc, &items, CDlgTable::kMaxVariables, 3, 34);
    dialog.VariableList()->FillList(-1);
    const int median = dialog.QuestionCombo()->findData(OT_MEDIAN);
    dialog.QuestionCombo()->setCurrentIndex(median);
    dialog.OnQuestionChanged(median);
    // The median keeps the rank listed. This shows that the later emptying comes from choosing the
    // average, not from any change of question.
    EXPECT_GT(dialog.VariableList()->topLevelItemCount(), 0);
    const int average = dialog.QuestionCombo()->findData(OT_MEAN);
    dialog.QuestionCombo()->setCurrentIndex(average);
    dialog.OnQuestionChanged(average);
    EXPECT_EQ(dialog.VariableList()->topLevelItemCount(), 0);
}

TEST_F(TableViewTest, AdvancedTableDialogRules)
{
    CDlgAdvancedTable dialog;
    dialog.m_pDoc = &m_doc;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.QuestionCombo()->currentIndex(), -1);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // "How many?" needs no variable, disables "Show Count" and shows the year.
    FillAdvancedTable(dialog);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_FALSE(dialog.ShowCount()->isEnabled());
    EXPECT_FALSE(dialog.Years()->isHidden());
    // The total after it: "Show Count" again, no year, and a variable is needed.
    const int total = dialog.QuestionCombo()->findData(OT_TOTAL);
    // The selection alone updates "Show Count" and the year; the variable picker opens only with
    // OnQuestionConfirmed below.
    dialog.QuestionCombo()->setCurrentIndex(total);
    EXPECT_TRUE(dialog.ShowCount()->isEnabled());
    EXPECT_TRUE(dialog.Years()->isHidden());
    m_answers.push_back([](QDialog &) { return int(QDialog::Rejected); }); // the variable picker
    dialog.OnQuestionConfirmed(total);
    // The cancelled picker leaves the total without a variable, so OK is refused and no variable
    // text appears.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.VariableText()->isHidden());
}

TEST_F(TableViewTest, AdvancedTableQuestionPicksItsVariableAndYear)
{
    CDlgAdvancedTable dialog;
    dialog.m_pDoc = &m_doc;
    dialog.OnInitDialog();
    // Must be queued before OnQuestionConfirmed, which opens the picker and waits for its result.
    m_answers.push_back([this](QDialog &d) {
        auto &picker = As<CDlgSelectVariableYear>(d);
        picker.OnInitDialog();
        const int item = picker.VariableList()->findData(kScore);
        EXPECT_GE(item, 0);
        picker.VariableList()->setCurrentIndex(item);
        // Called by hand, as a selection made in code does not count as the user's choice; it
        // precedes the choice of year.
        picker.OnSelEndOkVariable();
        picker.YearCombo()->SelectYear(kYear);
        picker.accept();
        return picker.result();
    });
    const int average = dialog.QuestionCombo()->findData(OT_MEAN);
    dialog.QuestionCombo()->setCurrentIndex(average);
    dialog.OnQuestionConfirmed(average);
    EXPECT_EQ(dialog.m_nVariable, kScore);
    EXPECT_EQ(dialog.m_nYear, kYear);
    EXPECT_EQ(dialog.VariableText()->text(), QStringLiteral("NRT Math   2003"));
    PickGroups({QStringLiteral("Male")});
    dialog.AddRowsButton()->click();
    PickGroups({QStringLiteral("Female")});
    dialog.AddColumnsButton()->click();
    dialog.TitleEdit()->setText(QStringLiteral("Average"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
}

// Pictures of the three dialogs, set up, for a look.
TEST_F(TableViewTest, DialogPictures)
{
    CDlgTable table;
    table.m_pDoc = &m_doc;
    table.show();
    FillTable(table);
    SavePicture(table.grab().toImage(), QStringLiteral("dialog_table.png"));
    CDlgAdvancedTable advanced;
    advanced.m_pDoc = &m_doc;
    advanced.show();
    FillAdvancedTable(advanced);
    SavePicture(advanced.grab().toImage(), QStringLiteral("dialog_advanced_table.png"));
    // Pictured as it opens, with nothing filled in, so its OK button is not among those checked
    // below.
    CDlgRealCrossTab older;
    older.m_pDoc = &m_doc;
    older.show();
    SavePicture(older.grab().toImage(), QStringLiteral("dialog_older_crosstab.png"));
    EXPECT_TRUE(table.OkButton()->isEnabled());
    EXPECT_TRUE(advanced.OkButton()->isEnabled());
}

TEST_F(TableViewTest, OlderCrosstabDialogRefusesBadYearAndTitle)
{
    CDlgRealCrossTab dialog;
    dialog.m_pDoc = &m_doc;
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.DeleteRowButton()->isEnabled());
    EXPECT_EQ(dialog.YearEdit()->text(), QStringLiteral("0"));
    dialog.TitleEdit()->setText(QStringLiteral("Old"));
    dialog.YearEdit()->setText(QStringLiteral("3001"));
    dialog.accept();
    // A refused accept() leaves the result as it was. The year is put right before the long title
    // is tried, so each refusal has a single cause.
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    dialog.YearEdit()->setText(QStringLiteral("2003"));
    dialog.TitleEdit()->setText(QString(257, QLatin1Char('x')));
    dialog.accept();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    // One message box for each of the two refusals.
    EXPECT_EQ(BoxTexts().size(), 2);
    dialog.TitleEdit()->setText(QStringLiteral("Old"));
    dialog.accept();
    // The same dialog accepts once both fields are right, so earlier refusals do not block it.
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.m_nYear, 2003);
}

} // namespace
