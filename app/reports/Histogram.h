#pragma once

#include "app/groups/OperatorHistogram.h"
#include "app/groups/OperatorValue.h"
#include "app/reports/Report.h"
#include "platform/gdi/Geometry.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDC;
class CDatabaseDesc;

// The geometry of one histogram drawing; zeroed at the start of every drawing, not stored.
struct HistogramChartParams
{
    float m_fYMin = 0;
    float m_fYMax = 0;
    int m_nYMinPixel = 0;
    int m_nYMaxPixel = 0;
    float m_fXMin = 0;
    float m_fXMax = 0;
    int m_nXMinPixel = 0;
    int m_nXMaxPixel = 0;
    CRect m_rectChart;
    float m_fYTick = 0;
    int m_bDefined = 0;
    int m_nBarWidth = 0;
    int m_nBarGap = 0;
    int m_nBarCount = 0;
    float m_fIntervalWidth = 0;
    int m_bXOffset = 0;
    int m_nXOffset = 0;
};

// The report kind "Histogram": the distribution of one Number or Decimal variable in one
// year over the students of the main group, counted into intervals of equal width from an
// origin, with the number of valid cases, optionally the mean and standard deviation, and
// optionally the normal curve of that mean and deviation scaled to the counts.
//
// The interval width is an integer part, plus for a Decimal variable one of 14 fractions;
// the first interval starts on the grid of the fraction's alignment step.
class CHistogram : public CReport
{
    JOV_DECLARE_SERIAL(CHistogram)
public:
    static constexpr int kFractionCount = 14;
    // More intervals than the histogram operator bins are refused.
    static constexpr int kMaxIntervals = CHistogramOperator::kMaxBinCount;

    CHistogram();
    ~CHistogram() override;

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL Attach(CJOVDoc *pDoc) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    bool ReadsCursor() override;
    QString GetGroupsOfInterest() override;
    BOOL UsesVariable(int column) override;
    // 2: the mean and deviation in double precision.
    int GetClassDataVersion() const override { return 2; }
    QString GetTypeName() const override { return QStringLiteral("Histogram"); }
    int GetTypeCode() const override { return RT_HISTOGRAM; }
    int GetProgressStepCount() const override { return 3; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- Intervals
    // Range and default width; the alignment step for a Decimal variable, 0.0 for a Number
    // variable, -1.0 on failure.
    float CalculateRange();
    // Origin and interval count from the range and the width.
    BOOL SetIntervalWidth(float step);
    // Index and step of the current fraction (index 0 and 1.0 for none of the table's).
    float GetFractionStep();
    // Expected count of an interval at x under the normal curve; 0 without a spread.
    float NormalCurveValue(float x) const;
    float GetIntervalWidth() const;
    static float GetFraction(int index);
    static float GetFractionStepAt(int index);
    // Lower and upper end of each regular interval, in order.
    std::vector<std::pair<float, float>> GetIntervals() const;
    // The count of interval i; 0 outside the stored counts.
    int GetFrequency(int i) const;

    // ---- Drawing steps
    BOOL DrawChart(CRect area, CDC *pDC);
    void SetupChartScale(CRect rect);
    BOOL SetBarCount(int n);
    BOOL DrawFrame(const HistogramChartParams &params, CDC *pDC);
    BOOL DrawBar(int index, float count, const HistogramChartParams &params, CDC *pDC);
    BOOL DrawValueLabels(const HistogramChartParams &params, CRect rect, CDC *pDC);
    BOOL DrawIntervalLabels(const HistogramChartParams &params, CRect rect, CDC *pDC);
    BOOL DrawNormalCurve(const HistogramChartParams &params, CDC *pDC);
    BOOL DrawSubtitle(CRect rect, CDC *pDC);
    // The first of 1, 2, 5, 10, 20, 25, 50, ... not below a eleventh of the span; 0 for a
    // span below 0.5.
    static float GetTickStep(float low, float high);
    // Bar i of that count as drawn with the last geometry: empty for a count of 0.
    CRect GetBarRect(int index, float count) const;

    HistogramChartParams m_chartParams;
    CDatabaseDesc *m_pDbDesc = nullptr;
    BOOL m_bShowMeanSD = TRUE;
    BOOL m_bShowNormalCurve = TRUE;
    QString m_strValidCases;
    int m_nDataYear = 0;
    int m_nColumn = -1;
    BOOL m_bWidthChosen = FALSE;
    float m_fStep = 1.0f;
    int m_nFractionIndex = 0;
    float m_fFraction = 0.0f;
    BOOL m_bDecimal = FALSE;
    CHistogramOperator m_histOp;
    float m_fOrigin = 0.0f;
    // The group's students with a value of the variable in the year, counted by Compute.
    int m_nRecordCount = 0;
    CMax m_maxOp;
    CMin m_minOp;
    int m_nOutOfRange = 0;
    int m_nValidCases = 0;
    int m_nMaxFrequency = -2000000000;
    int m_nIntervals = 0;
    int m_nWidth = 0;
    float m_fMin = 0.0f;
    float m_fMax = 0.0f;
    double m_fStdDev = 0.0;
    double m_fMean = 0.0;
    QStringList m_aReservedLabels;
    std::vector<int> m_aFrequencies;
    BOOL m_bFractionChosen = FALSE;

private:
    CFilter *GetMainGroup();
    // The bins can come from one statement: the group's condition is exact and the variable a
    // field of the joined data.
    bool CountsByValue();
    QString GetVariableName() const;
    QString GetMainGroupName();
    // The largest (or smallest) value of the variable in the data, in shown units; FALSE,
    // with *pFailed set, when its statement failed.
    BOOL GetDataExtreme(bool upper, float *value, bool *pFailed);
    // The variable's effective bound in shown units, or the data's extreme when the column
    // has none; *pFailed (when given) tells a failed statement from a range without data.
    BOOL GetRangeEnd(bool upper, float *value, bool *pFailed = nullptr);
    void AttachOperators();
    BOOL SetUpValueOperator(COperator &op, const CFilter *pGroup);
    void ShowMessage(const QString &text, int line) const;
};
