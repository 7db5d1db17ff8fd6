// The histogram report: interval arithmetic, computation, stored form, text version and
// drawing of bars, axes, labels and the normal curve.

#include "app/reports/Histogram.h"
#include "platform/base/Numeric.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/document/JOVDoc.h"
#include "app/groups/OperatorRows.h"
#include "app/groups/StatisticDisplay.h"
#include "app/reports/ChartAxes.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

#include <algorithm>
#include <climits>
#include <cmath>

JOV_IMPLEMENT_SERIAL(CHistogram, CReport, 0)

namespace {

const QString kSource = QStringLiteral("Histogram");
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBarColour = RGB(153, 207, 22);
constexpr COLORREF kCurveColour = RGB(0, 0, 255);
constexpr double kPi = 3.141592653589793;

struct Fraction
{
    float value;
    float step;
    double below; // chosen as the default when the fractional part is below this
};

const Fraction kFractions[CHistogram::kFractionCount] = {
    {0.0f, 1.0f, 0.05},
    {0.1f, 0.1f, 0.15},
    {0.2f, 0.2f, 0.225},
    {0.25f, 0.25f, 0.275},
    {0.3f, 0.1f, 0.3166666666667},
    {1.0f / 3.0f, 1.0f / 3.0f, 0.366666666666667},
    {0.4f, 0.2f, 0.45},
    {0.5f, 0.5f, 0.55},
    {0.6f, 0.2f, 0.633333333333333},
    {2.0f / 3.0f, 1.0f / 3.0f, 0.6833333333333333},
    {0.7f, 0.1f, 0.725},
    {0.75f, 0.25f, 0.775},
    {0.8f, 0.2f, 0.85},
    {0.9f, 0.1f, 0.95},
};

// A loop that adds a step to a large single-precision value can stand still; no alignment
// takes more steps than this.
constexpr int kMaxAlignSteps = 1000;

int RoundHalfAway(float x)
{
    return x > 0.0f ? ClampToInt(x + 0.5f) : -ClampToInt(-x + 0.5f);
}

} // namespace

CHistogram::CHistogram()
{
    m_nStoredVersion = GetClassDataVersion();
}

CHistogram::~CHistogram() = default;

void CHistogram::ShowMessage(const QString &text, int line) const
{
    ShowUserMessage(text, kSource, line);
}

// ---------------------------------------------------------------- stored record

void CHistogram::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    // From class data version 2 the mean and deviation are kept in double precision; the
    // records before it hold them in single precision and are read as the decimals written.
    if (ar.IsStoring()) {
        ar << m_bShowNormalCurve << m_fMean << m_fStdDev << m_nWidth << m_nOutOfRange << m_nMaxFrequency << m_fMax
           << m_fMin << m_nIntervals << m_nRecordCount << m_fOrigin << m_nValidCases << m_nColumn << m_strValidCases
           << m_bShowMeanSD << m_nDataYear << m_bDecimal << m_fFraction << m_bFractionChosen << m_bWidthChosen;
        ar.WriteCount(m_aReservedLabels.size());
        for (const QString &label : m_aReservedLabels)
            ar << label;
        ar.WriteCount(static_cast<qsizetype>(m_aFrequencies.size()));
        for (int count : m_aFrequencies)
            ar << count;
        return;
    }

    ar >> m_bShowNormalCurve;
    if (m_nClassDataVersion >= 2) {
        ar >> m_fMean >> m_fStdDev;
    } else {
        float mean = 0.0f;
        float deviation = 0.0f;
        ar >> mean >> deviation;
        m_fMean = CStatisticDisplay::FromSingle(mean);
        m_fStdDev = CStatisticDisplay::FromSingle(deviation);
    }
    ar >> m_nWidth >> m_nOutOfRange >> m_nMaxFrequency >> m_fMax >> m_fMin >> m_nIntervals >> m_nRecordCount >>
        m_fOrigin >> m_nValidCases >> m_nColumn >> m_strValidCases >> m_bShowMeanSD >> m_nDataYear >> m_bDecimal >>
        m_fFraction >> m_bFractionChosen >> m_bWidthChosen;
    // No computation makes more intervals; the intervals are listed and drawn one by one.
    if (m_nIntervals < 0 || m_nIntervals > kMaxIntervals)
        throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
    m_aReservedLabels.clear();
    for (qsizetype i = 0, n = ar.ReadCount(); i < n; ++i) {
        QString label;
        ar >> label;
        m_aReservedLabels << label;
    }
    m_aFrequencies.clear();
    for (qsizetype i = 0, n = ar.ReadCount(); i < n; ++i) {
        int count = 0;
        ar >> count;
        m_aFrequencies.push_back(count);
    }
    if (m_bFractionChosen)
        m_fStep = GetFractionStep();
}

// ---------------------------------------------------------------- helpers

CFilter *CHistogram::GetMainGroup()
{
    return m_globalGroups.GetCurrentFilter();
}

QString CHistogram::GetVariableName() const
{
    const CDatabaseDesc *pDictionary = m_pDbDesc ? m_pDbDesc : GetDictionary();
    return pDictionary ? pDictionary->GetColumnDesc(m_nColumn).GetColName() : QString();
}

QString CHistogram::GetMainGroupName()
{
    const CFilter *pGroup = GetMainGroup();
    return pGroup ? pGroup->GetName() : QStringLiteral("All students");
}

float CHistogram::GetFraction(int index)
{
    return index >= 0 && index < kFractionCount ? kFractions[index].value : 0.0f;
}

float CHistogram::GetFractionStepAt(int index)
{
    return index >= 0 && index < kFractionCount ? kFractions[index].step : 1.0f;
}

float CHistogram::GetIntervalWidth() const
{
    return m_bDecimal ? static_cast<float>(m_nWidth) + m_fFraction : static_cast<float>(m_nWidth);
}

int CHistogram::GetFrequency(int i) const
{
    return i >= 0 && static_cast<size_t>(i) < m_aFrequencies.size() ? m_aFrequencies[static_cast<size_t>(i)] : 0;
}

std::vector<std::pair<float, float>> CHistogram::GetIntervals() const
{
    std::vector<std::pair<float, float>> intervals;
    const float w = GetIntervalWidth();
    float lo = m_fOrigin;
    for (int i = 0; i < m_nIntervals; ++i) {
        const float hi = i == m_nIntervals - 1 ? m_fMax : lo + w;
        intervals.emplace_back(lo, hi);
        lo = hi;
    }
    return intervals;
}

float CHistogram::GetFractionStep()
{
    for (int i = 0; i < kFractionCount; ++i) {
        if (kFractions[i].value == m_fFraction) {
            m_nFractionIndex = i;
            return kFractions[i].step;
        }
    }
    m_nFractionIndex = 0;
    return 1.0f;
}

float CHistogram::NormalCurveValue(float x) const
{
    if (!(m_fStdDev > 0.0f))
        return 0.0f;
    const float z = (x - m_fMean) / m_fStdDev;
    const float d = std::exp(-0.5f * z * z) * 0.3989423f;
    return static_cast<float>(m_nValidCases) * GetIntervalWidth() * d / m_fStdDev;
}

// ---------------------------------------------------------------- operators

void CHistogram::AttachOperators()
{
    COperatorHost *pHost = GetHost();
    for (COperator *pOp : std::initializer_list<COperator *>{&m_maxOp, &m_minOp, &m_histOp}) {
        pOp->SetDocument(pHost);
        pOp->SetUseYear(m_bSingleYear);
    }
    m_pDbDesc = GetDictionary();
}

BOOL CHistogram::SetUpValueOperator(COperator &op, const CFilter *pGroup)
{
    op.SetDocument(GetHost());
    if (!op.SetVariableCount(1) || !op.SetRowCount(1) || !op.SetColumnCount(0))
        return FALSE;
    op.SetVariable(m_nColumn, 0);
    op.SetYear(m_nDataYear, 0);
    op.SetRowFilter(pGroup, 0);
    return TRUE;
}

BOOL CHistogram::GetDataExtreme(bool upper, float *value, bool *pFailed)
{
    COperator &op = upper ? static_cast<COperator &>(m_maxOp) : static_cast<COperator &>(m_minOp);
    if (!SetUpValueOperator(op, m_globalGroups.GetFilter(1)) || !op.Compute(nullptr))
        return FALSE;
    float extreme = op.GetFloatValue(0, 0, 0);
    bool failed = false;
    if (extreme > 2000.0f || extreme < -2000.0f) {
        const CColumnDesc desc = GetDictionary()->GetColumnDesc(m_nColumn);
        extreme = desc.ToDisplayValue(upper ? m_pDoc->GetColumnMax(m_nColumn, &failed)
                                            : m_pDoc->GetColumnMin(m_nColumn, &failed));
    }
    op.SetVariableCount(0);
    op.SetRowCount(0);
    if (failed) {
        *pFailed = true;
        return FALSE;
    }
    *value = extreme;
    return TRUE;
}

BOOL CHistogram::GetRangeEnd(bool upper, float *value, bool *pFailed)
{
    bool failed = false;
    if (!pFailed)
        pFailed = &failed;
    *pFailed = false;
    CDatabaseDesc *pDictionary = GetDictionary();
    if (!pDictionary || !m_pDoc)
        return FALSE;
    const CColumnDesc desc = pDictionary->GetColumnDesc(m_nColumn);
    const int bound = upper ? desc.GetUpperBound() : desc.GetLowerBound();
    const bool bounded = upper ? bound < kBoundLimit : bound > -kBoundLimit;
    if (bounded) {
        *value = desc.ToDisplayValue(bound);
        return TRUE;
    }
    // No bound: the data decide, so that the sentinel ±2000000000 never makes the range.
    if (!GetDataExtreme(upper, value, pFailed))
        return FALSE;
    return std::fabs(*value) < static_cast<float>(kBoundLimit) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- intervals

float CHistogram::CalculateRange()
{
    CDatabaseDesc *pDictionary = GetDictionary();
    if (!pDictionary || !m_pDoc)
        return -1.0f;
    const CColumnDesc desc = pDictionary->GetColumnDesc(m_nColumn);
    m_bDecimal = desc.GetType() == CT_DECIMAL ? TRUE : FALSE;

    if (!GetRangeEnd(true, &m_fMax) || !GetRangeEnd(false, &m_fMin))
        return -1.0f;

    if (!m_bDecimal) {
        // Real bounds may lie two thousand million apart: more than an int holds.
        const long long range = static_cast<long long>(ClampToInt(m_fMax + 0.5f)) - ClampToInt(m_fMin + 0.5f) + 1;
        if (!m_bWidthChosen)
            m_nWidth = static_cast<int>(range / 9);
        if (m_nWidth == 0)
            m_nWidth = 1;
        if (m_nWidth <= 0) {
            ShowMessage(QString::asprintf("Interval Width of %d was calculated from a range of %lld\nPlease select a "
                                          "different variable or reset this variable's range.",
                                          m_nWidth, range),
                        __LINE__);
            return -1.0f;
        }
        m_fStep = 0.0f;
        return 0.0f;
    }

    if (m_bFractionChosen) {
        m_fStep = GetFractionStep();
        return m_fStep;
    }

    const float range = m_fMax - m_fMin + 1.0f;
    const float q = range / 9.0f;
    int n = ClampToInt(q);
    float f = q - static_cast<float>(n);
    if (n < 0) {
        ShowMessage(QString::asprintf("Negative Width of %d was calculated from a range of %.2f\nPlease select a "
                                      "different variable or reset this variable's range.",
                                      n, static_cast<double>(range)),
                    __LINE__);
        return -1.0f;
    }
    while (f < 0.0f) {
        f += 1.0f;
        --n;
    }
    int index = 0;
    if (f < 0.05f) {
        if (n < 1) {
            ShowMessage(QString::asprintf("Interval Width of 0 was calculated from a range of %f\nPlease select a "
                                          "different variable or reset this variable's range.",
                                          static_cast<double>(range)),
                        __LINE__);
            return -1.0f;
        }
    } else {
        index = -1;
        for (int i = 1; i < kFractionCount; ++i) {
            if (static_cast<double>(f) < kFractions[i].below) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            index = 0;
            ++n;
        }
    }
    m_nFractionIndex = index;
    m_fFraction = kFractions[index].value;
    m_fStep = kFractions[index].step;
    m_nWidth = n;
    return m_fStep;
}

BOOL CHistogram::SetIntervalWidth(float step)
{
    const QString tooSmall =
        QStringLiteral("The variable's range is too small to be computed. Please edit the range of the variable.");
    if (!m_bDecimal) {
        // A stored negative width is no more usable than 0.
        if (m_nWidth <= 0) {
            ShowMessage(tooSmall, __LINE__);
            return FALSE;
        }
        const long long lo = RoundHalfAway(m_fMin);
        const long long hi = RoundHalfAway(m_fMax);
        m_fOrigin = static_cast<float>(lo);
        long long n = (hi - lo + 1) / m_nWidth;
        while (n <= kMaxIntervals && hi > n * m_nWidth + lo - 1)
            ++n;
        if (n < 1) {
            ShowMessage(QString::asprintf("There were fewer than 1 complete intervals of width %d in the range [%d, "
                                          "%d].\nPlease select a different variable or reset this variable's range.",
                                          m_nWidth, ClampToInt(lo), ClampToInt(hi)),
                        __LINE__);
            return FALSE;
        }
        if (n > kMaxIntervals) {
            ShowMessage(QString::asprintf("There are more than %d intervals of width %d in the range [%d, %d].\n"
                                          "Please select a wider interval or reset this variable's range.",
                                          kMaxIntervals, m_nWidth, ClampToInt(lo), ClampToInt(hi)),
                        __LINE__);
            return FALSE;
        }
        m_nIntervals = static_cast<int>(n);
    } else {
        const float w = GetIntervalWidth();
        if (!(w > 0.0f)) {
            ShowMessage(tooSmall, __LINE__);
            return FALSE;
        }
        // A step of 0 or less (a failed default width) would never reach the minimum.
        if (!(step > 0.0f) || !std::isfinite(step))
            step = GetFractionStep();
        float origin = std::trunc(m_fMin);
        for (int i = 0; i < kMaxAlignSteps && origin < m_fMin; ++i)
            origin += step;
        for (int i = 0; i < kMaxAlignSteps && origin - step > m_fMin; ++i)
            origin -= step;
        m_fOrigin = origin;
        const double spread = (static_cast<double>(m_fMax) - static_cast<double>(m_fMin)) / static_cast<double>(w);
        long long n = spread < kMaxIntervals + 1.0 ? static_cast<long long>(static_cast<float>(m_fMax - m_fMin) / w)
                                                   : kMaxIntervals + 1LL;
        while (n <= kMaxIntervals && static_cast<float>(n) * w + origin < m_fMax)
            ++n;
        if (n < 1) {
            ShowMessage(QString::asprintf("There was less than 1 complete interval of width %.2f in the range [%.2f, "
                                          "%.2f]\nPlease select a different variable or reset this variable's range.",
                                          static_cast<double>(w), static_cast<double>(m_fMin),
                                          static_cast<double>(m_fMax)),
                        __LINE__);
            return FALSE;
        }
        if (n > kMaxIntervals) {
            ShowMessage(QString::asprintf("There are more than %d intervals of width %.2f in the range [%.2f, %.2f].\n"
                                          "Please select a wider interval or reset this variable's range.",
                                          kMaxIntervals, static_cast<double>(w), static_cast<double>(m_fMin),
                                          static_cast<double>(m_fMax)),
                        __LINE__);
            return FALSE;
        }
        m_nIntervals = static_cast<int>(n);
    }
    StampDate();
    return TRUE;
}

// ---------------------------------------------------------------- report interface

void CHistogram::FillHeaderInfo()
{
    m_headerInfo.m_aVariables = QStringList{GetVariableName()};
    m_headerInfo.m_strYear = QString::number(m_nDataYear);
    m_headerInfo.m_strQuestion = QStringLiteral("What is the distribution of the scores?");
    CReport::FillHeaderInfo();
}

void CHistogram::BuildTextVersion()
{
    QString title = GetTitle();
    if (!m_bSingleYear)
        title = QStringLiteral("%1, %2").arg(title).arg(m_nDataYear);
    QString text = QStringLiteral("Title: \t\t\t") + title;
    text += QStringLiteral("\r\nGlobal Group: \t\t") + GetMainGroupName();
    text += QStringLiteral("\r\nVariable: \t\t\t") + GetVariableName();
    text += QStringLiteral("\r\n\r\nValid Cases: \t\t") + QString::number(m_nValidCases);
    if (m_bShowMeanSD)
        text += QStringLiteral("\r\nMean: \t\t\t") + CStatisticDisplay::Format(m_fMean) +
                QStringLiteral("\r\nStandard Deviation: \t") + CStatisticDisplay::Format(m_fStdDev);
    text += QStringLiteral("\r\n\r\nIntervals\t      Scores:");
    const auto intervals = GetIntervals();
    for (size_t i = 0; i < intervals.size(); ++i) {
        const auto [lo, hi] = intervals[i];
        QString label;
        if (m_bDecimal)
            label = FormatFloat(lo, 2) + QStringLiteral(" ... < ") + FormatFloat(hi, 2);
        else if (i + 1 == intervals.size())
            label = FormatFloat(lo, 0) + QStringLiteral(" ... ") + FormatFloat(hi, 0);
        else
            label = FormatFloat(lo, 0) + QStringLiteral(" ... ") + FormatFloat(hi - 1.0f, 0);
        text += QStringLiteral("\r\n") + label + QStringLiteral("   =   ") +
                QString::number(GetFrequency(static_cast<int>(i)));
    }
    m_strTextVersion = text;
}

std::unique_ptr<CReport> CHistogram::Duplicate()
{
    auto pCopy = std::make_unique<CHistogram>();
    CopyTo(pCopy.get());
    pCopy->m_nFractionIndex = m_nFractionIndex;
    pCopy->m_fFraction = m_fFraction;
    pCopy->m_fStep = m_fStep;
    pCopy->m_bDecimal = m_bDecimal;
    pCopy->m_fOrigin = m_fOrigin;
    pCopy->m_nRecordCount = m_nRecordCount;
    pCopy->m_nColumn = m_nColumn;
    pCopy->m_nOutOfRange = m_nOutOfRange;
    pCopy->m_nValidCases = m_nValidCases;
    pCopy->m_nMaxFrequency = m_nMaxFrequency;
    pCopy->m_nIntervals = m_nIntervals;
    pCopy->m_nWidth = m_nWidth;
    pCopy->m_fMin = m_fMin;
    pCopy->m_fMax = m_fMax;
    pCopy->m_fStdDev = m_fStdDev;
    pCopy->m_fMean = m_fMean;
    pCopy->m_bShowMeanSD = m_bShowMeanSD;
    pCopy->m_bShowNormalCurve = m_bShowNormalCurve;
    pCopy->m_aReservedLabels = m_aReservedLabels;
    pCopy->m_aFrequencies = m_aFrequencies;
    pCopy->m_nDataYear = m_nDataYear;
    pCopy->m_bFractionChosen = m_bFractionChosen;
    pCopy->m_bWidthChosen = m_bWidthChosen;
    return pCopy;
}

BOOL CHistogram::Attach(CJOVDoc *pDoc)
{
    if (!CReport::Attach(pDoc))
        return FALSE;
    AttachOperators();
    return TRUE;
}

QString CHistogram::GetGroupsOfInterest()
{
    return GetGroupNames(&m_globalGroups);
}

BOOL CHistogram::UsesVariable(int column)
{
    if (column == m_nColumn)
        return TRUE;
    const CFilter *pGroup = GetMainGroup();
    return pGroup && pGroup->UsesColumn(column) ? TRUE : FALSE;
}

bool CHistogram::CountsByValue()
{
    CDatabaseDesc *pDictionary = GetDictionary();
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    return m_pDoc && pDictionary && COperatorRows::CanWalk(*pDictionary, {pGroup}, {}, {m_nColumn});
}

bool CHistogram::ReadsCursor()
{
    // The data's extremes (a variable without bounds) and a group known only by its row
    // test are read through the cursor.
    const CDatabaseDesc *pDictionary = GetDictionary();
    if (!pDictionary || !CountsByValue())
        return true;
    const CColumnDesc desc = pDictionary->GetColumnDesc(m_nColumn);
    return !(desc.GetUpperBound() < kBoundLimit && desc.GetLowerBound() > -kBoundLimit);
}

BOOL CHistogram::Compute()
{
    if (!CheckDataAvailable())
        return TRUE;
    if (!BeginCompute()) {
        EndCompute();
        return FALSE;
    }
    const auto fail = [this] {
        EndCompute();
        return FALSE;
    };
    // A statement that failed leaves the report uncomputed.
    const auto problem = [this, &fail](int line) {
        m_bComputed = FALSE;
        ShowMessage(QStringLiteral("Problem processing this report."), line);
        return fail();
    };
    AttachOperators();

    bool failed = false;
    if (!GetRangeEnd(false, &m_fMin, &failed) || !GetRangeEnd(true, &m_fMax, &failed)) {
        if (failed)
            return problem(__LINE__);
        ShowNoValidDataError();
        return fail();
    }
    if (m_fMax - m_fMin < static_cast<float>(m_nWidth))
        m_nWidth = ClampToInt(m_fMax - m_fMin) / 9;
    if (!SetIntervalWidth(m_fStep))
        return fail();

    CFilter *pGroup = GetMainGroup();
    CDatabaseDesc *pDictionary = GetDictionary();
    m_histOp.SetBinWidth(GetIntervalWidth());
    m_histOp.SetUpperBound(m_fMax);
    m_histOp.SetLowerBound(m_fMin);
    m_histOp.SetBinCount(m_nIntervals);
    m_histOp.SetOrigin(m_fOrigin);
    if (CountsByValue()) {
        // The rows of each stored value in one statement; the operator bins them by its rule.
        CStatisticPlanner planner(m_pDoc->GetDatabase());
        const CColumnDesc desc = pDictionary->GetColumnDesc(m_nColumn);
        const int variable = planner.AddVariable(CStatVariable::FromColumn(desc, m_nColumn, 0, false));
        const int group = planner.AddGroup(JoinConditions({pGroup ? pGroup->GetWhereClause(pDictionary) : QString(),
                                                           QStringLiteral("[Year] = %1").arg(m_nDataYear)}));
        std::vector<CValueRows> rows;
        if (!planner.CountByValue(variable, group, rows))
            return problem(__LINE__);
        // The rows with any value, as COUNT of the field gives them.
        qint64 withValue = 0;
        for (const CValueRows &r : rows)
            withValue += r.empty ? 0 : r.rows;
        m_nRecordCount = static_cast<int>(std::min<qint64>(withValue, INT_MAX));
        if (!m_histOp.ComputeFromValues(rows, desc))
            return fail();
    } else {
        if (!GetJoinImage()->SetFilterAndYear(pDictionary, pGroup, m_nDataYear)) {
            ShowNoValidDataError();
            return fail();
        }
        // The walk cannot tell an empty field from a missing value: the rows are counted apart.
        m_nRecordCount = m_pDoc->GetCountForFilter(nullptr, m_nColumn, pGroup, m_nDataYear, FALSE);
        m_histOp.SetUseYear(m_bSingleYear);
        if (!SetUpValueOperator(m_histOp, pGroup) || !m_histOp.ComputeForReport(GetProgress(), this))
            return fail();
    }
    if (m_bShowNormalCurve) {
        // The valid values' mean and deviation, as the bins count them.
        if (m_histOp.GetValidCount() >= GetMinimumSampleSize()) {
            m_fMean = m_histOp.GetMean();
            m_fStdDev = m_histOp.GetStandardDeviation();
        } else
            m_bShowMeanSD = FALSE;
    }

    m_aFrequencies.assign(static_cast<size_t>(m_nIntervals) + 1, 0);
    m_nValidCases = 0;
    m_nMaxFrequency = -2000000000;
    for (int i = 0; i <= m_nIntervals; ++i) {
        const int count = std::max(m_histOp.GetBinFrequency(i), 0);
        m_aFrequencies[static_cast<size_t>(i)] = count;
        if (i < m_nIntervals) {
            m_nValidCases += count;
            m_nMaxFrequency = std::max(m_nMaxFrequency, count);
        }
    }
    m_nOutOfRange = m_aFrequencies.back();
    if (m_nValidCases == 0) {
        ShowNoValidDataError();
        return fail();
    }

    m_strValidCases = QStringLiteral("Number of valid cases = %1").arg(m_nValidCases);
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    m_bComputed = TRUE;
    EndCompute();
    return TRUE;
}

// ---------------------------------------------------------------- drawing

BOOL CHistogram::DrawTitle(CRect rect, CDC *pDC)
{
    QString title = GetTitle();
    if (!m_bSingleYear)
        title = QStringLiteral("%1, %2").arg(title).arg(m_nDataYear);
    return CReport::DrawTitle(rect, pDC, title);
}

BOOL CHistogram::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (!m_bComputed) {
        CDCStateGuard saved(pDC);
        CPen pen;
        CBrush white;
        if (!pen.CreatePen(PS_SOLID, 2, kBlack) || !white.CreateSolidBrush(kWhite))
            return FALSE;
        pDC->SelectObject(&pen);
        pDC->SelectObject(&white);
        CRect textRect = rect;
        pDC->DrawText(QStringLiteral("Please wait - generating histogram ..."), &textRect,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        Compute();
        pDC->FillRect(rect, &white);
    }

    const CRect r = FitChartFrame(rect, pDC->IsPrinting());
    pDC->FillSolidRect(r, kWhite);
    m_chartParams = HistogramChartParams();
    const int W = r.Width();
    const int H = r.Height();
    CRect title = r;
    title.bottom -= H * 24 / 26;
    CRect plot = r;
    plot.DeflateRect(W / 40, H * 5 / 26, W * 4 / 40, 0);
    CRect subtitle = r;
    subtitle.DeflateRect(0, H * 2 / 26, 0, H * 21 / 26);

    if (!DrawChart(plot, pDC) || !DrawTitle(title, pDC))
        return FALSE;
    return DrawSubtitle(subtitle, pDC);
}

BOOL CHistogram::DrawChart(CRect area, CDC *pDC)
{
    const int W = area.Width();
    const int H = area.Height();
    CRect chart = area;
    chart.left += W / 10;
    chart.bottom -= H / 5;
    CRect valueLabels = area;
    valueLabels.right -= W * 9 / 10;
    valueLabels.bottom -= H / 5;
    CRect intervalLabels = area;
    intervalLabels.top += H * 4 / 5;

    SetupChartScale(chart);
    if (!SetBarCount(m_nIntervals) || !DrawFrame(m_chartParams, pDC))
        return FALSE;
    for (int i = 0; i < m_nIntervals; ++i)
        DrawBar(i, static_cast<float>(GetFrequency(i)), m_chartParams, pDC);
    if (!DrawValueLabels(m_chartParams, valueLabels, pDC) || !DrawIntervalLabels(m_chartParams, intervalLabels, pDC))
        return FALSE;
    if (m_bShowNormalCurve && !DrawNormalCurve(m_chartParams, pDC))
        return FALSE;
    return TRUE;
}

float CHistogram::GetTickStep(float low, float high)
{
    const double span = static_cast<double>(high) - static_cast<double>(low);
    if (span < 0.5) {
        CJOVApp::LogError(QStringLiteral("Range is too small"), kSource, __LINE__);
        return 0.0f;
    }
    const double wanted = span / 11.0;
    double m = 100.0;
    for (int power = 0; power < 10000; ++power, m *= 10.0) {
        const double candidates[4] = {m * static_cast<double>(0.01f), m * static_cast<double>(0.02f),
                                      m * static_cast<double>(0.025f), m * static_cast<double>(0.05f)};
        for (int c = 0; c < 4; ++c) {
            if (power == 0 && c == 2)
                continue; // 2.5 is no step for counts
            if (!(candidates[c] < wanted))
                return static_cast<float>(candidates[c]);
        }
        if (!std::isfinite(m))
            break;
    }
    CJOVApp::LogError(QStringLiteral("The range is too high! (") + QString::asprintf("%f", span) + QStringLiteral(")"),
                      kSource, __LINE__);
    return 0.0f;
}

void CHistogram::SetupChartScale(CRect rect)
{
    HistogramChartParams &p = m_chartParams;
    p.m_bDefined = 1;
    const float w = GetIntervalWidth();
    p.m_fXMax = m_fMax;
    p.m_fXMin = m_fOrigin;
    p.m_fIntervalWidth = w;
    p.m_rectChart = rect;

    int largest = 0;
    for (int i = 0; i < m_nIntervals; ++i)
        largest = std::max(largest, GetFrequency(i));
    p.m_fYMax = static_cast<float>(largest);
    p.m_fYMin = 0.0f;
    if (m_bShowNormalCurve && m_fStdDev > 0.0f && NormalCurveValue(m_fMean) > p.m_fYMax)
        p.m_fYMax = std::ceil(NormalCurveValue(m_fMean));
    if (p.m_fXMin != 0.0f) {
        p.m_nXOffset = static_cast<int>(rect.Width() * 0.05);
        p.m_bXOffset = 1;
    }
    if (p.m_fYMax == 0.0f)
        p.m_fYMax = 1.0f;

    p.m_fYTick = GetTickStep(p.m_fYMin, p.m_fYMax);
    const int tick = ClampToInt(p.m_fYTick);
    // Wide arithmetic: stored ranges may span the whole int range.
    if (tick > 0 && (static_cast<long long>(ClampToInt(p.m_fYMax)) - ClampToInt(p.m_fYMin)) % tick > 0)
        p.m_fYMax =
            static_cast<float>((static_cast<double>(ClampToInt((p.m_fYMax - p.m_fYMin) / p.m_fYTick)) + 1.0) * tick);

    if (w > 0.0f) {
        const int remainder =
            m_bDecimal
                ? (ClampToInt(w * 100.0f) > 0 ? ClampToInt((p.m_fXMax - p.m_fXMin) * 100.0f) % ClampToInt(100.0f * w)
                                              : 0)
                : (ClampToInt(w) > 0
                       ? static_cast<int>((static_cast<long long>(ClampToInt(p.m_fXMax)) - ClampToInt(p.m_fXMin)) %
                                          ClampToInt(w))
                       : 0);
        if (remainder > 0)
            p.m_fXMax =
                static_cast<float>(static_cast<double>(ClampToInt((p.m_fXMax - p.m_fXMin) / w)) + 1.0) * w + p.m_fXMin;
        // The axis spans every bar: the last interval (which also holds the upper bound) may
        // reach past the extended maximum, and the curve has to line up with the bars.
        p.m_fXMax = std::max(p.m_fXMax, p.m_fXMin + static_cast<float>(m_nIntervals) * w);
    }

    const int Hc = p.m_rectChart.Height();
    const int Wc = p.m_rectChart.Width() - p.m_nXOffset;
    const float ySpan = p.m_fYMax - p.m_fYMin;
    const float xSpan = p.m_fXMax - p.m_fXMin;
    const int tickPixels = ySpan > 0.0f ? ClampToInt(Hc * p.m_fYTick / ySpan) : 0;
    const int intervalPixels = xSpan > 0.0f ? ClampToInt(Wc * w / xSpan) : 0;
    if (Hc != 0 && tickPixels != 0 && Hc % tickPixels != 0)
        p.m_rectChart.top += Hc % tickPixels;
    if (Wc != 0 && intervalPixels != 0 && Wc % intervalPixels != 0)
        p.m_rectChart.right -= Wc % intervalPixels;

    p.m_nYMaxPixel = p.m_rectChart.top;
    p.m_nYMinPixel = p.m_rectChart.bottom - 1;
    p.m_nXMinPixel = p.m_rectChart.left + p.m_nXOffset;
    p.m_nXMaxPixel = p.m_rectChart.right - 1;
}

BOOL CHistogram::SetBarCount(int n)
{
    HistogramChartParams &p = m_chartParams;
    p.m_nBarCount = n;
    if (!p.m_bDefined) {
        CJOVApp::LogError(QStringLiteral("Parameters of chart haven't been defined"), kSource, __LINE__);
        return FALSE;
    }
    // Without intervals (a failed computation) there are no bars to make room for.
    p.m_nBarWidth = n > 0 ? (p.m_rectChart.Width() - p.m_nXOffset) / n : 0;
    p.m_nBarGap = 0;
    return TRUE;
}

BOOL CHistogram::DrawFrame(const HistogramChartParams &p, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    try {
        CPen pen(PS_SOLID, 1, kBlack);
        pDC->SelectObject(&pen);
        const CRect &c = p.m_rectChart;
        const float ySpan = p.m_fYMax - p.m_fYMin;
        const int n = p.m_fYTick > 0.0f ? ClampToInt(ySpan / p.m_fYTick + 0.000001f) : 0;

        const int y = p.m_nYMinPixel;
        if (!p.m_bXOffset) {
            pDC->MoveTo(c.left, y);
            pDC->LineTo(c.right - 1, y);
        } else {
            const int o = p.m_nXOffset;
            const CPoint axis[6] = {{c.left, y},
                                    {c.left + o / 5, y},
                                    {c.left + 2 * (o / 5), y - o / 2},
                                    {c.left + 3 * (o / 5), y + o / 2},
                                    {c.left + 4 * (o / 5), y},
                                    {c.right - 1, y}};
            pDC->Polyline(axis, 6);
        }
        const int tickPixels = ySpan > 0.0f ? ClampToInt(c.Height() * p.m_fYTick / ySpan) : 0;
        for (int i = 1; i <= n && tickPixels > 0; ++i) {
            pDC->MoveTo(c.left, y - i * tickPixels);
            pDC->LineTo(c.right - 1, y - i * tickPixels);
        }
        pDC->MoveTo(c.left, c.top);
        pDC->LineTo(c.left, c.bottom - 1);
        pDC->MoveTo(c.right - 1, c.top);
        pDC->LineTo(c.right - 1, c.bottom - 1);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    return TRUE;
}

CRect CHistogram::GetBarRect(int index, float count) const
{
    const HistogramChartParams &p = m_chartParams;
    const float span = p.m_fYMax - std::trunc(p.m_fYMin);
    if (count == 0.0f || span <= 0.0f)
        return {};
    const int x = p.m_rectChart.left + p.m_nXOffset + index * p.m_nBarWidth;
    const int height = ClampToPixels(p.m_rectChart.Height() * count / span);
    return CRect(x - 1, p.m_nYMinPixel - height, x + p.m_nBarWidth, p.m_nYMinPixel + 1);
}

BOOL CHistogram::DrawBar(int index, float count, const HistogramChartParams &, CDC *pDC)
{
    const CRect bar = GetBarRect(index, count);
    if (bar.IsRectEmpty())
        return TRUE;
    CDCStateGuard saved(pDC);
    try {
        CPen pen(PS_SOLID, 1, kBlack);
        CBrush brush(kBarColour);
        pDC->SelectObject(&pen);
        pDC->SelectObject(&brush);
        pDC->Rectangle(bar);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    return TRUE;
}

BOOL CHistogram::DrawValueLabels(const HistogramChartParams &p, CRect rect, CDC *pDC)
{
    if (!(p.m_fYTick > 0.0f))
        return TRUE;
    CDCStateGuard saved(pDC);
    const float ySpan = p.m_fYMax - p.m_fYMin;
    const int n = ClampToInt(ySpan / p.m_fYTick + 1.0f);
    CFont font;
    if (!font.CreateFont(n < 20 ? rect.Height() / 20 : rect.Height() / n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         QStringLiteral("Verdana")))
        return FALSE;
    pDC->SelectObject(&font);
    const int x = rect.right - (p.m_rectChart.left - rect.left) / 20;
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int lineHeight = tm.tmHeight + tm.tmInternalLeading;
    const int tickPixels = ySpan > 0.0f ? ClampToInt(p.m_rectChart.Height() * p.m_fYTick / ySpan) : 0;
    int y = p.m_nYMinPixel;
    for (int i = 0; i < n; ++i, y -= tickPixels)
        pDC->TextOut(x, y - lineHeight / 2, FormatFloat(p.m_fYMin + i * p.m_fYTick, 0));
    return TRUE;
}

BOOL CHistogram::DrawIntervalLabels(const HistogramChartParams &p, CRect rect, CDC *pDC)
{
    if (m_nIntervals < 1)
        return TRUE;
    CDCStateGuard saved(pDC);
    const double slant = (900.0 - 350.0) / 3600.0 * 2.0 * kPi;
    const int L = static_cast<int>(rect.Height() / std::cos(slant));

    QStringList labels;
    const auto intervals = GetIntervals();
    for (size_t i = 0; i < intervals.size(); ++i) {
        const auto [lo, hi] = intervals[i];
        if (m_bDecimal)
            labels << FormatFloat(lo, 2) + QStringLiteral(" to < ") + FormatFloat(hi, 2);
        else if (i + 1 == intervals.size())
            labels << (lo == hi ? FormatFloat(lo, 0) : FormatFloat(lo, 0) + QStringLiteral(" - ") + FormatFloat(hi, 0));
        else
            labels << (hi - 1.0f == lo ? FormatFloat(lo, 0)
                                       : FormatFloat(lo, 0) + QStringLiteral(" - ") + FormatFloat(hi - 1.0f, 0));
    }
    const int m = std::max(GetLongestTextLength(labels), 15);
    const int cw = ClampToInt(L / static_cast<double>(m) / 1.3);
    const int ch = cw * 225 / 100;
    CFont font;
    if (!font.CreateFont(ch, cw, 350, 350, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana")))
        return FALSE;
    pDC->SelectObject(&font);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);

    const int N = m_nIntervals;
    const int step = N > 25 ? (N + 24) / 25 : 1;
    for (int i = 0; i < N; ++i) {
        const int x = p.m_rectChart.left + p.m_nXOffset + (i + 1) * p.m_nBarGap + i * p.m_nBarWidth + p.m_nBarWidth / 2;
        const int y = rect.top + ch / 2;
        if ((i % step == 0 && i < N - step) || i == N - 1) {
            pDC->TextOut(x, y, labels[i]);
            pDC->MoveTo(x, y);
            pDC->LineTo(x, p.m_rectChart.bottom - 1);
        }
    }
    return TRUE;
}

BOOL CHistogram::DrawNormalCurve(const HistogramChartParams &p, CDC *pDC)
{
    if (!(m_fStdDev > 0.0f))
        return TRUE;
    const float ySpan = p.m_fYMax - std::trunc(p.m_fYMin);
    const int pixels = p.m_nXMaxPixel - p.m_nXMinPixel;
    if (ySpan <= 0.0f || pixels <= 0)
        return TRUE;
    CDCStateGuard saved(pDC);
    try {
        std::vector<CPoint> points;
        points.reserve(500);
        for (int k = 0; k < 500; ++k) {
            const int px = p.m_nXMinPixel + k * pixels / 500;
            const double x = static_cast<double>(px - p.m_nXMinPixel) / pixels * (p.m_fXMax - p.m_fXMin) + p.m_fXMin;
            const int py = ClampToPixels(static_cast<double>(p.m_nYMinPixel) -
                                         p.m_rectChart.Height() * NormalCurveValue(static_cast<float>(x)) / ySpan);
            points.emplace_back(px, py);
        }
        const int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
        CPen pen(PS_SOLID, dpi > 96 ? 2 * dpi / 96 : 2, kCurveColour);
        pDC->SelectObject(&pen);
        pDC->Polyline(points.data(), static_cast<int>(points.size()));
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CHistogram::DrawSubtitle(CRect rect, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    const QString line1 = GetMainGroupName() + QStringLiteral(", ") + GetVariableName();
    QString line2;
    if (m_bShowMeanSD)
        line2 = QStringLiteral("Mean = ") + CStatisticDisplay::Format(m_fMean) + QStringLiteral(", ") +
                QStringLiteral("Std. Dev. = ") + CStatisticDisplay::Format(m_fStdDev) + QStringLiteral(", ");
    line2 += QStringLiteral("Valid Cases: %1").arg(m_nValidCases);
    CFont font;
    if (!font.CreateFont(static_cast<int>(rect.Height() / 4.5), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         QStringLiteral("Verdana")))
        return FALSE;
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int x = rect.CenterPoint().x;
    pDC->TextOut(x, rect.top, line1);
    pDC->TextOut(x, rect.top + tm.tmHeight + tm.tmInternalLeading, line2);
    return TRUE;
}
