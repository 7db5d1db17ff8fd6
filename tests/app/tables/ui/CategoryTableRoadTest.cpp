/*
 * Drives the crosstab, the frequency table and the questions table from their dialogs to the
 * finished report. The Fill methods set the controls as a user would; CreateThroughMenu or an
 * answer queued in m_answers runs them while the dialog is open, and the resulting report is
 * compared with counts taken straight from the database. LookAt then shows, prints and saves the
 * report. Other tests check that Cancel changes nothing, which year a dialog opens with, and when
 * OK is enabled. An answer has to be queued before the call that opens its dialog.
 */
#include "TableViewFixture.h"

#include "app/document/ui/ComboYears.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/ReportDialogs.h"
#include "app/reports/ui/ReportPrint.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/ui/DlgCrosstab.h"
#include "app/tables/ui/DlgFrequencyTable.h"
#include "app/tables/ui/DlgQuestionsTable.h"
#include "app/tables/ui/TableDialogs.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <stdexcept>

namespace {

// The table dialogs' project with the variable groups of every column.
class CategoryTableViewTest : public TableDialogTest
{
protected:
    void SetUp() override
    {
        TableDialogTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that method, so without this check
        // the groups would be built on a half-made project.
        if (HasFatalFailure())
            return;
        // Makes the groups that the tests later pick by name, such as Male and Female.
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
        FinishSetUp();
    }

    // Gender against gender in 2003 with the row shares.
    static void FillCrosstab(QDialog &dialog)
    {
        auto &d = As<CDlgCrosstab>(dialog);
        // findData gives -1 for a variable that is not offered, and setCurrentIndex(-1) then
        // clears the choice, which leaves OK disabled.
        d.RowVariable()->setCurrentIndex(d.RowVariable()->findData(kGender));
        d.ColumnVariable()->setCurrentIndex(d.ColumnVariable()->findData(kGender));
        d.Years()->SelectYear(kYear);
        d.PercentInRow()->setChecked(true);
        d.TitleEdit()->setText(QStringLiteral("Genders"));
    }

    static void FillFrequencyTable(QDialog &dialog)
    {
        auto &d = As<CDlgFrequencyTable>(dialog);
        d.VariableCombo()->setCurrentIndex(d.VariableCombo()->findData(kGender));
        d.Years()->SelectYear(kYear);
        d.TitleEdit()->setText(QStringLiteral("Gender counts"));
    }

    void FillQuestionsTable(QDialog &dialog)
    {
        auto &d = As<CDlgQuestionsTable>(dialog);
        // The groups are named before the click on Add, which brings them into the group list.
        PickGroups({QStringLiteral("Male"), QStringLiteral("Female")});
        d.AddButton()->click();
        d.VariableCombo()->setCurrentIndex(d.VariableCombo()->findData(kScore));
        // The variable is settled before the statistics are ticked, because changing it can clear
        // and disable Average.
        d.OnSelchangeVariable();
        d.Years()->SelectYear(kYear);
        d.Average()->setChecked(true);
        d.MiddleScore()->setChecked(true);
        d.TitleEdit()->setText(QStringLiteral("Math"));
    }

    int Count(const QString &condition)
    {
        // The year is filled in first and the condition second, so a number can never bring in a
        // marker that the second arg would replace. The result is read by its alias n.
        return m_doc.ExecuteScalar(
            QStringLiteral("SELECT COUNT(*) AS n FROM [StudentJoinQuery] WHERE [Year] = %1 AND %2")
                .arg(kYear)
                .arg(condition),
            QStringLiteral("n"));
    }

    // The shown window grabbed, the printed page and the PDF as pictures in the build folder.
    void LookAt(CReport &report, const QString &name)
    {
        const std::vector<CReportWnd *> windows = m_pView->GetReportWindows();
        ASSERT_FALSE(windows.empty());
        // The last window in the list is taken and brought out of a maximized state first, so that
        // the resize sets the size of the picture.
        windows.back()->showNormal();
        windows.back()->resize(760, 520);
        const QImage shown = windows.back()->widget()->grab().toImage();
        EXPECT_TRUE(HasInk(shown, CRect(0, 0, shown.width(), shown.height())));
        SavePicture(shown, QStringLiteral("menu_road_%1.png").arg(name));
        const QString pdf = QDir::current().filePath(QStringLiteral("printed_%1.pdf").arg(name));
        {
            // The writer lives only in this block, so the PDF is finished and closed before its
            // size is read.
            QPdfWriter writer(pdf);
            EXPECT_TRUE(PrintReport(writer, report));
        }
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        // The pictures of the printed pages are an extra for viewing: without pdftoppm they are
        // left out, and its exit code is not checked.
        if (!pdftoppm.isEmpty())
            QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                         QDir::current().filePath(QStringLiteral("printed_%1").arg(name))});
    }
};

TEST_F(CategoryTableViewTest, NewCrosstabThroughTheMenu)
{
    CReport *pReport = CreateThroughMenu(FrameCommands::NewCrosstab, [](QDialog &d) { FillCrosstab(d); });
    // A null report usually has a message behind it, so the texts of the message boxes are printed
    // with the failure.
    ASSERT_NE(pReport, nullptr) << BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(m_dialogs.front(), QStringLiteral("CDlgCrosstab"));
    auto *pCrosstab = dynamic_cast<CSurrealCrosstab *>(pReport);
    ASSERT_NE(pCrosstab, nullptr);
    EXPECT_TRUE(pCrosstab->IsComputed());
    EXPECT_EQ(pCrosstab->GetName(), QStringLiteral("Genders"));
    EXPECT_EQ(pCrosstab->m_nYear, kYear);
    EXPECT_EQ(pCrosstab->GetValueLineCount(), 3);
    EXPECT_EQ(pCrosstab->GetCell(0, 0, 0), QString::number(Count(QStringLiteral("[Gender] = 1"))));
    // Gender is crossed with itself, so only the diagonal holds students: the first row has them
    // all in its first cell, a share of 100.0.
    EXPECT_EQ(pCrosstab->GetCell(0, 1, 0), QStringLiteral("0"));
    EXPECT_EQ(pCrosstab->GetCell(0, 0, 1), QStringLiteral("100.0"));
    EXPECT_EQ(pCrosstab->m_headerInfo.m_strQuestion, QStringLiteral("What is?"));
    EXPECT_TRUE(m_doc.IsModified());
    LookAt(*pCrosstab, QStringLiteral("crosstab"));
}

TEST_F(CategoryTableViewTest, NewFrequencyTableThroughTheMenu)
{
    CReport *pReport = CreateThroughMenu(FrameCommands::NewFrequencyTable, [](QDialog &d) { FillFrequencyTable(d); });
    ASSERT_NE(pReport, nullptr) << BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(m_dialogs.front(), QStringLiteral("CDlgFrequencyTable"));
    auto *pTable = dynamic_cast<CFrequencyTable *>(pReport);
    ASSERT_NE(pTable, nullptr);
    EXPECT_TRUE(pTable->IsComputed());
    ASSERT_EQ(pTable->m_aRows.size(), 7u);
    EXPECT_EQ(pTable->m_aRows[1].m_nCount, Count(QStringLiteral("[Gender] = 2")));
    // The last of the seven rows is the total, and it takes in the codes -1 and 0 besides the
    // three genders.
    EXPECT_EQ(pTable->m_aRows[6].m_nCount, Count(QStringLiteral("[Gender] IN (1, 2, 3, -1, 0)")));
    LookAt(*pTable, QStringLiteral("frequency"));
}

TEST_F(CategoryTableViewTest, NewQuestionsTableThroughTheMenu)
{
    CReport *pReport =
        CreateThroughMenu(FrameCommands::NewQuestionsTable, [this](QDialog &d) { FillQuestionsTable(d); });
    ASSERT_NE(pReport, nullptr) << BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(m_dialogs.front(), QStringLiteral("CDlgQuestionsTable"));
    auto *pTable = dynamic_cast<CQuestionsTable *>(pReport);
    ASSERT_NE(pTable, nullptr);
    EXPECT_TRUE(pTable->IsComputed());
    EXPECT_EQ(pTable->GetName(), QStringLiteral("Math"));
    // Two groups and the heading row make 3 rows. GetCell takes the column first and the row
    // second, so (0, 1) and (0, 2) are the names of the two groups.
    EXPECT_EQ(pTable->m_nTableRows, 3);
    EXPECT_EQ(pTable->m_nTableColumns, 5);
    EXPECT_EQ(pTable->GetCell(0, 1), QStringLiteral("Male"));
    EXPECT_EQ(pTable->GetCell(0, 2), QStringLiteral("Female"));
    EXPECT_EQ(pTable->GetCell(1, 2), QString::number(Count(QStringLiteral("[Gender] = 2"))));
    // Female: 40 six times and 80 six times.
    EXPECT_EQ(pTable->GetCell(3, 2), QStringLiteral("60.00"));
    // The average is (6 * 40 + 6 * 80) / 12 = 60. The middle value of the 12 scores is the mean of
    // the sixth, 40, and the seventh, 80, which is 60 as well.
    EXPECT_EQ(pTable->GetCell(4, 2), QStringLiteral("60.00"));
    LookAt(*pTable, QStringLiteral("questions"));

    // Edit Chart lists the rows in their order; OK keeps them.
    QStringList listed;
    // The list is captured by reference, which holds because the dialog runs inside
    // EditQuestionsTable below, while listed is still alive.
    m_answers.push_back([&listed](QDialog &dialog) {
        dialog.show();
        auto &d = As<CDlgQuestionsTable>(dialog);
        for (int i = 0; i < d.GroupList()->topLevelItemCount(); ++i)
            listed << d.GroupList()->topLevelItem(i)->text(0);
        d.OkButton()->click();
        return dialog.result();
    });
    ASSERT_TRUE(EditQuestionsTable(*pTable));
    EXPECT_EQ(listed, (QStringList{"Male", "Female"}));
    QStringList rows;
    for (const CFilter *pGroup : pTable->GetRowGroups())
        rows << pGroup->GetName();
    EXPECT_EQ(rows, (QStringList{"Male", "Female"}));
    EXPECT_TRUE(pTable->m_bAverage);
    EXPECT_EQ(pTable->m_nYear, kYear);
}

TEST_F(CategoryTableViewTest, CancelLeavesEachKindAsItWas)
{
    CSurrealCrosstab crosstab;
    crosstab.Attach(&m_doc);
    CFrequencyTable frequency;
    frequency.Attach(&m_doc);
    CQuestionsTable questions;
    questions.Attach(&m_doc);
    // The stored bytes serve as the picture of the whole report, so a change to a stored setting
    // shows without naming each field.
    const QByteArray crosstabBefore = Stored(crosstab);
    const QByteArray frequencyBefore = Stored(frequency);
    const QByteArray questionsBefore = Stored(questions);
    const auto cancelAfter = [this](std::function<void(QDialog &)> fill) {
        // The fill function is copied into the answer, because the parameter is gone by the time
        // the dialog opens.
        m_answers.push_back([fill](QDialog &dialog) {
            dialog.show();
            fill(dialog);
            return int(QDialog::Rejected);
        });
    };
    cancelAfter([](QDialog &d) { FillCrosstab(d); });
    EXPECT_FALSE(EditCrosstab(crosstab));
    cancelAfter([](QDialog &d) { FillFrequencyTable(d); });
    EXPECT_FALSE(EditFrequencyTable(frequency));
    cancelAfter([this](QDialog &d) { FillQuestionsTable(d); });
    EXPECT_FALSE(EditQuestionsTable(questions));
    // Shows that each dialog really opened and used up its answer; otherwise the unchanged reports
    // would prove nothing.
    EXPECT_TRUE(m_answers.empty());
    EXPECT_EQ(Stored(crosstab), crosstabBefore);
    EXPECT_EQ(Stored(frequency), frequencyBefore);
    EXPECT_EQ(Stored(questions), questionsBefore);
}

TEST_F(CategoryTableViewTest, ANewKindOpensWithTheLatestOrTheSelectedYear)
{
    // The data run to 2004; shown all years, a new crosstab opens there.
    int opened = 0;
    m_answers.push_back([&opened](QDialog &dialog) {
        dialog.show();
        opened = As<CDlgCrosstab>(dialog).Years()->GetSelectedYear();
        return int(QDialog::Rejected);
    });
    CSurrealCrosstab crosstab;
    crosstab.Attach(&m_doc);
    EditCrosstab(crosstab);
    EXPECT_EQ(opened, 2004);
    m_doc.m_preferences.m_bAllYears = FALSE;
    // With all years switched off, the selected year takes the place of the latest one, so the
    // next dialog opens with 2003 instead of 2004.
    m_doc.m_preferences.m_nYear = kYear;
    m_answers.push_back([&opened](QDialog &dialog) {
        dialog.show();
        auto &d = As<CDlgFrequencyTable>(dialog);
        opened = d.Years()->GetSelectedYear();
        EXPECT_TRUE(d.Years()->isEnabled());
        // findText gives -1 for a missing entry: this dialog works on one year and does not offer
        // all of them.
        EXPECT_EQ(d.Years()->findText(QStringLiteral("All Years")), -1);
        return int(QDialog::Rejected);
    });
    CFrequencyTable frequency;
    frequency.Attach(&m_doc);
    EditFrequencyTable(frequency);
    EXPECT_EQ(opened, kYear);
}

TEST_F(CategoryTableViewTest, CrosstabAndFrequencyDialogRules)
{
    CDlgCrosstab crosstab;
    crosstab.m_pDoc = &m_doc;
    // The dialog is never run here, so its set-up is called by hand, after the document it reads
    // from is set.
    crosstab.OnInitDialog();
    EXPECT_FALSE(crosstab.OkButton()->isEnabled());
    // Only categorical variables, each with its column.
    for (int i = 0; i < crosstab.RowVariable()->count(); ++i)
        EXPECT_EQ(m_doc.m_dictionary.GetColumnDesc(crosstab.RowVariable()->itemData(i).toInt()).GetType(), CT_CATEGORY);
    EXPECT_EQ(crosstab.RowVariable()->findData(kScore), -1);
    FillCrosstab(crosstab);
    EXPECT_TRUE(crosstab.OkButton()->isEnabled());
    crosstab.ColumnVariable()->setCurrentIndex(-1);
    EXPECT_FALSE(crosstab.OkButton()->isEnabled());
    // The column variable is put back before the title is tried, so that the empty title alone
    // disables OK further down.
    crosstab.ColumnVariable()->setCurrentIndex(crosstab.ColumnVariable()->findData(kGender));
    crosstab.TitleEdit()->setText(QString(60, QLatin1Char('x')));
    // The title box holds 50 characters and cuts the 60 to that length.
    EXPECT_EQ(crosstab.TitleEdit()->text().size(), 50);
    crosstab.TitleEdit()->clear();
    EXPECT_FALSE(crosstab.OkButton()->isEnabled());

    CDlgFrequencyTable frequency;
    frequency.m_pDoc = &m_doc;
    frequency.OnInitDialog();
    EXPECT_FALSE(frequency.OkButton()->isEnabled());
    FillFrequencyTable(frequency);
    EXPECT_TRUE(frequency.OkButton()->isEnabled());
    frequency.VariableCombo()->setCurrentIndex(-1);
    EXPECT_FALSE(frequency.OkButton()->isEnabled());
}

TEST_F(CategoryTableViewTest, QuestionsDialogRules)
{
    CAnnualColumnDesc rank;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(90, rank));
    rank.SetType(CT_NUMBER);
    rank.SetSubTypeID(105);
    rank.AddYear(kYear);
    // The description was read into a local object, so the changes count only once it is written
    // back, and that must happen before the dialog fills its variable list.
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(90, rank));
    CDlgQuestionsTable dialog;
    dialog.m_pDoc = &m_doc;
    // Hides the group of all students, so the list holds only the two picked groups, Male and
    // Female.
    dialog.m_groups.GetFilter(1)->Hide();
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.Years()->findText(QStringLiteral("All Years")), -1);
    FillQuestionsTable(dialog);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.GroupList()->topLevelItemCount(), 2);
    // A percentile rank takes the average away; another Number variable gives it back.
    dialog.VariableCombo()->setCurrentIndex(dialog.VariableCombo()->findData(90));
    // An index of -1 would mean that variable 90 is not offered, and the checks below would then
    // test no variable at all.
    ASSERT_GE(dialog.VariableCombo()->currentIndex(), 0);
    dialog.OnSelchangeVariable();
    EXPECT_FALSE(dialog.Average()->isChecked());
    EXPECT_FALSE(dialog.Average()->isEnabled());
    dialog.VariableCombo()->setCurrentIndex(dialog.VariableCombo()->findData(kScore));
    dialog.OnSelchangeVariable();
    EXPECT_TRUE(dialog.Average()->isEnabled());
    // Average can be ticked again, but the tick that was taken away does not come back by itself.
    EXPECT_FALSE(dialog.Average()->isChecked());
    // The groups in the order of the list are the rows.
    dialog.TitleEdit()->setText(QStringLiteral("Q"));
    dialog.GroupList()->setCurrentItem(dialog.GroupList()->topLevelItem(1));
    dialog.GroupList()->topLevelItem(1)->setSelected(true);
    // TRUE moves the selected group up, so Female, second in the list, comes before Male.
    dialog.GroupList()->MoveSelectedGroup(TRUE);
    dialog.accept();
    ASSERT_EQ(dialog.m_aGroupIndexes.size(), 2u);
    // The dialog hands over indexes into its own m_groups, in the order of the list, so the name
    // has to be looked up there.
    EXPECT_EQ(dialog.m_groups.GetFilter(dialog.m_aGroupIndexes[0])->GetName(), QStringLiteral("Female"));
}

} // namespace
