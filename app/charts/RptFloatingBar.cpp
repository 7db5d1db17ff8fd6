// The floating bar chart: stored form, the slice counts per bar, drawing of the symmetric
// percentage axis, the stacked segments and the legend, and the text version.

#include "app/charts/RptFloatingBar.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/base/UserMessage.h"
#include "app/document/JOVDoc.h"
#include "app/groups/StatisticPlanner.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

// Counts how many students fall in each slice of a variable and draws each bar as percentages
// stacked up and down from a zero line at the standard. One of two modes decides the bars: several
// variables, each with its own year, or one variable for several groups. Compute sends all slices
// of all bars to the planner together and stores the counts inside the sliced variables;
// GetBarCounts hides the mode from the drawing code. Draw computes first if needed. DrawChart must
// then run before DrawLegend, because it sets the axes and leaves behind the segment colours that
// the legend reads.
JOV_IMPLEMENT_SERIAL(CRptFloatingBar, CReport, 0)

namespace {

const QString kSource = QStringLiteral("RptFloatingBar");
const QString kFace = QStringLiteral("Verdana");
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kFloor = RGB(160, 160, 160);

// [code][face]
constexpr COLORREF kAbove[5][3] = {{RGB(204, 231, 11), RGB(172, 199, 0), RGB(140, 167, 0)},
                                   {RGB(153, 207, 22), RGB(121, 175, 0), RGB(89, 143, 0)},
                                   {RGB(96, 174, 31), RGB(64, 142, 0), RGB(32, 110, 0)},
                                   {RGB(45, 144, 40), RGB(13, 112, 8), RGB(0, 80, 0)},
                                   {RGB(0, 102, 41), RGB(0, 70, 9), RGB(0, 38, 0)}};
// Laid out like kAbove. Each column is the one before it less 32 per channel, stopping at 0: (217,
// 43, 0) becomes (185, 11, 0) and then (153, 0, 0). Row 0 is used nearest the zero line, and
// higher rows further out.
constexpr COLORREF kBelow[5][3] = {{RGB(255, 204, 0), RGB(223, 172, 0), RGB(191, 140, 0)},
                                   {RGB(242, 145, 0), RGB(210, 113, 0), RGB(178, 81, 0)},
                                   {RGB(230, 92, 0), RGB(198, 60, 0), RGB(166, 28, 0)},
                                   {RGB(217, 43, 0), RGB(185, 11, 0), RGB(153, 0, 0)},
                                   {RGB(191, 0, 0), RGB(159, 0, 0), RGB(127, 0, 0)}};

// The angle is in tenths of a degree and serves as both escapement and orientation, so the letters
// turn with their line. A width of 0 lets GDI pick the width that suits the height. On failure the
// callers return FALSE, which ends the drawing at that step.
BOOL MakeFont(CFont &font, int height, int width, int angle = 0, int weight = 0)
{
    if (font.CreateFont(height, width, angle, angle, weight, 0, 0, 0, 0, 0, 0, PROOF_QUALITY, 0, kFace))
        return TRUE;
    CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
    return FALSE;
}

// Accepts any code: the double modulo wraps large and negative ones into the five rows, so 6 gives
// row 1 and -1 gives row 4. SegmentColours relies on this for bars with more than five slices on
// one side.
COLORREF LookUpColour(const COLORREF (&table)[5][3], int code, int face)
{
    if (face < 0 || face > 2) {
        CJOVApp::LogError(QStringLiteral("idx3D is not in the range of 0 to 3\nWill recover by assuming 0"), kSource,
                          __LINE__);
        face = 0;
    }
    return table[((code % 5) + 5) % 5][face];
}

// Measures the font currently selected, so select the font first. GDI already includes the
// internal leading in tmHeight; adding it again leaves some air between lines.
int TextLineHeight(CDC *pDC)
{
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmInternalLeading;
}

} // namespace

CRptFloatingBar::CRptFloatingBar() = default;

CRptFloatingBar::~CRptFloatingBar() = default;

// ---------------------------------------------------------------- stored form

void CRptFloatingBar::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        // The number of variables goes out before the variables themselves, since loading must
        // size the vector before it can read them. Any change of order here needs the same change
        // in the loading half below.
        ar << m_strCaption << m_bVariablesMode << m_bNumerical << m_bShowCount << static_cast<int>(m_aVariables.size());
        for (CSlicedVariable &v : m_aVariables)
            v.Serialize(ar);
        ar << m_b3D;
        m_groupsOfInterest.Serialize(ar);
        ar.WriteCount(static_cast<qsizetype>(m_aGroupIndexes.size()));
        for (const int index : m_aGroupIndexes)
            ar << index;
        return;
    }
    int n = 0;
    ar >> m_strCaption >> m_bVariablesMode >> m_bNumerical >> m_bShowCount >> n;
    // Checked before the vector is sized, so a negative or huge count from a damaged file ends in
    // an archive exception and not in a giant allocation.
    if (n < 0 || n > kMaxStoredItems)
        throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
    m_aVariables.assign(static_cast<size_t>(n), CSlicedVariable());
    m_aGroupIndexes.clear();
    for (CSlicedVariable &v : m_aVariables)
        v.Serialize(ar);
    // Only data of version 2 carries the 3D flag at this position; for any other version nothing
    // is read and the chart is three-dimensional. Reading it unconditionally would shift every
    // later field.
    if (m_nClassDataVersion == 2)
        ar >> m_b3D;
    else
        m_b3D = TRUE;
    m_groupsOfInterest.Serialize(ar);
    const qsizetype count = ar.ReadCount(kMaxStoredItems);
    m_aGroupIndexes.resize(static_cast<size_t>(count));
    for (int &index : m_aGroupIndexes)
        ar >> index;
    // The counts are not stored: the chart counts again when it is first drawn.
    m_bComputed = FALSE;
    // Set last, because the version test above still needs the number that belongs to the data
    // being read.
    m_nClassDataVersion = GetClassDataVersion();
}

// ---------------------------------------------------------------- report interface

QString CRptFloatingBar::GetColumnName(int column) const
{
    const CDatabaseDesc *pDictionary = GetDictionary();
    return pDictionary && column >= 0 ? pDictionary->GetColumnDesc(column).GetColName() : QString();
}

// Groups mode lists just the first variable, the only one it charts, and gives the report's year.
// Variables mode lists each variable with its own year, so the year field reads "Multiple Years".
// The base class is called after these fields are filled.
void CRptFloatingBar::FillHeaderInfo()
{
    m_headerInfo.m_aVariables.clear();
    if (!m_bVariablesMode) {
        if (!m_aVariables.empty())
            m_headerInfo.m_aVariables << GetColumnName(m_aVariables.front().m_nColumn);
    } else {
        for (const CSlicedVariable &v : m_aVariables)
            m_headerInfo.m_aVariables << QStringLiteral("%1 - %2").arg(GetColumnName(v.m_nColumn)).arg(v.m_nYear);
    }
    m_headerInfo.m_strYear = m_bVariablesMode ? QStringLiteral("Multiple Years") : QString::number(m_nYear);
    m_headerInfo.m_strQuestion = QStringLiteral("What % scored in each range relative to a standard?");
    CReport::FillHeaderInfo();
}

// CopyTo handles the base part, and the chart's own fields follow one by one; a new field must be
// added here or copies lose it. The copy is told to find its groups by name, so GetBarGroups no
// longer goes through the copied index list.
std::unique_ptr<CReport> CRptFloatingBar::Duplicate()
{
    auto pCopy = std::make_unique<CRptFloatingBar>();
    CopyTo(pCopy.get());
    pCopy->m_bNumerical = m_bNumerical;
    pCopy->m_aGroupNames = m_aGroupNames;
    pCopy->m_strCaption = m_strCaption;
    pCopy->m_bVariablesMode = m_bVariablesMode;
    pCopy->m_aVariables = m_aVariables;
    pCopy->m_groupsOfInterest.Copy(m_groupsOfInterest);
    pCopy->m_bShowCount = m_bShowCount;
    pCopy->m_aGroupIndexes = m_aGroupIndexes;
    pCopy->m_b3D = m_b3D;
    pCopy->m_bTakeGroupsByName = TRUE;
    return pCopy;
}

BOOL CRptFloatingBar::Attach(CJOVDoc *pDoc)
{
    if (!CReport::Attach(pDoc))
        return FALSE;
    // The group at index 1 is hidden after the base class has attached the report. The list may
    // have no such entry, hence the null test.
    if (CFilter *pAll = m_groupsOfInterest.GetFilter(1))
        pAll->Hide();
    return TRUE;
}

QString CRptFloatingBar::GetGroupsOfInterest()
{
    if (!m_bVariablesMode)
        return GetGroupNames(&m_groupsOfInterest);
    // Variables mode reports the global group whose name sorts last: with "Boys" and "Girls" the
    // answer is "Girls". The search starts from an empty string, so an unnamed group can't win,
    // and with no named group the text falls back to "All students".
    QString last;
    for (int i = 0; i < m_globalGroups.GetSize(); ++i) {
        if (const CFilter *pGroup = m_globalGroups.GetFilter(i); pGroup && pGroup->GetName() > last)
            last = pGroup->GetName();
    }
    return last.isEmpty() ? QStringLiteral("All students") : last;
}

// A column counts as used if a bar slices it, if a group in the index list filters on it, or if
// the current global group does. Indexes without a group are skipped.
BOOL CRptFloatingBar::UsesVariable(int column)
{
    for (const CSlicedVariable &v : m_aVariables) {
        if (v.m_nColumn == column)
            return TRUE;
    }
    for (const int index : m_aGroupIndexes) {
        if (const CFilter *pGroup = m_groupsOfInterest.GetFilter(index); pGroup && pGroup->UsesColumn(column))
            return TRUE;
    }
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    return pGlobal && pGlobal->UsesColumn(column) ? TRUE : FALSE;
}

// One step per bar, matching the single BeginProgressStep call that the compute methods make for
// each bar.
int CRptFloatingBar::GetProgressStepCount() const
{
    if (m_bVariablesMode)
        return static_cast<int>(m_aVariables.size());
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> groups;
    return m_groupsOfInterest.FindFilters(groups, visible);
}

// ---------------------------------------------------------------- computation

void CRptFloatingBar::BeginProgressStep(int items, const QString &caption)
{
    // A missing progress object is logged but does not stop the computation; AdvanceProgress then
    // simply does nothing.
    if (CReportProgress *pProgress = GetProgress())
        pProgress->BeginStep(items, caption);
    else
        CJOVApp::LogError(QStringLiteral("No Progress Bar available to the Floating Bar Report."), kSource, __LINE__);
}

void CRptFloatingBar::AdvanceProgress(const QString &text)
{
    if (CReportProgress *pProgress = GetProgress())
        pProgress->Advance(text, 1);
}

// The limit itself is still allowed; one slice more shows the error and returns FALSE.
BOOL CRptFloatingBar::CheckSliceCount(const CSlicedVariable &v)
{
    if (v.GetSliceCount() <= m_nMaxSlices)
        return TRUE;
    ShowTooManyCategoriesError();
    return FALSE;
}

// The caller must have sized m_aSufficient to the number of bars, as the index is not checked.
// DrawBars leaves out bars marked 0.
void CRptFloatingBar::SetSufficiency(int bar, int total)
{
    m_aSufficient[static_cast<size_t>(bar)] = CheckSampleSize(total) ? 1 : 0;
}

// Joins the slice's own condition with the column's bounds, both ends included. A value outside
// the bounds is thus counted in no slice and is missing from the bar's total too, so the
// percentages refer to values within the bounds. The dictionary must be available here.
QString CRptFloatingBar::BuildCountCondition(const CSlicedVariable &v, int j, const QStringList &rest)
{
    const CColumnDesc desc = GetDictionary()->GetColumnDesc(v.m_nColumn);
    const QString range = QStringLiteral(" [%1] BETWEEN %2 AND %3 ")
                              .arg(desc.GetOriginalName())
                              .arg(desc.GetLowerBound())
                              .arg(desc.GetUpperBound());
    return JoinConditions(QStringList{v.BuildSliceCondition(j, desc), range} + rest);
}

// Without available data it returns TRUE and counts nothing, leaving m_bComputed as it was. Once
// BeginCompute has been called, every way out passes through EndCompute, even when BeginCompute
// itself fails; a new early return must do the same.
BOOL CRptFloatingBar::Compute()
{
    m_bSampleWarningShown = FALSE;
    if (!CheckDataAvailable())
        return TRUE;
    if (!BeginCompute()) {
        EndCompute();
        return FALSE;
    }
    CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    // A single-year report takes over the year selected in the host, but only while the host shows
    // all years. This must come before the row check and the counting, which both use m_nYear.
    if (const COperatorHost *pHost = GetHost(); m_bSingleYear && pHost && pHost->ShowsAllYears())
        m_nYear = pHost->GetSelectedYear();
    // The cursor only answers whether the global group has any rows at all. The counts themselves
    // come from the planner, which works on the database directly.
    CJoinImage *pCursor = GetJoinImage();
    // In Variables mode each bar brings its own year: the group needs rows in any year.
    const BOOL rows =
        pCursor && (m_bVariablesMode ? pCursor->SetFilter(GetDictionary(), pGlobal) && pCursor->MoveFirst()
                                     : pCursor->SetFilterAndYear(GetDictionary(), pGlobal, m_nYear));
    if (!rows) {
        ShowNoValidDataError();
        EndCompute();
        return FALSE;
    }
    const BOOL result = m_bVariablesMode ? ComputeVariables() : ComputeGroups();
    EndCompute();
    return result;
}

// Answers come back parallel to the cells, so the callers can hand them out by position alone.
// Each cell counts Student ID under a bar condition and a slice condition, within the common
// scope. No cells at all is a success with an empty result.
BOOL CRptFloatingBar::CountSlices(const std::vector<SliceCell> &cells, const QString &scope, std::vector<int> &answers)
{
    answers.assign(cells.size(), 0);
    if (cells.empty())
        return TRUE;
    CStatisticPlanner planner(m_pDoc->GetDatabase());
    planner.SetScope(scope);
    // Holds the planner's handle for each cell, in cell order, since results can be read only
    // after the planner has computed.
    std::vector<int> asked;
    for (const SliceCell &cell : cells) {
        CStatVariable students;
        students.field = QStringLiteral("Student ID");
        students.year = cell.year;
        asked.push_back(planner.AddCell({EStatistic::Count, planner.AddVariable(students), planner.AddGroup(cell.bar),
                                         planner.AddGroup(cell.slice)}));
    }
    if (!planner.Compute()) {
        // No chart of zeros as though the data were empty.
        m_bComputed = FALSE;
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FALSE;
    }
    // The planner counts in 64 bits and the slices store int, so the value is clamped to
    // 0..INT_MAX instead of wrapping to a negative number.
    for (size_t k = 0; k < cells.size(); ++k)
        answers[k] = static_cast<int>(std::clamp<qint64>(planner.GetResult(asked[k]).count, 0, INT_MAX));
    return TRUE;
}

// Stops at the first bar with too many slices but keeps the work before it. With a limit of 10 and
// bars of 4, 3, 12 and 2 slices, the first two are counted and stored, then the error is shown for
// the third and FALSE returned; the fourth is not counted either.
BOOL CRptFloatingBar::ComputeVariables()
{
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    const QString G = pGlobal ? pGlobal->GetWhereClause(GetDictionary()) : QString();
    const int m = static_cast<int>(m_aVariables.size());
    // All bars start as insufficient, so those never reached stay marked 0 and DrawBars passes
    // over them.
    m_aSufficient.assign(static_cast<size_t>(m), 0);
    // The bars before one with too many slices keep their counts.
    int counted = 0;
    while (counted < m && m_aVariables[static_cast<size_t>(counted)].GetSliceCount() <= m_nMaxSlices)
        ++counted;
    // Every slice of every bar in one pass over the global group's rows; each bar has its year.
    std::vector<SliceCell> counts;
    for (int i = 0; i < counted; ++i) {
        const CSlicedVariable &v = m_aVariables[static_cast<size_t>(i)];
        // A year outside 1970-2100 asks for no year, as the year clause does.
        const int year = BuildYearClause(v.m_nYear).isEmpty() ? 0 : v.m_nYear;
        for (int j = 0; j < v.GetSliceCount(); ++j)
            counts.push_back({QString(), BuildCountCondition(v, j, {}), year});
    }
    std::vector<int> answers;
    if (!CountSlices(counts, G, answers))
        return FALSE;
    // Walks the answers in the order the cells were built: bar by bar, slice by slice. If the
    // first two bars have 3 and 4 slices, slice 0 of the second bar is answers[3]. Both loops must
    // keep the same nesting and the same limits.
    size_t next = 0;
    for (int i = 0; i < counted; ++i) {
        CSlicedVariable &v = m_aVariables[static_cast<size_t>(i)];
        const int k = v.GetSliceCount();
        // The counting is already finished here; progress moves while the answers are handed out.
        BeginProgressStep(k, QStringLiteral("%1 (%2 of %3)").arg(v.m_strName).arg(i + 1).arg(m));
        int total = 0;
        for (int j = 0; j < k; ++j) {
            v.m_aSlices[static_cast<size_t>(j)].m_nCount = answers[next];
            total += answers[next++];
            AdvanceProgress(QStringLiteral("Slice %1 of %2").arg(j + 1).arg(k));
        }
        SetSufficiency(i, total);
    }
    // When a bar stopped the count, this call is certain to fail: it is there to show the message.
    if (counted < m && !CheckSliceCount(m_aVariables[static_cast<size_t>(counted)]))
        return FALSE;
    m_bComputed = TRUE;
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    return TRUE;
}

// The result can hold null pointers when taken from the index list, because an index may no longer
// match a group. ComputeGroups checks for them before using any entry.
std::vector<CFilter *> CRptFloatingBar::GetBarGroups()
{
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> groups;
    if (m_bTakeGroupsByName) {
        m_groupsOfInterest.FindFiltersByName(groups, visible);
        return groups;
    }
    for (const int index : m_aGroupIndexes)
        groups.push_back(m_groupsOfInterest.GetFilter(index));
    return groups;
}

// Charts only the first variable. The year and the global group form the scope shared by all
// cells, so each cell carries just its group and slice conditions and a year of 0, which asks for
// none. Old names and counts are replaced only after the planner has succeeded.
BOOL CRptFloatingBar::ComputeGroups()
{
    const std::vector<CFilter *> groups = GetBarGroups();
    // A stale index or no variable leaves nothing to count.
    if (m_aVariables.empty() || groups.empty() || std::find(groups.begin(), groups.end(), nullptr) != groups.end()) {
        ShowNoValidDataError();
        return FALSE;
    }
    CSlicedVariable &v = m_aVariables.front();
    const int k = v.GetSliceCount();
    if (!CheckSliceCount(v))
        return FALSE;
    const QString W = GetGlobalWhereClause();
    const int n = static_cast<int>(groups.size());
    const QString Y = QStringLiteral("[YEAR] = %1").arg(m_nYear);
    // Every slice of every bar in one pass over the year's rows of the global group.
    std::vector<SliceCell> counts;
    for (const CFilter *pGroup : groups) {
        const QString T = pGroup->GetWhereClause(GetDictionary());
        for (int j = 0; j < k; ++j)
            counts.push_back({T, BuildCountCondition(v, j, {}), 0});
    }
    std::vector<int> answers;
    if (!CountSlices(counts, JoinConditions({W, Y}), answers))
        return FALSE;
    // From here on nothing can fail. Names, group counts and sufficiency marks are all resized to
    // the same n bars, which the drawing code needs because it uses one bar index for all three.
    m_aGroupNames.clear();
    for (CSliceRange &slice : v.m_aSlices)
        slice.m_aGroupCounts.assign(static_cast<size_t>(n), 0);
    m_aSufficient.assign(static_cast<size_t>(n), 0);
    size_t next = 0;
    for (int b = 0; b < n; ++b) {
        const CFilter *pGroup = groups[static_cast<size_t>(b)];
        m_aGroupNames << pGroup->GetName();
        BeginProgressStep(k, QStringLiteral("Group: %1 (%2 of %3)").arg(pGroup->GetName()).arg(b + 1).arg(n));
        int total = 0;
        for (int j = 0; j < k; ++j) {
            // Answers run group by group, while storage runs slice by slice. With 4 slices, group
            // 2 and slice 1 are answers[9], stored as m_aSlices[1].m_aGroupCounts[2].
            v.m_aSlices[static_cast<size_t>(j)].m_aGroupCounts[static_cast<size_t>(b)] = answers[next];
            total += answers[next++];
            AdvanceProgress(QStringLiteral("Slice %1/%2").arg(j + 1).arg(k));
        }
        SetSufficiency(b, total);
    }
    m_bComputed = TRUE;
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    return TRUE;
}

// ---------------------------------------------------------------- bars

int CRptFloatingBar::GetBarCount() const
{
    if (m_bVariablesMode)
        return static_cast<int>(m_aVariables.size());
    // In Groups mode the bars exist only as stored counts, so the number is 0 until ComputeGroups
    // has filled them. It is read from the first slice because all slices get vectors of equal
    // length.
    if (m_aVariables.empty() || m_aVariables.front().m_aSlices.empty())
        return 0;
    return static_cast<int>(m_aVariables.front().m_aSlices.front().m_aGroupCounts.size());
}

// Null for a bar out of range. In Groups mode every bar shares the first variable, and the range
// check also proves that this variable exists.
const CSlicedVariable *CRptFloatingBar::GetBarVariable(int b) const
{
    if (b < 0 || b >= GetBarCount())
        return nullptr;
    return &m_aVariables[m_bVariablesMode ? static_cast<size_t>(b) : 0];
}

// Gives one count per slice in slice order, whichever mode stored them. An unknown bar gives an
// empty vector, and a group without a stored count gives 0, so the length still equals the number
// of slices.
std::vector<int> CRptFloatingBar::GetBarCounts(int b) const
{
    std::vector<int> counts;
    const CSlicedVariable *pVariable = GetBarVariable(b);
    if (!pVariable)
        return counts;
    for (const CSliceRange &slice : pVariable->m_aSlices) {
        if (m_bVariablesMode)
            counts.push_back(slice.m_nCount);
        else
            counts.push_back(static_cast<size_t>(b) < slice.m_aGroupCounts.size()
                                 ? slice.m_aGroupCounts[static_cast<size_t>(b)]
                                 : 0);
    }
    return counts;
}

// Turns counts into percentages and into signed outer edges measured from the zero line; slices
// from index standard upward lie above it. Counts 10, 20, 30, 40 with standard 2 give edges -30,
// -20, 30, 70. An empty slice repeats its inner neighbour's edge, which DrawBarSegment recognises
// as nothing to draw. If all counts are 0, all shares and edges stay 0.
CRptFloatingBar::Segments CRptFloatingBar::LayOutSegments(const std::vector<int> &counts, int standard)
{
    Segments s;
    const int k = static_cast<int>(counts.size());
    // The clamp lets the loops below run with any input: 0 puts the whole bar above the line, k
    // puts it all below.
    s.standard = std::clamp(standard, 0, k);
    s.shares.assign(static_cast<size_t>(k), 0.0f);
    s.edges.assign(static_cast<size_t>(k), 0.0f);
    // Summed as long long, since several large int counts could overflow an int.
    const long long total = std::accumulate(counts.begin(), counts.end(), 0LL);
    for (int j = 0; j < k; ++j) {
        if (counts[static_cast<size_t>(j)] != 0 && total > 0)
            s.shares[static_cast<size_t>(j)] = static_cast<float>(counts[static_cast<size_t>(j)] * 100.0 / total);
    }
    float edge = 0;
    for (int j = s.standard; j < k; ++j) {
        edge += s.shares[static_cast<size_t>(j)];
        s.edges[static_cast<size_t>(j)] = edge;
    }
    edge = 0;
    for (int j = s.standard - 1; j >= 0; --j) {
        edge -= s.shares[static_cast<size_t>(j)];
        s.edges[static_cast<size_t>(j)] = edge;
    }
    // The 3D lid belongs on the highest non-empty slice. The search runs from the top down and
    // ends at the first hit, so empty slices at the top do not take it.
    for (int j = k - 1; j >= s.standard && s.topFace < 0; --j) {
        if (s.shares[static_cast<size_t>(j)] > 0)
            s.topFace = j;
    }
    // Nothing above the line: the face goes on the nearest non-empty slice below it.
    for (int j = s.standard - 1; j >= 0 && s.topFace < 0; --j) {
        if (s.shares[static_cast<size_t>(j)] > 0)
            s.topFace = j;
    }
    return s;
}

// Picks shades that lie far apart when there are few slices, then sorts them so they deepen away
// from the line. One slice gets 4, two get 0 and 4, three get 0, 2 and 4, four get 0, 1, 2 and 4.
// Seven get 0 to 4 and then 5 and 6, which LookUpColour maps to rows 0 and 1.
std::vector<int> CRptFloatingBar::SegmentColours(int count)
{
    static constexpr int kSequence[5] = {4, 0, 2, 1, 3};
    std::vector<int> codes;
    for (int i = 0; i < std::min(count, 5); ++i)
        codes.push_back(kSequence[i]);
    std::sort(codes.begin(), codes.end());
    // More slices than shades: the further codes wrap round the table.
    for (int i = 5; i < count; ++i)
        codes.push_back(i);
    return codes;
}

COLORREF CRptFloatingBar::GetAboveColour(int code, int face)
{
    return LookUpColour(kAbove, code, face);
}

COLORREF CRptFloatingBar::GetBelowColour(int code, int face)
{
    return LookUpColour(kBelow, code, face);
}

// ---------------------------------------------------------------- axes

BOOL CRptFloatingBar::CalculateAxes(const CRect &rect)
{
    // The scale is fixed at -100 to 100 in steps of 20, whatever the data, as no side of a bar can
    // exceed 100 percent. The origin is set after SetPlanes and TrimToWholeSteps, because it is
    // the middle of the plot rectangle as they leave it: a top of 100 and a bottom of 500 put zero
    // at 300.
    m_axes.m_nOriginX = 0;
    m_axes.SetPlanes(rect);
    m_axes.m_fMaxValue = 100.0f;
    m_axes.m_fMinValue = -100.0f;
    m_axes.m_fTickStep = 20.0f;
    m_axes.TrimToWholeSteps();
    m_axes.m_nOriginY = (m_axes.m_rectPlot.top + m_axes.m_rectPlot.bottom) / 2;
    m_axes.FinishAxes();
    return TRUE;
}

// Needs CalculateAxes first. Only that missing call is logged; another refusal just returns FALSE
// and leaves the decision to the caller.
BOOL CRptFloatingBar::SetBarCount(int n)
{
    if (m_axes.SetBarGeometry(n))
        return TRUE;
    if (!m_axes.m_bAxesCalculated)
        CJOVApp::LogError(QStringLiteral("CalculateAxes has not been called.  Chart dimensions have not been defined."),
                          kSource, __LINE__);
    return FALSE;
}

int CRptFloatingBar::ValueToY(float v) const
{
    return m_axes.GetValueY(v);
}

// ---------------------------------------------------------------- drawing

BOOL CRptFloatingBar::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    pDC->FillSolidRect(rect, kWhite);
    if (!m_bComputed) {
        {
            CDCStateGuard saved(pDC);
            CRect textRect = rect;
            pDC->DrawText(QStringLiteral("Please wait - generating Floating Bar Chart ..."), &textRect,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        // The result is not used: after a failed computation the page is still drawn with whatever
        // is stored. The page is cleared again so the waiting text does not show through.
        Compute();
        pDC->FillSolidRect(rect, kWhite);
    }
    // Keeps the zero band equally thick on all devices: 2 pixels at 96 dpi, 12 at 600 dpi, and at
    // least 1 so it can't vanish at low resolutions.
    m_nBand = std::max(pDC->GetDeviceCaps(LOGPIXELSY) * 2 / 96, 1);
    const CRect page = FitChartFrame(rect, pDC->IsPrinting());
    const int W = page.Width();
    const int H = page.Height();
    // The page is split into 13ths of its height and 40ths of its width. At 800 by 1300 the title
    // takes the rows 0 to 100, the subtitle 100 to 200 and the chart 200 to 1300; the chart spans
    // the columns 20 to 640 and the legend 640 to 800.
    CRect title = page;
    title.bottom -= H * 12 / 13;
    CRect subtitle = page;
    subtitle.top += H / 13;
    subtitle.bottom -= H * 11 / 13;
    CRect chart = page;
    chart.left += W / 40;
    chart.top += H * 2 / 13;
    chart.right -= W * 8 / 40;
    CRect legend = page;
    legend.left += W * 32 / 40;
    legend.top += H * 2 / 13;
    // DrawChart has to stay first, as the legend places itself by m_axes and colours itself from
    // the last bar. The chain stops at the first step that fails.
    return DrawChart(chart, pDC) && DrawTitle(title, pDC) && DrawSubtitle(subtitle, pDC) && DrawLegend(legend, pDC);
}

// The year is added only where the whole chart has one and the report is not tied to a single
// year. In Variables mode each bar has its own year, so none fits the title.
BOOL CRptFloatingBar::DrawTitle(CRect rect, CDC *pDC)
{
    QString text = GetTitle();
    if (!m_bVariablesMode && !m_bSingleYear)
        text = QStringLiteral("%1, %2").arg(text).arg(m_nYear);
    return CReport::DrawTitle(rect, pDC, text);
}

BOOL CRptFloatingBar::DrawSubtitle(CRect rect, CDC *pDC)
{
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    QString text = pGlobal ? pGlobal->GetName() : QStringLiteral("All students");
    // In Groups mode no bar label names the variable, so the subtitle does.
    if (!m_bVariablesMode && !m_aVariables.empty()) {
        const QString column = GetColumnName(m_aVariables.front().m_nColumn);
        if (!column.isEmpty())
            text += QStringLiteral(", ") + column;
    }
    CFont font;
    if (!MakeFont(font, rect.Height() / 3, 0))
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(rect.CenterPoint().x, rect.top, text);
    return TRUE;
}

BOOL CRptFloatingBar::DrawChart(CRect rect, CDC *pDC)
{
    const int W = rect.Width();
    const int H = rect.Height();
    // The axes are cleared and laid out anew for every drawing, since the same report may be drawn
    // at another size or on a printer. The left tenth is kept for the value axis and the bottom
    // fifth for the labels.
    m_axes.Clear();
    CRect plot = rect;
    plot.left += W / 10;
    plot.bottom -= H / 5;
    CRect axis = rect;
    axis.right -= W * 9 / 10;
    axis.bottom -= H / 5;
    CRect labels = rect;
    labels.top += H * 4 / 5;
    CalculateAxes(plot);
    try {
        // Order decides what covers what: the bars are painted over the frame, and the zero line
        // over the bars so that it is not hidden. A CException raised by a step is logged and
        // becomes FALSE.
        return DrawValueAxis(axis, pDC) && DrawChartFrame(pDC) && DrawBars(pDC) && DrawZeroLine(pDC) &&
               DrawColumnLabels(labels, pDC);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
}

BOOL CRptFloatingBar::DrawValueAxis(CRect rect, CDC *pDC)
{
    const CRect &plot = m_axes.m_rectPlot;
    const int Hp = plot.Height();
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    {
        CFont side;
        if (!MakeFont(side, rect.Width() / 5, 0, 900, FW_BOLD))
            return FALSE;
        pDC->SelectObject(&side);
        const QString above = QStringLiteral("Above Standard");
        const QString below = QStringLiteral("Below Standard");
        const int eA = pDC->GetTextExtent(above).cx;
        const int eB = pDC->GetTextExtent(below).cx;
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        // The text is turned by 90 degrees and runs upward, so it starts half its length below the
        // quarter line and ends half above. With a plot from 100 to 500 and a length of 120, it
        // runs from 260 up to 140, centred on 200. The lower text is right-aligned, so its point
        // marks the upper end instead.
        pDC->TextOut(rect.left, plot.top + Hp / 4 + eA / 2, above);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(rect.left, plot.bottom - Hp / 4 - eB / 2, below);
    }
    // One label more than there are steps, as both ends are labelled: 10 steps give 11. Up to 19
    // labels use a twentieth of the height; beyond that they share the height equally.
    const int c = m_axes.GetStepCount() + 1;
    CFont font;
    if (!MakeFont(font, c > 19 ? rect.Height() / c : rect.Height() / 20, 0))
        return FALSE;
    pDC->SelectObject(&font);
    const int h = TextLineHeight(pDC);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    const int x = rect.right - (plot.left - rect.left) / 20;
    float v = m_axes.m_fMinValue;
    int y = m_axes.m_nMinY;
    const int step = m_axes.GetGridStep();
    for (int i = 0; i < c; ++i) {
        // The sign is dropped because both directions are percentages of the bar: from bottom to
        // top the labels read 100% down to 0% and back up to 100%.
        pDC->TextOut(x, y - h / 2, FormatFloat(std::fabs(v), 0) + QStringLiteral("%"));
        v += m_axes.m_fTickStep;
        y -= step;
    }
    return TRUE;
}

BOOL CRptFloatingBar::DrawChartFrame(CDC *pDC)
{
    DrawChartAxes(*pDC, m_axes, m_b3D, kFloor);
    return TRUE;
}

BOOL CRptFloatingBar::DrawZeroLine(CDC *pDC)
{
    const int t = m_nBand;
    const int y = m_axes.m_nOriginY;
    CDCStateGuard saved(pDC);
    CBrush brush(kBlue);
    CPen pen(PS_SOLID, 1, kBlue);
    pDC->SelectObject(&brush);
    pDC->SelectObject(&pen);
    // The band is exactly t high for odd and even t, because t / 2 and t - t / 2 add up to t.
    // DrawLegend uses the same two expressions to continue the band, so change them together.
    pDC->Rectangle(m_axes.m_rectPlot.left, y - 1 - t / 2, m_axes.m_rectPlot.right - 1, y - 1 + t - t / 2);
    if (m_b3D) {
        CPen black(PS_SOLID, 1, kBlack);
        pDC->SelectObject(&black);
        pDC->MoveTo(m_axes.m_rectPlot.right - 1, y - 1);
        pDC->LineTo(m_axes.m_rectBack.right - 1, y - m_axes.m_nDepthY - 1);
    }
    return TRUE;
}

QStringList CRptFloatingBar::GetBarLabels() const
{
    QStringList labels;
    for (int b = 0; b < GetBarCount(); ++b) {
        if (m_bVariablesMode)
            labels << m_aVariables[static_cast<size_t>(b)].m_strName;
        else
            labels << m_aGroupNames.value(b);
    }
    return labels;
}

BOOL CRptFloatingBar::DrawColumnLabels(CRect rect, CDC *pDC)
{
    // The labels rise at 35 degrees, so a text of length L is L · cos 55° high; dividing by the
    // cosine gives the longest text that fits the band. A height of 100 gives 174.
    const double L = std::trunc(rect.Height() / std::cos(55.0 * M_PI / 180.0));
    const QStringList labels = GetBarLabels();
    // At least 13 characters are assumed, which keeps short labels from getting an oversized font
    // and rules out a division by zero. With a length of 174 the character width becomes 10 and
    // the font height 22.
    const int m = std::max(GetLongestTextLength(labels), 13);
    const int w = static_cast<int>(L / m / 1.3);
    CFont font;
    if (!MakeFont(font, w * 225 / 100, w, 350))
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    QStringList counts;
    std::vector<int> centres;
    for (int b = 0; b < static_cast<int>(labels.size()); ++b) {
        centres.push_back(m_axes.GetBarCentre(b));
        const std::vector<int> barCounts = GetBarCounts(b);
        // Without counts an empty string still goes in, so labels, centres and counts keep one
        // entry per bar.
        counts << (m_bShowCount ? QStringLiteral("(%1)").arg(std::accumulate(barCounts.begin(), barCounts.end(), 0))
                                : QString());
    }
    LOGFONT lf;
    font.GetLogFont(&lf);
    DrawSlantedLabels(*pDC, lf, rect, centres, labels, counts);
    return TRUE;
}

BOOL CRptFloatingBar::DrawBars(CDC *pDC)
{
    const int n = GetBarCount();
    // Groups mode gives up when the bars can't be laid out, while Variables mode carries on with
    // the axes as they are.
    if (!SetBarCount(n) && !m_bVariablesMode)
        return FALSE;
    for (int b = 0; b < n; ++b) {
        // A bar without enough students is left blank but keeps its place, because the position
        // depends on b alone.
        if (static_cast<size_t>(b) >= m_aSufficient.size() || !m_aSufficient[static_cast<size_t>(b)])
            continue;
        const CSlicedVariable &v = *GetBarVariable(b);
        const int k = v.GetSliceCount();
        if (v.m_iSectionCount < 0 || v.m_iSectionCount > k)
            CJOVApp::LogError(QStringLiteral("m_aVariables[%1].m_iSectionCount is %2").arg(b).arg(v.m_iSectionCount),
                              kSource, __LINE__);
        const Segments s = LayOutSegments(GetBarCounts(b), v.GetStandardSlice());
        m_aAboveColours = SegmentColours(k - s.standard);
        m_aBelowColours = SegmentColours(s.standard);
        float previous = 0;
        // Goes from the line outward, with w counting the shades from the line and previous
        // holding the inner edge of the next segment.
        for (int j = s.standard, w = 0; j < k; ++j, ++w) {
            if (!DrawBarSegment(b, m_aAboveColours[static_cast<size_t>(w)], previous, s.edges[static_cast<size_t>(j)],
                                j == s.topFace, pDC))
                return FALSE;
            previous = s.edges[static_cast<size_t>(j)];
        }
        previous = 0;
        // Below the line the edges fall, so the outer edge is the low value and the inner one the
        // high. Edges -20 and -30 give the segments -20 to 0 and -30 to -20.
        for (int j = s.standard - 1, w = 0; j >= 0; --j, ++w) {
            if (!DrawBarSegment(b, m_aBelowColours[static_cast<size_t>(w)], s.edges[static_cast<size_t>(j)], previous,
                                j == s.topFace, pDC))
                return FALSE;
            previous = s.edges[static_cast<size_t>(j)];
        }
        const bool anyEdge = std::any_of(s.edges.begin(), s.edges.end(), [](float e) { return e != 0; });
        // In 3D the zero line must also show on the bar's side face, so a slanted line continues
        // it from the front right corner to the back. A bar without any segment has no side face
        // and gets none.
        if (anyEdge && m_b3D) {
            CDCStateGuard saved(pDC);
            CPen black(PS_SOLID, 1, kBlack);
            pDC->SelectObject(&black);
            const int R = m_axes.m_rectPlot.left + (b + 1) * (m_axes.m_nBarWidth + m_axes.m_nBarGap) - 1;
            pDC->MoveTo(R, m_axes.m_nOriginY - 1);
            pDC->LineTo(R + m_axes.m_nDepthX, m_axes.m_nOriginY - m_axes.m_nDepthY - 1);
        }
    }
    return TRUE;
}

// Expects low below high, both on the same side of zero. That makes the sign of low enough to
// choose the palette: 0 to 30 is above, -20 to 0 is below.
BOOL CRptFloatingBar::DrawBarSegment(int b, int code, float low, float high, BOOL topFace, CDC *pDC)
{
    if (low == high)
        return TRUE;
    const int x = m_axes.GetBarLeft(b);
    const int yL = ValueToY(low);
    const int yH = ValueToY(high);
    const int h = yL - yH;
    const bool above = low >= 0;
    const auto colour = [above, code](int face) {
        return above ? GetAboveColour(code, face) : GetBelowColour(code, face);
    };
    const int bw = m_axes.m_nBarWidth;
    const int dx = m_axes.m_nDepthX;
    const int dy = m_axes.m_nDepthY;
    CDCStateGuard saved(pDC);
    pDC->SelectStockObject(NULL_PEN);
    CBrush front(colour(Front));
    pDC->SelectObject(&front);
    // Without a pen GDI makes a rectangle one pixel smaller at the right and bottom. The extra
    // pixel at the bottom closes the seam to the segment underneath, and the right side ends where
    // the side face begins at x + bw - 1.
    pDC->Rectangle(x, yH, x + bw, yL + 1);
    if (m_b3D) {
        CBrush side(colour(SideFace));
        pDC->SelectObject(&side);
        const CPoint sidePoints[] = {
            {x + bw - 1, yL}, {x + bw - 1 + dx, yL - dy}, {x + bw - 1 + dx, yL - dy - h}, {x + bw - 1, yL - h}};
        pDC->Polygon(sidePoints, 4);
        // Only one segment per bar gets a lid; on any other it would lie behind the segment
        // stacked on top.
        if (topFace) {
            CBrush top(colour(Top));
            pDC->SelectObject(&top);
            const CPoint topPoints[] = {
                {x - 1, yH}, {x - 1 + bw, yH}, {x - 1 + bw + dx, yH - dy}, {x - 1 + dx, yH - dy}};
            pDC->Polygon(topPoints, 4);
        }
    }
    return TRUE;
}

BOOL CRptFloatingBar::DrawLegend(CRect rect, CDC *pDC)
{
    // Taken before the left edge moves in, so it is a twentieth of the full legend width.
    const int gap = rect.Width() / 20;
    rect.left += rect.Width() / 10;
    const int box = rect.Height() / 30;
    const CSlicedVariable *pFirst = m_aVariables.empty() ? nullptr : &m_aVariables.front();
    const QStringList labels = pFirst ? pFirst->GetLabels() : QStringList();
    const int n = static_cast<int>(labels.size());
    // The colours are those of the last bar drawn; never more entries than the first
    // variable has labels.
    const int d = std::min(static_cast<int>(m_aBelowColours.size()), n);
    const int a = std::min(static_cast<int>(m_aAboveColours.size()), n - d);
    const int m = std::max(GetLongestTextLength(labels), 1);
    const int w = static_cast<int>((rect.Width() - box - gap) / (m * 1.2));
    CFont font;
    // The text may not be taller than the colour box. A width of 10 would want a height of 22;
    // with a box of 18 the height becomes 18 and GDI chooses the width.
    const bool byBox = w * 225 / 100 > box;
    if (!MakeFont(font, byBox ? box : w * 225 / 100, byBox ? 0 : w))
        return FALSE;
    const int t = m_nBand;
    const int y0 = m_axes.m_nOriginY;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int lead = tm.tmInternalLeading;
    const int step = std::max(box, tm.tmHeight) + lead;
    const int textX = rect.left + box + gap;
    // Here y is the lower edge of the box plus the leading, not the text position. The label is
    // centred on the middle of the box.
    const auto entry = [&](int y, COLORREF colour, const QString &label) {
        CBrush brush(colour);
        CBrush *pOld = pDC->SelectObject(&brush);
        pDC->Rectangle(rect.left, y - box - lead, rect.left + box, y - lead);
        // The previous brush goes back before the local one is destroyed at the end of the call.
        pDC->SelectObject(pOld);
        pDC->TextOut(textX, (y - box - lead + y - lead) / 2 - tm.tmHeight / 2, label);
    };
    // Entries climb from the line in the same order as the segments, so the legend mirrors the
    // bar.
    int y = y0 - t / 2 - 1;
    for (int i = 0; i < a; ++i, y -= step)
        entry(y, GetAboveColour(m_aAboveColours[static_cast<size_t>(i)], Front), labels[d + i]);
    // The first lower entry starts one step further down, so that its box clears the band. The
    // loop goes from the slice nearest the line to the lowest: with d = 2, label 1 takes colour 0
    // and label 0 takes colour 1, as in DrawBars.
    y = y0 + step + lead + t - t / 2 - 1;
    for (int i = d - 1; i >= 0; --i, y += step)
        entry(y, GetBelowColour(m_aBelowColours[static_cast<size_t>(d - i - 1)], Front), labels[i]);
    int widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, pDC->GetTextExtent(label).cx);
    CBrush blue(kBlue);
    CPen bluePen(PS_SOLID, 1, kBlue);
    pDC->SelectObject(&blue);
    pDC->SelectObject(&bluePen);
    // Continues the zero band from the right edge of the plot under the upper entries, as far as
    // the widest label reaches.
    pDC->Rectangle(m_axes.m_rectPlot.right, y0 - 1 - t / 2, textX + widest, y0 - 1 + t - t / 2);
    return TRUE;
}

// ---------------------------------------------------------------- text version

void CRptFloatingBar::BuildTextVersion()
{
    const QString titleLabel = QStringLiteral("Title           :\t\t\t");
    const QString groupLabel = QStringLiteral("\r\nGroup        :\t\t\t");
    const QString variableLabel = QStringLiteral("\r\nVariable     :\t\t\t");
    const QString groupNameLabel = QStringLiteral("\r\nGroup Name   :\t\t\t");
    const QString criteriaLabel = QStringLiteral("\r\nCriteria         \t\t\t");
    const QString lowLabel = QStringLiteral("\r\nLow             \t\t\t");
    const QString highLabel = QStringLiteral("\r\nHigh            \t\t\t");
    const QString populationLabel = QStringLiteral("\r\nPopulation  \t\t\t");
    const QString groupCountLabel = QStringLiteral("\r\nGroup Count  :\t\t\t");
    const QString variableCountLabel = QStringLiteral("\r\nVariable Count  :\t\t\t");
    const QString sectionBreak = QStringLiteral("\r\n____________\r\n ");
    const QString lineEnd = QStringLiteral("\r\n ");
    const QString doubleLineEnd = QStringLiteral("\r\n\r\n ");

    QString title = GetName();
    if (!m_bSingleYear)
        title = QStringLiteral("%1, %2").arg(title).arg(m_nYear);
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    QString text = titleLabel + title + groupLabel + (pGlobal ? pGlobal->GetName() : QString()) + lineEnd;
    // A negative bar selects the slice's own count, as Variables mode stores it; otherwise the
    // count of that group is taken, or 0 if there is none. Dashes replace the limits for
    // categorical variables.
    const auto slicesOf = [&](const CSlicedVariable &v, int bar, bool dashes) {
        QString part;
        for (const CSliceRange &slice : v.m_aSlices) {
            const int count = bar < 0 ? slice.m_nCount
                                      : (static_cast<size_t>(bar) < slice.m_aGroupCounts.size()
                                             ? slice.m_aGroupCounts[static_cast<size_t>(bar)]
                                             : 0);
            part += criteriaLabel + slice.m_strLabel;
            part += lowLabel + (dashes ? QStringLiteral("--") : QString::number(slice.m_nLow));
            part += highLabel + (dashes ? QStringLiteral("--") : QString::number(slice.m_nHigh));
            part += populationLabel + QString::number(count) + lineEnd;
        }
        return part;
    };
    if (m_bVariablesMode) {
        for (const CSlicedVariable &v : m_aVariables) {
            text += variableLabel + QStringLiteral("%1 , %2 ").arg(GetColumnName(v.m_nColumn)).arg(v.m_nYear) +
                    doubleLineEnd;
            text += slicesOf(v, -1, v.m_bCategorical);
            if (m_bShowCount) {
                int total = 0;
                for (const CSliceRange &slice : v.m_aSlices)
                    total += slice.m_nCount;
                text += variableCountLabel + QString::number(total);
            }
            text += sectionBreak;
        }
    } else if (!m_aVariables.empty()) {
        const CSlicedVariable &v = m_aVariables.front();
        text += variableLabel + GetColumnName(v.m_nColumn) + doubleLineEnd;
        // Works from the stored names and counts and computes nothing itself, so before the first
        // computation Groups mode writes no group sections.
        for (int b = 0; b < static_cast<int>(m_aGroupNames.size()); ++b) {
            text += groupNameLabel + m_aGroupNames[b] + lineEnd;
            text += slicesOf(v, b, false);
            if (m_bShowCount) {
                const std::vector<int> counts = GetBarCounts(b);
                text += groupCountLabel + QString::number(std::accumulate(counts.begin(), counts.end(), 0));
            }
            text += sectionBreak;
        }
    }
    m_strTextVersion = text;
}
