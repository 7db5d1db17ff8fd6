#pragma once

#include "app/database/ColumnDesc.h"
#include "app/groups/FilterList.h"
#include "app/reports/Report.h"
#include "platform/gdi/Geometry.h"

#include <QString>

#include <vector>

class CDC;

// The value ranges and plot square of one scatter plot drawing; not stored.
struct ScatterPlotFrame
{
    int m_nMinY = 0;
    int m_nMaxY = 0;
    int m_nMinX = 0;
    int m_nMaxX = 0;
    CRect m_rectPlot;
};

// The report kind "Scatter Plot": one annual variable in one year against another in
// another year, one point per student of the main group with valid values. A comparison
// group splits the students into those of the main group only, of the comparison group
// only, and of both. Points hold the stored values (hundredths for a Decimal variable).
class CScatterPlot : public CReport
{
    JOV_DECLARE_SERIAL(CScatterPlot)
public:
    // Stored sets larger than this are a damaged file.
    static constexpr int kMaxStoredPoints = 10 * 1000 * 1000;

    CScatterPlot();
    ~CScatterPlot() override;

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label) override;
    BOOL Edit() override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    // Its data check and its pairs are statements of its own.
    bool ReadsCursor() override { return false; }
    QString GetGroupsOfInterest() override;
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 1; }
    QString GetTypeName() const override { return QStringLiteral("Scatter Plot"); }
    int GetTypeCode() const override { return RT_SCATTERPLOT; }
    int GetProgressStepCount() const override { return 3; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- Queries
    // Pairs of both variables' values of every student valid in both years.
    QString BuildBaseQuery();
    // The pairs of all three point sets, each with whether it is in the main group
    // ("InMain") and in the comparison group ("InComparison").
    QString BuildPointsQuery();
    CFilter *GetComparisonGroup() { return m_bComparison ? m_comparisonGroups.GetCurrentFilter() : nullptr; }

    // ---- Drawing steps
    BOOL DrawPlot(CRect region, CDC *pDC);
    void SetPlotFrame(CRect square);
    BOOL DrawFrame(const ScatterPlotFrame &frame, CDC *pDC);
    BOOL DrawXAxis(const ScatterPlotFrame &frame, CRect band, CDC *pDC);
    BOOL DrawYAxis(const ScatterPlotFrame &frame, CRect band, CDC *pDC);
    BOOL DrawLegend(CRect band, int markerSize, CDC *pDC);
    static void DrawSquare(int x, int y, int size, CDC *pDC);
    static void DrawCircle(int x, int y, int size, CDC *pDC);
    static void DrawCross(int x, int y, int size, CDC *pDC);
    // Where a point lands with the last frame.
    CPoint PlacePoint(const CPoint &value) const;
    // The three labels of an axis of that range for a column of that type.
    static QStringList AxisLabels(int minimum, int maximum, int type);
    static QString FormatValue(int value, int type);

    ScatterPlotFrame m_frame;
    BOOL m_bComparison = TRUE;
    int m_nYearY = 0;
    int m_nYearX = 0;
    CFilterList m_reservedGroups;
    CFilterList m_comparisonGroups;
    int m_nVariableX = -1;
    int m_nVariableY = -1;
    std::vector<CPoint> m_aPointsFirst;
    std::vector<CPoint> m_aPointsSecond;
    CRect m_rectRange;
    CColumnDesc m_descX;
    CColumnDesc m_descY;
    int m_nReserved = 0;
    std::vector<CPoint> m_aPointsBoth;

private:
    // The three point sets from one pass over the pairs; false when the statement failed.
    bool LoadPoints();
    // The pairs of the X year's rows of firstSource (alias SJ1) with the Y year's rows.
    QString BuildPairQuery(const QString &extraColumns, const QString &firstSource);
    QString GetMainGroupName();
    QString GetComparisonGroupName();
    void FillColumnDescs();
};
