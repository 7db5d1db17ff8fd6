#pragma once

#include "app/groups/FilterList.h"
#include "app/reports/Report.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Geometry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CDC;

// The axis layout of one line graph drawing; zeroed at the start of every drawing.
struct LineGraphLayout
{
    float m_fAxisMin = 0;
    int m_nAxisMinY = 0;
    float m_fAxisMax = 0;
    CRect m_rectPlot;
    float m_fTickStep = 0;
    int m_nBarWidth = 0;
    int m_nSeriesCount = 0;
    int m_nSlotWidth = 0;
    int m_nYearCount = 0;
};

// One point of a line: its year and its value × 100. A point without a value (too few
// students, a failed query) keeps valid false, so a true value of 0 stays a value.
struct LineGraphPoint
{
    int x = 0;
    int y = 0;
    bool valid = false;
};

// The report kind "Line Graph": for every year of a range one statistic (average, median or
// count), either of one variable for each of several groups (Groups mode) or of several
// variables for the main group (Variables mode); cross-sectional, or longitudinal over the
// cohort of students with a value in every year. Drawn as lines with numbered markers or as
// clustered bars, with a legend of the counts.
class CLineGraph : public CReport
{
    JOV_DECLARE_SERIAL(CLineGraph)
public:
    static constexpr int kQuestionAverage = 1;
    static constexpr int kQuestionCount = 5;
    static constexpr int kQuestionMedian = 8;
    static constexpr int kMaxLines = 8;
    static constexpr int kPercentileRank = 105;
    // Years and lines a stored report may hold; larger counts are a damaged file.
    static constexpr int kMaxStoredPoints = 200 * 1000;

    CLineGraph();
    ~CLineGraph() override;

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    BOOL CanChangeSubtype(int column, int subtype) override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label) override;
    BOOL Attach(CJOVDoc *pDoc) override;
    BOOL Edit() override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    // Its points and its data check are statements of its own.
    bool ReadsCursor() override { return false; }
    QString GetGroupsOfInterest() override;
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 3; }
    QString GetTypeName() const override { return QStringLiteral("Line Graph"); }
    int GetTypeCode() const override { return RT_LINEGRAPH; }
    int GetProgressStepCount() const override { return m_nEndYear - m_nStartYear + 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;
    int GetLongitudinalColumnCount() const override { return static_cast<int>(m_aVariableColumns.size()); }
    int GetLongitudinalColumnKey(int column) const override;
    int GetLongitudinalColumnYear(int column) const override;
    QString GetLongitudinalColumnWhere(const QString &alias, int column) const override;
    std::vector<int> GetLongitudinalColumnYears(int column) const override;

    // ---- Lines and values
    // The visible groups of the group list, in list order.
    std::vector<CFilter *> GetLineGroups() const;
    int GetLineCount() const;
    int GetYearCount() const { return m_nEndYear >= m_nStartYear ? m_nEndYear - m_nStartYear + 1 : 0; }
    // The point of year index j and line i; null outside the computed points.
    const LineGraphPoint *GetPoint(int year, int line) const;
    int GetCount(int year, int line) const;
    // The value range from the points (or the variables' bounds), as the computation leaves it.
    void CalculateDataRange();
    QString GetQuestionText() const;
    QString GetAnalysisText() const;

    // ---- Drawing steps
    // The first of p·0.01, p·0.02, p·0.025, p·0.05 (p = 1, 10, 100, ...) not below a
    // eleventh of the range; 0.01 below 0.11; 0 (logged) when none fits.
    static float CalculateTickStep(float minimum, float maximum);
    // The value moved onto the step grid: toward zero at the low end, up at the high end.
    static float SnapToStep(float value, float step, bool low);
    void CalculateLayout(CRect plot);
    BOOL DrawLines(CRect band, CDC *pDC);
    BOOL DrawBars(CRect band, CDC *pDC);
    BOOL DrawLegend(CRect band, CDC *pDC);
    BOOL DrawSubtitle(CRect band, CDC *pDC);
    static BOOL DrawMarker(int number, int size, int x, int y, CDC *pDC);
    static COLORREF GetLineColour(int line);
    static COLORREF GetBarColour(int line);
    // The legend's name of a line: at most 20 characters, then "...".
    static QString GetLegendName(const QString &name);
    // Centre x of year index j, and the y of a value, with the last layout.
    int GetYearX(int year) const;
    int GetValueY(float value) const;

    LineGraphLayout m_layout;
    int m_nUpperBound = 0;
    int m_nQuestion = 0;
    int m_nEndYear = 0;
    int m_nStartYear = 0;
    BOOL m_bVariablesMode = TRUE;
    BOOL m_bLineStyle = TRUE;
    std::vector<int> m_aVariableColumns;
    QStringList m_astrLineNames;
    CFilterList m_groups;
    BOOL m_bUseVariableRange = FALSE;
    std::vector<LineGraphPoint> m_aPoints;
    std::vector<int> m_aCounts;
    float m_fDataMax = 0;
    float m_fDataMin = 0;

private:
    // The lines' variables (one per line) and groups (null in Variables mode).
    struct Line
    {
        int column = -1;
        CFilter *pGroup = nullptr;
        QString name;
    };
    std::vector<Line> GetLines() const;
    // One point: its value (stored units) and count, and whether it holds a value.
    struct Value
    {
        double value = 0;
        int count = 0;
        bool valid = false;
    };
    // The value of every point, year-major; none when a statement fails.
    std::optional<std::vector<Value>> ComputeValues(const std::vector<Line> &lines);
    // The condition of the variable's cohort's students; empty when it has none.
    QString GetCohortCondition(int column) const;
    QString GetValidClause(int column) const;
    QString GetVariableName(int column) const;
    QString GetGlobalGroupName();
    int GetRetainedPercent(int column) const;
    void DrawGrid(CDC *pDC);
    void DrawValueLabels(CRect rect, CDC *pDC);
    void DrawYearLabels(CRect rect, CDC *pDC);
    // The layout of the band's plot, its grid, value labels and year labels.
    void DrawPlotBand(CRect band, CDC *pDC);
    bool IsDrawable(const LineGraphPoint &point) const;
};
