// The school performance report's question builders: each makes its fixed list of child
// reports, set up for the question, and hands them to the report collection.

#include "app/studentreports/RptSchoolPerformance.h"

#include "app/base/JOVApp.h"
#include "app/charts/RptFloatingBar.h"
#include "app/database/CategoryValue.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/OperatorMedian.h"
#include "app/groups/OperatorValue.h"
#include "app/reports/BarChart.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportCollection.h"
#include "app/reports/SlicedVariable.h"
#include "app/tables/CrossTab.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"

namespace {

const QString kSource = QStringLiteral("RptSchoolPerformance");

// Floating bars cut each score into four slices with the standard at the third.
constexpr int kFloatingBarSlices = 4;
constexpr int kFloatingBarStandard = 2;
constexpr float kCutScore = 75.0f;

// The middle value or the average, over the report's host, for no particular group.
std::unique_ptr<COperator> MakeStatistic(BOOL middleValue, COperatorHost *pHost)
{
    // The result belongs to the caller and still has no column or year. MakeTable hands it
    // straight to the table and gives those with the measures, while MakeAdvancedTable sets both
    // on the operator itself first.
    if (middleValue)
        return std::make_unique<CMedian>(0, pHost, nullptr);
    return std::make_unique<CMean>(0, pHost, nullptr);
}

} // namespace

// ---------------------------------------------------------------- shared steps

void CRptSchoolPerformance::AddChildReport(std::unique_ptr<CReport> pChild)
{
    // A null child is accepted and ignored, so a maker may return nullptr and the question still
    // goes on with its next report. Without a collection nothing is added either, and the child is
    // destroyed on return.
    CReportCollection *pCollection = GetCollection();
    if (!pChild || !pCollection)
        return;
    // The handle has to be taken before the move, because pChild is empty afterwards. It is
    // remembered only when the collection accepts the report, so the child list never names a
    // report that was turned down.
    const std::weak_ptr<CReport> handle = pChild->GetWeakHandle();
    if (pCollection->AddReport(std::move(pChild)))
        m_aChildReports.push_back(handle);
}

// The first step of each maker, run before the maker's own settings, so that later calls such as
// CalculateRange, SetVariable or GetHost work on a child that already has its document and year.
void CRptSchoolPerformance::SetUpChildReport(CReport *pChild, const QString &name, int year, const CFilterList *pGroups)
{
    pChild->Attach(m_pDoc);
    pChild->StampDate();
    pChild->SetName(name);
    pChild->SetCaption(QString());
    pChild->m_nChildReport = 1;
    pChild->SetSingleYear(m_bSingleYear);
    // A year of -1 leaves the year the child already has.
    if (year != -1)
        pChild->SetYear(year);
    // With a null pGroups the child keeps its own groups of interest. Otherwise it gets a copy,
    // and makers that need group indexes take them from that copy, not from the list passed in.
    if (pGroups)
        pChild->m_groupsOfInterest.Copy(*pGroups);
    const CReportCollection *pCollection = GetCollection();
    // The child lands in the folder that is current in the collection at build time, or gets an
    // empty folder name when there is no collection.
    pChild->SetFolder(pCollection ? pCollection->GetCurrentFolder() : QString());
}

// Appends to the list it is given and does not clear it, so BuildQuestion2 can add a further group
// behind the category ones. The groups test the column passed in, which must already be resolved
// from its code.
void CRptSchoolPerformance::AddCategoryGroups(CFilterList &groups, int column)
{
    // Hiding comes before the document check, so without a document the list ends up with its
    // filter 1 hidden and no category groups. The hidden filter stays in the list and keeps its
    // position, but GetVisibleGroupIndexes passes over it.
    if (CFilter *pAll = groups.GetFilter(1))
        pAll->Hide();
    if (!m_pDoc)
        return;
    CDatabaseDesc *pDictionary = &m_pDoc->m_dictionary;
    CCategoryArray categories;
    pDictionary->GetCategoryArray(column, categories, TRUE);
    for (int i = 0; i < categories.GetSize(); ++i) {
        // The condition is built on the category's stored database value, not on its position i in
        // the array. With three categories above the limit, three groups are appended in array
        // order.
        const int value = categories.GetDBValue(i);
        // "Missing" and "Not Applicable" are never a group of their own.
        if (value <= CATEGORY_NOT_APPLICABLE)
            continue;
        auto pGroup = std::make_unique<CVariableFilter>(&groups);
        pGroup->SetCondition(column, VS_CATEGORY, pDictionary, value);
        groups.AddVariableFilter(std::move(pGroup));
    }
}

// The results are positions in this very list, hidden groups counted, so they fit only this list
// or a copy with the same order. If the filter at index 1 is hidden and those at 2, 3 and 4 are
// visible, the result holds 2, 3 and 4. Earlier content of the vector is dropped.
void CRptSchoolPerformance::GetVisibleGroupIndexes(const CFilterList &groups, std::vector<int> &indexes)
{
    indexes.clear();
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> found;
    groups.FindFilters(found, visible);
    for (const CFilter *pGroup : found)
        indexes.push_back(groups.IndexOf(pGroup));
}

// The caller owns the new list and can use it for several children, as the question builders do.
// The code is resolved here, so callers pass a role code and not a column.
std::unique_ptr<CFilterList> CRptSchoolPerformance::CategoryGroups(int code)
{
    auto pGroups = std::make_unique<CFilterList>();
    AddCategoryGroups(*pGroups, ResolveVariable(code));
    return pGroups;
}

// Keeps the order and any repeats of the codes, so entry i of the result belongs to code i. A code
// without a mapping of its own gives the code itself, for example 89 gives column 89.
std::vector<int> CRptSchoolPerformance::Columns(const std::vector<int> &codes) const
{
    std::vector<int> columns;
    for (const int code : codes)
        columns.push_back(ResolveVariable(code));
    return columns;
}

// Follows the same order as Columns, so the names in a report's title line up with its columns.
QString CRptSchoolPerformance::JoinedNames(const std::vector<int> &codes) const
{
    QStringList names;
    for (const int code : codes)
        names << Name(code);
    return names.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- makers

std::unique_ptr<CReport> CRptSchoolPerformance::MakePie(const QString &name, int column, int year, BOOL showCounts,
                                                        BOOL ignoreBlank)
{
    auto pPie = std::make_unique<CPie>();
    SetUpChildReport(pPie.get(), name, year, nullptr);
    pPie->SetVariable(column);
    // The pie has a data year of its own besides the report year set in SetUpChildReport. It
    // receives the year as passed, even when that is -1 and the report year was left alone.
    pPie->m_nDataYear = year;
    pPie->m_bShowCounts = showCounts;
    pPie->m_bIgnoreBlank = ignoreBlank;
    return pPie;
}

// Takes the column variable before the row variable, the reverse of the pairs in BuildQuestion1.
// One flag switches row and column percentages together, another switches missing values on both
// sides, and "Not Applicable" is off on both.
std::unique_ptr<CReport> CRptSchoolPerformance::MakeCrosstab(const QString &name, int columnVariable, int rowVariable,
                                                             int year, BOOL percentages, BOOL includeMissing)
{
    auto pCrosstab = std::make_unique<CSurrealCrosstab>();
    SetUpChildReport(pCrosstab.get(), name, year, nullptr);
    pCrosstab->SetColumnVariable(columnVariable);
    pCrosstab->SetRowVariable(rowVariable);
    pCrosstab->SetCrosstabYear(year);
    pCrosstab->m_bPercentInRow = percentages;
    pCrosstab->m_bPercentInColumn = percentages;
    pCrosstab->m_bRowMissing = includeMissing;
    pCrosstab->m_bColumnMissing = includeMissing;
    pCrosstab->m_bRowNotApplicable = FALSE;
    pCrosstab->m_bColumnNotApplicable = FALSE;
    return pCrosstab;
}

std::unique_ptr<CReport> CRptSchoolPerformance::MakeTable(const QString &name, int year,
                                                          const std::vector<int> &columns, CFilterList *pRowGroups,
                                                          BOOL middleValue, BOOL longitudinal)
{
    auto pTable = std::make_unique<CTable>();
    SetUpChildReport(pTable.get(), name, year, nullptr);
    // Each measure carries its own year next to its column, and the measures keep the order of the
    // columns passed in.
    std::vector<CVariableItem> measures;
    for (const int column : columns)
        measures.push_back(CVariableItem{column, year, -1});
    // A setter that fails is only logged. The remaining steps still run and the table is still
    // returned, so the child joins the collection with whatever settings did take hold.
    if (!pTable->SetOperator(MakeStatistic(middleValue, pTable->GetHost())))
        CJOVApp::LogError(QStringLiteral("Problem setting Table Operator."), kSource, __LINE__);
    if (!pTable->SetMeasures(&measures, FALSE))
        CJOVApp::LogError(QStringLiteral("Problem setting Table Measures (Columns)."), kSource, __LINE__);
    if (!pTable->SetRowFilters(pRowGroups, FALSE))
        CJOVApp::LogError(QStringLiteral("Problem setting Table Row Filters."), kSource, __LINE__);
    pTable->m_bLongitudinal = longitudinal;
    return pTable;
}

std::unique_ptr<CReport> CRptSchoolPerformance::MakeHistogram(const QString &name, int year, int column,
                                                              BOOL normalCurve, BOOL meanAndDeviation)
{
    auto pHistogram = std::make_unique<CHistogram>();
    SetUpChildReport(pHistogram.get(), name, year, nullptr);
    pHistogram->m_bShowNormalCurve = normalCurve;
    pHistogram->m_bShowMeanSD = meanAndDeviation;
    pHistogram->m_nDataYear = year;
    pHistogram->m_nColumn = column;
    // CalculateRange takes no arguments, so the column and year have to be on the histogram before
    // this call. A result of -1 signals failure and is logged.
    const float width = pHistogram->CalculateRange();
    if (width == -1.0f)
        CJOVApp::LogError(QStringLiteral("Problem setting up Histogram Report."), kSource, __LINE__);
    pHistogram->SetIntervalWidth(width);
    return pHistogram;
}

// Works in two ways. Without groups the chart compares variables, as in question 2 with four
// scores in one chart; with groups it compares the visible groups, and the callers then pass a
// single column per chart.
std::unique_ptr<CReport> CRptSchoolPerformance::MakeFloatingBar(const QString &name, int year,
                                                                const std::vector<int> &columns,
                                                                const CFilterList *pGroups)
{
    auto pChart = std::make_unique<CRptFloatingBar>();
    SetUpChildReport(pChart.get(), name, year, pGroups);
    pChart->m_bVariablesMode = pGroups ? FALSE : TRUE;
    if (pGroups) {
        // This acts on the chart's own copy and must come before the indexes are collected, or
        // filter 1 would be among the bars if the caller had left it visible.
        if (CFilter *pAll = pChart->m_groupsOfInterest.GetFilter(1))
            pAll->Hide();
        GetVisibleGroupIndexes(pChart->m_groupsOfInterest, pChart->m_aGroupIndexes);
    }
    for (const int column : columns) {
        CSlicedVariable variable;
        // Only in variables mode does each variable carry a year; with groups the year is the one
        // SetUpChildReport gave the chart.
        if (!pGroups)
            variable.m_nYear = year;
        // The column is set before the default slices are asked for, since SetDefaultSlices is not
        // told the column. Each variable is finished before push_back stores a copy of it.
        variable.SetVariable(column, m_pDoc ? &m_pDoc->m_dictionary : nullptr);
        variable.SetDefaultSlices(kFloatingBarSlices, kFloatingBarStandard, m_pDoc);
        pChart->m_aVariables.push_back(variable);
    }
    return pChart;
}

std::unique_ptr<CReport> CRptSchoolPerformance::MakeQuestionsTable(const QString &name, int year, int column,
                                                                   const CFilterList &groups, BOOL average,
                                                                   BOOL howMany, BOOL middleScore, BOOL percent)
{
    auto pTable = std::make_unique<CQuestionsTable>();
    SetUpChildReport(pTable.get(), name, year, &groups);
    pTable->m_strTitle = name;
    // The indexes come from the table's own copy of the groups, made in SetUpChildReport, so they
    // must be collected after that call.
    GetVisibleGroupIndexes(pTable->m_groupsOfInterest, pTable->m_aGroupIndexes);
    pTable->SetVariable(column);
    pTable->m_nYear = year;
    pTable->m_bAverage = average;
    pTable->m_bCounts = howMany;
    pTable->m_bMiddleScore = middleScore;
    pTable->m_bPercent = percent;
    return pTable;
}

// Accepts the mean, the median and the percent above a cut score. Any other type is logged and
// gives nullptr, which AddChildReport ignores. The cut score has an effect only for
// OT_PERCENT_ABOVE.
std::unique_ptr<CReport> CRptSchoolPerformance::MakeBarChart(const QString &name, int year, int column,
                                                             int operatorType, const CFilterList &groups,
                                                             float cutScore)
{
    if (operatorType != OT_MEAN && operatorType != OT_PERCENT_ABOVE && operatorType != OT_MEDIAN) {
        CJOVApp::LogError(QStringLiteral("Illegal operator type given to MakeBarChart."), kSource, __LINE__);
        return nullptr;
    }
    auto pChart = std::make_unique<CBarChart>();
    SetUpChildReport(pChart.get(), name, year, &groups);
    pChart->m_nChartYear = year;
    pChart->SetVariable(column);
    GetVisibleGroupIndexes(pChart->m_groupsOfInterest, pChart->m_aGroupIndexes);
    COperatorHost *pHost = pChart->GetHost();
    switch (operatorType) {
    case OT_MEAN: pChart->SetOperator(std::make_unique<CMean>(0, pHost, nullptr)); break;
    case OT_PERCENT_ABOVE:
        pChart->m_fCutScore = cutScore;
        pChart->SetOperator(std::make_unique<CPercentAbove>(0, pHost, nullptr));
        break;
    // The check at the top lets only three types through, so this branch is the median. A type
    // newly allowed there needs its own case here, or it would silently become a median.
    default: pChart->SetOperator(std::make_unique<CMedian>(0, pHost, nullptr)); break;
    }
    return pChart;
}

// Crosses two group lists and shows one statistic of a single column in the cells. The groups do
// not pass through SetUpChildReport, because rows and columns need separate lists.
std::unique_ptr<CReport> CRptSchoolPerformance::MakeAdvancedTable(const QString &name, int year,
                                                                  const CFilterList &rowGroups,
                                                                  const CFilterList &columnGroups, int column,
                                                                  BOOL middleValue)
{
    auto pTable = std::make_unique<CCrossTab>();
    SetUpChildReport(pTable.get(), name, year, nullptr);
    std::unique_ptr<COperator> pOperator = MakeStatistic(middleValue, pTable->GetHost());
    // Unlike MakeTable, which gives column and year as measures, here the operator carries both
    // itself. They must be set before the move, which leaves pOperator empty.
    pOperator->SetVariable(column, 0);
    pOperator->SetYear(year, 0);
    pTable->SetOperator(std::move(pOperator));
    std::vector<int> rows;
    GetVisibleGroupIndexes(rowGroups, rows);
    std::vector<int> columns;
    GetVisibleGroupIndexes(columnGroups, columns);
    // The first argument picks the side: FALSE for rows, TRUE for columns. Each index vector must
    // come from the list passed with it.
    pTable->SetGroups(FALSE, &rowGroups, &rows);
    pTable->SetGroups(TRUE, &columnGroups, &columns);
    return pTable;
}

std::unique_ptr<CReport> CRptSchoolPerformance::MakePercentileBarChart(const QString &name, int year, int column,
                                                                       const CFilterList &groups, int sections,
                                                                       BOOL showCount)
{
    auto pChart = std::make_unique<CPercentileBarChart>();
    SetUpChildReport(pChart.get(), name, year, nullptr);
    pChart->m_nChartYear = year;
    pChart->SetSectionCount(sections);
    pChart->m_bShowCounts = showCount;
    pChart->SetVariable(column);
    std::vector<int> indexes;
    // The indexes refer to the caller's list and not to a copy in the chart, so SetGroups receives
    // that same list along with them.
    GetVisibleGroupIndexes(groups, indexes);
    pChart->SetGroups(groups, indexes);
    return pChart;
}

// ---------------------------------------------------------------- the questions

BOOL CRptSchoolPerformance::BuildQuestion1()
{
    // Makes up to eight children, five pies and three crosstabs. A child that cannot join is
    // dropped by AddChildReport without changing the result, which holds for the other questions
    // too.
    const QString prefix = QStringLiteral("Demographics: ");
    for (const int code : {SPV_GRADE, SPV_GENDER, SPV_ETHNICITY, SPV_LANGUAGE, SPV_LUNCH})
        AddChildReport(MakePie(prefix + Name(code), ResolveVariable(code), m_nYear, TRUE, TRUE));
    const std::pair<int, int> crosstabs[] = {
        {SPV_GRADE, SPV_ETHNICITY}, {SPV_ETHNICITY, SPV_GENDER}, {SPV_GRADE, SPV_GENDER}};
    // Each pair is rows first, then columns, and the title reads the same way. The pair {26, 7}
    // puts the column for code 26 in the rows and the one for code 7 in the columns, so the
    // arguments are swapped for MakeCrosstab.
    for (const auto &[rows, columns] : crosstabs)
        AddChildReport(MakeCrosstab(prefix + Name(rows) + QStringLiteral(" by ") + Name(columns),
                                    ResolveVariable(columns), ResolveVariable(rows), m_nYear, FALSE, FALSE));
    return TRUE;
}

BOOL CRptSchoolPerformance::BuildQuestion2()
{
    const QString prefix = QStringLiteral("Performance: ");
    // The last code is 92 + 6 = 98, which has no enumerator of its own. The order here fixes the
    // order of the table columns, the floating bar's variables and the histograms.
    const std::vector<int> codes = {SPV_NRT_MATH, SPV_NRT_LANGUAGE_ARTS, SPV_OPTIONAL_SCORE_1,
                                    SPV_OPTIONAL_SCORE_1 + 6};
    const std::unique_ptr<CFilterList> pEthnicity = CategoryGroups(SPV_ETHNICITY);
    // Adds one more row behind the category groups, whose condition is VS_VALID on the same column
    // instead of a single category. It takes no category value, hence the -1.
    auto pValid = std::make_unique<CVariableFilter>(pEthnicity.get());
    pValid->SetCondition(ResolveVariable(SPV_ETHNICITY), VS_VALID, m_pDoc ? &m_pDoc->m_dictionary : nullptr, -1);
    pEthnicity->AddVariableFilter(std::move(pValid));

    AddScoreTable(prefix, codes, *pEthnicity);
    // The null groups select variables mode, so all four scores share one chart. With the table
    // and four histograms the question makes up to six children.
    AddChildReport(MakeFloatingBar(prefix + JoinedNames(codes), m_nYear, Columns(codes), nullptr));
    for (const int code : codes)
        AddChildReport(MakeHistogram(prefix + Name(code), m_nYear, ResolveVariable(code), TRUE, TRUE));
    return TRUE;
}

// Makes one table and two reports per code, so four codes give up to 1 + 4 + 4 = 9 children and
// two codes give 5. All of them use the same set of grade groups.
void CRptSchoolPerformance::BuildGradePerformance(const QString &prefix, const std::vector<int> &codes)
{
    const std::unique_ptr<CFilterList> pGrades = CategoryGroups(SPV_GRADE);
    AddScoreTable(prefix, codes, *pGrades);
    for (const int code : codes)
        AddChildReport(MakeFloatingBar(prefix + Name(code), m_nYear, {ResolveVariable(code)}, pGrades.get()));
    // The flags leave the average out and turn on counts, middle score and percent. These tables
    // bear the same names as the floating bars above, so a name alone does not tell the two apart.
    for (const int code : codes)
        AddChildReport(
            MakeQuestionsTable(prefix + Name(code), m_nYear, ResolveVariable(code), *pGrades, FALSE, TRUE, TRUE, TRUE));
}

BOOL CRptSchoolPerformance::BuildQuestion3()
{
    BuildGradePerformance(QStringLiteral("Reading/Math: "),
                          {SPV_NRT_MATH, SPV_NRT_LANGUAGE_ARTS, SPV_PBA_MATH, SPV_PBA_LANGUAGE_ARTS});
    return TRUE;
}

BOOL CRptSchoolPerformance::BuildQuestion4()
{
    // These codes lie between SPV_OPTIONAL_SCORE_1 and SPV_OPTIONAL_SCORE_8 and have no
    // enumerators. They are still role codes that go through ResolveVariable, not fixed columns.
    BuildGradePerformance(QStringLiteral("Science/Social: "), {93, 94, 95, 96});
    return TRUE;
}

BOOL CRptSchoolPerformance::BuildQuestion5()
{
    // The grade's name is looked up when the question is built, so the title follows the column
    // mapped to that role at that moment.
    BuildGradePerformance(QStringLiteral("Writing by ") + Name(SPV_GRADE) + QStringLiteral(": "),
                          {SPV_OPTIONAL_SCORE_8, 97});
    return TRUE;
}

namespace {
// Shared by questions 6 to 8, with 92 + 6 = 98 in the middle. A code added here gives each of
// those questions a further table column and a further report in each per-score series.
const std::vector<int> kStandardScores = {SPV_NRT_MATH, SPV_OPTIONAL_SCORE_1 + 6, SPV_NRT_LANGUAGE_ARTS};
} // namespace

// Gives one table for all codes together, with the groups as rows and the scores as columns. The
// flags ask for the middle value and a table that is not longitudinal.
void CRptSchoolPerformance::AddScoreTable(const QString &prefix, const std::vector<int> &codes, CFilterList &rows)
{
    AddChildReport(MakeTable(prefix + JoinedNames(codes), m_nYear, Columns(codes), &rows, TRUE, FALSE));
}

void CRptSchoolPerformance::AddAdvancedTables(const QString &prefix, const CFilterList &rows,
                                              const CFilterList &columns, BOOL middleValue)
{
    for (const int code : kStandardScores)
        AddChildReport(
            MakeAdvancedTable(prefix + Name(code), m_nYear, rows, columns, ResolveVariable(code), middleValue));
}

void CRptSchoolPerformance::AddPercentAtOrAboveCharts(const QString &prefix, const CFilterList &groups)
{
    // The "75" in the title is plain text, while the calculation uses kCutScore. Both must change
    // together, or the title would name another limit than the one applied.
    for (const int code : kStandardScores)
        AddChildReport(MakeBarChart(prefix + Name(code) + QStringLiteral(" >= 75"), m_nYear, ResolveVariable(code),
                                    OT_PERCENT_ABOVE, groups, kCutScore));
}

BOOL CRptSchoolPerformance::BuildQuestion6()
{
    const QString prefix = Name(SPV_GENDER) + QStringLiteral(" Performance: ");
    const std::unique_ptr<CFilterList> pGenders = CategoryGroups(SPV_GENDER);
    const std::unique_ptr<CFilterList> pGrades = CategoryGroups(SPV_GRADE);
    // One table, three floating bars and three advanced tables, up to seven children. The gender
    // groups serve as table rows, as bars and as the rows of the advanced tables.
    AddScoreTable(prefix, kStandardScores, *pGenders);
    for (const int code : kStandardScores)
        AddChildReport(MakeFloatingBar(prefix + Name(code), m_nYear, {ResolveVariable(code)}, pGenders.get()));
    // Crosses gender in the rows with grade in the columns, so these titles name both roles
    // instead of using the shared prefix.
    AddAdvancedTables(Name(SPV_GENDER) + QStringLiteral(" Performance by ") + Name(SPV_GRADE) + QStringLiteral(": "),
                      *pGenders, *pGrades, TRUE);
    return TRUE;
}

BOOL CRptSchoolPerformance::BuildQuestion7()
{
    const QString prefix = Name(SPV_ETHNICITY) + QStringLiteral(" Performance: ");
    const std::unique_ptr<CFilterList> pEthnicity = CategoryGroups(SPV_ETHNICITY);
    const std::unique_ptr<CFilterList> pGrades = CategoryGroups(SPV_GRADE);
    // Three percentile bar charts with five sections and no counts come first, followed by three
    // advanced tables, one score table and three bar charts, up to ten children.
    for (const int code : kStandardScores)
        AddChildReport(
            MakePercentileBarChart(prefix + Name(code), m_nYear, ResolveVariable(code), *pEthnicity, 5, FALSE));
    // FALSE asks for the mean here, while questions 6 and 8 ask for the median. The score table
    // that follows still shows the median, so the two need not agree for the same group.
    AddAdvancedTables(prefix, *pEthnicity, *pGrades, FALSE);
    AddScoreTable(prefix, kStandardScores, *pEthnicity);
    AddPercentAtOrAboveCharts(prefix, *pEthnicity);
    return TRUE;
}

BOOL CRptSchoolPerformance::BuildQuestion8()
{
    const QString prefix = Name(SPV_LUNCH) + QStringLiteral(": ");
    const std::unique_ptr<CFilterList> pLunch = CategoryGroups(SPV_LUNCH);
    const std::unique_ptr<CFilterList> pGrades = CategoryGroups(SPV_GRADE);
    // Three bar charts, one score table and three advanced tables, up to seven children, all with
    // the lunch groups as bars or rows. The grade groups are used only as columns of the advanced
    // tables.
    AddPercentAtOrAboveCharts(prefix, *pLunch);
    AddScoreTable(prefix, kStandardScores, *pLunch);
    AddAdvancedTables(prefix, *pLunch, *pGrades, TRUE);
    return TRUE;
}
