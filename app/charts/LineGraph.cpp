// The line graph: stored form, computation per year and line (cross-sectional through the
// document's queries, longitudinal over the report's cohort), drawing and text version.

#include "app/charts/LineGraph.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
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

#include <algorithm>
#include <climits>
#include <cfloat>
#include <cmath>

// The schema number here is 0. Serialize tells the stored forms apart by m_nClassDataVersion
// instead.
JOV_IMPLEMENT_SERIAL(CLineGraph, CReport, 0)

namespace {

const QString kSource = QStringLiteral("LineGraph");
const QString kFace = QStringLiteral("Verdana");
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// GetLineColour and GetBarColour wrap the line number at 8, so both palettes must keep eight
// entries.
constexpr COLORREF kLineColours[8] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 136, 55),  RGB(5, 120, 179),
                                      RGB(129, 1, 126), RGB(255, 127, 0), RGB(15, 41, 143), RGB(255, 255, 0)};
constexpr COLORREF kBarColours[8] = {RGB(254, 17, 9),    RGB(255, 255, 25), RGB(75, 118, 181), RGB(129, 1, 126),
                                     RGB(253, 191, 111), RGB(15, 0, 99),    RGB(97, 187, 105), RGB(235, 235, 235)};

// A value × 100 as the point keeps it, rounded to the hundredth the other report kinds show
// for it (their text starts from the float's shortest decimal, so 2.675f shows 2.68).
// A value in shown units as the point keeps it: the hundredths its text shows.
int PointValue(double value)
{
    // Format is asked for two decimals, so dropping the dot from its text leaves hundredths: 2.68
    // becomes 268. A text that does not parse as a number falls back to plain rounding of the
    // value times 100.
    bool ok = false;
    const double hundredths = CStatisticDisplay::Format(value, 2).remove(QLatin1Char('.')).toDouble(&ok);
    return ok ? ClampToInt(hundredths) : RoundToInt(value * 100.0);
}

void LogFontFailure(int line)
{
    CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, line);
}

} // namespace

CLineGraph::CLineGraph() = default;

CLineGraph::~CLineGraph() = default;

// ---------------------------------------------------------------- stored form

void CLineGraph::Serialize(CArchive &ar)
{
    // The base part comes first in both directions. After it, the order of the writes below is the
    // file format: the reading half must take the same fields in the same order, and a new field
    // belongs at the end, read only from a new data version on.
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nUpperBound << m_bVariablesMode << m_bLineStyle << m_nStartYear << m_nEndYear << m_nQuestion;
        ar.WriteCount(static_cast<qsizetype>(m_aPoints.size()));
        for (const LineGraphPoint &point : m_aPoints)
            ar << point.x << point.y;
        m_groups.Serialize(ar);
        ar.WriteCount(static_cast<qsizetype>(m_aVariableColumns.size()));
        for (int column : m_aVariableColumns)
            ar << column;
        ar.WriteCount(m_astrLineNames.size());
        for (const QString &name : m_astrLineNames)
            ar << name;
        ar.WriteCount(static_cast<qsizetype>(m_aCounts.size()));
        for (int count : m_aCounts)
            ar << count;
        ar << m_bUseVariableRange;
        // Which points hold a value, since a value of 0 can be a true one.
        ar.WriteCount(static_cast<qsizetype>(m_aPoints.size()));
        // The flags form a separate list after everything else rather than a third member of each
        // point, so the point records keep the layout that the earlier data versions use.
        for (const LineGraphPoint &point : m_aPoints)
            ar << (point.valid ? 1 : 0);
        return;
    }

    // Each stored count is read against the same limit, kMaxStoredPoints, before a container is
    // sized from it.
    const auto readCount = [&ar] {
        const qsizetype n = ar.ReadCount(kMaxStoredPoints);
        return n;
    };
    ar >> m_nUpperBound >> m_bVariablesMode >> m_bLineStyle >> m_nStartYear >> m_nEndYear >> m_nQuestion;
    m_aPoints.assign(static_cast<size_t>(readCount()), LineGraphPoint());
    for (LineGraphPoint &point : m_aPoints) {
        ar >> point.x >> point.y;
        // This is only a first guess for every version. From data version 3 on, the flag list at
        // the end overwrites it, which is how a true value of 0 survives.
        point.valid = point.y != 0; // the older forms mark a missing value with 0
    }
    m_groups.Serialize(ar);
    m_aVariableColumns.assign(static_cast<size_t>(readCount()), -1);
    for (int &column : m_aVariableColumns)
        ar >> column;
    m_astrLineNames.clear();
    for (qsizetype i = 0, n = readCount(); i < n; ++i) {
        QString name;
        ar >> name;
        m_astrLineNames << name;
    }
    m_aCounts.assign(static_cast<size_t>(readCount()), 0);
    for (int &count : m_aCounts)
        ar >> count;
    // Data versions below 2 do not carry this switch, so it gets a fixed value before the version
    // test instead of keeping what the object held before.
    m_bUseVariableRange = FALSE;
    if (m_nClassDataVersion >= 2)
        ar >> m_bUseVariableRange;
    if (m_nClassDataVersion >= 3) {
        const qsizetype n = readCount();
        for (qsizetype i = 0; i < n; ++i) {
            int valid = 0;
            ar >> valid;
            // The flag list has its own count. Flags beyond the last point are still read, which
            // keeps the archive position right, but they are dropped.
            if (static_cast<size_t>(i) < m_aPoints.size())
                m_aPoints[static_cast<size_t>(i)].valid = valid != 0;
        }
    }
    // The object now holds the current form whatever version was read, so it takes the current
    // version number. This has to come after the version tests above.
    m_nClassDataVersion = GetClassDataVersion();
    // The range is not stored: the stored points give it back.
    CalculateDataRange();
}

// ---------------------------------------------------------------- report interface

QString CLineGraph::GetVariableName(int column) const
{
    const CDatabaseDesc *pDictionary = GetDictionary();
    return pDictionary ? pDictionary->GetColName(column) : QString();
}

QString CLineGraph::GetGlobalGroupName()
{
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    return pGroup ? pGroup->GetName() : QStringLiteral("All students");
}

void CLineGraph::FillHeaderInfo()
{
    QStringList variables;
    // In Variables mode each column is a line of its own. In Groups mode only the first column
    // counts, and a count of students has no variable at all.
    if (m_bVariablesMode) {
        for (int column : m_aVariableColumns)
            variables << GetVariableName(column);
    } else if (m_nQuestion != kQuestionCount && !m_aVariableColumns.empty()) {
        variables << GetVariableName(m_aVariableColumns.front());
    }
    m_headerInfo.m_aVariables = variables;
    m_headerInfo.m_strQuestion = QStringLiteral("What is the performance over a period of time?");
    m_headerInfo.m_strYear = QStringLiteral("Multiple Years");
    CReport::FillHeaderInfo();
}

BOOL CLineGraph::CanChangeSubtype(int column, int subtype)
{
    // Only a report that averages the column loses its meaning with percentile ranks.
    if (subtype == kPercentileRank && m_nQuestion == kQuestionAverage && UsesVariable(column))
        return FALSE;
    return TRUE;
}

std::unique_ptr<CReport> CLineGraph::Duplicate()
{
    auto pCopy = std::make_unique<CLineGraph>();
    // CopyTo fills the part shared by the reports, and the lines below add the settings of this
    // class. A new setting must be added here as well as in Serialize, or a duplicate loses it.
    CopyTo(pCopy.get());
    pCopy->m_nUpperBound = m_nUpperBound;
    pCopy->m_nQuestion = m_nQuestion;
    pCopy->m_nStartYear = m_nStartYear;
    pCopy->m_nEndYear = m_nEndYear;
    pCopy->m_bVariablesMode = m_bVariablesMode;
    pCopy->m_bLineStyle = m_bLineStyle;
    pCopy->m_aVariableColumns = m_aVariableColumns;
    pCopy->m_astrLineNames = m_astrLineNames;
    pCopy->m_aCounts = m_aCounts;
    pCopy->m_groups.Copy(m_groups);
    pCopy->m_bUseVariableRange = m_bUseVariableRange;
    return pCopy;
}

BOOL CLineGraph::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    // The global groups are asked first. If they refuse the recoding, the line groups are left
    // untouched and the refusal is passed on.
    if (!m_globalGroups.OnCategoryRecoded(column, oldValue, newValue, label))
        return FALSE;
    return m_groups.OnCategoryRecoded(column, oldValue, newValue, label);
}

BOOL CLineGraph::Attach(CJOVDoc *pDoc)
{
    CReport::Attach(pDoc);
    // A hidden filter is not picked up by GetLineGroups, which searches for visible ones only, so
    // filter 1 does not become a line of the graph.
    if (CFilter *pAll = m_groups.GetFilter(1))
        pAll->Hide();
    SetSingleYear(FALSE);
    // A report read back has its points but not the range, which may need the dictionary.
    if (!m_aPoints.empty())
        CalculateDataRange();
    return TRUE;
}

BOOL CLineGraph::Edit()
{
    // A year of 0 means not set yet. The start year becomes -1 and the end year the latest year of
    // the document, before the base class runs the editing.
    if (m_nStartYear == 0)
        m_nStartYear = -1;
    if (m_nEndYear == 0 && m_pDoc)
        m_nEndYear = m_pDoc->GetMaxYear();
    const BOOL accepted = CReport::Edit();
    // These two flags are reset whether or not the edit was accepted. Only the date stamp depends
    // on acceptance.
    m_bSingleYear = FALSE;
    if (m_pDoc)
        m_pDoc->m_bLongitudinal = FALSE;
    if (accepted)
        StampDate();
    return accepted;
}

QString CLineGraph::GetGroupsOfInterest()
{
    // In Variables mode the lines are variables, not groups, so there is no list of group names to
    // give. In Groups mode the names of the visible groups are joined, for example "A; B".
    if (m_bVariablesMode)
        return QStringLiteral("All students");
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    std::vector<CFilter *> visible;
    m_groups.FindFiltersByName(visible, criteria);
    QStringList names;
    for (const CFilter *pGroup : visible)
        names << pGroup->GetName();
    return names.join(QStringLiteral("; "));
}

BOOL CLineGraph::UsesVariable(int column)
{
    // A column can be in use in three ways: as a line or in the filter of a line group, in the
    // current global group, or as the one variable that a Groups mode report asks about.
    // CanChangeSubtype relies on this answer.
    if (m_bVariablesMode) {
        if (std::find(m_aVariableColumns.begin(), m_aVariableColumns.end(), column) != m_aVariableColumns.end())
            return TRUE;
    } else {
        for (const CFilter *pGroup : GetLineGroups())
            if (pGroup->UsesColumn(column))
                return TRUE;
    }
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    if (pGlobal && pGlobal->UsesColumn(column))
        return TRUE;
    return m_nQuestion != kQuestionCount && !m_aVariableColumns.empty() && m_aVariableColumns.front() == column ? TRUE
                                                                                                                : FALSE;
}

BOOL CLineGraph::DrawTitle(CRect rect, CDC *pDC)
{
    return CReport::DrawTitle(rect, pDC, GetName());
}

int CLineGraph::GetLongitudinalColumnKey(int column) const
{
    // Turns a position in m_aVariableColumns into the column key stored there, or -1 outside the
    // range. The other longitudinal methods use this -1 to answer with an empty result.
    return column >= 0 && column < GetLongitudinalColumnCount() ? m_aVariableColumns[static_cast<size_t>(column)] : -1;
}

int CLineGraph::GetLongitudinalColumnYear(int) const
{
    return m_nEndYear;
}

QString CLineGraph::GetLongitudinalColumnWhere(const QString &alias, int column) const
{
    const int key = GetLongitudinalColumnKey(column);
    if (key < 0)
        return {};
    QString where;
    // One EXISTS clause per year, all joined with AND: for 2001 to 2003 a student must have a row
    // in each of the three years. One missing year takes the student out of the cohort.
    for (int year = m_nStartYear; year <= m_nEndYear; ++year) {
        if (!where.isEmpty())
            where += QStringLiteral(" AND ");
        where += BuildExistsClause(key, year, alias);
    }
    return where;
}

std::vector<int> CLineGraph::GetLongitudinalColumnYears(int column) const
{
    std::vector<int> years;
    if (GetLongitudinalColumnKey(column) >= 0)
        for (int year = m_nStartYear; year <= m_nEndYear; ++year)
            years.push_back(year);
    return years;
}

// ---------------------------------------------------------------- lines and points

std::vector<CFilter *> CLineGraph::GetLineGroups() const
{
    // The visible filters are the lines of Groups mode, in the order FindFilters gives them.
    // GetLines builds on this order, and so does the meaning of the line index in the points and
    // counts.
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    std::vector<CFilter *> visible;
    m_groups.FindFilters(visible, criteria);
    return visible;
}

int CLineGraph::GetLineCount() const
{
    return m_bVariablesMode ? static_cast<int>(m_aVariableColumns.size()) : static_cast<int>(GetLineGroups().size());
}

std::vector<CLineGraph::Line> CLineGraph::GetLines() const
{
    std::vector<Line> lines;
    // In Variables mode a line has a column and no group, and ComputeValues then uses an empty
    // group condition.
    if (m_bVariablesMode) {
        for (int column : m_aVariableColumns)
            lines.push_back({column, nullptr, GetVariableName(column)});
        return lines;
    }
    // In Groups mode all lines share the first column. It is -1 for the count question, and
    // Compute tests for that before it looks up a column description.
    const int column = m_nQuestion != kQuestionCount && !m_aVariableColumns.empty() ? m_aVariableColumns.front() : -1;
    for (CFilter *pGroup : GetLineGroups())
        lines.push_back({column, pGroup, pGroup->GetName()});
    return lines;
}

const LineGraphPoint *CLineGraph::GetPoint(int year, int line) const
{
    const int lines = static_cast<int>(m_astrLineNames.size());
    if (year < 0 || line < 0 || line >= lines)
        return nullptr;
    const size_t index = static_cast<size_t>(year) * static_cast<size_t>(lines) + static_cast<size_t>(line);
    return index < m_aPoints.size() ? &m_aPoints[index] : nullptr;
}

int CLineGraph::GetCount(int year, int line) const
{
    // Same index rule as GetPoint. A position outside the grid counts as 0, which cannot be told
    // from a point that really has no students.
    const int lines = static_cast<int>(m_astrLineNames.size());
    if (year < 0 || line < 0 || line >= lines)
        return 0;
    const size_t index = static_cast<size_t>(year) * static_cast<size_t>(lines) + static_cast<size_t>(line);
    return index < m_aCounts.size() ? m_aCounts[index] : 0;
}

QString CLineGraph::GetValidClause(int column) const
{
    const CDatabaseDesc *pDictionary = GetDictionary();
    if (!pDictionary)
        return {};
    // The bounds go into the clause as the dictionary holds them, without the conversion to shown
    // units that the axis range uses for Decimal columns.
    const CColumnDesc desc = pDictionary->GetColumnDesc(column);
    return QStringLiteral(" [%1] BETWEEN %2 AND %3 ")
        .arg(desc.GetOriginalName())
        .arg(desc.GetLowerBound())
        .arg(desc.GetUpperBound());
}

QString CLineGraph::GetCohortCondition(int column) const
{
    // Looks the cohort up by column key, while GetRetainedPercent takes a position in the same
    // list. An empty result means there is no cohort, and ComputeValues then leaves the point out.
    for (const auto &pColumn : GetLongitudinalColumns())
        if (pColumn->m_nKey == column)
            return pColumn->GetStudentCondition();
    return {};
}

int CLineGraph::GetRetainedPercent(int column) const
{
    const auto &columns = GetLongitudinalColumns();
    return column >= 0 && static_cast<size_t>(column) < columns.size()
               ? columns[static_cast<size_t>(column)]->m_nRetainedPercent
               : 0;
}

std::optional<std::vector<CLineGraph::Value>> CLineGraph::ComputeValues(const std::vector<Line> &lines)
{
    // Works in two passes: first every wanted cell is registered with the planner, then one
    // Compute call answers them all and the results are copied out. No value at all means that the
    // query failed, while a Value that is not valid only means a gap at that point.
    const size_t lineCount = lines.size();
    std::vector<Value> values(static_cast<size_t>(GetYearCount()) * lineCount);
    // The count exists only cross-sectionally in Groups mode.
    if (m_nQuestion == kQuestionCount && (m_bVariablesMode || m_bLongitudinal))
        return values;
    // Every point at once: one pass per cohort (cross-sectionally, one for all lines).
    CStatisticPlanner planner(m_pDoc->GetDatabase());
    planner.SetScope(m_strGlobalWhere);
    CDatabaseDesc *pDictionary = GetDictionary();
    struct Asked
    {
        // -1 marks a cell that was never requested. The copying loop below skips such points, so
        // their values keep the default state.
        int count = -1;
        int value = -1;
    };
    std::vector<Asked> asked(values.size());
    for (int year = m_nStartYear; year <= m_nEndYear; ++year)
        for (size_t l = 0; l < lineCount; ++l) {
            const Line &line = lines[l];
            const int group = planner.AddGroup(line.pGroup ? line.pGroup->GetWhereClause(pDictionary) : QString());
            Asked &cell = asked[static_cast<size_t>(year - m_nStartYear) * lineCount + l];
            if (m_nQuestion == kQuestionCount) {
                // The count question needs no variable of the report. It counts on the student
                // field for the year, limited by the group of the line.
                CStatVariable students;
                students.field = QStringLiteral("Student ID");
                students.year = year;
                cell.count = planner.AddCell({EStatistic::Count, planner.AddVariable(students), group});
                continue;
            }
            CStatVariable v =
                CStatVariable::FromColumn(pDictionary->GetColumnDesc(line.column), line.column, year, true);
            if (m_bLongitudinal) {
                v.cohort = GetCohortCondition(line.column);
                // A variable without a cohort has no point.
                if (v.cohort.isEmpty())
                    continue;
            }
            const int variable = planner.AddVariable(v);
            // The number of values is requested next to the statistic itself. It decides whether
            // the point exists, feeds the sample size check and appears in the legend.
            cell.count = planner.AddCell({EStatistic::ValueCount, variable, group});
            cell.value = planner.AddCell(
                {m_nQuestion == kQuestionMedian ? EStatistic::Median : EStatistic::Average, variable, group});
        }
    if (!planner.Compute())
        return std::nullopt;
    for (size_t k = 0; k < values.size(); ++k) {
        if (asked[k].count < 0)
            continue;
        Value &v = values[k];
        // The planner counts in 64 bits and the report stores an int, so the count is clamped
        // instead of being cut by the cast.
        v.count = static_cast<int>(std::clamp<qint64>(planner.GetResult(asked[k].count).count, 0, INT_MAX));
        if (m_nQuestion == kQuestionCount) {
            // A count of 0 is a real answer and stays valid. An average or median of no values is
            // not, so the branch below requires a count above 0.
            v.value = v.count;
            v.valid = true;
        } else if (v.count > 0) {
            // In stored units: a Decimal point is rounded from its hundredths.
            v.value = planner.GetResult(asked[k].value).stored;
            v.valid = true;
        }
    }
    return values;
}

BOOL CLineGraph::Compute()
{
    // The report counts as computed only when the whole run succeeds. Each early exit below leaves
    // this flag FALSE, so the next Draw tries again.
    m_bComputed = FALSE;
    m_bSampleWarningShown = FALSE;
    // This test stands before the points are cleared. Without data the method returns TRUE with
    // the old points in place, and Draw goes on to show them.
    if (!CheckDataAvailable())
        return TRUE;
    m_aPoints.clear();
    m_astrLineNames.clear();
    // Every exit from here on calls this together with EndCompute, so that the document is not
    // left in longitudinal mode. A new early return has to do the same.
    const auto clearPerennialOnly = [this] {
        if (m_pDoc)
            m_pDoc->m_bLongitudinal = FALSE;
    };
    // EndCompute runs before the message is shown, so the computing state is closed while the user
    // reads it.
    if (!BeginCompute()) {
        EndCompute();
        ShowUserMessage(
            QStringLiteral("One or more variables do not include more than one year's worth of data to allow "
                           "longitudinality.\n\t\t Please try again."),
            kSource, __LINE__);
        m_bComputed = FALSE;
        m_dtLastComputed = COleDateTime::GetCurrentTime();
        clearPerennialOnly();
        return FALSE;
    }
    // Counts of students have nothing to do with the bounds of a variable, so the axis has to
    // follow the points.
    if (m_nQuestion == kQuestionCount)
        m_bUseVariableRange = FALSE;

    CDatabaseDesc *pDictionary = GetDictionary();
    // The global group must have rows in one of the years.
    const std::vector<bool> anyRows = FindRows({JoinConditions(
        {m_strGlobalWhere, QStringLiteral("[Year] BETWEEN %1 AND %2").arg(m_nStartYear).arg(m_nEndYear)})});
    // With no rows for the global group in the whole span, every point would be a gap, so the
    // report stops here with a message instead.
    if (anyRows.empty() || !anyRows.front()) {
        ShowNoValidDataError();
        EndCompute();
        clearPerennialOnly();
        return FALSE;
    }

    m_nYear = 0;
    m_bSingleYear = FALSE;
    m_aCounts.clear();
    const std::vector<Line> lines = GetLines();
    if (CReportProgress *pProgress = GetProgress())
        pProgress->BeginStep(GetYearCount() * static_cast<int>(lines.size()),
                             QStringLiteral("Processing LineGraph..."));
    // Adding 0.999 before cutting the fraction rounds a bound up to a whole number: 4.25 becomes
    // 5.249 and then 5, while 4 becomes 4.999 and stays 4.
    if (!m_bVariablesMode && m_nQuestion != kQuestionCount && !lines.empty())
        m_nUpperBound = ClampToInt(std::trunc(
            pDictionary->ToDisplayValue(lines.front().column, pDictionary->GetUpperBound(lines.front().column)) +
            0.999));

    const std::optional<std::vector<Value>> values = ComputeValues(lines);
    if (!values) {
        // No graph of gaps as though the data were empty.
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        EndCompute();
        clearPerennialOnly();
        return FALSE;
    }
    // The position in the values runs along with the two loops. It fits only because they go
    // through years and then lines, as ComputeValues does, and because each pass takes exactly one
    // value.
    size_t next = 0;
    for (int year = m_nStartYear; year <= m_nEndYear; ++year) {
        for (const Line &line : lines) {
            // The names are collected in the first year only, so each line has one name. Their
            // number is the row width that GetPoint and GetCount calculate with.
            if (year == m_nStartYear)
                m_astrLineNames << line.name;
            if (CReportProgress *pProgress = GetProgress())
                pProgress->Advance(QStringLiteral("Calculating %1 for %2").arg(line.name).arg(year), 1);
            const CColumnDesc desc = line.column >= 0 ? pDictionary->GetColumnDesc(line.column) : CColumnDesc();
            if (line.column >= 0)
                m_nUpperBound = ClampToInt(std::trunc(desc.ToDisplayValue(desc.GetUpperBound()) + 0.999));
            Value v = (*values)[next++];
            LineGraphPoint point;
            point.x = year;
            // Too small a sample hides the value but not its count, which is still stored and
            // shown in the legend. The count question is exempt from the check.
            if (m_nQuestion != kQuestionCount && v.valid && !CheckSampleSize(v.count))
                v.valid = false;
            if (v.valid) {
                // Averages and medians come in stored units and are converted to shown units
                // first; a count goes in as it is. The point then holds hundredths, so a count of
                // 25 is kept as 2500 and divided by 100 again when it is drawn.
                point.y =
                    PointValue(m_nQuestion != kQuestionCount ? CStatisticDisplay::ToShown(v.value, desc) : v.value);
                point.valid = true;
            }
            // A point and a count are added even when there is no value. Skipping one would shift
            // every later index in the grid.
            m_aPoints.push_back(point);
            m_aCounts.push_back(std::max(v.count, 0));
        }
    }

    // The range is taken from the finished points, so this must follow the loop. The drawing uses
    // it to choose the axis and to decide which points are shown.
    CalculateDataRange();
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    m_bComputed = TRUE;
    EndCompute();
    clearPerennialOnly();
    return TRUE;
}

void CLineGraph::CalculateDataRange()
{
    // With the variable range, the axis spans the lowest to the highest bound over the chosen
    // columns. The bounds of Decimal columns are converted to shown units, the others are used as
    // they are.
    if (m_bUseVariableRange && m_nQuestion != kQuestionCount) {
        const CDatabaseDesc *pDictionary = GetDictionary();
        float high = -FLT_MAX;
        float low = FLT_MAX;
        for (int column : m_aVariableColumns) {
            if (!pDictionary || column < 0)
                continue;
            const CColumnDesc desc = pDictionary->GetColumnDesc(column);
            const bool decimal = desc.GetType() == CT_DECIMAL;
            const float upper = decimal ? desc.ToDisplayValue(desc.GetUpperBound()) : float(desc.GetUpperBound());
            const float lower = decimal ? desc.ToDisplayValue(desc.GetLowerBound()) : float(desc.GetLowerBound());
            high = std::max(high, upper);
            low = std::min(low, lower);
        }
        // Without a dictionary or a usable column the start values are still in place and low lies
        // above high. The range then comes from the points below.
        if (low <= high) {
            m_fDataMax = high;
            m_fDataMin = low;
            return;
        }
    }
    float high = FLT_MIN;
    float low = FLT_MAX;
    bool any = false;
    for (const LineGraphPoint &point : m_aPoints) {
        if (!point.valid)
            continue;
        const float v = static_cast<float>(point.y) / 100.0f;
        high = std::max(high, v);
        low = std::min(low, v);
        any = true;
    }
    // With no valid point the axis gets a plain range of 0 to 1, so the grid can still be drawn.
    if (!any) {
        low = 0.0f;
        high = 1.0f;
    }
    // The smallest extent is eleven steps of 0.01, the finest step CalculateTickStep gives. A
    // single point at 3.00 gets the range 3.00 to 3.11 instead of one without height.
    if (high - low < 0.11f)
        high = low + 0.11f;
    m_fDataMax = high;
    m_fDataMin = low;
}

// ---------------------------------------------------------------- texts

QString CLineGraph::GetQuestionText() const
{
    switch (m_nQuestion) {
    case kQuestionAverage: return QStringLiteral("What is the average?");
    case kQuestionCount: return QStringLiteral("How many?");
    case kQuestionMedian: return QStringLiteral("What is the median?");
    default: return {};
    }
}

QString CLineGraph::GetAnalysisText() const
{
    if (!m_bLongitudinal)
        return QStringLiteral("Cross-sectional");
    // In Groups mode all lines share one variable and so one cohort, whose percentage fits in this
    // text. In Variables mode each line has its own, and DrawLegend shows it beside the count.
    if (!m_bVariablesMode && m_bShowPercent)
        return QStringLiteral("Longitudinal: %1%").arg(GetRetainedPercent(0));
    return QStringLiteral("Longitudinal");
}

QString CLineGraph::GetLegendName(const QString &name)
{
    // Names of up to 20 characters stay whole. A name of 25 characters becomes its first 20 and
    // three dots.
    return name.size() > 20 ? name.left(20) + QStringLiteral("...") : name;
}

void CLineGraph::BuildTextVersion()
{
    QString text = QStringLiteral("Title: \t\t") + GetTitle();
    text += QStringLiteral("\r\nGlobal Filter: \t") + GetGlobalGroupName();
    if (!m_bVariablesMode && m_nQuestion != kQuestionCount && !m_aVariableColumns.empty())
        text += QStringLiteral("\r\nVariable: \t\t") + GetVariableName(m_aVariableColumns.front());
    text += QStringLiteral("\r\nQuestion: \t");
    switch (m_nQuestion) {
    case kQuestionAverage: text += QStringLiteral("What is the average value?"); break;
    case kQuestionMedian: text += QStringLiteral("What is the middle value?"); break;
    case kQuestionCount: text += QStringLiteral("How many?"); break;
    default: break;
    }
    text += QStringLiteral("\r\n\r\n") + GetAnalysisText();
    // The text lists year by year within each line, although the points are stored line by line
    // within each year. GetPoint does the translation, and a missing point or one without a value
    // reads "N.A.".
    for (int i = 0; i < m_astrLineNames.size(); ++i) {
        text += QStringLiteral("\r\n\r\n") + m_astrLineNames.at(i) + QStringLiteral(":");
        for (int j = 0; j < GetYearCount(); ++j) {
            const LineGraphPoint *pPoint = GetPoint(j, i);
            const QString value =
                pPoint && pPoint->valid ? CStatisticDisplay::Format(pPoint->y / 100.0) : QStringLiteral("N.A.");
            text += QStringLiteral("\r\n  %1: ").arg(m_nStartYear + j) + value;
        }
    }
    m_strTextVersion = text;
}

// ---------------------------------------------------------------- axis arithmetic

float CLineGraph::CalculateTickStep(float minimum, float maximum)
{
    // Aims at about eleven intervals and takes the first step of 0.01, 0.02, 0.025 or 0.05 times a
    // power of ten that is large enough. For 1.2 to 4.3 the range is 3.1 and the raw step about
    // 0.28, so 0.25 is too small and the result is 0.5.
    const double range = static_cast<double>(maximum) - static_cast<double>(minimum);
    if (range < 0.11)
        return 0.01f;
    const double raw = range / 11.0;
    double p = 1.0;
    for (int k = 0; k < 10000 && std::isfinite(p) && std::isfinite(raw); ++k, p *= 10.0) {
        for (const double factor : {0.01, 0.02, 0.025, 0.05}) {
            const double step = p * factor;
            // The tolerance keeps float noise from pushing the choice to the next step: a range of
            // 1.1 held as a float gives a raw step slightly above 0.1, and 0.1 is still taken.
            if (step >= raw * (1.0 - 1e-6))
                return static_cast<float>(step);
        }
    }
    // Reached when the range is not finite or no step was found. The result 0 is a signal that
    // SnapToStep and CalculateLayout both handle.
    CJOVApp::LogError(QStringLiteral("The range is too high! (") + QString::asprintf("%f", range) + QStringLiteral(")"),
                      kSource, __LINE__);
    return 0.0f;
}

float CLineGraph::SnapToStep(float value, float step, bool low)
{
    // A step of 0 (a range no step fits) leaves the value where it is.
    if (!(step > 0.0f) || !std::isfinite(value))
        return value;
    // A value on the grid stays there, whatever the last bits of the division say.
    const double ratio = static_cast<double>(value) / step;
    // The quotient is cut to whole steps after a small push away from zero, so that 8.99999 counts
    // as 9. With a step of 0.5, the low end 1.2 has the quotient 2.4 and snaps to 1.0.
    const double q = std::trunc(ratio + (ratio >= 0 ? 1e-4 : -1e-4));
    if (low)
        return static_cast<float>(q * step);
    // For the high end the remainder is tested in whole hundredths. With a step of 0.5, 4.3 gives
    // 430 % 50 = 30, so it moves up from 8 steps to 9, which is 4.5. A value of 4.5 leaves no
    // remainder and stays.
    const long long cents = static_cast<long long>(std::trunc(static_cast<double>(value) * 100.0));
    const long long stepCents = static_cast<long long>(std::trunc(static_cast<double>(step) * 100.0 + 0.00001));
    if (stepCents > 0 && cents % stepCents > 0)
        return static_cast<float>((q + 1.0) * step);
    return static_cast<float>(q * step);
}

void CLineGraph::CalculateLayout(CRect plot)
{
    // The order matters here: the step follows from the data range, the axis ends from the step,
    // and the pixel layout from both. Everything drawn later reads m_layout, so this has to run
    // before any of it.
    const float step = CalculateTickStep(m_fDataMin, m_fDataMax);
    m_layout.m_fAxisMin = SnapToStep(m_fDataMin, step, true);
    m_layout.m_fAxisMax = SnapToStep(m_fDataMax, step, false);
    m_layout.m_fTickStep = step;
    // Counts are labelled without decimals, so their step must be a whole number of at least 1:
    // 2.5 becomes 2 and 0.5 becomes 1.
    if (m_nQuestion == kQuestionCount)
        m_layout.m_fTickStep = step >= 1.0f ? std::trunc(step) : 1.0f;
    // An axis without extent or step draws as one interval over the range.
    if (!(m_layout.m_fAxisMax > m_layout.m_fAxisMin)) {
        m_layout.m_fAxisMin = m_fDataMin;
        m_layout.m_fAxisMax = m_fDataMax > m_fDataMin ? m_fDataMax : m_fDataMin + 1.0f;
    }
    if (!(m_layout.m_fTickStep > 0.0f))
        m_layout.m_fTickStep = m_layout.m_fAxisMax - m_layout.m_fAxisMin;
    const double range = static_cast<double>(m_layout.m_fAxisMax) - m_layout.m_fAxisMin;
    // The step must leave the grid a countable number of lines.
    if (range / m_layout.m_fTickStep > 1000.0)
        m_layout.m_fTickStep = static_cast<float>(range);
    m_layout.m_rectPlot = plot;
    const int ph = plot.Height();
    // Pixels per step. The height left over is taken off the top, so that the grid lines fall on
    // equal pixel distances: for an axis from 1.0 to 4.5 with step 0.5 and a height of 402, a step
    // is 57 pixels, and the top moves down by 402 % 57 = 3 to leave 7 * 57 = 399.
    const int p = ClampToInt(ph * m_layout.m_fTickStep / range);
    if (ph != 0 && p != 0 && ph % p != 0)
        m_layout.m_rectPlot.top += ph % p;
    // The bottom edge of a rectangle lies just outside it, so the axis minimum sits on the last
    // row inside.
    m_layout.m_nAxisMinY = m_layout.m_rectPlot.bottom - 1;
}

int CLineGraph::GetYearX(int year) const
{
    const int n = std::max(GetYearCount(), 1);
    // The width is divided into 2n + 1 equal slots, with a gap before, between and after the
    // years. The result is the middle of the slot for the year: for a width of 700 and 3 years, a
    // slot is 100 and the centres lie at 150, 350 and 550 from the left.
    const int s = m_layout.m_rectPlot.Width() / (2 * n + 1);
    return m_layout.m_rectPlot.left + (year + 1) * 2 * s - s / 2;
}

int CLineGraph::GetValueY(float value) const
{
    const double range = static_cast<double>(m_layout.m_fAxisMax) - m_layout.m_fAxisMin;
    // An axis without extent puts every value on the bottom line instead of dividing by zero.
    if (!(range > 0))
        return m_layout.m_nAxisMinY;
    // Pixel rows grow downwards, so the height of the value is subtracted. On an axis from 1.0 to
    // 4.5 with a height of 399, the value 2.0 lies 399 * 1.0 / 3.5 = 114 rows above the bottom
    // line.
    return m_layout.m_nAxisMinY -
           ClampToPixels(m_layout.m_rectPlot.Height() * (static_cast<double>(value) - m_layout.m_fAxisMin) / range);
}

bool CLineGraph::IsDrawable(const LineGraphPoint &point) const
{
    // The division matches the one in CalculateDataRange, so the lowest and highest points compare
    // equal to the limits and are kept. With the variable range, values outside the bounds are
    // left out.
    const float v = static_cast<float>(point.y) / 100.0f;
    return point.valid && v >= m_fDataMin && v <= m_fDataMax;
}

// ---------------------------------------------------------------- drawing

BOOL CLineGraph::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    m_layout = LineGraphLayout();
    pDC->FillSolidRect(rect, kWhite);
    // The points are computed only when that has not been done yet. A failed computation ends the
    // drawing with just the white background.
    if (!m_bComputed && !Compute())
        return FALSE;
    const CRect r = FitChartFrame(rect, pDC->IsPrinting());
    const int w = r.Width();
    const int h = r.Height();
    // The frame is divided into thirteenths of its height: one for the title, one for the
    // subtitle, eight for the plot with its labels, and the last three for the legend.
    CRect title = r;
    title.DeflateRect(w * 25 / 140, 0, w / 20, h * 12 / 13);
    CRect subtitle = r;
    subtitle.DeflateRect(w * 25 / 140, h / 13, w / 20, h * 11 / 13);
    CRect plot = r;
    plot.DeflateRect(w * 2 / 20, h * 2 / 13, w / 20, h * 3 / 13);
    CRect legend = r;
    legend.DeflateRect(w / 20, h * 10 / 13, w / 20, 0);

    // The plot has to be drawn first: it fills m_layout, and the legend and the subtitle place
    // their texts by its rectangle.
    if (!(m_bLineStyle ? DrawLines(plot, pDC) : DrawBars(plot, pDC)))
        return FALSE;
    if (!DrawLegend(legend, pDC) || !DrawTitle(title, pDC))
        return FALSE;
    return DrawSubtitle(subtitle, pDC);
}

void CLineGraph::DrawPlotBand(CRect band, CDC *pDC)
{
    const int W = band.Width();
    const int H = band.Height();
    // The left tenth of the band holds the value labels and the bottom tenth the year labels; the
    // plot takes the rest.
    CRect valueLabels = band;
    valueLabels.DeflateRect(0, 0, W * 9 / 10, H / 10);
    CRect yearLabels = band;
    yearLabels.DeflateRect(0, H * 9 / 10, 0, 0);
    CRect plot = band;
    plot.DeflateRect(W / 10, 0, 0, H / 10);
    // The grid and both label rows read m_layout, so the layout must be ready before the three
    // calls that follow.
    CalculateLayout(plot);
    DrawGrid(pDC);
    DrawValueLabels(valueLabels, pDC);
    DrawYearLabels(yearLabels, pDC);
}

void CLineGraph::DrawGrid(CDC *pDC)
{
    CDCStateGuard saved(pDC);
    try {
        CPen pen(PS_SOLID, 1, kBlack);
        pDC->SelectObject(&pen);
        const CRect &plot = m_layout.m_rectPlot;
        const double range = static_cast<double>(m_layout.m_fAxisMax) - m_layout.m_fAxisMin;
        // The small addition lifts a quotient that floating point left just under a whole number,
        // such as 6.9999999, back above 7. DrawValueLabels uses the same term, so labels and grid
        // lines agree.
        const int n = ClampToInt(range / m_layout.m_fTickStep + 0.00001);
        const int p = ClampToInt(plot.Height() * m_layout.m_fTickStep / range + 0.00001);
        for (int i = 0; i <= n; ++i) {
            const int y = m_layout.m_nAxisMinY - i * p;
            pDC->MoveTo(plot.left, y);
            pDC->LineTo(plot.right - 1, y);
            // When a step is less than one pixel high, all lines would fall on the same row, so
            // one is enough.
            if (p <= 0)
                break;
        }
        pDC->MoveTo(plot.left, plot.top);
        pDC->LineTo(plot.left, plot.bottom - 1);
        pDC->MoveTo(plot.right - 1, plot.top);
        pDC->LineTo(plot.right - 1, plot.bottom - 1);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
}

void CLineGraph::DrawValueLabels(CRect rect, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    const double range = static_cast<double>(m_layout.m_fAxisMax) - m_layout.m_fAxisMin;
    // One label more than there are intervals, because both ends of the axis are labelled. An axis
    // from 1.0 to 4.5 with step 0.5 has 7 intervals and 8 labels.
    const int k = ClampToInt(range / m_layout.m_fTickStep + 1.0 + 0.00001);
    CFont font;
    // Below 20 labels the font height is fixed at a twentieth of the column. From 20 on it shrinks
    // with their number, so that the labels together still fit the height.
    if (!font.CreateFont(k < 20 ? rect.Height() / 20 : rect.Height() / std::max(k, 1), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0,
                         0, 0, 0, 0, kFace))
        return;
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SetBkMode(TRANSPARENT);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int x = rect.right - (m_layout.m_rectPlot.left - rect.left) / 20;
    const int p = ClampToInt(m_layout.m_rectPlot.Height() * m_layout.m_fTickStep / range + 0.00001);
    const int decimals = m_nQuestion == kQuestionCount ? 0 : 2;
    for (int i = 0; i < k; ++i) {
        const float value = m_layout.m_fAxisMin + static_cast<float>(i) * m_layout.m_fTickStep;
        const QString text =
            value < 0 ? QStringLiteral("-") + FormatFloat(-value, decimals) : FormatFloat(value, decimals);
        // The label is moved up by about half its text height, which centres it on the grid line
        // of the same index.
        pDC->TextOut(x, m_layout.m_nAxisMinY - i * p - (tm.tmHeight + tm.tmInternalLeading) / 2, text);
    }
}

void CLineGraph::DrawYearLabels(CRect rect, CDC *pDC)
{
    const int n = GetYearCount();
    if (n < 1)
        return;
    CDCStateGuard saved(pDC);
    const int pw = m_layout.m_rectPlot.Width();
    // The same slot width as in GetYearX. A label may use four fifths of the room for one year, so
    // neighbouring years do not run into each other.
    const int s = pw / (2 * n + 1);
    const int slot = (pw - s) / n;
    QStringList labels;
    for (int j = 0; j < n; ++j)
        labels << QString::number(m_nStartYear + j);
    const int L = std::max(ClampToInt(GetLongestTextLength(labels) * 1.3), 1);
    int cw = std::min((4 * slot / 5) / L, rect.Width() / 90);
    const int rh = rect.Height();
    // Letters are kept 2.25 times as high as they are wide: a width of 8 gives a height of 18. If
    // that is too tall for the row, the height is set to the row and the width is derived from it.
    int ch = cw * 225 / 100;
    if (ch >= rh) {
        ch = rh;
        cw = rh * 100 / 225;
    }
    CFont font;
    if (!font.CreateFont(ch, cw, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        LogFontFailure(__LINE__);
        return;
    }
    pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    for (int j = 0; j < n; ++j)
        pDC->TextOut(GetYearX(j), rect.top, labels.at(j));
}

BOOL CLineGraph::DrawMarker(int number, int size, int x, int y, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    pDC->SelectStockObject(BLACK_BRUSH);
    pDC->SelectStockObject(NULL_PEN);
    pDC->Ellipse(x - size / 2, y - size / 2, x - size / 2 + size, y - size / 2 + size);
    CFont font;
    // Without a font the marker is still drawn as a plain dot, and the method reports success
    // either way.
    if (font.CreateFont(size * 19 / 20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        pDC->SelectObject(&font);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        pDC->SetTextColor(kWhite);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(x, y - tm.tmHeight / 2, QString::number(number));
        pDC->SetTextColor(kBlack);
    }
    return TRUE;
}

BOOL CLineGraph::DrawLines(CRect band, CDC *pDC)
{
    DrawPlotBand(band, pDC);

    const int lines = static_cast<int>(m_astrLineNames.size());
    // The pen width grows with the band, and the markers are four times as wide as the pen: a band
    // 600 high gives a pen of 5 and markers of 20.
    const int pw = std::max(band.Height() / 120, 1);
    CDCStateGuard saved(pDC);
    try {
        for (int i = 0; i < lines; ++i) {
            CPen pen(PS_SOLID, pw, GetLineColour(i));
            pDC->SelectObject(&pen);
            // Tells whether the year before had a drawable point. After a gap the pen moves
            // without drawing, so the line is broken there instead of bridging it. With values in
            // years 1, 2 and 4, only 1 and 2 are joined, and 4 shows just its marker.
            bool previous = false;
            for (int j = 0; j < GetYearCount(); ++j) {
                const LineGraphPoint *pPoint = GetPoint(j, i);
                const bool valid = pPoint && IsDrawable(*pPoint);
                if (valid) {
                    const int x = GetYearX(j);
                    const int y = GetValueY(static_cast<float>(pPoint->y) / 100.0f);
                    if (previous)
                        pDC->LineTo(x, y);
                    else
                        pDC->MoveTo(x, y);
                }
                previous = valid;
            }
            // The stock pen replaces the line pen in the device context before the line pen is
            // destroyed at the end of this pass.
            pDC->SelectStockObject(BLACK_PEN);
        }
        // The markers get a pass of their own after all lines, so that no later line runs across
        // the marker of an earlier one.
        for (int i = 0; i < lines; ++i)
            for (int j = 0; j < GetYearCount(); ++j) {
                const LineGraphPoint *pPoint = GetPoint(j, i);
                if (pPoint && IsDrawable(*pPoint))
                    DrawMarker(i + 1, pw * 4, GetYearX(j), GetValueY(static_cast<float>(pPoint->y) / 100.0f), pDC);
            }
    } catch (const CException &e) {
        // An exception is logged and the method still returns TRUE, so Draw goes on with the
        // legend and the titles.
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    return TRUE;
}

BOOL CLineGraph::DrawBars(CRect band, CDC *pDC)
{
    DrawPlotBand(band, pDC);

    const CRect &plot = m_layout.m_rectPlot;
    m_layout.m_nYearCount = GetYearCount();
    m_layout.m_nSeriesCount = static_cast<int>(m_astrLineNames.size());
    // The slots match GetYearX, so each cluster of bars stands centred above its year label. The
    // series share one slot: with a slot of 100 and 4 series, each bar is 25 wide.
    m_layout.m_nSlotWidth = plot.Width() / (2 * std::max(m_layout.m_nYearCount, 1) + 1);
    m_layout.m_nBarWidth = m_layout.m_nSlotWidth / std::max(m_layout.m_nSeriesCount, 1);
    const double range = static_cast<double>(m_layout.m_fAxisMax) - m_layout.m_fAxisMin;
    CDCStateGuard saved(pDC);
    try {
        pDC->SelectStockObject(NULL_PEN);
        for (int i = 0; i < m_layout.m_nSeriesCount; ++i) {
            CBrush brush(GetBarColour(i));
            pDC->SelectObject(&brush);
            for (int j = 0; j < m_layout.m_nYearCount; ++j) {
                const LineGraphPoint *pPoint = GetPoint(j, i);
                if (!pPoint || !pPoint->valid)
                    continue;
                const float v = static_cast<float>(pPoint->y) / 100.0f;
                // Bars are tested against the axis ends, not against the data range as IsDrawable
                // does for points.
                if (v < m_layout.m_fAxisMin || v > m_layout.m_fAxisMax)
                    continue;
                // Bars rise from the axis minimum, which need not be 0. A value equal to the
                // minimum therefore has no height.
                const int bh = ClampToPixels(plot.Height() * (v - m_layout.m_fAxisMin) / range);
                // Year j starts after j + 1 gaps and j clusters: with a slot of 100 the clusters
                // begin at 100, 300 and 500. The series then follow side by side within the slot.
                const int x =
                    plot.left + (j + 1) * m_layout.m_nSlotWidth + j * m_layout.m_nSlotWidth + i * m_layout.m_nBarWidth;
                // With no pen selected, the rectangle is filled one pixel short on the right. The
                // extra pixel makes up for it, so neighbouring bars touch.
                pDC->Rectangle(x, plot.bottom - bh, x + m_layout.m_nBarWidth + 1, plot.bottom);
            }
            // Takes the brush out of the device context before it is destroyed at the end of this
            // pass.
            pDC->SelectStockObject(WHITE_BRUSH);
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    return TRUE;
}

COLORREF CLineGraph::GetLineColour(int line)
{
    return kLineColours[((line % 8) + 8) % 8];
}

COLORREF CLineGraph::GetBarColour(int line)
{
    return kBarColours[((line % 8) + 8) % 8];
}

BOOL CLineGraph::DrawLegend(CRect band, CDC *pDC)
{
    const int m = static_cast<int>(m_astrLineNames.size());
    if (m == 0)
        return TRUE;
    const int n = std::max(GetYearCount(), 1);
    const int bw = band.Width();
    const int bh = band.Height();
    const CRect &plot = m_layout.m_rectPlot;

    // The count texts of every point; a longitudinal legend shows the cohort once per line.
    std::vector<QString> texts;
    // The texts keep the order of m_aCounts, in which the first m entries belong to the first
    // year. The longitudinal legend uses just those, one for each line.
    for (int count : m_aCounts)
        texts.push_back(QStringLiteral("(%1)").arg(count));
    if (m_bLongitudinal && m_bVariablesMode && m_bShowPercent) {
        const size_t columns = GetLongitudinalColumns().size();
        // In Variables mode line and longitudinal column have the same index, so the percentage of
        // column c belongs to text c. Both limits are checked because the two lists come from
        // different sources.
        for (size_t c = 0; c < columns && c < texts.size(); ++c)
            texts[c] += QStringLiteral(", %1%").arg(GetRetainedPercent(static_cast<int>(c)));
    }
    QStringList counts(texts.begin(), texts.end());

    const int r = std::max(bh / 45, 1);
    const int lw = plot.left - band.left;
    // The letter width must suit both the names left of the plot and the count texts within one
    // year's room, so the smaller of the two wins. The factor 1.2 leaves some air.
    const int cw1 = ClampToInt(lw / std::max(GetLongestTextLength(m_astrLineNames), 1) / 1.2);
    const int cw2 =
        ClampToInt(((plot.Width() - plot.Width() / (2 * n + 1)) / n) / std::max(GetLongestTextLength(counts), 1) / 1.2);
    int cw = std::min(cw1, cw2);
    // At least six rows are assumed, so a legend with few lines does not get oversized letters.
    // With a height of 180 and 3 lines, r is 4 and the letter height is (180 - 12) / 6 = 28.
    int ch = (bh - r * m) / (m < 6 ? 6 : m);
    // Height and width are brought to the ratio of 225 to 100, each limiting the other: at a
    // height of 28 and a width of 8, the width decides and the height drops to 18.
    if (ch * 100 / 225 > cw)
        ch = cw * 225 / 100;
    else
        cw = ch * 100 / 225;
    // Long names would shrink the font past reading: the names are cut to the room instead.
    KeepLegendLegible(pDC, (bh - r * m) / m, cw, ch);
    CFont font;
    if (!font.CreateFont(ch, cw, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        LogFontFailure(__LINE__);
        return FALSE;
    }
    CDCStateGuard saved(pDC);
    try {
        pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        int y = band.top;
        for (int i = 0; i < m; ++i) {
            // Right-aligned on the plot's left edge: no wider than the room left of it.
            const QString name = ElideText(pDC, GetLegendName(m_astrLineNames.at(i)), plot.left - band.left);
            pDC->SetTextAlign(TA_RIGHT | TA_TOP);
            pDC->TextOut(plot.left, y, name);
            // Cross-sectionally every year has its own students, so each count stands under its
            // year. Longitudinally one text for the line is enough.
            if (!m_bLongitudinal) {
                pDC->SetTextAlign(TA_CENTER | TA_TOP);
                for (int j = 0; j < GetYearCount(); ++j) {
                    const size_t index = static_cast<size_t>(j) * static_cast<size_t>(m) + static_cast<size_t>(i);
                    if (index < texts.size())
                        pDC->TextOut(GetYearX(j), y, texts[index]);
                }
            } else if (static_cast<size_t>(i) < texts.size()) {
                pDC->SetTextAlign(TA_LEFT | TA_TOP);
                pDC->TextOut(plot.left + bw / 20, y, texts[static_cast<size_t>(i)]);
            }
            y += tm.tmHeight;
            const int nameWidth = pDC->GetTextExtent(name).cx;
            // A bar in the colour of the line, as wide as the name above it, serves as the colour
            // key. It is measured from the shortened name, in the font still selected.
            pDC->FillSolidRect(CRect(plot.left - nameWidth, y, plot.left, y + r),
                               m_bLineStyle ? GetLineColour(i) : GetBarColour(i));
            if (m_bLineStyle)
                DrawMarker(i + 1, r * 4, plot.left + 2 * r, y, pDC);
            // Each row takes the text height plus the thickness of the colour bar, so the next
            // name starts just below the bar.
            y += r;
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CLineGraph::DrawSubtitle(CRect band, CDC *pDC)
{
    const int bh = band.Height();
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    CFont first;
    if (!first.CreateFont(bh / 3, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        LogFontFailure(__LINE__);
        return FALSE;
    }
    pDC->SelectObject(&first);
    // The first row names the global group and, in Groups mode, the variable asked about. In
    // Variables mode the legend already names the variables.
    QString line = GetGlobalGroupName();
    if (!m_bVariablesMode && m_nQuestion != kQuestionCount && !m_aVariableColumns.empty())
        line += QStringLiteral(", ") + GetVariableName(m_aVariableColumns.front());
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(band.CenterPoint().x, band.top, line);

    CFont second;
    if (!second.CreateFont(bh * 5 / 12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        LogFontFailure(__LINE__);
        return FALSE;
    }
    pDC->SelectObject(&second);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
    // The second row starts at the left edge of the plot, known only once the plot has been drawn.
    // The analysis text stands on the left and the question on the right, both on the same bottom
    // line.
    pDC->TextOut(m_layout.m_rectPlot.left, band.bottom - tm.tmInternalLeading, GetAnalysisText());
    pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    pDC->TextOut(band.right, band.bottom - tm.tmInternalLeading, GetQuestionText());
    return TRUE;
}
