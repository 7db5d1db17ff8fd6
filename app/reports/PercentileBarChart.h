#pragma once

#include "app/groups/FilterList.h"
#include "app/reports/ChartAxes.h"
#include "app/reports/Report.h"
#include "platform/gdi/GdiObject.h"

#include <QStringList>

#include <vector>

class CColumnDesc;

// The report kind "Percentile Bar Chart": "What percent scored in each range?" for one Number
// or Decimal variable in one year. The variable's range is cut into 4 or 5 sections, each made
// a group of the chart's own; one count operator counts the students of every chart group in
// every section, and each group's bar stacks its shares of the sections to 100 percent.
class CPercentileBarChart : public CReport
{
    JOV_DECLARE_SERIAL(CPercentileBarChart)
public:
    CPercentileBarChart();
    ~CPercentileBarChart() override;

    void SetYear(int year) { m_nChartYear = year; }
    void SetVariable(int column) { m_nVariable = column; }
    // Copies of the groups and of the positions of those compared.
    void SetGroups(const CFilterList &groups, const std::vector<int> &indexes);
    // 4 or 5; any other count is ignored.
    void SetSectionCount(int n);

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override;
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 2; }
    QString GetTypeName() const override { return QStringLiteral("Percentile Bar Chart"); }
    int GetTypeCode() const override { return RT_PERCENTILEBARCHART; }
    int GetProgressStepCount() const override { return 3; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- Drawing steps
    BOOL DrawChart(CDC *pDC, CRect rect);
    BOOL CalculateAxes(CRect plot);
    BOOL SetBarCount(int n) { return m_axes.SetBarGeometry(n); }
    BOOL DrawAxes(CDC *pDC, BOOL b3D);
    BOOL DrawSection(CDC *pDC, int bar, int section, float lower, float upper, BOOL top);
    BOOL DrawValueLabels(CDC *pDC, CRect rect);
    BOOL DrawGroupLabels(CDC *pDC, CRect rect);
    BOOL DrawLegend(CDC *pDC, CRect rect);
    BOOL DrawQuestionLine(CDC *pDC, CRect band);
    // The face of a section block from lower to upper percent, as filled; empty when they are equal.
    CRect GetSectionFace(int bar, float lower, float upper) const;
    // shade 0 face, 1 top, 2 side; with 4 sections the second colour is skipped.
    COLORREF GetSectionColor(int section, int shade) const;
    // The section bar's top face goes to: its highest non-empty section, -1 for none.
    int GetTopSection(int bar) const;
    // Entry bar × S + section of the cumulative shares; 0 outside the array.
    float GetCumulative(int bar, int section) const;

    // The S + 1 bounds of a variable that is not Decimal, from the rounded low and high values.
    static std::vector<int> MakeIntBounds(float low, float high, int sections);
    static std::vector<float> MakeDecimalBounds(float low, float high, int sections);

    BOOL m_bShowCounts = FALSE;
    int m_nChartYear = 0;
    BOOL m_b3D = TRUE;
    CChartAxes m_axes;
    std::vector<int> m_aCounts;
    QStringList m_aGroupNames;
    QStringList m_aRangeLabels;
    BOOL m_bDecimal = FALSE;
    int m_nSectionCount = 4;
    int m_nGroupCount = 0;
    int m_nVariable = -1;
    CFilterList m_sectionFilters;
    CFilterList m_chartGroups;
    std::vector<float> m_aCumulative;
    std::vector<float> m_aDecimalBounds;
    std::vector<int> m_aIntBounds;

private:
    // The number of sections the drawing and the texts use: 4 unless 5 was set.
    int Sections() const { return m_nSectionCount == 5 ? 5 : 4; }
    // The low or high value of the year's students: the column's bound, else the smallest or
    // largest value found. FALSE when the operator fails.
    BOOL FindRangeEnd(const CColumnDesc &desc, bool high, float *pValue);
    // The section's visible combined group of two hidden simple groups, in m_sectionFilters.
    CFilter *MakeSectionGroup(int column, int lowOperator, int low, int highOperator, int high);
    // The rows of each group (rows) in each section (columns) of the narrowed cursor, through
    // a count operator: one plan of every cell when the groups' texts test what their row
    // checks test, else its walk.
    BOOL CountSections(const std::vector<CFilter *> &groups, const std::vector<CFilter *> &sections,
                       std::vector<int> *pCounts);
};
