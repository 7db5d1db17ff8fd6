/*
 * Renames or clears one variable of a chart project and checks what the bar chart, the variable
 * pickers and the record grid show afterwards. The document asks a prompts object for the new
 * properties; the object used here answers with a preset name and logs the reports it is told to
 * detach. A test therefore sets the name first, starts the edit next and reads the results last.
 * The document owns the report collection, which owns the chart, and the fixture keeps raw
 * pointers to both for its checks.
 */
#include "app/reports/BarChartFixture.h"

#include "app/dataentry/ColumnDescCopy.h"
#include "app/dataentry/VariableClear.h"
#include "app/dataentry/ui/DlgVariableSelectNew.h"
#include "app/document/CommandPrompts.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/RecordListCtrl.h"
#include "app/document/ui/VariablePicker.h"
#include "app/reports/BarChart.h"
#include "app/reports/ReportArchivePart.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Renames the variable it is asked about and keeps everything else.
class RenamingPrompts : public CCommandPrompts
{
public:
    // The name field has to be filled in before the edit starts, because this answer copies it
    // unchecked. Returning true stands for the user pressing OK.
    bool AskVariableProperties(int, CColumnDesc &desc, CVariableProperties &props) override
    {
        props.name = name;
        props.min = desc.GetLowerBound();
        props.max = desc.GetUpperBound();
        props.subtypeID = desc.GetSubTypeID();
        return true;
    }
    // The remaining questions get the answer of a user who cancels or says no, with -1 and nullptr
    // standing for no choice.
    bool AskNewStudent(QString &, int &, bool) override { return false; }
    bool ConfirmExistingStudent(const QString &) override { return false; }
    EditChoice AskEditExistingYear(const QString &) override { return kEditCancel; }
    bool EditStudentRecords(const QStringList &, const std::vector<int> &, int) override { return false; }
    bool ConfirmDeleteStudent(const QString &) override { return false; }
    bool AskYesNo(const QString &) override { return false; }
    bool AskSortKeys(CSortKeys &) override { return false; }
    bool AskSummaryExtract(CFilterList &, CSummaryExtractChoice &) override { return false; }
    int ChooseGoal(CGoalList &) override { return -1; }
    bool ConfirmDeleteGoal(const CGoal &) override { return false; }
    CReport *GetSelectedReport() override { return nullptr; }
    bool IsReportViewShown() override { return false; }
    bool ConfirmDeleteReport(const CReport &) override { return false; }
    // Stores the address alone. The report can be destroyed after this call, so entries are fit
    // for comparison and must not be dereferenced.
    void DetachReport(const CReport &report) override { detached.push_back(&report); }

    QString name;
    std::vector<const CReport *> detached;
};

// The chart project with its report collection and one bar chart of NRT Math by gender.
class RenamedVariableTest : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // The raw pointer is taken before std::move, which leaves the unique_ptr empty. The chart
        // below is handled the same way.
        auto reports = std::make_unique<CReportArchivePart>(&m_doc);
        m_reports = reports.get();
        m_doc.SetReportCollection(std::move(reports));
        m_doc.SetCommandPrompts(&m_prompts);
        auto chart = std::make_unique<CBarChart>();
        m_chart = chart.get();
        chart->m_aGroupIndexes = AddGenderGroups(chart->m_groupsOfInterest);
        chart->SetOperator(COperator::CreateOperator(OT_MEAN));
        chart->SetVariable(kScore);
        chart->m_nChartYear = kYear;
        chart->SetName(QStringLiteral("Scores"));
        // Has to come before AddReport, since chart no longer points to the report once it has
        // been moved into the collection.
        AttachReport(*chart);
        ASSERT_TRUE(m_reports->AddReport(std::move(chart)));
        ASSERT_TRUE(m_chart->Compute());
        // Marks the chart as computed so that a later IsComputed() of false shows that the edit
        // reset the flag, not that it was never set.
        m_chart->SetComputed(TRUE);
    }

    void TearDown() override
    {
        // m_prompts is a member of this class and is destroyed before the base class members, so
        // the document must let go of the pointer while both still exist.
        m_doc.SetCommandPrompts(nullptr);
        ChartTest::TearDown();
    }

    RenamingPrompts m_prompts;
    CReportArchivePart *m_reports = nullptr;
    CBarChart *m_chart = nullptr;
};

// Returns the first column whose heading equals the text exactly, including case, or -1 if there
// is none.
int HeaderPosition(CRecordListCtrl *grid, const QString &text)
{
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        if (grid->model()->headerData(i, Qt::Horizontal).toString() == text)
            return i;
    }
    return -1;
}

} // namespace

TEST_F(RenamedVariableTest, ARenamedVariableShowsItsNewNameInTheReportsTextVersionAfterRecompute)
{
    m_chart->BuildTextVersion();
    // Proves that the old name was in the text before the edit, so the later match must come from
    // the rename.
    ASSERT_TRUE(m_chart->m_strTextVersion.contains(QStringLiteral("Variable: \t\t\tNRT Math\r\n")));
    m_prompts.name = QStringLiteral("Maths Score");
    ASSERT_TRUE(m_doc.EditVariable(kScore));
    // The edit drops the computed state. The chart is then computed again before the text is
    // rebuilt, the order in which the new name is expected to appear.
    EXPECT_FALSE(m_chart->IsComputed());
    ASSERT_TRUE(m_chart->Compute());
    m_chart->BuildTextVersion();
    EXPECT_TRUE(m_chart->m_strTextVersion.contains(QStringLiteral("Variable: \t\t\tMaths Score\r\n")))
        << m_chart->m_strTextVersion.toStdString();
}

TEST_F(RenamedVariableTest, ARenamedVariableShowsItsNewNameInThePickers)
{
    m_prompts.name = QStringLiteral("Maths Score");
    ASSERT_TRUE(m_doc.EditVariable(kScore));
    bool listed = false;
    // An entry counts only if both column number and text match, so another variable with the same
    // name would not satisfy the check.
    for (const CVariableChoice &choice : CVariablePicker(m_doc.m_dictionary).VariableList(TRUE, 3, 63, TRUE, TRUE))
        listed = listed || (choice.column == kScore && choice.text == QStringLiteral("Maths Score"));
    EXPECT_TRUE(listed);
    // Built after the edit, so the tree is filled from a dictionary that already holds the new
    // name.
    CDlgVariableSelectNew picker(nullptr, &m_doc, FALSE, TRUE, 3, 63, 0);
    ASSERT_TRUE(picker.OnInitDialog());
    ASSERT_TRUE(picker.SelectColumn(kScore));
    EXPECT_EQ(picker.Tree()->currentItem()->text(0), QStringLiteral("Maths Score"));
}

TEST_F(RenamedVariableTest, TheGridsEditThisVariableRenamesItsHeading)
{
    CJOVView view(&m_doc);
    CRecordListCtrl *grid = view.GetRecordList();
    CColumnLayout &layout = m_doc.m_preferences.m_layoutGrid;
    layout.InsertColumn(kScore, 0);
    // The layout was changed directly, so the grid has to rebuild its columns before the new
    // heading can be looked up.
    grid->RebuildColumns();
    const int position = HeaderPosition(grid, QStringLiteral("NRT Math"));
    // Rules out both -1, heading not found, and the grid's first column.
    ASSERT_GT(position, 0);
    // The edit command takes its variable from this layout position, as a right click on the
    // heading would set it.
    layout.m_nContextColumn = position;
    m_prompts.name = QStringLiteral("Maths Score");
    grid->OnEditVariable();
    // Reads the same position as before, so the heading must have changed in place, without the
    // column moving.
    EXPECT_EQ(grid->model()->headerData(position, Qt::Horizontal).toString(), QStringLiteral("Maths Score"));
    EXPECT_EQ(m_doc.m_dictionary.GetColName(kScore), QStringLiteral("Maths Score"));
}

TEST_F(RenamedVariableTest, ClearingWithoutEliminateKeepsTheReportAndMarksItsDataGone)
{
    CAnnualColumnDesc desc;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, desc));
    ASSERT_TRUE(CVariableClear::Clear(m_doc, kScore, desc, FALSE).done);
    // The count is asserted first because m_chart may be used below only while the collection
    // still owns the chart.
    ASSERT_EQ(m_reports->GetCount(), 1);
    EXPECT_FALSE(m_chart->IsDataAvailable());
    EXPECT_TRUE(m_prompts.detached.empty());
}

TEST_F(RenamedVariableTest, ClearingWithEliminateRemovesTheReportsThatUseTheVariable)
{
    auto other = std::make_unique<CBarChart>();
    other->m_aGroupIndexes = AddGenderGroups(other->m_groupsOfInterest);
    other->SetOperator(COperator::CreateOperator(OT_MEAN));
    // This second chart uses a different variable, so it has to survive the clearing of kScore.
    other->SetVariable(kDecimal);
    AttachReport(*other);
    const CReport *kept = other.get();
    ASSERT_TRUE(m_reports->AddReport(std::move(other)));
    // Remembers the address for the comparison below. The chart leaves the collection during
    // Clear, so neither this pointer nor m_chart is dereferenced afterwards.
    const CReport *removed = m_chart;

    CAnnualColumnDesc desc;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, desc));
    ASSERT_TRUE(CVariableClear::Clear(m_doc, kScore, desc, TRUE).done);
    ASSERT_EQ(m_reports->GetCount(), 1);
    EXPECT_EQ(m_reports->GetAt(0), kept);
    // Comparing whole vectors demands exactly one detach call, for the removed chart and not for
    // the kept one.
    EXPECT_EQ(m_prompts.detached, std::vector<const CReport *>{removed});
    EXPECT_TRUE(kept->IsDataAvailable());
}
