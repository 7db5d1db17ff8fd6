/*
 * Cuts the range of one variable in one year into four or five sections, counts each visible
 * group's students in each section, and draws the result as stacked percentage bars. Compute
 * leaves the result in m_aCumulative as running shares, one row of sections per group; drawing and
 * the text version recover a single section as the difference of two neighbours. Draw computes
 * first when m_bComputed is not set, then lays out m_axes, which the bars and the legend both
 * read. The shares, labels and groups are stored with the report, while the counts per group exist
 * only after a computation.
 */
#include "app/reports/PercentileBarChart.h"
#include "platform/base/Numeric.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/OperatorCount.h"
#include "app/groups/OperatorValue.h"
#include "app/reports/BarChartCommon.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

#include <algorithm>

JOV_IMPLEMENT_SERIAL(CPercentileBarChart, CReport, 0)

namespace {

const QString kSource = QStringLiteral("PercentileBarChart");

using namespace BarChartCommon;

// In order from the lowest section to the highest.
constexpr Shades kSectionColours[5] = {
    Shade(255, 0, 0), Shade(255, 191, 0), Shade(255, 255, 25), Shade(172, 203, 13), Shade(0, 123, 50),
};

// Simple-group comparison codes.
constexpr int kLess = 3;
constexpr int kAtLeast = 4;
constexpr int kAtMost = 5;

template <class T> void WriteArray(CArchive &ar, const std::vector<T> &values)
{
    ar.WriteCount(static_cast<qsizetype>(values.size()));
    for (const T &value : values)
        ar << value;
}

// Mirrors WriteArray: the count comes first, then the elements, and whatever the vector held
// before is replaced.
template <class T> void ReadArray(CArchive &ar, std::vector<T> &values)
{
    values.resize(static_cast<size_t>(ar.ReadCount()));
    for (T &value : values)
        ar >> value;
}

// A chart of four sections skips the second colour.
const Shades &SectionShades(int sections, int section)
{
    // With four sections, 0, 1, 2, 3 take colours 0, 2, 3, 4, so the lowest and highest look the
    // same as in a chart of five. The clamp below keeps any other section number inside the table.
    const int colour = sections == 4 && section > 0 ? section + 1 : section;
    return kSectionColours[std::clamp(colour, 0, 4)];
}

} // namespace

CPercentileBarChart::CPercentileBarChart()
{
    // Compute and BuildTextVersion pick up visible groups only, so this one gets no bar unless it
    // is made visible.
    if (CFilter *pAll = m_chartGroups.GetFilter(1))
        pAll->Hide();
    m_nStoredVersion = GetClassDataVersion();
}

CPercentileBarChart::~CPercentileBarChart() = default;

// The indexes are positions that GetGroupsOfInterest looks up in m_chartGroups, so the list and
// its indexes have to be replaced together.
void CPercentileBarChart::SetGroups(const CFilterList &groups, const std::vector<int> &indexes)
{
    m_aGroupIndexes = indexes;
    m_chartGroups.Copy(groups);
}

void CPercentileBarChart::SetSectionCount(int n)
{
    // Any other number is ignored and the earlier count stays.
    if (n == 4 || n == 5)
        m_nSectionCount = n;
}

QString CPercentileBarChart::GetGroupsOfInterest()
{
    QString text;
    for (size_t i = 0; i < m_aGroupIndexes.size(); ++i) {
        if (const CFilter *pGroup = m_chartGroups.GetFilter(m_aGroupIndexes[i])) {
            text += pGroup->GetName();
            if (i + 1 < m_aGroupIndexes.size())
                text += QStringLiteral("; ");
        }
    }
    return text;
}

BOOL CPercentileBarChart::UsesVariable(int column)
{
    return UsesColumn(*this, column, m_nVariable, m_chartGroups);
}

// The chart's own groups are recoded only if the global ones succeeded, but the indexes are
// rebuilt from the visible groups in either case.
BOOL CPercentileBarChart::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    BOOL result = m_globalGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    if (result)
        result = m_chartGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    m_aGroupIndexes.clear();
    std::vector<CFilter *> groups;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    m_chartGroups.FindFiltersByName(groups, visible);
    for (const CFilter *pGroup : groups)
        m_aGroupIndexes.push_back(m_chartGroups.IndexOf(pGroup));
    return result;
}

std::unique_ptr<CReport> CPercentileBarChart::Duplicate()
{
    auto pCopy = std::make_unique<CPercentileBarChart>();
    CopyTo(pCopy.get());
    pCopy->m_aGroupNames = m_aGroupNames;
    pCopy->m_aRangeLabels = m_aRangeLabels;
    pCopy->m_bDecimal = m_bDecimal;
    pCopy->m_nChartYear = m_nChartYear;
    pCopy->m_nSectionCount = m_nSectionCount;
    pCopy->m_nGroupCount = m_nGroupCount;
    pCopy->m_nVariable = m_nVariable;
    pCopy->m_sectionFilters.Copy(m_sectionFilters);
    pCopy->m_chartGroups.Copy(m_chartGroups);
    pCopy->m_aCumulative = m_aCumulative;
    pCopy->m_aDecimalBounds = m_aDecimalBounds;
    pCopy->m_aIntBounds = m_aIntBounds;
    pCopy->m_aGroupIndexes = m_aGroupIndexes;
    pCopy->m_bShowCounts = m_bShowCounts;
    // The copy's first Draw therefore runs Compute, which also fills m_aCounts, not copied here.
    pCopy->m_bComputed = FALSE;
    return pCopy;
}

// ---- Computation

std::vector<int> CPercentileBarChart::MakeIntBounds(float low, float high, int sections)
{
    // 64-bit: a variable without bounds may span most of the 32-bit range.
    const long long hi = static_cast<long long>(double(high) + 0.5);
    const long long lo = static_cast<long long>(double(low) + 0.5);
    // Both ends belong to the range, so 100 to 200 holds 101 values.
    const long long n = hi - lo + 1;
    std::vector<int> bounds;
    // Bound d is the low end plus n * d / sections rounded up, so the last bound lies one past the
    // high end. For 100 to 200 in four sections the bounds are 100, 126, 151, 176 and 201, giving
    // 100-125, 126-150, 151-175 and 176-200: sizes differ by at most one and no value is left out
    // or counted twice.
    for (int d = 0; d <= sections; ++d)
        bounds.push_back(static_cast<int>(lo + (n * d + sections - 1) / sections));
    return bounds;
}

std::vector<float> CPercentileBarChart::MakeDecimalBounds(float low, float high, int sections)
{
    std::vector<float> bounds;
    for (int d = 0; d <= sections; ++d)
        bounds.push_back(float(double(d) * high / sections + double(sections - d) * low / sections));
    return bounds;
}

// The column's own bound wins over the data, and then no operator is run. The result is in shown
// units, because Compute prints the ends in the labels and converts decimal bounds back with
// ToStoredValue.
BOOL CPercentileBarChart::FindRangeEnd(const CColumnDesc &desc, bool high, float *pValue)
{
    if (high ? desc.HasUpperBound() : desc.HasLowerBound()) {
        *pValue = desc.ToDisplayValue(high ? desc.GetUpperBound() : desc.GetLowerBound());
        return TRUE;
    }
    std::unique_ptr<COperator> pOperator;
    if (high)
        pOperator = std::make_unique<CMax>(m_nVariable, GetHost(), nullptr);
    else
        pOperator = std::make_unique<CMin>(m_nVariable, GetHost(), nullptr);
    pOperator->SetUseYear(m_bSingleYear);
    pOperator->SetVariableCount(1);
    pOperator->SetVariable(m_nVariable, 0);
    pOperator->SetYear(m_nChartYear, 0);
    // FALSE means the computation failed. A year without values still succeeds, and Compute
    // recognises it by the high end lying below the low one.
    if (!pOperator->Compute(GetProgress()))
        return FALSE;
    *pValue = pOperator->GetFloatValue(0, 0, 0);
    return TRUE;
}

// Builds one section from two simple comparisons and a compound group joining them. The parts are
// hidden, which leaves one visible group per section. Both limits must be stored values: Compute
// converts decimal bounds first and passes whole numbers unchanged. The result is created through
// m_sectionFilters, and the caller does not delete it.
CFilter *CPercentileBarChart::MakeSectionGroup(int column, int lowOperator, int low, int highOperator, int high)
{
    CSimpleFilter *pLow = m_sectionFilters.NewSimpleFilter();
    pLow->SetColumn(column);
    pLow->SetOperator(lowOperator);
    pLow->SetValue(low);
    pLow->Hide();
    CSimpleFilter *pHigh = m_sectionFilters.NewSimpleFilter();
    pHigh->SetColumn(column);
    pHigh->SetOperator(highOperator);
    pHigh->SetValue(high);
    pHigh->Hide();
    CCompoundFilter *pSection = m_sectionFilters.NewCompoundFilter();
    pSection->SetFirstFilter(pLow);
    pSection->SetSecondFilter(pHigh);
    pSection->SetConnector(0);
    pSection->SetVisible();
    return pSection;
}

BOOL CPercentileBarChart::CountSections(const std::vector<CFilter *> &groups, const std::vector<CFilter *> &sections,
                                        std::vector<int> *pCounts)
{
    const size_t G = groups.size(), S = sections.size();
    // Laid out row by row: with five sections, group 2 and section 3 are at 2 * 5 + 3 = 13. After
    // a failure the cells are all zero.
    pCounts->assign(G * S, 0);
    // Every cell is a row count of the narrowed cursor, all through one plan where the groups
    // have conditions.
    CCount counter(m_nVariable, GetHost(), nullptr);
    counter.SetUseYear(m_bSingleYear);
    counter.SetVariableCount(1);
    counter.SetVariable(m_nVariable, 0);
    counter.SetYear(m_nChartYear, 0);
    // Groups are the operator's rows and sections its columns, so one Compute call yields the
    // whole table.
    counter.SetRowCount(static_cast<int>(G));
    for (size_t g = 0; g < G; ++g)
        counter.SetRowFilter(groups[g], static_cast<int>(g));
    counter.SetColumnCount(static_cast<int>(S));
    for (size_t s = 0; s < S; ++s)
        counter.SetColumnFilter(sections[s], static_cast<int>(s));
    if (!counter.Compute(GetProgress()))
        return FALSE;
    for (size_t g = 0; g < G; ++g)
        for (size_t s = 0; s < S; ++s)
            (*pCounts)[g * S + s] = counter.GetIntValue(0, static_cast<int>(g), static_cast<int>(s));
    return TRUE;
}

// Narrows the cursor, finds the range, builds the section groups, counts them and turns the counts
// into running shares. The order matters: the range and the counts both depend on the narrowed
// cursor, and the sections depend on the range.
BOOL CPercentileBarChart::Compute()
{
    m_bSampleWarningShown = FALSE;
    m_bSingleYear = FALSE;
    if (!CheckDataAvailable())
        return TRUE;
    // From here on every return must pass through EndCompute, either directly or inside failed().
    BeginCompute();

    // A stored section count other than 4 or 5 would divide the range by nothing.
    m_nSectionCount = Sections();
    const int S = m_nSectionCount;

    CDatabaseDesc *pDictionary = GetDictionary();
    CColumnDesc desc;
    if (pDictionary)
        pDictionary->GetColumnDesc(m_nVariable, desc);
    m_bDecimal = desc.GetType() == CT_DECIMAL ? TRUE : FALSE;

    // Emptied before the first return that reports a failure, so bounds, shares and labels of an
    // earlier computation do not outlive it.
    m_aDecimalBounds.clear();
    m_aIntBounds.clear();
    m_aCumulative.clear();
    m_aRangeLabels.clear();

    CJoinImage *pCursor = GetJoinImage();
    if (!pCursor || !pCursor->SetFilterAndYear(pDictionary, m_globalGroups.GetCurrentFilter(), m_nChartYear)) {
        ShowNoValidDataError();
        EndCompute();
        return FALSE;
    }

    std::vector<CFilter *> groups;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    // The order found here fixes the bar numbers: names, shares and counts are all indexed by the
    // position in this list.
    m_chartGroups.FindFilters(groups, visible);
    const int G = static_cast<int>(groups.size());
    m_nGroupCount = G;
    m_aGroupNames.clear();
    for (const CFilter *pGroup : groups)
        m_aGroupNames << pGroup->GetName();
    m_aCumulative.assign(static_cast<size_t>(G) * S, 0.0f);

    // A statement that failed leaves the chart uncomputed and says so.
    const auto failed = [this] {
        m_bComputed = FALSE;
        EndCompute();
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FALSE;
    };
    float low = 0, high = 0;
    if (!FindRangeEnd(desc, false, &low) || !FindRangeEnd(desc, true, &high))
        return failed();
    // No value in the year (the extremes come back as the no-value codes): nothing to cut.
    if (high < low) {
        ShowNoValidDataError();
        EndCompute();
        return FALSE;
    }

    // Each section adds three groups to this list, so without the removal five sections would add
    // another fifteen at every computation.
    m_sectionFilters.RemoveAll();
    std::vector<CFilter *> sections;
    if (m_bDecimal) {
        m_aDecimalBounds = MakeDecimalBounds(low, high, S);
        for (int d = 0; d < S; ++d) {
            // Inner bounds belong to the section above them, and only the last section includes
            // its upper end. With bounds 0, 2.5, 5, 7.5 and 10, a value of 2.5 counts in the
            // second section and 10 still counts in the fourth.
            const bool last = d == S - 1;
            const float from = m_aDecimalBounds[size_t(d)], to = m_aDecimalBounds[size_t(d) + 1];
            m_aRangeLabels << QString::asprintf(last ? "%.2f to %.2f" : "%.2f to <%.2f", double(from), double(to));
            // The comparison uses the unrounded bound, while the label shows it to two decimals.
            sections.push_back(MakeSectionGroup(m_nVariable, kAtLeast, desc.ToStoredValue(from), last ? kAtMost : kLess,
                                                desc.ToStoredValue(to)));
        }
    } else {
        m_aIntBounds = MakeIntBounds(low, high, S);
        for (int d = 0; d < S; ++d) {
            // The next bound is where the next section starts, so this one ends one below it and
            // both ends can be inclusive.
            const int from = m_aIntBounds[size_t(d)], to = m_aIntBounds[size_t(d) + 1] - 1;
            m_aRangeLabels << QString::asprintf("%d to %d", from, to);
            sections.push_back(MakeSectionGroup(m_nVariable, kAtLeast, from, kAtMost, to));
        }
    }

    std::vector<int> sectionCounts;
    if (!CountSections(groups, sections, &sectionCounts))
        return failed();

    m_aCounts.assign(static_cast<size_t>(G), 0);
    const int minimum = GetMinimumSampleSize();
    bool anyValid = false;
    for (int g = 0; g < G; ++g) {
        float *shares = &m_aCumulative[size_t(g) * S];
        int total = 0;
        // Counts of 5, 10, 20, 10 and 5 become running totals 5, 15, 35, 45 and 50, and after the
        // division the shares 0.1, 0.3, 0.7, 0.9 and 1.
        for (int s = 0; s < S; ++s) {
            total += sectionCounts[size_t(g) * S + size_t(s)];
            shares[s] = float(total);
        }
        m_aCounts[size_t(g)] = total;
        // An empty group keeps its zeros; dividing by its total would fill the row with NaN.
        if (total != 0)
            for (int s = 0; s < S; ++s)
                shares[s] /= float(total);
        // A group below the minimum loses its shares and so has no visible bar, but its number
        // stays in m_aCounts and can still be shown under the chart. With a minimum of 10, a group
        // of 7 shows (7) and no bar.
        if (total < minimum) {
            WarnMinimumSampleSize();
            std::fill(shares, shares + S, 0.0f);
        } else {
            anyValid = true;
        }
    }

    // Reached when there is no visible group or when each one is below the minimum; a single large
    // enough group is sufficient for a chart.
    if (!anyValid) {
        ShowNoValidDataError();
        EndCompute();
        return FALSE;
    }
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    m_bComputed = TRUE;
    EndCompute();
    return TRUE;
}

// Gives the share of the bar's students in this section and those below it. Bars past the computed
// ones read 0, which the text version and the drawing rely on when the stored shares and the
// groups do not match. The index is 64-bit so that a large bar number cannot overflow the product.
float CPercentileBarChart::GetCumulative(int bar, int section) const
{
    const long long index = static_cast<long long>(bar) * Sections() + section;
    if (bar < 0 || section < 0 || index >= static_cast<long long>(m_aCumulative.size()))
        return 0.0f;
    return m_aCumulative[static_cast<size_t>(index)];
}

// ---- Texts

void CPercentileBarChart::BuildTextVersion()
{
    QString text = QStringLiteral("Title:\t\t\t") + ChartTitle(*this, m_nChartYear) +
                   QStringLiteral("\r\nVariable:\t\t\t") + VariableName(*this, m_nVariable) +
                   QStringLiteral("\r\nGlobal Group:\t\t") + MainGroupName(*this) + QStringLiteral("\r\n\r\nScores:");

    std::vector<CFilter *> groups;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    m_chartGroups.FindFilters(groups, visible);
    for (size_t g = 0; g < groups.size(); ++g) {
        text += QStringLiteral("\r\n") + groups[g]->GetName() + QStringLiteral(":");
        float earlier = 0;
        // Going by the labels means that a chart without computed ranges lists only its group
        // names.
        for (int s = 0; s < m_aRangeLabels.size(); ++s) {
            // Groups past the computed ones have no shares: they read 0.
            const float share = GetCumulative(static_cast<int>(g), s);
            // Undoes the running sum: 0.1, 0.3 and 0.7 print as 10, 20 and 40 percent. Should
            // stored shares fall, as in 0.3, 0.2, 0.5, the section that falls prints 0 and the
            // next is measured from the highest share so far, giving 30, 0 and 20.
            const float p = std::max(share - earlier, 0.0f);
            earlier = std::max(earlier, share);
            text += QStringLiteral("\r\n\t") + m_aRangeLabels[s] + QStringLiteral(": ") + FormatFloat(p * 100.0f, 2) +
                    QStringLiteral("%");
        }
    }
    if (m_bShowCounts) {
        text += QStringLiteral("\r\n\r\nCounts:");
        // Serialize does not write the counts, so a loaded chart lists none until it is computed
        // again.
        for (size_t k = 0; k < m_aCounts.size(); ++k)
            text += QStringLiteral("\r\n") +
                    (qsizetype(k) < m_aGroupNames.size() ? m_aGroupNames[qsizetype(k)] : QString()) +
                    QStringLiteral(": ") + QString::number(m_aCounts[k]);
    }
    m_strTextVersion = text;
}

void CPercentileBarChart::FillHeaderInfo()
{
    m_headerInfo.m_aVariables.clear();
    m_headerInfo.m_aVariables << VariableName(*this, m_nVariable);
    m_headerInfo.m_strYear = QString::number(m_nChartYear);
    m_headerInfo.m_strQuestion = QStringLiteral("What percent scored in each range?");
    CReport::FillHeaderInfo();
}

// ---- Stored form

void CPercentileBarChart::Serialize(CArchive &ar)
{
    // The storing and loading branches must name the same members in the same order; a new member
    // also needs a version check like the one for m_b3D.
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nChartYear << m_nVariable << m_nGroupCount << m_nSectionCount << m_bDecimal << m_bShowCounts << m_b3D;
        WriteArray(ar, m_aDecimalBounds);
        WriteArray(ar, m_aIntBounds);
        WriteArray(ar, m_aCumulative);
        m_chartGroups.Serialize(ar);
        m_sectionFilters.Serialize(ar);
        WriteStrings(ar, m_aRangeLabels);
        WriteStrings(ar, m_aGroupNames);
        return;
    }

    // The section count is accepted as stored; the code that computes and draws asks Sections()
    // for it instead.
    ar >> m_nChartYear >> m_nVariable >> m_nGroupCount >> m_nSectionCount >> m_bDecimal >> m_bShowCounts;
    // Data of an earlier version holds no such flag, and reading one would shift everything after
    // it.
    if (m_nClassDataVersion >= 2)
        ar >> m_b3D;
    m_aDecimalBounds.clear();
    m_aIntBounds.clear();
    m_aCumulative.clear();
    m_aRangeLabels.clear();
    m_aGroupNames.clear();
    m_chartGroups.Clear();
    m_sectionFilters.Clear();
    ReadArray(ar, m_aDecimalBounds);
    ReadArray(ar, m_aIntBounds);
    ReadArray(ar, m_aCumulative);
    m_chartGroups.Serialize(ar);
    m_sectionFilters.Serialize(ar);
    ReadStrings(ar, m_aRangeLabels);
    ReadStrings(ar, m_aGroupNames);
    // Each bar is one of the chart's groups; the bars are drawn one by one.
    if (m_nGroupCount < 0 || m_nGroupCount > m_chartGroups.GetSize())
        throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
}

// ---- Drawing

COLORREF CPercentileBarChart::GetSectionColor(int section, int shade) const
{
    return SectionShades(Sections(), section).Get(shade);
}

BOOL CPercentileBarChart::DrawTitle(CRect rect, CDC *pDC)
{
    return CReport::DrawTitle(rect, pDC, ChartTitle(*this, m_nChartYear));
}

BOOL CPercentileBarChart::Draw(CDC *pDC, CRect r0)
{
    if (!pDC)
        return FALSE;
    // Drops the layout of the previous drawing before anything can return early.
    m_axes.Clear();
    if (!m_bComputed &&
        !ComputeUnderMessage(*pDC, r0, QStringLiteral("Please wait - generating percentile bar chart ..."),
                             [this] { Compute(); }))
        return FALSE;

    const PageLayout page = BeginPage(*pDC, r0, 40, 1, 8);
    CRect legend = page.frame;
    // Keeps the right fifth of the frame, starting 2/13 down: a frame 1000 wide and 650 high loses
    // 800 on the left and 100 at the top.
    legend.DeflateRect(page.frame.Width() * 32 / 40, page.frame.Height() * 2 / 13, 0, 0);
    // The chart has to come first, because the legend aligns itself with the plot rectangle that
    // DrawChart sets. The first step to fail ends the drawing.
    return DrawChart(pDC, page.chart) && DrawLegend(pDC, legend) && DrawTitle(page.title, pDC) &&
                   DrawQuestionLine(pDC, page.question)
               ? TRUE
               : FALSE;
}

// Finds the highest section with any height, which is the one that carries the top face in 3D.
// Shares of 0.2, 0.6, 1 and 1 give section 2, as section 3 is empty. The result is -1 for a bar
// with nothing to draw.
int CPercentileBarChart::GetTopSection(int bar) const
{
    const int S = Sections();
    for (int j = S - 1; j >= 1; --j)
        if (GetCumulative(bar, j) * 100.0f - GetCumulative(bar, j - 1) * 100.0f > 0)
            return j;
    return GetCumulative(bar, 0) * 100.0f != 0 ? 0 : -1;
}

BOOL CPercentileBarChart::DrawChart(CDC *pDC, CRect R)
{
    const ChartLayout chart = SplitChart(R);
    // The axes must be laid out before the bars are: the loop and GetSectionFace take the bar
    // count, bar positions and scale from m_axes.
    CalculateAxes(chart.plot);
    DrawAxes(pDC, m_b3D);
    SetBarCount(m_nGroupCount);

    const int S = Sections();
    for (int i = 0; i < m_axes.m_nBarCount; ++i) {
        const int top = m_b3D ? GetTopSection(i) : -1;
        for (int j = 0; j < S; ++j) {
            // Each section starts where the one below it ends: shares of 0.1 and 0.3 put the
            // second section between 10 and 30 on the axis.
            const float lower = j == 0 ? m_axes.m_fMinValue : GetCumulative(i, j - 1) * 100.0f;
            const float upper = GetCumulative(i, j) * 100.0f;
            DrawSection(pDC, i, j, lower, upper, m_b3D && j == top);
        }
    }
    return DrawValueLabels(pDC, chart.valueLabels) && DrawGroupLabels(pDC, chart.groupLabels) ? TRUE : FALSE;
}

// The scale is fixed at 0 to 100 in steps of 10, whatever the data, because the bars show
// cumulative percentages.
BOOL CPercentileBarChart::CalculateAxes(CRect plot)
{
    m_axes.m_fMaxValue = 100;
    m_axes.m_fMinValue = 0;
    m_axes.m_fTickStep = 10;
    m_axes.SetPlanes(plot);
    m_axes.TrimToWholeSteps();
    m_axes.FinishAxes();
    return TRUE;
}

BOOL CPercentileBarChart::DrawAxes(CDC *pDC, BOOL b3D)
{
    BarChartCommon::DrawAxes(*pDC, m_axes, b3D, kSource);
    return TRUE;
}

CRect CPercentileBarChart::GetSectionFace(int bar, float lower, float upper) const
{
    // A section without height gets an empty rectangle; the extra pixels added at the end would
    // otherwise make it visible.
    if (lower == upper)
        return CRect();
    const int x = m_axes.GetBarLeft(bar);
    const int span = ClampToInt(m_axes.m_fMaxValue - m_axes.m_fMinValue);
    const int height = m_axes.GetPlotHeight();
    // Stored values may lie anywhere: a section far outside the plot stays far outside it,
    // within pixel coordinates that leave room for the arithmetic of drawing.
    const auto toY = [&](float value) {
        // The offset is measured upwards from the axis: with a plot 400 pixels high, 30 percent
        // lies 120 pixels above m_nMinY. A span of zero puts everything on the axis instead of
        // dividing by it.
        const double offset = span ? height * double(value) / span : 0.0;
        return ClampToPixels(double(m_axes.m_nMinY) - offset);
    };
    const int yL = toY(lower);
    const int yU = toY(upper);
    // The extra pixels make neighbours share one row, so their borders coincide. With the axis at
    // 500 and a height of 400, the section from 10 to 30 spans 381 to 462, and the one above it
    // has its bottom at 382.
    return CRect(x, yU + 1, x + m_axes.m_nBarWidth, yL + 2);
}

BOOL CPercentileBarChart::DrawSection(CDC *pDC, int bar, int section, float lower, float upper, BOOL top)
{
    if (lower == upper)
        return TRUE;
    // Subtracting 2 from the bottom undoes the amount GetSectionFace added and gives back the
    // pixel of the lower value.
    const CRect face = GetSectionFace(bar, lower, upper);
    DrawBlock(*pDC, m_axes, face, face.bottom - 2, SectionShades(Sections(), section), m_b3D, top, kSource);
    return TRUE;
}

BOOL CPercentileBarChart::DrawValueLabels(CDC *pDC, CRect V)
{
    return BarChartCommon::DrawValueLabels(*pDC, m_axes, V, 0, QStringLiteral("%"));
}

BOOL CPercentileBarChart::DrawGroupLabels(CDC *pDC, CRect X)
{
    // The stored bar count and the stored names may differ in number, so labels are drawn only as
    // far as both reach.
    const int groups = std::min<int>(m_nGroupCount, static_cast<int>(m_aGroupNames.size()));
    QStringList counts;
    for (int i = 0; i < groups; ++i) {
        // A chart loaded without a new computation has no counts: it shows none.
        counts << (m_bShowCounts && size_t(i) < m_aCounts.size() ? QStringLiteral("(%1)").arg(m_aCounts[size_t(i)])
                                                                 : QString());
    }
    return BarChartCommon::DrawGroupLabels(*pDC, m_axes, X, m_aGroupNames.mid(0, groups), counts, 0, 1.3);
}

BOOL CPercentileBarChart::DrawLegend(CDC *pDC, CRect A)
{
    const int W = A.Width();
    const int H = A.Height();
    // Everything the legend changes in the device context is remembered here and put back by
    // restore(), since the title and the question line are drawn on the same context afterwards.
    CFont *pOldFont = pDC->GetCurrentFont();
    CPen *pOldPen = pDC->GetCurrentPen();
    CBrush *pOldBrush = pDC->GetCurrentBrush();
    const int oldMode = pDC->GetBkMode();
    const unsigned oldAlign = pDC->GetTextAlign();
    auto restore = [&] {
        if (pOldFont)
            pDC->SelectObject(pOldFont);
        if (pOldPen)
            pDC->SelectObject(pOldPen);
        if (pOldBrush)
            pDC->SelectObject(pOldBrush);
        pDC->SetBkMode(oldMode);
        pDC->SetTextAlign(oldAlign);
    };

    const int gx = W / 20;
    const int b = H / 45;
    A.DeflateRect(W / 10, 0, 0, 0);
    CFont normal, bold;
    // Nothing has been selected yet, so this return needs no restore().
    if (!MakeFont(normal, H / 25, 0, 0, FW_DONTCARE) || !MakeFont(bold, H / 25, 0, 0, FW_BOLD))
        return FALSE;

    try {
        const int S = Sections();
        pDC->SelectObject(&normal);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        int widest = 0;
        // Measured while the normal font is selected, as the labels are drawn in it; the bold font
        // would give other widths.
        for (const QString &label : m_aRangeLabels)
            widest = std::max(widest, pDC->GetTextExtent(label).cx);
        const int lh = tm.tmHeight + tm.tmInternalLeading / 2;
        // The legend is placed from the bottom up: one line for the heading and one for each
        // section end at the lower edge of the plot.
        int y = m_axes.m_rectPlot.bottom - lh * (S + 1) - 1 - tm.tmInternalLeading / 2;

        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SelectObject(&bold);
        const int textX = A.left + b + gx;
        pDC->TextOut(textX, y, QStringLiteral("Range"));
        y += lh;

        pDC->SelectStockObject(BLACK_PEN);
        pDC->MoveTo(A.left, y);
        pDC->LineTo(textX + widest + tm.tmAveCharWidth, y);
        y += tm.tmInternalLeading / 2;
        pDC->SelectObject(&normal);

        // Runs from the highest section down, so the legend reads in the same order as the stacked
        // bar.
        for (int k = S - 1; k >= 0; --k) {
            CBrush swatch(GetSectionColor(k, 0));
            pDC->SelectObject(&swatch);
            // Centres the swatch on the height of its text line.
            const int top = y + (tm.tmHeight - b) / 2;
            pDC->Rectangle(A.left, top, A.left + b, top + b);
            // The brush is destroyed at the end of each pass and must not be selected in the
            // context at that moment.
            if (pOldBrush)
                pDC->SelectObject(pOldBrush);
            // A section without a label still gets its swatch and its line.
            if (k < m_aRangeLabels.size())
                pDC->TextOut(textX, y, m_aRangeLabels[k]);
            y += lh;
        }
    } catch (const CException &e) {
        // An exception ends the legend where it stands; it is logged, and the result stays TRUE so
        // that Draw goes on to the title.
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    // Must run while both fonts still exist, which is why they are declared outside the try block.
    restore();
    return TRUE;
}

BOOL CPercentileBarChart::DrawQuestionLine(CDC *pDC, CRect band)
{
    return DrawSubjectLine(*pDC, band, SubjectLine(*this, m_nVariable));
}
