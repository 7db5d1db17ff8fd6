#pragma once

#include "app/groups/Operator.h"
#include "app/reports/ChartAxes.h"
#include "app/reports/Report.h"
#include "platform/gdi/GdiObject.h"

#include <memory>
#include <vector>

class CFilter;

// The report kind "Bar Chart": one bar per visible group of interest, each answering the
// chart's question (the operator's type: average, median, total, percent at or above a cut
// score, count, percent of the main group) about one variable in one year, inside the main
// group. Values come from SQL aggregates over the joined student data, not from a record
// walk; the operator only carries the question.
class CBarChart : public CReport
{
    JOV_DECLARE_SERIAL(CBarChart)
public:
    CBarChart();
    ~CBarChart() override;

    // Takes the operator; FALSE (and nothing changes) for null.
    BOOL SetOperator(std::unique_ptr<COperator> pOperator);
    void SetVariable(int column) { m_nVariable = column; }
    COperator *GetOperator() const { return m_pOperator.get(); }
    // The question's type code; 0 without an operator.
    int GetQuestionType() const { return m_pOperator ? m_pOperator->GetType() : OT_NONE; }

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    BOOL CanChangeSubtype(int column, int subtype) override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL Attach(CJOVDoc *pDoc) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 4; }
    QString GetTypeName() const override { return QStringLiteral("Bar Chart"); }
    int GetTypeCode() const override { return RT_BARCHART; }
    int GetProgressStepCount() const override { return 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- Drawing steps
    BOOL DrawChart(CDC *pDC, CRect rect);
    BOOL CalculateAxes(CRect plot);
    BOOL SetBarCount(int n) { return m_axes.SetBarGeometry(n); }
    BOOL DrawAxes(CDC *pDC);
    BOOL DrawBar(CDC *pDC, int i, float value);
    BOOL DrawValueLabels(CDC *pDC, CRect strip);
    BOOL DrawGroupLabels(CDC *pDC, CRect strip);
    BOOL DrawQuestionLine(CDC *pDC, CRect band);
    // The face of bar i of that value as it is filled: empty for 0.
    CRect GetBarFace(int i, float value) const;

    // shade 0 face, 1 top, 2 side; bar i takes palette entry i mod 8.
    static COLORREF GetBarColor(int i, int shade);
    // The grid step for a value range: 0.01, 0.02, 0.025 or 0.05 times a power of ten,
    // the first not below a eleventh of the span.
    static float GetTickStep(float minValue, float maxValue);
    // The question as drawn (drawn TRUE) or as the text version and header name it.
    QString GetQuestionText(BOOL drawn) const;

    float m_fCutScore = 0;
    int m_nChartYear = 0;
    std::vector<int> m_aLegacyGroupIndexes;
    std::vector<CFilter *> m_aBarGroups; // borrowed from m_groupsOfInterest
    BOOL m_bVariableRange = FALSE;
    int m_nVariable = -1;
    std::unique_ptr<COperator> m_pOperator;
    // Shown units, double precision; the stored form keeps them as single precision.
    std::vector<double> m_aValues;
    std::vector<int> m_aSufficient;
    CChartAxes m_axes;
    BOOL m_b3D = TRUE;
    BOOL m_bShowCounts = FALSE;
    std::vector<int> m_aCounts;

private:
    int GetBarCount() const;
    // A finished bar that passed, or one below the minimum sample (value 0, flag 0, warned).
    void SetBar(size_t i, double value, int count);
    void SetInsufficientBar(size_t i);
};
