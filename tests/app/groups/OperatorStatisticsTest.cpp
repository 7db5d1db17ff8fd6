// Every value operator over a table of cells, one school per cell.

#include "OperatorTestFixture.h"

#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/OperatorCount.h"
#include "app/groups/OperatorMedian.h"
#include "app/groups/OperatorValue.h"

#include <cmath>
#include <vector>

namespace {

constexpr int M = 2000000000; // missing Number value
// A cell with nothing but missing values is expected to report this as its minimum and the
// negative of it as its maximum. Both are exact as float and fit into an int.
constexpr float kNone = 2000000000.0f;

struct Case
{
    const char *name;
    std::vector<int> scores;
    // Expected: mean, median, minimum, maximum, standard deviation, percent at or above 60;
    // valid values (flag of mean, median, deviation, percent above) and values not missing
    // (flag of the extremes) decide the marks at a minimum sample of 3.
    float mean, median, min, max, deviation, above60;
    int validCount, presentCount;
};

// Deviations divide by the number of valid values less one: 2, 4, 9 has the mean 5 and the squares
// 9 + 1 + 16 = 26, and 26 / 2 gives 13 under the root. For the cut score case, 60 and 75 out of
// four values make 50 percent. The order matters, because tests pick cases by position, such as
// m_groups[4] for the cut scores, so new cases belong at the end.
const Case kCases[] = {
    {"three values", {2, 4, 9}, 5.0f, 4.0f, 2.0f, 9.0f, std::sqrt(13.0f), 0.0f, 3, 3},
    {"odd count", {7, 3, 5}, 5.0f, 5.0f, 3.0f, 7.0f, 2.0f, 0.0f, 3, 3},
    {"even count", {4, 1, 3, 2}, 2.5f, 2.5f, 1.0f, 4.0f, std::sqrt(5.0f / 3.0f), 0.0f, 4, 4},
    {"spread", {2, 4, 4, 4, 5, 5, 7, 9}, 5.0f, 4.5f, 2.0f, 9.0f, std::sqrt(32.0f / 7.0f), 0.0f, 8, 8},
    {"cut score", {59, 60, 75, 40}, 58.5f, 59.5f, 40.0f, 75.0f, std::sqrt(617.0f / 3.0f), 50.0f, 4, 4},
    {"one value", {9}, 9.0f, 9.0f, 9.0f, 9.0f, 0.0f, 0.0f, 1, 1},
    // Missing values are never values, and do not shift the middle.
    {"missing between values", {10, M, 30, M, 20}, 20.0f, 20.0f, 10.0f, 30.0f, 10.0f, 0.0f, 3, 3},
    // Out of bounds: not a valid value, but an extreme all the same.
    {"out of bounds", {10, 150, 20, 30}, 20.0f, 20.0f, 10.0f, 150.0f, 10.0f, 0.0f, 3, 4},
    {"only missing", {M, M}, 0.0f, 0.0f, kNone, -kNone, 0.0f, 0.0f, 0, 0},
};
// Taken from the table, so an added case gets its school, its row group and its checks without
// further changes.
constexpr int kCaseCount = int(sizeof(kCases) / sizeof(kCases[0]));
constexpr int kYear = 2001;

} // namespace

class OperatorStatisticsTest : public OperatorTest
{
protected:
    void SetUp() override
    {
        OperatorTest::SetUp();
        if (HasFatalFailure())
            return;
        // Case k becomes school k + 1, and each of its scores becomes a new student in kYear.
        // AddRow just collects the rows; OpenCursor writes them.
        for (int k = 0; k < kCaseCount; ++k) {
            m_groups.push_back(SchoolRows(k + 1));
            for (int score : kCases[k].scores)
                AddRow(k + 1, kYear, score);
        }
        AddRow(1, kYear + 1, 99); // another year: in no cell
        // A cell needs three values to be marked 1, so the case with one value and the one with
        // only missing values are the small cells.
        m_host.SetRecordCutoff(3);
        OpenCursor();
    }

    // The operator over one variable (the score in kYear) with one row group per case.
    void SetUpCells(COperator &op)
    {
        op.SetDocument(&m_host);
        op.SetVariable(kScore, 0);
        op.SetYear(kYear, 0);
        // The count is fixed before the filters are set. Setting a filter past the end would grow
        // the count and drop the filters already in place.
        op.SetRowCount(kCaseCount);
        for (int k = 0; k < kCaseCount; ++k)
            op.SetRowFilter(&m_groups[size_t(k)], k);
    }

    // Operators are handed pointers to these elements, so nothing may be added once SetUp is done,
    // as the vector could then move them.
    std::vector<TestRowGroup> m_groups;
};

TEST_F(OperatorStatisticsTest, EveryOperatorGivesEachCellItsStatisticAndMarksSmallCells)
{
    CMean mean;
    CMedian median;
    CMin min;
    CMax max;
    CStandardDeviation deviation;
    CPercentAbove above;
    // Must be set before Compute, which refuses to run when variable 0 has no cut score.
    // SetUpCells keeps it, since it uses the same single variable.
    above.SetCutScore(60, 0);
    COperator *all[] = {&mean, &median, &min, &max, &deviation, &above};
    for (COperator *op : all) {
        SetUpCells(*op);
        ASSERT_TRUE(op->Compute(nullptr)) << op->GetRuntimeClass()->m_lpszClassName;
        // The operator takes this from the record cutoff that SetUp gave the host.
        EXPECT_EQ(op->GetMinimumSampleSize(), 3);
    }
    for (int k = 0; k < kCaseCount; ++k) {
        const Case &c = kCases[k];
        SCOPED_TRACE(c.name);
        const int validFlag = c.validCount >= 3 ? 1 : 0;
        const int presentFlag = c.presentCount >= 3 ? 1 : 0;
        EXPECT_FLOAT_EQ(mean.GetFloatValue(0, k, 0), c.mean);
        // The integer value drops the fraction and does not round: 58.5 is expected as 58.
        EXPECT_EQ(mean.GetIntValue(0, k, 0), int(c.mean));
        EXPECT_EQ(mean.GetCellFlag(0, k, 0), validFlag);
        EXPECT_FLOAT_EQ(median.GetFloatValue(0, k, 0), c.median);
        EXPECT_EQ(median.GetIntValue(0, k, 0), int(c.median));
        EXPECT_EQ(median.GetCellFlag(0, k, 0), validFlag);
        EXPECT_FLOAT_EQ(min.GetFloatValue(0, k, 0), c.min);
        EXPECT_EQ(min.GetCellFlag(0, k, 0), presentFlag);
        EXPECT_FLOAT_EQ(max.GetFloatValue(0, k, 0), c.max);
        EXPECT_EQ(max.GetIntValue(0, k, 0), int(c.max));
        EXPECT_EQ(max.GetCellFlag(0, k, 0), presentFlag);
        // A tolerance is used here because the root and the sum of squares gather more rounding
        // than the other statistics.
        EXPECT_NEAR(deviation.GetFloatValue(0, k, 0), c.deviation, 1e-5);
        EXPECT_EQ(deviation.GetIntValue(0, k, 0), int(c.deviation));
        EXPECT_EQ(deviation.GetCellFlag(0, k, 0), validFlag);
        EXPECT_FLOAT_EQ(above.GetFloatValue(0, k, 0), c.above60);
        EXPECT_EQ(above.GetCellFlag(0, k, 0), validFlag);
    }
    // The cursor is back on its first row.
    EXPECT_EQ(m_host.GetJoinImage()->GetPosition(), 0);
}

TEST_F(OperatorStatisticsTest, CountsAndPercentsTakeEveryRowOfTheCellAgainstTheYearsPopulation)
{
    CCount count;
    CPercent percent;
    int rows = 0;
    // Adds up to 34 rows. The extra row for the year after kYear is not part of it, as the
    // population is counted for the variable's year.
    for (const Case &c : kCases)
        rows += int(c.scores.size());
    for (COperator *op : {static_cast<COperator *>(&count), static_cast<COperator *>(&percent)}) {
        SetUpCells(*op);
        ASSERT_TRUE(op->Compute(nullptr));
    }
    EXPECT_EQ(count.GetPopulationCount(0), rows);
    for (int k = 0; k < kCaseCount; ++k) {
        SCOPED_TRACE(kCases[k].name);
        const int n = int(kCases[k].scores.size()); // missing values counted like any other
        EXPECT_EQ(count.GetIntValue(0, k, 0), n);
        // Holds for the case with a single row too, although the cutoff is 3.
        EXPECT_EQ(count.GetCellFlag(0, k, 0), 1); // never too small
        // The first case has 3 of the 34 rows, about 8.82 percent.
        EXPECT_FLOAT_EQ(percent.GetFloatValue(0, k, 0), float(n * 100.0 / rows));
        EXPECT_EQ(percent.GetCellFlag(0, k, 0), 1);
    }
}

TEST_F(OperatorStatisticsTest, APercentOfAnEmptyPopulationIsNoShareAndIsMarked)
{
    CCount count;
    CPercent percent;
    for (COperator *op : {static_cast<COperator *>(&count), static_cast<COperator *>(&percent)}) {
        SetUpCells(*op);
        // No row has this year, so the population is 0 and the percent has nothing to divide by.
        // It has to follow SetUpCells, which sets kYear.
        op->SetYear(1990, 0);
        ASSERT_TRUE(op->Compute(nullptr));
        EXPECT_EQ(op->GetIntValue(0, 0, 0), 0);
        EXPECT_FLOAT_EQ(op->GetFloatValue(0, 0, 0), 0.0f);
    }
    // A count of 0 is a full answer and stays marked 1, whereas a share of nothing is marked 0.
    EXPECT_EQ(count.GetCellFlag(0, 0, 0), 1);
    EXPECT_EQ(percent.GetCellFlag(0, 0, 0), 0);
}

TEST_F(OperatorStatisticsTest, ColumnGroupsAndVariablesGetCellsOfTheirOwn)
{
    // Rows: schools 1 and 2; columns: scores below 5 and from 5 on; variables: the score in
    // kYear and in the next year.
    const TestRowGroup low([](const CRecJoinStudent &rs) { return rs.m_lNRTMath < 5; });
    const TestRowGroup high([](const CRecJoinStudent &rs) { return rs.m_lNRTMath >= 5; });
    CCount count(0, &m_host, &m_groups[0]);
    // Row 1 does not exist yet, so this grows the rows to two and loses the group given to the
    // constructor.
    count.SetRowFilter(&m_groups[1], 1);
    EXPECT_EQ(count.GetRowCount(), 2);
    count.SetRowFilter(&m_groups[0], 0); // growing the count dropped it
    count.SetColumnCount(2);
    count.SetColumnFilter(&low, 0);
    count.SetColumnFilter(&high, 1);
    count.SetVariable(kScore, 0);
    count.SetYear(kYear, 0);
    count.SetVariable(kScore, 1); // drops variable 0's year
    count.SetVariable(kScore, 0);
    count.SetYear(kYear, 0);
    count.SetYear(kYear + 1, 1);
    ASSERT_TRUE(count.Compute(nullptr));
    // School 1 in kYear: 2, 4, 9; school 2: 7, 3, 5; school 1 in the next year: 99.
    EXPECT_EQ(count.GetIntValue(0, 0, 0), 2);
    // Cells are addressed by variable, row and column, so this is the score in kYear, school 1,
    // from 5 on: just the 9.
    EXPECT_EQ(count.GetIntValue(0, 0, 1), 1);
    EXPECT_EQ(count.GetIntValue(0, 1, 0), 1);
    EXPECT_EQ(count.GetIntValue(0, 1, 1), 2);
    EXPECT_EQ(count.GetIntValue(1, 0, 0), 0);
    EXPECT_EQ(count.GetIntValue(1, 0, 1), 1);
    EXPECT_EQ(count.GetPopulationCount(1), 1);
    // The float value of a count is its share of that variable's population, here 1 of 1.
    EXPECT_FLOAT_EQ(count.GetFloatValue(1, 0, 1), 100.0f);
    // Outside the grid: nothing, and no crash.
    EXPECT_EQ(count.GetCellFlag(2, 0, 0), 0);
    EXPECT_EQ(count.GetIntValue(0, 2, 0), 0);
    EXPECT_EQ(count.GetFloatValue(0, 0, -1), 0.0f);
}

TEST_F(OperatorStatisticsTest, WithOneYearShownTheDefaultYearReplacesTheVariablesYears)
{
    CCount count;
    SetUpCells(count);
    // The variable's year is replaced when this is on and the host shows a single year. The year
    // then used is the one selected in the host.
    count.SetUseYear(TRUE);
    m_host.SetAllYears(FALSE);
    m_host.SetSelectedYear(kYear + 1);
    ASSERT_TRUE(count.Compute(nullptr));
    // The replacement is written into the variable itself and outlasts the computation, which is
    // why kYear has to be set again further down.
    EXPECT_EQ(count.GetYear(0), kYear + 1);
    EXPECT_EQ(count.GetDefaultYear(), kYear + 1);
    // The one row of that year is the extra score of 99 in school 1.
    EXPECT_EQ(count.GetIntValue(0, 0, 0), 1);
    EXPECT_EQ(count.GetPopulationCount(0), 1);

    m_host.SetAllYears(TRUE);
    count.SetYear(kYear, 0);
    ASSERT_TRUE(count.Compute(nullptr));
    EXPECT_EQ(count.GetYear(0), kYear);
    EXPECT_EQ(count.GetIntValue(0, 0, 0), 3);
}

TEST_F(OperatorStatisticsTest, TheDefaultMinimumSampleIsTen)
{
    m_host.SetRecordCutoff(10);
    CMean mean;
    SetUpCells(mean);
    mean.SetRowCount(0); // every school of the year: 29 valid values
    ASSERT_TRUE(mean.Compute(nullptr));
    // Without row groups there is still one cell, read at row 0.
    EXPECT_EQ(mean.GetCellFlag(0, 0, 0), 1);
    SetUpCells(mean); // the schools again: each has fewer than ten
    ASSERT_TRUE(mean.Compute(nullptr));
    for (int k = 0; k < kCaseCount; ++k)
        EXPECT_EQ(mean.GetCellFlag(0, k, 0), 0) << kCases[k].name;
}

TEST_F(OperatorStatisticsTest, CutScoresBelongToTheirVariableAndAnUnsetOneComputesNothing)
{
    CPercentAbove above(0, &m_host, &m_groups[4]); // 59, 60, 75, 40
    above.SetVariable(kScore, 0);
    above.SetYear(kYear, 0);
    EXPECT_FALSE(above.Compute(nullptr)); // variable 0 has no cut score
    above.SetCutScore(60, 0);
    // Index 2 grows the operator to three variables. The years and variables are therefore set
    // again below, while the cut score is checked to be still there.
    above.SetVariable(kScore, 2); // keeps the cut score of variable 0
    above.SetYear(kYear, 0);
    above.SetYear(kYear, 1);
    above.SetYear(kYear, 2);
    above.SetVariable(kScore, 0);
    above.SetVariable(kScore, 1);
    above.SetCutScore(70, 1);
    EXPECT_EQ(above.GetCutScore(0), 60);
    // Succeeds although variable 2 has no cut score, as variable 0 has one.
    ASSERT_TRUE(above.Compute(nullptr));
    EXPECT_FLOAT_EQ(above.GetFloatValue(0, 0, 0), 50.0f);
    // With the cut at 70 just the 75 remains, one of four values.
    EXPECT_FLOAT_EQ(above.GetFloatValue(1, 0, 0), 25.0f);
    // Without its own cut score a variable would count every value as above.
    EXPECT_FLOAT_EQ(above.GetFloatValue(2, 0, 0), 0.0f);
    EXPECT_EQ(above.GetCellFlag(2, 0, 0), 0);
}

TEST_F(OperatorStatisticsTest, ValueOperatorsRefuseNonNumericColumnsExceptTheMinimum)
{
    CMean mean;
    CMax max;
    CStandardDeviation deviation;
    CMedian median;
    CPercentAbove above;
    // Set so that the refusal below is due to the column and not to a missing cut score.
    above.SetCutScore(1, 0);
    COpBetween between;
    for (COperator *op : std::initializer_list<COperator *>{&mean, &max, &deviation, &median, &above, &between}) {
        op->SetDocument(&m_host);
        op->SetVariable(kGender, 0);
        EXPECT_FALSE(op->Compute(nullptr)) << op->GetRuntimeClass()->m_lpszClassName;
        // A refused computation must leave the cursor on its first row.
        EXPECT_EQ(m_host.GetJoinImage()->GetPosition(), 0);
    }
    // Refusing a column is silent and shows the user no message, unlike a type that has no
    // computation at all.
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(OperatorStatisticsTest, TheSetUpOnlyOperatorFillsItsCellsWithoutReading)
{
    COpBetween between;
    SetUpCells(between);
    ASSERT_TRUE(between.Compute(nullptr));
    // Row 3 is the school with eight scores from 2 to 9, so this value cannot have come from its
    // data.
    EXPECT_EQ(between.GetIntValue(0, 3, 0), -2000000000);
    EXPECT_FLOAT_EQ(between.GetFloatValue(0, 3, 0), -2000000000.0f);
    EXPECT_EQ(between.GetCellFlag(0, 3, 0), 1);
}

TEST_F(OperatorStatisticsTest, WithoutDocumentOrVariableNothingIsComputed)
{
    CMean mean;
    mean.SetVariable(kScore, 0);
    EXPECT_FALSE(mean.Compute(nullptr));
    mean.SetDocument(&m_host);
    // The document is now present, so the missing variable alone is what stops the second attempt.
    mean.SetVariableCount(0);
    EXPECT_FALSE(mean.Compute(nullptr));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(OperatorStatisticsTest, TypesWithoutAComputationSayTheReportCannotBeProcessed)
{
    for (int type : {OT_FREQUENCY, OT_FREQUENCY_TABLE, OT_PERCENTILE, OT_TOTAL}) {
        // Cleared for each type, because the check below expects exactly one message.
        m_messages.clear();
        std::unique_ptr<COperator> op = COperator::CreateOperator(type);
        ASSERT_TRUE(op);
        SetUpCells(*op);
        EXPECT_FALSE(op->Compute(nullptr)) << type;
        EXPECT_EQ(m_messages, QStringList{QStringLiteral("Problem processing this report.")}) << type;
    }
}

TEST_F(OperatorStatisticsTest, GroupsOfTheGroupListSelectTheirCells)
{
    CFilterList groups;
    CSimpleFilter *pHigh = groups.NewSimpleFilter();
    pHigh->SetColumn(kScore);
    pHigh->SetOperator(4); // at least
    pHigh->SetValue(60);
    // The group is not tied to a school, so its one cell draws on all cases. The out-of-bounds
    // 150, the missing values and the 99 of the next year do not enter the mean.
    CMean mean(0, &m_host, pHigh);
    mean.SetVariable(kScore, 0);
    mean.SetYear(kYear, 0);
    ASSERT_TRUE(mean.Compute(nullptr));
    EXPECT_FLOAT_EQ(mean.GetFloatValue(0, 0, 0), 67.5f); // 60 and 75
    // Two values are fewer than the cutoff of 3.
    EXPECT_EQ(mean.GetCellFlag(0, 0, 0), 0);
}

namespace {

// A longitudinal report whose cohort holds the given students.
class CohortReport : public COperatorReport
{
public:
    explicit CohortReport(QStringList students, BOOL longitudinal = TRUE)
        : m_students(std::move(students)), m_bLongitudinal(longitudinal)
    {}
    BOOL IsLongitudinal() const override { return m_bLongitudinal; }
    // Membership holds for the score column alone; a request for another column finds nobody in
    // the cohort.
    BOOL IsInLongitudinalCohort(int column, const QString &studentID) const override
    {
        return column == OperatorTest::kScore && m_students.contains(studentID) ? TRUE : FALSE;
    }

private:
    QStringList m_students;
    BOOL m_bLongitudinal;
};

} // namespace

TEST_F(OperatorStatisticsTest, ALongitudinalReportKeepsItsCellsToItsCohort)
{
    // S1-S3 are the first case's students: 2, 4, 9.
    const CohortReport cohort({QStringLiteral("S1"), QStringLiteral("S3")});
    CCount count;
    SetUpCells(count);
    ASSERT_TRUE(count.ComputeForReport(nullptr, &cohort));
    EXPECT_EQ(count.GetIntValue(0, 0, 0), 2);
    // The cohort narrows the population as well as the cells, so the two students in the cell are
    // 2 of 2 and the share is 100 percent.
    EXPECT_EQ(count.GetPopulationCount(0), 2);
    EXPECT_FLOAT_EQ(count.GetFloatValue(0, 0, 0), 100.0f);
    // A report that is not longitudinal, and the next plain computation, check no cohort.
    const CohortReport crossSectional({QStringLiteral("S1")}, FALSE);
    ASSERT_TRUE(count.ComputeForReport(nullptr, &crossSectional));
    EXPECT_EQ(count.GetIntValue(0, 0, 0), 3);
    // Run with the cohort once more, so that the plain computation after it shows that the report
    // is not remembered.
    ASSERT_TRUE(count.ComputeForReport(nullptr, &cohort));
    ASSERT_TRUE(count.Compute(nullptr));
    EXPECT_EQ(count.GetIntValue(0, 0, 0), 3);
}
