// The slice bar chart: stored form, slice counts and group scores, drawing of the banded bar
// with its scale, group lines and markers, the legend and the text version.

#include "app/charts/RptSliceBar.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/document/JOVDoc.h"
#include "app/groups/StatisticDisplay.h"
#include "app/groups/StatisticPlanner.h"
#include "app/reports/ChartAxes.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Numeric.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/TextFit.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Counts the students of one year in each slice of a single variable, works out an average or
// median for a main group and for comparison groups, and draws the scores beside one banded
// column. Draw calls Compute while m_bComputed is FALSE; ComputeScores then fills the slice counts
// and the comparison vectors, which the chart, legend and text version read. Those vectors run in
// parallel: position p is the same group in names, values, counts, sufficiency flags and marker
// shapes. Scores are kept as whole hundredths and go through ToDisplay before use. Loading clears
// m_bComputed, so a report read from an archive is computed again before it is drawn.
JOV_IMPLEMENT_SERIAL(CRptSliceBar, CReport, 0)

namespace {

const QString kSource = QStringLiteral("RptSliceBar");
const QString kFace = QStringLiteral("Verdana");
const QString kAllStudents = QStringLiteral("All students");
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kPercentileRank = 105;
// One marker shape exists per position 0 to 3 in DrawGroupMarker; raising this needs a new case
// there, since its default branch draws the diamond for whatever is left.
constexpr int kMaxMarkers = 4;

// A width of 0 leaves the character width to the font mapper, which picks it from the height. On
// failure the error is logged and FALSE makes the calling draw step give up.
BOOL MakeFont(CFont &font, int height, int width, int weight = 0)
{
    if (font.CreateFont(height, width, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return TRUE;
    CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
    return FALSE;
}

} // namespace

CRptSliceBar::CRptSliceBar() = default;

CRptSliceBar::~CRptSliceBar() = default;

// ---------------------------------------------------------------- stored form

void CRptSliceBar::Serialize(CArchive &ar)
{
    // The order of the fields below is the file format. The storing and loading branches must stay
    // in step, including the empty reserved lists, or everything read after the first difference
    // is shifted.
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strCaption << m_nSliceReserved << m_nMainValue << m_strGlobalGroupName << m_strMainGroupName
           << m_bShowCounts;
        m_mainGroup.Serialize(ar);
        m_slicedVariable.Serialize(ar);
        ar.WriteCount(m_aComparisonNames.size());
        for (const QString &name : m_aComparisonNames)
            ar << name;
        // The zero counts keep the places of lists that the loading branch still reads, so they
        // cannot be dropped without changing the format.
        ar.WriteCount(0); // reserved records
        WriteInts(ar, m_aComparisonValues);
        ar.WriteCount(0); // reserved values
        // The scores are written twice, on either side of the reserved list. Loading reads both
        // copies into the same vector, so the second one is what remains.
        WriteInts(ar, m_aComparisonValues);
        ar << m_bAverageMode;
        return;
    }
    ar >> m_strCaption >> m_nSliceReserved >> m_nMainValue >> m_strGlobalGroupName >> m_strMainGroupName >>
        m_bShowCounts;
    m_mainGroup.Serialize(ar);
    m_slicedVariable.Serialize(ar);
    // The limit passed to each count keeps a damaged file from asking for a huge list.
    const qsizetype names = ar.ReadCount(kMaxStoredItems);
    m_aComparisonNames.clear();
    for (qsizetype i = 0; i < names; ++i) {
        QString name;
        ar >> name;
        m_aComparisonNames << name;
    }
    // Reserved records take nine bytes each and are read only to move past them: a stored count of
    // 3 skips 27 bytes, which leaves the archive at the score list.
    const qsizetype records = ar.ReadCount(kMaxStoredItems);
    for (qsizetype i = 0; i < records * 9; ++i) {
        unsigned char byte = 0;
        ar >> byte;
    }
    std::vector<int> reserved;
    ReadInts(ar, m_aComparisonValues, kMaxStoredItems);
    ReadInts(ar, reserved, kMaxStoredItems);
    ReadInts(ar, m_aComparisonValues, kMaxStoredItems);
    // Data of a class version below 2 carries no mode flag, so such a report is taken as one of
    // averages.
    m_bAverageMode = TRUE;
    if (m_nClassDataVersion >= 2)
        ar >> m_bAverageMode;
    // With these vectors empty, the legend and text version leave out the group counts because the
    // sizes no longer match the scores, and IsComparisonSufficient lets the stored scores be
    // shown.
    m_aComparisonCounts.clear();
    m_aComparisonSufficient.clear();
    // The slice and group counts are not stored: the chart computes again when drawn.
    m_bComputed = FALSE;
    // The object now holds the current layout whatever version it was read from. This must come
    // after the version test above, which needs the number that was read.
    m_nClassDataVersion = GetClassDataVersion();
}

// ---------------------------------------------------------------- report interface

void CRptSliceBar::RefreshColumnDesc()
{
    if (const CDatabaseDesc *pDictionary = GetDictionary(); pDictionary && m_slicedVariable.m_nColumn >= 0)
        m_colDesc = pDictionary->GetColumnDesc(m_slicedVariable.m_nColumn);
}

QString CRptSliceBar::GetMainGroupName()
{
    const CFilter *pMain = m_mainGroup.GetCurrentFilter();
    return pMain ? pMain->GetName() : kAllStudents;
}

void CRptSliceBar::FillHeaderInfo()
{
    // The header takes the column name from m_colDesc, so the refresh has to come first.
    RefreshColumnDesc();
    m_headerInfo.m_aVariables = QStringList{m_colDesc.GetColName()};
    m_headerInfo.m_strYear = QString::number(m_nYear);
    m_headerInfo.m_strQuestion =
        m_bAverageMode ? QStringLiteral("What is the average?") : QStringLiteral("What is the middle score?");
    CReport::FillHeaderInfo();
}

// Refuses the change only when three things hold together: the new subtype is the percentile rank,
// the report shows averages, and it uses the column. A report of medians accepts the same change.
BOOL CRptSliceBar::CanChangeSubtype(int column, int subtype)
{
    // An average of percentile ranks means nothing; only this report's variable matters.
    return subtype == kPercentileRank && m_bAverageMode && UsesVariable(column) ? FALSE : TRUE;
}

std::unique_ptr<CReport> CRptSliceBar::Duplicate()
{
    // CopyTo handles the base report; the members of this class are copied one by one, so a new
    // member has to be added here as well as in Serialize. The group counts are not copied.
    auto pCopy = std::make_unique<CRptSliceBar>();
    CopyTo(pCopy.get());
    pCopy->m_aComparisonNames = m_aComparisonNames;
    pCopy->m_aComparisonValues = m_aComparisonValues;
    pCopy->m_aComparisonSufficient = m_aComparisonSufficient;
    pCopy->m_mainGroup.Copy(m_mainGroup);
    pCopy->m_nSliceReserved = m_nSliceReserved;
    pCopy->m_nMainValue = m_nMainValue;
    pCopy->m_slicedVariable = m_slicedVariable;
    pCopy->m_strCaption = m_strCaption;
    pCopy->m_bShowCounts = m_bShowCounts;
    pCopy->m_bAverageMode = m_bAverageMode;
    pCopy->m_strGlobalGroupName = m_strGlobalGroupName;
    return pCopy;
}

QString CRptSliceBar::GetGroupsOfInterest()
{
    // The names come from the stored strings, not from the current filters, and are joined in the
    // order global, main, comparison groups.
    QStringList names{m_strGlobalGroupName, m_strMainGroupName};
    names += m_aComparisonNames;
    return names.join(QStringLiteral("; "));
}

// A column counts as used when it is the sliced one or when the global, main or any comparison
// filter tests it. Filters can be null, so each is checked before it is asked.
BOOL CRptSliceBar::UsesVariable(int column)
{
    if (column == m_slicedVariable.m_nColumn)
        return TRUE;
    if (const CFilter *pGlobal = m_globalGroups.GetCurrentFilter(); pGlobal && pGlobal->UsesColumn(column))
        return TRUE;
    if (const CFilter *pMain = m_mainGroup.GetCurrentFilter(); pMain && pMain->UsesColumn(column))
        return TRUE;
    for (int i = 0; i < m_groupsOfInterest.GetSize(); ++i) {
        if (const CFilter *pGroup = m_groupsOfInterest.GetFilter(i); pGroup && pGroup->UsesColumn(column))
            return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- computation

int CRptSliceBar::ToStoredUnits(const CColumnDesc &desc, float value)
{
    float v = value;
    for (int i = 0; i < desc.GetStoredDecimalPlaces(); ++i)
        v *= 10.0f;
    return static_cast<int>(std::clamp(v + 0.5f, -2.0e9f, 2.0e9f));
}

// Undoes the shift of ToStoredUnits: 325 with two stored places gives 3.25.
float CRptSliceBar::FromStoredUnits(const CColumnDesc &desc, int stored)
{
    float v = static_cast<float>(stored);
    for (int i = 0; i < desc.GetStoredDecimalPlaces(); ++i)
        v /= 10.0f;
    return v;
}

double CRptSliceBar::ToDisplay(int kept) const
{
    return kept / 100.0;
}

// Turns a raw score into the whole hundredths that m_nMainValue and m_aComparisonValues hold. A
// shown score of 87.456 is rounded to 87.46 and kept as 8746, which ToDisplay turns back into
// 87.46. Rounding after the multiplication matters because 87.46 * 100 may fall just under 8746 in
// binary and would otherwise lose a unit.
int CRptSliceBar::ToKeptScore(double score) const
{
    const double shown = CStatisticDisplay::Round(CStatisticDisplay::ToShown(score, m_colDesc), 2);
    return ClampToInt(std::round(shown * 100.0));
}

// A missing progress display is logged but does not stop the computation; AdvanceProgress then
// does nothing.
void CRptSliceBar::BeginProgressStep(int items, const QString &caption)
{
    if (CReportProgress *pProgress = GetProgress())
        pProgress->BeginStep(items, caption);
    else
        CJOVApp::LogError(QStringLiteral("No Progress Bar available to the Slice Bar Report."), kSource, __LINE__);
}

void CRptSliceBar::AdvanceProgress(const QString &text)
{
    if (CReportProgress *pProgress = GetProgress())
        pProgress->Advance(text, 1);
}

// Returns the visible groups of interest without the one named "All students". The order of this
// list decides the position of each group in the comparison vectors and therefore its marker
// shape.
std::vector<CFilter *> CRptSliceBar::GetComparisonGroups()
{
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> candidates;
    m_groupsOfInterest.FindFiltersByName(candidates, visible);
    const auto all = std::find_if(candidates.begin(), candidates.end(),
                                  [](const CFilter *pGroup) { return pGroup->GetName() == kAllStudents; });
    if (all != candidates.end())
        candidates.erase(all);
    return candidates;
}

QString CRptSliceBar::GetYearCondition() const
{
    // The chart is of one year: the year applies with or without a global group.
    return QStringLiteral("[YEAR] = %1").arg(m_nYear);
}

// Limits the rows that enter a score to the span of the slices and to the column's valid bounds.
// Slices 1-40 and 41-100 on a column valid from 0 to 99 give BETWEEN 1 AND 100 together with
// BETWEEN 0 AND 99. Only the first low and the last high are used, so the slices must be in
// ascending order, and a value in a gap between two slices still counts towards the scores.
QString CRptSliceBar::GetRangeClause() const
{
    const QString field = m_colDesc.GetOriginalName();
    const QString valid = QStringLiteral(" [%1] BETWEEN %2 AND %3 ")
                              .arg(field)
                              .arg(m_colDesc.GetLowerBound())
                              .arg(m_colDesc.GetUpperBound());
    // Returning here also keeps front() and back() from being called on an empty list.
    if (m_slicedVariable.m_aSlices.empty())
        return valid;
    return QStringLiteral("[%1] BETWEEN %2 AND %3")
               .arg(field)
               .arg(m_slicedVariable.m_aSlices.front().m_nLow)
               .arg(m_slicedVariable.m_aSlices.back().m_nHigh) +
           QStringLiteral(" AND ") + valid;
}

BOOL CRptSliceBar::Compute()
{
    m_bSampleWarningShown = FALSE;
    // Absent data is not treated as an error: the method answers TRUE and leaves the results
    // untouched.
    if (!CheckDataAvailable())
        return TRUE;
    // From here on each way out calls EndCompute, including the one where BeginCompute itself
    // fails. A new early return has to do the same.
    if (!BeginCompute()) {
        EndCompute();
        return FALSE;
    }
    // The year must be settled before the cursor is positioned and before GetYearCondition builds
    // its text, as both read m_nYear.
    if (const COperatorHost *pHost = GetHost(); m_bSingleYear && pHost && pHost->ShowsAllYears())
        m_nYear = pHost->GetSelectedYear();
    CJoinImage *pCursor = GetJoinImage();
    if (m_slicedVariable.m_nColumn < 0 || !pCursor ||
        !pCursor->SetFilterAndYear(GetDictionary(), m_globalGroups.GetCurrentFilter(), m_nYear)) {
        ShowNoValidDataError();
        EndCompute();
        return FALSE;
    }
    const BOOL result = ComputeScores();
    EndCompute();
    return result;
}

// Works in three stages: register all variables, groups and cells with the planner, run it once,
// then read the results through the cell numbers that AddCell returned. The members holding
// results are changed only after the planner has succeeded, apart from m_bComputed, which a
// failure clears.
BOOL CRptSliceBar::ComputeScores()
{
    RefreshColumnDesc();
    const std::vector<CFilter *> groups = GetComparisonGroups();
    BeginProgressStep(0, QStringLiteral("Processing"));
    const QString global = GetGlobalWhereClause();
    const QString year = GetYearCondition();
    const QString range = GetRangeClause();
    const QString valid = QStringLiteral(" [%1] BETWEEN %2 AND %3 ")
                              .arg(m_colDesc.GetOriginalName())
                              .arg(m_colDesc.GetLowerBound())
                              .arg(m_colDesc.GetUpperBound());
    const int n = m_slicedVariable.GetSliceCount();
    const int g = static_cast<int>(groups.size());
    const int column = m_slicedVariable.m_nColumn;
    const CFilter *pMain = m_mainGroup.GetCurrentFilter();

    // Every cell at once over the year's rows of the global group: the slices' counts, each
    // comparison group's count and score, the main group's score.
    QStringList scoreConditions;
    for (const CFilter *pGroup : groups)
        scoreConditions << JoinConditions({pGroup->GetWhereClause(GetDictionary()), range});
    // The main group goes in last, at index g behind the g comparison groups, which is why
    // score(g) is its score further down. Without a main filter its own condition is empty, in
    // line with the name "All students" from GetMainGroupName.
    scoreConditions << JoinConditions({pMain ? pMain->GetWhereClause(GetDictionary()) : QString(), range});
    CStatisticPlanner planner(m_pDoc->GetDatabase());
    planner.SetScope(JoinConditions({global, year}));
    CStatVariable students;
    students.field = QStringLiteral("Student ID");
    // Counts are taken over the student field while averages and medians are taken over the sliced
    // column, so the two need separate planner variables.
    const int rows = planner.AddVariable(students);
    const int scores = planner.AddVariable(CStatVariable::FromColumn(m_colDesc, column, 0, true));
    std::vector<int> sliceCells;
    for (int i = 0; i < n; ++i)
        sliceCells.push_back(planner.AddCell(
            {EStatistic::Count, rows,
             planner.AddGroup(JoinConditions({m_slicedVariable.BuildSliceCondition(i, m_colDesc), valid}))}));
    std::vector<int> countCells;
    std::vector<int> scoreCells;
    // Count and score of a group share one planner group, so the count used for the sample check
    // describes the same rows as the score. The main group gets a count cell too, but only its
    // score is read.
    for (const QString &condition : scoreConditions) {
        const int group = planner.AddGroup(condition);
        countCells.push_back(planner.AddCell({EStatistic::Count, rows, group}));
        scoreCells.push_back(
            planner.AddCell({m_bAverageMode ? EStatistic::Average : EStatistic::Median, scores, group}));
    }
    if (!planner.Compute()) {
        // No chart of zeros as though the data were empty.
        m_bComputed = FALSE;
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FALSE;
    }
    const auto cellCount = [&](int cell) {
        // The planner's count is wider than int; values beyond INT_MAX are held at that limit
        // instead of wrapping.
        return static_cast<int>(std::clamp<qint64>(planner.GetResult(cell).count, 0, INT_MAX));
    };
    // The score in stored units.
    const auto score = [&](int k) { return planner.GetResult(scoreCells[static_cast<size_t>(k)]).stored; };

    for (int i = 0; i < n; ++i) {
        CSliceRange &slice = m_slicedVariable.m_aSlices[static_cast<size_t>(i)];
        const int count = cellCount(sliceCells[static_cast<size_t>(i)]);
        // The list is cut to a single entry because this chart has one column; the total, the
        // shares and the legend read the first entry.
        slice.m_aGroupCounts.assign(1, count);
        slice.m_nCount = count;
        AdvanceProgress(QStringLiteral("Slice %1/%2").arg(i + 1).arg(n));
    }

    m_aComparisonNames.clear();
    m_aComparisonValues.assign(static_cast<size_t>(g), 0);
    m_aComparisonCounts.assign(static_cast<size_t>(g), 0);
    m_aComparisonSufficient.assign(static_cast<size_t>(g), 0);
    const auto stored = [&](double score) { return ToKeptScore(score); };
    for (int p = 0; p < g; ++p) {
        const CFilter *pGroup = groups[static_cast<size_t>(p)];
        BeginProgressStep(n, QStringLiteral("Group: %1 (%2 of %3)").arg(pGroup->GetName()).arg(p + 1).arg(g));
        m_aComparisonNames << pGroup->GetName();
        const int count = cellCount(countCells[static_cast<size_t>(p)]);
        m_aComparisonCounts[static_cast<size_t>(p)] = count;
        const bool sufficient = CheckSampleSize(count) != FALSE;
        m_aComparisonSufficient[static_cast<size_t>(p)] = sufficient ? 1 : 0;
        // A group below the required sample size keeps 0 as a placeholder. The flag set just
        // before is what tells it from a real score of 0: the chart draws no line for it and the
        // legend shows "N.A.".
        m_aComparisonValues[static_cast<size_t>(p)] = stored(sufficient ? score(p) : 0.0);
    }
    m_nMainValue = stored(score(g));
    m_bComputed = TRUE;
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    return TRUE;
}

// ---------------------------------------------------------------- drawing

COLORREF CRptSliceBar::GetSliceColour(int index, int count)
{
    static constexpr COLORREF kPalette[6] = {RGB(0, 123, 50),  RGB(172, 203, 13), RGB(255, 255, 25),
                                             RGB(255, 191, 0), RGB(255, 102, 0),  RGB(255, 0, 0)};
    static const std::vector<int> kEntries[4] = {{0, 2, 5}, {0, 1, 2, 5}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 4, 5}};
    if (count < 3 || count > 6 || index < 0 || index >= count)
        return kBlack;
    return kPalette[kEntries[count - 3][static_cast<size_t>(index)]];
}

BOOL CRptSliceBar::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (!m_bComputed) {
        {
            CDCStateGuard saved(pDC);
            pDC->FillSolidRect(rect, kWhite);
            CRect textRect = rect;
            pDC->DrawText(QStringLiteral("Please wait - generating Slice Bar Chart ..."), &textRect,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        Compute();
    }
    // The titles, the scale and the score conversions below depend on the column description,
    // including when no computation was needed.
    RefreshColumnDesc();
    const CRect page = FitChartFrame(rect, pDC->IsPrinting());
    pDC->FillSolidRect(rect, kWhite);
    const int w = page.Width();
    const int h = page.Height();
    // The page is cut into thirteenths of its height and twelfths of its width. A page of 1200 by
    // 1300 gives the title 0-100, the subtitle 100-200 and, from 200 down, the chart on the left
    // 700 units and the legend on the remaining 500.
    CRect title = page;
    title.bottom -= h * 12 / 13;
    CRect subtitle = page;
    subtitle.top += h / 13;
    subtitle.bottom -= h * 22 / 26;
    CRect chart = page;
    chart.top += h * 2 / 13;
    chart.right -= w * 5 / 12;
    CRect legend = page;
    legend.left += w * 7 / 12;
    legend.top += h * 2 / 13;
    try {
        // The steps run from left to right and the first one that returns FALSE skips the rest, so
        // a failed legend leaves the chart undrawn.
        return DrawTitle(title, pDC) && DrawLegend(legend, pDC) && DrawChart(chart, pDC) && DrawSubtitle(subtitle, pDC);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
}

BOOL CRptSliceBar::DrawSubtitle(CRect rect, CDC *pDC)
{
    CFont font;
    if (!MakeFont(font, rect.Height() / 3, 0))
        return FALSE;
    // The guard is declared after the font and is therefore destroyed before it, so the font
    // outlives the guarded drawing.
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(rect.CenterPoint().x, rect.top, m_strGlobalGroupName + QStringLiteral(", ") + m_colDesc.GetColName());
    return TRUE;
}

// Draws the banded column from the bottom up, then the scale on its left, the group lines and
// markers on its right, and finally the main group's line with name and score.
BOOL CRptSliceBar::DrawChart(CRect A, CDC *pDC)
{
    const int W = A.Width();
    const int H = A.Height();
    const auto column = [&](int leftCut, int rightCut) {
        CRect r = A;
        r.left += leftCut;
        r.right -= rightCut;
        r.top += H / 40;
        r.bottom -= H / 20;
        return r;
    };
    // Four neighbouring strips: scale, column, group lines, main group label. A width of 360 gives
    // S 0-90, G 90-150, K 150-200 and L 200-360.
    const CRect S = column(0, W * 3 / 4);
    const CRect G = column(W / 4, W * 7 / 12);
    const CRect K = column(W * 5 / 12, W * 4 / 9);
    const CRect L = column(W * 20 / 36, 0);
    const int n = m_slicedVariable.GetSliceCount();
    // Must come before front() and back() below, which need at least one slice.
    if (n == 0)
        return TRUE;
    const bool decimal = m_colDesc.GetType() == CT_DECIMAL;
    const int lo = m_slicedVariable.m_aSlices.front().m_nLow;
    const int hi = m_slicedVariable.m_aSlices.back().m_nHigh;
    // Whole numbers count both ends, so 1 to 100 is a range of 100. The subtraction is done in
    // long long because the difference of two int bounds can exceed int.
    const long long range = std::max(static_cast<long long>(hi) - lo + 1, 1LL);
    const float loD = m_colDesc.ToDisplayValue(lo);
    const float hiD = m_colDesc.ToDisplayValue(hi);
    // A range of one value still gets a bar.
    const float rangeD = hiD - loD > 0 ? hiD - loD : 1.0f;
    const int B = G.Height();

    CDCStateGuard saved(pDC);
    std::vector<int> d(static_cast<size_t>(n), 0);
    int y = G.bottom;
    // For the lowest slice the previous bound is the lower end of the scale itself, so its height
    // runs from its low to its high; each later slice runs from the high of the one below.
    double previous = decimal ? loD : lo;
    for (int i = 0; i < n; ++i) {
        const CSliceRange &slice = m_slicedVariable.m_aSlices[static_cast<size_t>(i)];
        int height = 0;
        if (decimal) {
            const float highD = m_colDesc.ToDisplayValue(slice.m_nHigh);
            height = static_cast<int>(B * (highD - previous) / rangeD + 1.0);
            previous = highD;
        } else {
            // With slices 1-40 and 41-100 and B = 300, the first height is 39 * 300 / 100 + 1 =
            // 118 and the second 60 * 300 / 100 + 1 = 181. The extra unit is the border row that
            // neighbouring rectangles share.
            height = static_cast<int>((slice.m_nHigh - previous) * B / range + 1);
            previous = slice.m_nHigh;
        }
        // A very narrow slice still gets a visible line.
        height = std::max(height, 1);
        // The loop goes from the lowest slice up while GetSliceColour counts from the highest
        // down, hence the reversed index.
        CBrush brush(GetSliceColour(n - 1 - i, n));
        CBrush *pOld = pDC->SelectObject(&brush);
        pDC->Rectangle(G.left, y - height + 1, G.right, y + 1);
        pDC->SelectObject(pOld);
        // The next rectangle starts on the top row of this one, so the real advance is one less
        // than the height. That advance is kept in d, where the scale below uses it to put its
        // ticks exactly on the slice borders.
        y = y - height + 1;
        d[static_cast<size_t>(i)] = height - 1;
    }

    CFont scale;
    if (!MakeFont(scale, G.Height() / 25, 0))
        return FALSE;
    pDC->SelectObject(&scale);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int t = tm.tmHeight + tm.tmInternalLeading;
    const int tick = 2 * tm.tmAveCharWidth;
    const auto boundText = [&](int stored) {
        return decimal ? FormatFloat(m_colDesc.ToDisplayValue(stored), 2) : QString::number(stored);
    };
    const int x0 = S.right;
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(x0, S.bottom);
    pDC->LineTo(x0 - tick, S.bottom);
    pDC->TextOut(x0 - tick, S.bottom, boundText(lo));
    int boundary = S.bottom;
    for (int i = 0; i < n; ++i) {
        boundary -= d[static_cast<size_t>(i)];
        const QString label = boundText(m_slicedVariable.m_aSlices[static_cast<size_t>(i)].m_nHigh);
        int x = x0 - tick;
        if (i + 1 < n) {
            // A label stands on its tick and reaches up into the next slice. If that slice is no
            // taller than a line of text, this label moves one tick width further left and its
            // line is lengthened, so it does not run into the label above.
            const int offset = d[static_cast<size_t>(i + 1)] <= t ? 1 : 0;
            x = x0 - (offset + 1) * tick;
            pDC->TextOut(x, boundary, label);
        } else {
            // The topmost label hangs below its tick so that it stays inside the chart; the
            // alignment is then set back for the shared convention of the loop.
            pDC->SetTextAlign(TA_RIGHT | TA_TOP);
            pDC->TextOut(x, boundary, label);
            pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        }
        pDC->MoveTo(x0, boundary);
        pDC->LineTo(x, boundary);
    }

    // Uses the same scale as the slice heights, so a score equal to a slice border meets it: for 1
    // to 100 and B = 300, a score of 40 lies 117 units up, where the slice 1-40 ends.
    const auto offsetOf = [&](float v) {
        return decimal ? static_cast<int>((v - loD) * B / rangeD) : static_cast<int>(B * (v - lo) / double(range));
    };
    const int step = K.Width() / 6;
    std::vector<CPoint> markers(m_aComparisonValues.size(), CPoint(0, 0));
    for (size_t p = 0; p < m_aComparisonValues.size(); ++p) {
        // Values are kept in hundredths and the scale is in shown units, so they are converted
        // before the comparison with the lower bound.
        const float v = ToDisplay(m_aComparisonValues[p]);
        // A line at 0 would read as a score of 0.
        if (!IsComparisonSufficient(p))
            continue;
        if (decimal ? v < loD : static_cast<int>(v) < lo)
            continue;
        const int gy = K.bottom - offsetOf(v);
        // Each group's line ends one step further left than the one before, so markers of close
        // scores stand side by side. With K from 150 to 200 the step is 8 and the ends are 192,
        // 184, 176 and so on.
        const int end = K.right - step - step * static_cast<int>(p);
        pDC->MoveTo(G.right, gy);
        pDC->LineTo(end, gy);
        markers[p] = CPoint(end, gy);
    }
    const float mainValue = ToDisplay(m_nMainValue);
    const bool mainDrawn = decimal ? mainValue > loD : mainValue > lo;
    CPoint mainPoint;
    if (mainDrawn) {
        const int my = L.bottom - offsetOf(mainValue);
        pDC->MoveTo(G.right, my);
        pDC->LineTo(L.left, my);
        mainPoint = CPoint(L.left, my);
    }
    // Markers wait until all lines are drawn: their white filling covers lines passing behind
    // them, and a later line would cut through it. The point (0, 0) marks a group that got no
    // line.
    for (size_t p = 0; p < markers.size(); ++p) {
        if (markers[p] != CPoint(0, 0) &&
            !DrawGroupMarker(markers[p].x + step / 2, markers[p].y, static_cast<int>(p), step, pDC))
            return FALSE;
    }
    if (mainDrawn) {
        const QString name = GetMainGroupName();
        const QString value = CStatisticDisplay::Format(ToDisplay(m_nMainValue));
        // The font must fit the longer of name and score across L, with a tenth to spare, and be
        // no taller than a 25th of its height. For L of 160 by 500 and 20 characters the width is
        // 160 / 22 = 7 and the limit is 20; 7 * 225 / 100 = 15 is below that, so the font becomes
        // 15 high.
        const int c = std::max<int>(std::max(name.size(), value.size()), 1);
        int cw = static_cast<int>(L.Width() / (c * 1.1));
        int ch = L.Height() / 25;
        if (cw * 225 / 100 < ch)
            ch = cw * 225 / 100;
        else
            cw = ch * 100 / 225;
        CFont label;
        if (!MakeFont(label, ch, cw))
            return FALSE;
        const int scaleHeight = tm.tmHeight;
        const int scaleLeading = tm.tmExternalLeading;
        pDC->SelectObject(&label);
        // Both texts are right-aligned to this edge, which places the start of the wider one
        // exactly at the end of the main line.
        const int x = mainPoint.x + std::max(pDC->GetTextExtent(name).cx, pDC->GetTextExtent(value).cx);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(x, mainPoint.y - scaleHeight - scaleLeading, name);
        pDC->TextOut(x, mainPoint.y, value);
    }
    return TRUE;
}

// Draws a shape centred on (x, y): square, circle, triangle or diamond for positions 0 to 3. Other
// positions draw nothing yet return TRUE, so a fifth group keeps its line and legend row without a
// marker. Chart and legend both call this with the group's position, which keeps their shapes the
// same.
BOOL CRptSliceBar::DrawGroupMarker(int x, int y, int position, int size, CDC *pDC)
{
    if (position < 0 || position >= kMaxMarkers)
        return TRUE;
    CDCStateGuard saved(pDC);
    // The pen is 2 units at 96 dots per inch and grows with the resolution, for example to 12 at
    // 600, but never falls below 1.
    CPen pen(PS_SOLID, std::max(pDC->GetDeviceCaps(LOGPIXELSY) * 2 / 96, 1), kBlack);
    pDC->SelectStockObject(WHITE_BRUSH);
    pDC->SelectObject(&pen);
    // Adding the full size to the left edge keeps odd sizes exact: size 7 at x = 10 runs from 7 to
    // 14.
    CRect M(x - size / 2, y - size / 2, x - size / 2 + size, y - size / 2 + size);
    const CPoint c = M.CenterPoint();
    switch (position) {
    case 0: {
        CRect square = M;
        // A full square would look larger than the other shapes, so it is drawn in by 3/40 of the
        // size; below a size of 14 that rounds to 0.
        square.DeflateRect(size * 3 / 40, size * 3 / 40);
        pDC->Rectangle(square);
        break;
    }
    case 1: pDC->Ellipse(M); break;
    case 2: {
        const CPoint points[] = {{M.left, M.bottom}, {c.x, M.top}, {M.right, M.bottom}};
        pDC->Polygon(points, 3);
        break;
    }
    default: {
        const CPoint points[] = {{c.x, M.bottom}, {M.left, c.y}, {c.x, M.top}, {M.right, c.y}};
        pDC->Polygon(points, 4);
        break;
    }
    }
    return TRUE;
}

// The sum covers students inside the slices only, so the shares computed from it are shares of the
// charted students and not of the whole group.
int CRptSliceBar::GetSliceTotal() const
{
    int total = 0;
    for (const CSliceRange &slice : m_slicedVariable.m_aSlices)
        total += slice.m_aGroupCounts.empty() ? 0 : slice.m_aGroupCounts.front();
    return total;
}

bool CRptSliceBar::IsComparisonSufficient(size_t position) const
{
    // A position without a flag counts as sufficient. That is the state after loading, when the
    // scores are known but the flags are not.
    return position >= m_aComparisonSufficient.size() || m_aComparisonSufficient[position] != 0;
}

QStringList CRptSliceBar::GetScoreTexts() const
{
    QStringList texts;
    for (size_t p = 0; p < m_aComparisonValues.size(); ++p)
        texts << (IsComparisonSufficient(p) ? CStatisticDisplay::Format(ToDisplay(m_aComparisonValues[p]))
                                            : QStringLiteral("N.A."));
    return texts;
}

QStringList CRptSliceBar::GetShareTexts() const
{
    // Shares of the slices from the highest down; 0.00% when no student is in any slice.
    const int total = GetSliceTotal();
    QStringList texts;
    for (int i = m_slicedVariable.GetSliceCount() - 1; i >= 0; --i) {
        const CSliceRange &slice = m_slicedVariable.m_aSlices[static_cast<size_t>(i)];
        const int c = slice.m_aGroupCounts.empty() ? 0 : slice.m_aGroupCounts.front();
        texts << CStatisticDisplay::Format(total > 0 ? c * 100.0 / total : 0.0) + QStringLiteral("%");
    }
    return texts;
}

// Draws two tables, groups above slices. It first estimates a character width from text lengths,
// then measures the columns with the real fonts, shortens names that do not fit, and only then
// starts to draw.
BOOL CRptSliceBar::DrawLegend(CRect A, CDC *pDC)
{
    const int s = std::max(A.Height() / 27, 1);
    const int g = A.Width() / 20;
    const int m = A.Width() / 40;
    const int n = m_slicedVariable.GetSliceCount();
    // Counts exist only once the report has computed since it was read.
    const bool counts = m_bShowCounts && m_aComparisonCounts.size() == m_aComparisonValues.size();
    const QStringList scores = GetScoreTexts();
    // Names beyond the last score have no row and must not widen the name column.
    QStringList names = m_aComparisonNames.mid(0, static_cast<int>(scores.size()));
    QStringList groupCounts;
    for (size_t i = 0; i < m_aComparisonValues.size() && counts; ++i)
        groupCounts << QStringLiteral("(%1)").arg(m_aComparisonCounts[i]);
    QStringList labels;
    QStringList sliceCounts;
    // Labels and counts are collected from the highest slice down, the order that GetShareTexts
    // and GetSliceColour use, so one index serves all of them in the slice table.
    for (int i = n - 1; i >= 0; --i) {
        const CSliceRange &slice = m_slicedVariable.m_aSlices[static_cast<size_t>(i)];
        labels << slice.m_strLabel;
        sliceCounts << QStringLiteral("(%1)").arg(slice.m_aGroupCounts.empty() ? 0 : slice.m_aGroupCounts.front());
    }
    const QStringList shares = GetShareTexts();
    const QString totalText = QStringLiteral("(%1)").arg(GetSliceTotal());
    const QString header = GetScoreHeader();

    // The lower limits are the lengths of the fixed texts in each column, such as 5 for "Group", 6
    // for "Ranges" and 7 for "100.00%", so that headings fit even when the entries are short.
    const int Lv = std::max(GetLongestTextLength(scores), static_cast<int>(header.size()));
    const int Ln = std::max(GetLongestTextLength(names), 5);
    const int Lc = counts ? std::max({GetLongestTextLength(groupCounts), 1, static_cast<int>(totalText.size())}) : 0;
    const int Lp = std::max(GetLongestTextLength(shares), 7);
    const int Ll = std::max(GetLongestTextLength(labels), 6);
    const int Ls = counts ? GetLongestTextLength(sliceCounts) : 0;
    const int F = A.Width() - s - m - g - (counts ? g : 0);
    // The table with more characters decides the width. With F = 443, 27 characters in the group
    // table and 19 in the slice table, the results are 12 and 17, so 12 is taken.
    int cw =
        std::min(static_cast<int>(F / double(Lv + Ln + Lc) / 1.3), static_cast<int>(F / double(Lp + Ll + Ls) / 1.3));
    int ch = s;
    // Height and width keep the ratio 225 to 100. For s = 20 and cw = 12 the height would be 27,
    // which is more than a row allows, so the height stays 20 and the width drops to 8.
    if (cw * 225 / 100 > ch)
        cw = ch * 100 / 225;
    else
        ch = cw * 225 / 100;
    // Long names would shrink the font past reading: the names are cut to the room instead.
    KeepLegendLegible(pDC, s, cw, ch);
    CFont normal;
    CFont bold;
    if (!MakeFont(normal, ch, cw) || !MakeFont(bold, ch, cw, FW_BOLD))
        return FALSE;

    CDCStateGuard saved(pDC);
    pDC->SelectObject(&bold);
    // A column is as wide as its widest entry in the normal font or its bold heading, whichever is
    // larger. It leaves the selected font changed, so the callers select the one they need
    // afterwards.
    const auto widthOf = [&](const QStringList &texts, const QString &head) {
        pDC->SelectObject(&bold);
        const int headWidth = pDC->GetTextExtent(head).cx;
        return std::max(texts.isEmpty() ? 0 : GetMaxTextExtent(texts, &normal, pDC).cx, headWidth);
    };
    const int Wv = widthOf(scores, header);
    int Wn = widthOf(names, QStringLiteral("Group"));
    const int Wl = widthOf(labels, QStringLiteral("Ranges"));
    const int Wp = widthOf(shares, QStringLiteral("100.00%"));
    const int Wc = counts ? widthOf(groupCounts + QStringList{totalText}, QStringLiteral("#")) : 0;
    const int Ws = counts ? widthOf(sliceCounts, totalText) : 0;

    pDC->SelectObject(&normal);
    pDC->SetBkMode(TRANSPARENT);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int th = tm.tmHeight;
    const int il = tm.tmInternalLeading;
    const int acw = tm.tmAveCharWidth;
    // The row height r covers both the symbol and the text plus the internal leading; rows in both
    // tables advance by it.
    const int r = std::max(s, th) + il;
    // What the name column may take once symbol, gaps, score column, line overhang and any count
    // column are subtracted. It never goes below the width of the heading "Group".
    const int nameRoom = A.Width() - s - m - g - Wv - acw - (counts ? Wc + g : 0);
    if (Wn > nameRoom) {
        Wn = std::max(nameRoom, widthOf({}, QStringLiteral("Group")));
        // widthOf has just selected the bold font, while the names are drawn and must be shortened
        // in the normal one.
        pDC->SelectObject(&normal);
        for (QString &name : names)
            name = ElideText(pDC, name, Wn);
    }
    pDC->SelectStockObject(BLACK_PEN);

    const int x0 = A.left + s + m;
    // Group table.
    int y = A.top;
    pDC->SelectObject(&bold);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(x0, y, QStringLiteral("Group"));
    // From here x moves over the columns that are present; countEnd and scoreEnd are right edges,
    // because the figures are right-aligned.
    int x = x0 + Wn + g;
    const int countEnd = x + Wc;
    if (counts) {
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(countEnd, y, QStringLiteral("#"));
        x += Wc + g;
    }
    const int scoreEnd = x + Wv;
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(scoreEnd, y, header);
    y += r;
    pDC->MoveTo(A.left, y);
    pDC->LineTo(scoreEnd + acw, y);
    y += il + 1;
    pDC->SelectObject(&normal);
    for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
        const int textTop = y + (r - il - th) / 2;
        // The vertical middle of the row is used for the marker and the text alike, so they line
        // up whichever of the two is taller.
        if (!DrawGroupMarker(A.left + s / 2, y + (r - il) / 2, i, s * 25 / 36, pDC))
            return FALSE;
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        // value() gives an empty text when there are fewer names than scores, where indexing would
        // go out of range.
        pDC->TextOut(x0, textTop, names.value(i));
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        if (counts)
            pDC->TextOut(countEnd, textTop, groupCounts.value(i));
        pDC->TextOut(scoreEnd, textTop, scores[i]);
        y += r;
    }

    // Slice table.
    y += 2 * r;
    pDC->SelectObject(&bold);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(x0, y, QStringLiteral("Ranges"));
    y += r;
    const int sliceCountEnd = x0 + Wl + g + Ws;
    const int shareStart = x0 + Wl + g + (counts ? Ws + g : 0);
    const int shareEnd = shareStart + Wp;
    pDC->MoveTo(A.left, y);
    pDC->LineTo(shareEnd + acw, y);
    y += il + 1;
    pDC->SelectObject(&normal);
    for (int j = 0; j < n; ++j) {
        const int textTop = y + (r - il - th) / 2;
        CRect swatch(A.left, y + (r - il) / 2 - s / 2, A.left + s, y + (r - il) / 2 - s / 2 + s);
        // The swatch loses a sixth on each side, so one of 20 units is drawn 14 wide and those of
        // neighbouring rows do not touch.
        swatch.DeflateRect(s / 6, s / 6);
        CBrush brush(GetSliceColour(j, n));
        CBrush *pOld = pDC->SelectObject(&brush);
        pDC->Rectangle(swatch);
        pDC->SelectObject(pOld);
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(x0, textTop, labels[j]);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        if (counts)
            pDC->TextOut(sliceCountEnd, textTop, sliceCounts[j]);
        pDC->TextOut(shareEnd, textTop, shares.value(j));
        y += r;
    }
    // The line for the sum spans only the figure columns, starting one character width before
    // them.
    const int lineStart = (counts ? x0 + Wl + g : shareStart) - acw;
    pDC->MoveTo(lineStart, y);
    pDC->LineTo(shareEnd + acw, y);
    y += il + 1;
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    if (counts)
        pDC->TextOut(sliceCountEnd, y, totalText);
    pDC->TextOut(shareEnd, y, QStringLiteral("100.00%"));
    return TRUE;
}

// ---------------------------------------------------------------- text version

void CRptSliceBar::BuildTextVersion()
{
    RefreshColumnDesc();
    // Same condition as in the legend: counts appear only if there is one for each score.
    const bool counts = m_bShowCounts && m_aComparisonCounts.size() == m_aComparisonValues.size();
    QString title = GetName();
    if (!m_bSingleYear)
        title = QStringLiteral("%1, %2").arg(title).arg(m_nYear);
    // Entries 0 to 3 are global group, variable, main group and its score; the text below refers
    // to them by index, so nothing may be inserted among them.
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    QStringList lines{pGlobal ? pGlobal->GetName() : kAllStudents, m_colDesc.GetOriginalName(), GetMainGroupName(),
                      CStatisticDisplay::Format(ToDisplay(m_nMainValue))};
    const int groupsStart = static_cast<int>(lines.size());
    const QStringList scores = GetScoreTexts();
    for (size_t i = 0; i < m_aComparisonValues.size(); ++i) {
        lines << m_aComparisonNames.value(static_cast<int>(i)) << scores[static_cast<int>(i)];
        if (counts)
            lines << QStringLiteral("(%1)").arg(m_aComparisonCounts[i]);
    }
    for (const CSliceRange &slice : m_slicedVariable.m_aSlices)
        lines << QString::number(slice.m_nLow) << QString::number(slice.m_nHigh) << slice.m_strLabel
              << QString::number(slice.m_aGroupCounts.empty() ? 0 : slice.m_aGroupCounts.front());
    // The padding must wait until the list is complete, because the longest line sets the width
    // for all.
    const int width = GetLongestTextLength(lines);
    for (QString &line : lines)
        line = line.leftJustified(width, QLatin1Char(' '));
    QString text = QStringLiteral("Title             ") + title + QStringLiteral("\r\nGlobalGroup      ") + lines[0] +
                   QStringLiteral("\r\nVariable         ") + lines[1] + QStringLiteral("\r\nMain Group      ") +
                   lines[2] + QStringLiteral("\r\nMain Group Score ") + lines[3] +
                   QStringLiteral("\r\n\r\nQuestion         ") +
                   (m_bAverageMode ? QStringLiteral("What is the average? ") : QStringLiteral("What is the median? ")) +
                   QStringLiteral("\r\n\r\nScores:");
    // The stride must equal the number of entries added per group above. With counts, group 1
    // starts at 4 + 1 * 3 = 7, so its name, score and count are entries 7, 8 and 9.
    const int perGroup = counts ? 3 : 2;
    for (size_t i = 0; i < m_aComparisonValues.size(); ++i) {
        const int at = groupsStart + static_cast<int>(i) * perGroup;
        text += QStringLiteral("\r\n") + lines[at] + QStringLiteral("     ") + lines[at + 1];
        if (counts)
            text += QStringLiteral("     ") + lines[at + 2];
    }
    m_strTextVersion = text;
}
