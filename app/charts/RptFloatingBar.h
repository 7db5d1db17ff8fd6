#pragma once

#include "app/reports/ChartAxes.h"
#include "app/reports/Report.h"
#include "app/reports/SlicedVariable.h"
#include "platform/gdi/GdiObject.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDC;

// The report kind "Floating Bar": every bar is one column of students cut into the slices of
// a sliced variable, each slice as its share of the bar's students; the slices from the
// standard slice up are stacked above the standard line, the others below it. Groups mode:
// one sliced variable in the report's year, one bar per group of interest. Variables mode:
// one bar per sliced variable (each with its year) for the global group.
class CRptFloatingBar : public CReport
{
    JOV_DECLARE_SERIAL(CRptFloatingBar)
public:
    // Stored variable and index lists longer than this are a damaged file.
    static constexpr int kMaxStoredItems = 10000;

    // Which side of the standard line a segment lies on, and which face of it is drawn.
    enum Side { Above = 0, Below = 1 };
    enum Face { Front = 0, Top = 1, SideFace = 2 };

    CRptFloatingBar();
    ~CRptFloatingBar() override;

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL Attach(CJOVDoc *pDoc) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override;
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 2; }
    QString GetTypeName() const override { return QStringLiteral("Floating Bar"); }
    int GetTypeCode() const override { return RT_FLOATINGBAR; }
    int GetProgressStepCount() const override;
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- Computation
    BOOL ComputeVariables();
    BOOL ComputeGroups();
    // One count: the rows of a bar's group (empty: all) in a slice, in a year (0: any).
    struct SliceCell
    {
        QString bar;
        QString slice;
        int year = 0;
    };
    // The counts asked for, all at once over the rows that meet scope; FALSE (after the
    // message) when a statement fails.
    BOOL CountSlices(const std::vector<SliceCell> &cells, const QString &scope, std::vector<int> &answers);
    // The bars' groups in bar order; null entries for indexes that name no group.
    std::vector<CFilter *> GetBarGroups();
    // The condition of slice j of v (slice, valid range, then the rest).
    QString BuildCountCondition(const CSlicedVariable &v, int j, const QStringList &rest);

    // ---- Bars and their counts
    int GetBarCount() const;
    // The slice counts of bar b; empty for a bar that does not exist.
    std::vector<int> GetBarCounts(int b) const;
    const CSlicedVariable *GetBarVariable(int b) const;

    // Where the slices of a bar lie in percent: e(j) the far edge of slice j from the line
    // (positive above, negative below); share(j) its percentage.
    struct Segments
    {
        int standard = 0;
        std::vector<float> shares;
        std::vector<float> edges;
        int topFace = -1;
    };
    static Segments LayOutSegments(const std::vector<int> &counts, int standard);
    // count colour codes, from the line outward (lightest first).
    static std::vector<int> SegmentColours(int count);
    static COLORREF GetAboveColour(int code, int face);
    static COLORREF GetBelowColour(int code, int face);

    // ---- Axes and drawing steps
    BOOL CalculateAxes(const CRect &rect);
    BOOL SetBarCount(int n);
    // y of a value of the symmetric axis.
    int ValueToY(float v) const;
    BOOL DrawSubtitle(CRect rect, CDC *pDC);
    BOOL DrawChart(CRect rect, CDC *pDC);
    BOOL DrawValueAxis(CRect rect, CDC *pDC);
    BOOL DrawChartFrame(CDC *pDC);
    BOOL DrawZeroLine(CDC *pDC);
    BOOL DrawColumnLabels(CRect rect, CDC *pDC);
    BOOL DrawBars(CDC *pDC);
    BOOL DrawBarSegment(int b, int code, float low, float high, BOOL topFace, CDC *pDC);
    BOOL DrawLegend(CRect rect, CDC *pDC);
    QStringList GetBarLabels() const;

    std::vector<int> m_aSufficient;
    CChartAxes m_axes;
    BOOL m_bNumerical = TRUE;
    BOOL m_bVariablesMode = FALSE;
    std::vector<CSlicedVariable> m_aVariables;
    BOOL m_b3D = TRUE;
    std::vector<int> m_aAboveColours;
    std::vector<int> m_aBelowColours;
    int m_nMaxSlices = 6;
    BOOL m_bShowCount = FALSE;
    QStringList m_aGroupNames;
    // A duplicate takes its groups by name until its settings are confirmed.
    BOOL m_bTakeGroupsByName = FALSE;

private:
    BOOL CheckSliceCount(const CSlicedVariable &v);
    void SetSufficiency(int bar, int total);
    void BeginProgressStep(int items, const QString &caption);
    void AdvanceProgress(const QString &text);
    QString GetColumnName(int column) const;
    // Zero-band thickness: 2 units at 96 dots per inch.
    int m_nBand = 2;
};
