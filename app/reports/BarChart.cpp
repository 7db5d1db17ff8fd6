/*
 * Computes a bar chart with one bar for each visible group, draws it, writes it out as text and
 * stores it in an archive. Draw calls Compute when there are no current results; CalculateAxes
 * then scales the plot, and the bars and labels are drawn from the kept arrays. Groups, values,
 * sufficiency flags and counts are parallel arrays, joined by bar index. A stored chart may bring
 * shorter arrays than it has groups, so the methods that read them check the index against each
 * array's size.
 */
#include "app/reports/BarChart.h"
#include "platform/base/Numeric.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/StatisticDisplay.h"
#include "app/groups/StatisticPlanner.h"
#include "app/reports/BarChartCommon.h"
#include "platform/base/Archive.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <climits>
#include <cmath>

JOV_IMPLEMENT_SERIAL(CBarChart, CReport, 0)

namespace {

// Goes with __LINE__ into messages and log entries, to tell where they came from.
const QString kSource = QStringLiteral("BarChart");

// Bounds of the valid values: the missing code 2000000000 (and its negative) never counts as
// a value, also for a variable without bounds.
constexpr int kHighestValue = 1999999999;

using namespace BarChartCommon;

constexpr Shades kPalette[8] = {
    Shade(254, 17, 9),    Shade(255, 255, 25), Shade(75, 118, 181), Shade(129, 1, 126),
    Shade(253, 191, 111), Shade(15, 0, 99),    Shade(97, 187, 105), Shade(235, 235, 235),
};

// The palette repeats every eight bars.
const Shades &BarShades(int i)
{
    // The double modulo keeps the index within 0 to 7 even for a negative i, since % keeps the
    // sign: -1 gives -1 + 8 = 7, and 9 gives 1.
    return kPalette[((i % 8) + 8) % 8];
}

} // namespace

CBarChart::CBarChart()
{
    m_strName.clear();
    // Compute gives bars to visible filters only, so a new chart starts without a bar for this
    // one.
    if (CFilter *pAll = m_groupsOfInterest.GetFilter(1))
        pAll->Hide();
    // Serialize decides by this number which optional fields to read.
    m_nStoredVersion = GetClassDataVersion();
}

CBarChart::~CBarChart() = default;

// Takes ownership, but does not connect the operator to a document: Attach and Duplicate do that.
// Null is refused and leaves the present operator in place.
BOOL CBarChart::SetOperator(std::unique_ptr<COperator> pOperator)
{
    if (!pOperator)
        return FALSE;
    m_pOperator = std::move(pOperator);
    return TRUE;
}

// The base class goes first; if it refuses, the operator is left as it was.
BOOL CBarChart::Attach(CJOVDoc *pDoc)
{
    if (!CReport::Attach(pDoc))
        return FALSE;
    if (m_pOperator) {
        m_pOperator->SetDocument(GetHost());
        m_pOperator->SetUseYear(m_bSingleYear);
    }
    return TRUE;
}

BOOL CBarChart::UsesVariable(int column)
{
    return UsesColumn(*this, column, m_nVariable, m_groupsOfInterest);
}

// Refuses one case only: subtype 105 while the chart asks for an average.
BOOL CBarChart::CanChangeSubtype(int, int subtype)
{
    return subtype == 105 && GetQuestionType() == OT_MEAN ? FALSE : TRUE;
}

// Copies the settings but not the results. With m_bComputed at FALSE the copy computes its own
// values when it is first drawn.
std::unique_ptr<CReport> CBarChart::Duplicate()
{
    auto pCopy = std::make_unique<CBarChart>();
    CopyTo(pCopy.get());
    pCopy->m_aGroupIndexes = m_aGroupIndexes;
    pCopy->m_aLegacyGroupIndexes = m_aLegacyGroupIndexes;
    pCopy->m_fCutScore = m_fCutScore;
    pCopy->m_nVariable = m_nVariable;
    pCopy->m_nChartYear = m_nChartYear;
    pCopy->m_bVariableRange = m_bVariableRange;
    // The operator has a single owner and cannot be shared, so the copy gets a new one of the same
    // question type, tied to this chart's host.
    if (std::unique_ptr<COperator> pOperator = COperator::CreateOperator(GetQuestionType())) {
        pOperator->SetDocument(GetHost());
        pCopy->SetOperator(std::move(pOperator));
    }
    pCopy->m_bComputed = FALSE;
    return pCopy;
}

// ---- Computation

int CBarChart::GetBarCount() const
{
    // The legacy indexes, which Serialize reads, count only while there are no current ones.
    return static_cast<int>(m_aGroupIndexes.empty() ? m_aLegacyGroupIndexes.size() : m_aGroupIndexes.size());
}

// The index has to lie within the arrays as Compute sized them; nothing is checked here.
void CBarChart::SetBar(size_t i, double value, int count)
{
    m_aValues[i] = value;
    m_aSufficient[i] = 1;
    m_aCounts[i] = count;
}

// The 0 only keeps the arrays aligned. It is the flag that tells this bar from one whose result
// really is 0.
void CBarChart::SetInsufficientBar(size_t i)
{
    m_aValues[i] = 0;
    m_aSufficient[i] = 0;
    m_bShowCounts = FALSE;
    WarnMinimumSampleSize();
}

// Runs in three steps: size the result arrays, collect one plan cell per bar, then run the plan
// and read the results back by the same index. Each way out after BeginCompute passes through
// EndCompute. FALSE means that memory ran out or the plan failed.
BOOL CBarChart::Compute()
{
    m_bSampleWarningShown = FALSE;
    m_nYear = m_nChartYear;
    m_bSingleYear = FALSE;

    const int question = GetQuestionType();
    BeginCompute();

    const int n = GetBarCount();
    try {
        m_aValues.assign(static_cast<size_t>(n), 0.0);
        // Every bar starts as insufficient, so one that gets no result shows as "N. A." and not as
        // 0.
        m_aSufficient.assign(static_cast<size_t>(n), 0);
        m_aCounts.assign(static_cast<size_t>(n), 0);
    } catch (const std::bad_alloc &) {
        EndCompute();
        return FALSE;
    }
    if (CReportProgress *pProgress = GetProgress())
        pProgress->BeginStep(n, QString());

    CDatabaseDesc *pDictionary = GetDictionary();
    CColumnDesc desc;
    if (pDictionary)
        pDictionary->GetColumnDesc(m_nVariable, desc);
    const BOOL decimal = desc.GetType() == CT_DECIMAL;
    const int lower = std::max(desc.GetLowerBound(), -kHighestValue);
    const int upper = std::min(desc.GetUpperBound(), kHighestValue);

    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    // The order found here is the order of the bars. The drawing methods take their bar count and
    // names from the same list.
    m_groupsOfInterest.FindFilters(m_aBarGroups, visible);

    CJOVDoc *pDoc = m_pDoc;
    const int minimum = GetMinimumSampleSize();
    // A report whose indexes name more bars than it has visible groups computes those it has.
    const size_t bars = pDoc ? std::min(static_cast<size_t>(n), m_aBarGroups.size()) : 0;

    // Every bar is a cell of one plan over the year's rows of the main group: the bars'
    // counts, sums and shares in one pass, the medians in one ordered pass.
    CStatisticPlanner planner(pDoc ? pDoc->GetDatabase() : nullptr);
    planner.SetScope(GetGlobalWhereClause());
    CStatVariable values = CStatVariable::FromColumn(desc, m_nVariable, m_nChartYear, true);
    values.lower = lower;
    values.upper = upper;
    const int scores = planner.AddVariable(values);
    // Counting and percentage questions look at the students' rows and not at the chart's
    // variable, so that variable's bounds do not apply to them.
    CStatVariable students;
    students.field = QStringLiteral("Student ID");
    students.year = m_nChartYear;
    const int rows = planner.AddVariable(students);
    // The cut score in stored units, as the bar's range has always taken it.
    const double cut = decimal ? desc.ToStoredValue(m_fCutScore) : ClampToInt(m_fCutScore);
    std::vector<int> cells;
    for (size_t i = 0; i < bars; ++i) {
        const int group = planner.AddGroup(m_aBarGroups[i]->GetWhereClause(pDictionary));
        switch (question) {
        case OT_MEAN: cells.push_back(planner.AddCell({EStatistic::Average, scores, group})); break;
        case OT_MEDIAN: cells.push_back(planner.AddCell({EStatistic::Median, scores, group})); break;
        case OT_TOTAL: cells.push_back(planner.AddCell({EStatistic::Total, scores, group})); break;
        case OT_PERCENT_ABOVE:
            cells.push_back(planner.AddCell({EStatistic::PercentInRange, scores, group, -1, cut}));
            break;
        case OT_COUNT: cells.push_back(planner.AddCell({EStatistic::Count, rows, group})); break;
        case OT_PERCENT: cells.push_back(planner.AddCell({EStatistic::Percent, rows, group})); break;
        // An unknown question adds no cell for any bar. The question is the same for all bars, so
        // cells is either empty or matches m_aBarGroups one for one, and the result loop relies on
        // this when it uses one index for both. With no cells the plan is not run and the bars
        // stay insufficient.
        default: break;
        }
    }
    // A statement that failed has no bars to show: neither zeros nor "N. A." as for no data.
    if (!cells.empty() && !planner.Compute()) {
        // Empty arrays leave no bar to draw, and with m_bComputed at FALSE the next Draw tries
        // again.
        m_aValues.clear();
        m_aSufficient.clear();
        m_aCounts.clear();
        m_bComputed = FALSE;
        EndCompute();
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FALSE;
    }

    for (size_t i = 0; i < cells.size(); ++i) {
        const CFilter *pGroup = m_aBarGroups[i];
        if (CReportProgress *pProgress = GetProgress())
            pProgress->Advance(QStringLiteral("Calculating %1 for %2.").arg(desc.GetColName(), pGroup->GetName()), 1);
        const CStatResult &r = planner.GetResult(cells[i]);
        // The planner counts in 64 bits while m_aCounts holds int, so larger counts stop at
        // INT_MAX.
        const int count = static_cast<int>(std::min<qint64>(r.count, INT_MAX));
        switch (question) {
        case OT_MEAN:
        case OT_MEDIAN:
        case OT_TOTAL:
            // With a minimum of 10, a group with 9 values gets no bar. The test covers averages,
            // medians and totals; counts and percentages are shown for a group of any size.
            if (count < minimum) {
                SetInsufficientBar(i);
                break;
            }
            // The total is the 64-bit sum itself, not capped at the integer range.
            SetBar(i, CStatisticDisplay::ToShown(r.stored, desc), count);
            m_bShowCounts = TRUE;
            break;
        // The result is a percentage, so the number of students is worked back from it: 37.5
        // percent of a population of 80 gives 30. Rounding to the nearest whole number absorbs the
        // small error of the floating-point division.
        case OT_PERCENT_ABOVE: {
            // The bar's count is the students at or above the cut.
            const qint64 above = std::llround(r.stored * static_cast<double>(r.population) / 100.0);
            SetBar(i, r.stored, static_cast<int>(std::min<qint64>(above, INT_MAX)));
            m_bShowCounts = TRUE;
            break;
        }
        case OT_COUNT:
            // A number of students, whatever the variable's display units.
            SetBar(i, count, count);
            // The bar's value is already the count, so a second figure in brackets would repeat
            // it.
            m_bShowCounts = FALSE;
            break;
        case OT_PERCENT:
            SetBar(i, r.stored, count);
            m_bShowCounts = TRUE;
            break;
        default: break;
        }
    }

    m_bComputed = TRUE;
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    EndCompute();
    return TRUE;
}

// ---- Texts

QString CBarChart::GetQuestionText(BOOL drawn) const
{
    // The flag changes only the wording for the median: the drawn chart passes TRUE, the text
    // version and the header pass FALSE.
    switch (GetQuestionType()) {
    case OT_MEAN: return QStringLiteral("What is the average?");
    case OT_PERCENT_ABOVE:
        return QStringLiteral("What % scored above ") + FormatFloat(m_fCutScore, 2) + QStringLiteral("?");
    case OT_COUNT: return QStringLiteral("How many?");
    case OT_MEDIAN: return drawn ? QStringLiteral("What is the median?") : QStringLiteral("What is the middle score?");
    case OT_PERCENT: return QStringLiteral("What percent?");
    default: return QString();
    }
}

void CBarChart::BuildTextVersion()
{
    QString text =
        QStringLiteral("Title: \t\t\t") + ChartTitle(*this, m_nChartYear) + QStringLiteral("\r\nVariable: \t\t\t") +
        VariableName(*this, m_nVariable) + QStringLiteral("\r\nMain Group: \t\t") + MainGroupName(*this) +
        QStringLiteral("\r\n\r\nQuestion: \t\t") + GetQuestionText(FALSE) + QStringLiteral("\r\n\r\nScores:");

    // Looks the groups up with the same criteria as Compute, so the group at position i names the
    // value at position i.
    std::vector<CFilter *> groups;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    m_groupsOfInterest.FindFilters(groups, visible);
    // A stored chart may list fewer values than it has groups: those show as "N. A.".
    auto sufficient = [this](size_t i) {
        return i < m_aSufficient.size() && i < m_aValues.size() && m_aSufficient[i] != 0;
    };
    for (size_t i = 0; i < groups.size(); ++i)
        text += QStringLiteral("\r\n") + groups[i]->GetName() + QStringLiteral(" : ") +
                (sufficient(i) ? CStatisticDisplay::Format(m_aValues[i]) : QStringLiteral("N. A."));
    if (m_bShowCounts) {
        text += QStringLiteral("\r\n\r\nCounts:");
        // Serialize does not read m_aCounts, so its size needs a check of its own besides the one
        // for the values.
        for (size_t i = 0; i < groups.size(); ++i)
            text += QStringLiteral("\r\n") + groups[i]->GetName() + QStringLiteral(" : ") +
                    (sufficient(i) && i < m_aCounts.size() ? QString::number(m_aCounts[i]) : QStringLiteral("N. A."));
    }
    m_strTextVersion = text;
}

void CBarChart::FillHeaderInfo()
{
    m_headerInfo.m_aVariables.clear();
    // Column 0 means that no variable is chosen.
    m_headerInfo.m_aVariables << (m_nVariable == 0 ? QStringLiteral("None") : VariableName(*this, m_nVariable));
    m_headerInfo.m_strQuestion = GetQuestionText(FALSE);
    m_headerInfo.m_strYear = QString::number(m_nChartYear);
    // Called last, so that the base class finds the fields above already filled.
    CReport::FillHeaderInfo();
}

// ---- Stored form

void CBarChart::Serialize(CArchive &ar)
{
    // The base class's part comes first in both directions. The order of the fields below is the
    // stored format, so the reading half has to follow the writing half step by step.
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        KeepOperatorYear(m_pOperator.get());
        ar.WriteObject(m_pOperator.get());
        // Both flags are written unconditionally, while the reading half takes them only from
        // version 2 and version 4 on.
        ar << m_nVariable << m_nChartYear << m_fCutScore << m_bVariableRange << m_b3D;
        ar.WriteCount(static_cast<qsizetype>(m_aValues.size()));
        for (double value : m_aValues)
            ar << static_cast<float>(value);
        ar.WriteCount(static_cast<qsizetype>(m_aSufficient.size()));
        for (int flag : m_aSufficient)
            ar << flag;
        ar.WriteCount(static_cast<qsizetype>(m_aLegacyGroupIndexes.size()));
        for (int index : m_aLegacyGroupIndexes)
            ar << index;
        return;
    }

    // Emptied before reading, so that no results from earlier use of this object remain if the
    // read breaks off.
    m_aValues.clear();
    m_aSufficient.clear();
    m_aLegacyGroupIndexes.clear();
    m_pOperator = ar.ReadObject<COperator>();
    KeepOperatorYear(m_pOperator.get());
    ar >> m_nVariable >> m_nChartYear >> m_fCutScore;
    // Set before the version test: a chart stored before version 2 has no such field and gets
    // FALSE. In the same way m_b3D becomes TRUE before version 4.
    m_bVariableRange = FALSE;
    if (m_nStoredVersion >= 2)
        ar >> m_bVariableRange;
    m_b3D = TRUE;
    if (m_nStoredVersion >= 4)
        ar >> m_b3D;
    m_aValues.resize(static_cast<size_t>(ar.ReadCount()));
    for (double &value : m_aValues) {
        // Values are stored in single precision, so they have to be read through a float; reading
        // straight into the double would not match what was written.
        float single = 0.0f;
        ar >> single;
        value = CStatisticDisplay::FromSingle(single);
    }
    m_aSufficient.resize(static_cast<size_t>(ar.ReadCount()));
    for (int &flag : m_aSufficient)
        ar >> flag;
    m_aLegacyGroupIndexes.resize(static_cast<size_t>(ar.ReadCount()));
    for (int &index : m_aLegacyGroupIndexes)
        ar >> index;
}

// ---- Drawing

COLORREF CBarChart::GetBarColor(int i, int shade)
{
    return BarShades(i).Get(shade);
}

// Returns the smallest step of the form 0.01, 0.02, 0.025 or 0.05 times a power of ten that
// divides the span into at most 11 parts. For 0 to 100 the target is 9.09: with m = 100 the
// largest candidate is 5, with m = 1000 the first one is 10, so the axis gets ten steps of 10.
float CBarChart::GetTickStep(float minValue, float maxValue)
{
    const float span = maxValue - minValue;
    if (span < 0.11f)
        return 0.01f;
    const double target = double(span) / 11.0;
    static constexpr double kFactors[] = {0.01, 0.02, 0.025, 0.05};
    double m = 1.0;
    // The factors rise within each power of ten and the powers rise too, so the first match is
    // also the smallest.
    for (int k = 0; k < 10000 && std::isfinite(m); ++k, m *= 10.0)
        for (double factor : kFactors)
            if (m * factor >= target)
                return float(m * factor);
    // Any finite span finds a step long before m overflows, so only an infinite or undefined span
    // gets here. The caller has to cope with the 0.
    CJOVApp::LogError(QStringLiteral("The range is too high! (%1)").arg(double(span), 0, 'f', 6), kSource, __LINE__);
    return 0.0f;
}

BOOL CBarChart::DrawTitle(CRect rect, CDC *pDC)
{
    return CReport::DrawTitle(rect, pDC, ChartTitle(*this, m_nChartYear));
}

BOOL CBarChart::Draw(CDC *pDC, CRect r0)
{
    if (!pDC)
        return FALSE;
    // The text version is rebuilt with every computation, so that the text and the drawn bars
    // agree.
    const auto compute = [this] {
        Compute();
        BuildTextVersion();
    };
    if (!m_bComputed &&
        !ComputeUnderMessage(*pDC, r0, QStringLiteral("Please wait - generating bar chart ..."), compute))
        return FALSE;
    m_axes.Clear();
    const PageLayout page = BeginPage(*pDC, r0, 20, 1, 2);
    // The order matters: DrawQuestionLine places its text by m_axes, which was cleared above and
    // is filled again by DrawChart. The first step that fails ends the drawing.
    return DrawChart(pDC, page.chart) && DrawTitle(page.title, pDC) && DrawQuestionLine(pDC, page.question) ? TRUE
                                                                                                            : FALSE;
}

BOOL CBarChart::DrawChart(CDC *pDC, CRect R)
{
    const ChartLayout chart = SplitChart(R);
    // Comes before everything else here, since the axes, bars and labels all take their positions
    // from m_axes.
    CalculateAxes(chart.plot);
    DrawAxes(pDC);
    // Counts the groups and not the values, so a group without a result keeps its place and the
    // labels stay under their bars.
    SetBarCount(static_cast<int>(m_aBarGroups.size()));
    const size_t stored = std::min(m_aValues.size(), m_aSufficient.size());
    for (int i = 0; i < m_axes.m_nBarCount && static_cast<size_t>(i) < stored; ++i)
        if (m_aSufficient[static_cast<size_t>(i)] == 1)
            DrawBar(pDC, i, m_aValues[static_cast<size_t>(i)]);
    DrawValueLabels(pDC, chart.valueLabels);
    DrawGroupLabels(pDC, chart.groupLabels);
    return TRUE;
}

// The axis always starts at 0. Its top is chosen by the question, then raised to a whole number of
// tick steps where it falls between two.
BOOL CBarChart::CalculateAxes(CRect plot)
{
    m_axes.SetPlanes(plot);
    m_axes.m_fMinValue = 0;

    const int question = GetQuestionType();
    CColumnDesc desc;
    const BOOL described = GetDictionary() && GetDictionary()->GetColumnDesc(m_nVariable, desc);
    // The variable's own upper bound fits only averages and medians, which stay within its range;
    // a total can go far beyond it.
    if (described && desc.HasUpperBound() && m_bVariableRange && (question == OT_MEDIAN || question == OT_MEAN)) {
        m_axes.m_fMaxValue = desc.ToDisplayValue(desc.GetUpperBound());
    } else if (question == OT_PERCENT || question == OT_PERCENT_ABOVE) {
        m_axes.m_fMaxValue = 100;
    } else {
        // Starting at 0 means that negative values do not pull the top below the axis.
        float largest = 0;
        for (double value : m_aValues)
            largest = std::max(largest, static_cast<float>(value));
        m_axes.m_fMaxValue = largest;
    }
    // Keeps the axis from having no height when all values are 0: the top becomes 0.11, with ticks
    // at every 0.01.
    if (m_axes.m_fMaxValue - m_axes.m_fMinValue < 0.11f)
        m_axes.m_fMaxValue = m_axes.m_fMinValue + 0.11f;

    float step = GetTickStep(m_axes.m_fMinValue, m_axes.m_fMaxValue);
    // Students come in whole numbers, so a step of 2.5 becomes 2 and one of 0.5 becomes 1.
    if (question == OT_COUNT)
        step = step < 1.0f ? 1.0f : std::trunc(step);
    m_axes.m_fTickStep = step;

    const float span = m_axes.m_fMaxValue - m_axes.m_fMinValue;
    const int spanMilli = ClampToInt(span * 1000.0f);
    const int stepMilli = ClampToInt(step * 1000.0f);
    // The remainder needs integers, so both lengths are compared in thousandths. A top of 47 with
    // step 5 leaves 47000 % 5000 = 2000, so k is 9 and the top becomes 50. The test for 0 prevents
    // a division by zero when GetTickStep found no step.
    if (stepMilli != 0 && spanMilli % stepMilli != 0) {
        const int k = ClampToInt(span / step);
        m_axes.m_fMaxValue = float(k + 1) * step;
    }

    m_axes.TrimToWholeSteps();
    m_axes.FinishAxes();
    return TRUE;
}

BOOL CBarChart::DrawAxes(CDC *pDC)
{
    BarChartCommon::DrawAxes(*pDC, m_axes, m_b3D, kSource);
    return TRUE;
}

CRect CBarChart::GetBarFace(int i, float value) const
{
    // An empty rectangle stands for a bar without height.
    if (value == 0)
        return CRect();
    const int x = m_axes.GetBarLeft(i);
    const int h = m_axes.GetValueHeight(value);
    // Vertical positions grow downwards, so the top is the base line minus the height: base 300
    // and height 100 give a rectangle from 201 to 301.
    const int y0 = m_axes.m_nMinY;
    // Drawn without a pen, the rectangle fills all but its last column and row.
    return CRect(x, y0 - h + 1, x + m_axes.m_nBarWidth, y0 + 1);
}

BOOL CBarChart::DrawBar(CDC *pDC, int i, float value)
{
    // A value of 0 draws no block, and the group's label still shows the figure.
    if (value != 0)
        DrawBlock(*pDC, m_axes, GetBarFace(i, value), m_axes.m_nMinY, BarShades(i), m_b3D, TRUE, kSource);
    return TRUE;
}

BOOL CBarChart::DrawValueLabels(CDC *pDC, CRect strip)
{
    BarChartCommon::DrawValueLabels(*pDC, m_axes, strip, GetQuestionType() == OT_COUNT ? 0 : 2, QString());
    return TRUE;
}

BOOL CBarChart::DrawGroupLabels(CDC *pDC, CRect strip)
{
    // The same choice as in DrawValueLabels, so figures under the bars and on the axis have
    // equally many decimals.
    const int decimals = GetQuestionType() == OT_COUNT ? 0 : 2;
    const size_t groups = m_aBarGroups.size();
    QStringList names, texts;
    int longest = 0;
    for (size_t i = 0; i < groups; ++i) {
        names << m_aBarGroups[i]->GetName();
        const QString value = i < m_aValues.size() ? CStatisticDisplay::Format(m_aValues[i], decimals) : QString();
        QString count;
        if (m_bShowCounts && i < m_aCounts.size())
            count = QStringLiteral("(%1)").arg(m_aCounts[i]);
        // Length in characters of the value line plus 3: "12.50" with a count of 30 becomes "12.50
        // (30)", 10 characters, so 13. The longest of these goes to the shared label drawing.
        const int valueLength =
            count.isEmpty() ? int(value.size()) + 3 : int((value + QLatin1Char(' ') + count).size()) + 3;
        longest = std::max(longest, valueLength);
        const bool sufficient = i < m_aSufficient.size() && m_aSufficient[i] != 0;
        texts << (!sufficient ? QStringLiteral("N.A.") : count.isEmpty() ? value : value + QLatin1Char(' ') + count);
    }
    BarChartCommon::DrawGroupLabels(*pDC, m_axes, strip, names, texts, longest, 1.2);
    return TRUE;
}

BOOL CBarChart::DrawQuestionLine(CDC *pDC, CRect band)
{
    DrawSubjectLine(*pDC, band, SubjectLine(*this, m_nVariable));
    CFont questionFont;
    // Multiplied before dividing, to keep the integer result exact: a band 60 high gives a font
    // height of 25.
    if (!MakeFont(questionFont, band.Height() * 5 / 12)) {
        CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
        return FALSE;
    }
    // With this alignment the point given to TextOut is the lower right corner of the text, so the
    // question sits just above the plot and ends at its right edge.
    const unsigned oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    CFont *pOldFont = pDC->SelectObject(&questionFont);
    pDC->TextOut(m_axes.m_rectBack.right, m_axes.m_rectBack.top, GetQuestionText(TRUE));
    pDC->SetTextAlign(oldAlign);
    // The old font has to go back before questionFont is destroyed at the end of the method,
    // because GDI must not delete a font that is still selected.
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    return TRUE;
}
