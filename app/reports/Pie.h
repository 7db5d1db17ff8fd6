#pragma once

#include "app/reports/Report.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Geometry.h"

#include <QString>
#include <QStringList>

#include <vector>

class CColumnDesc;
class CDC;

// The report kind "Pie Chart": the population of the main group by the categories of one
// Category variable in one year. Each category's share becomes a slice, largest first, with
// a legend of names, percentages and (optionally) counts. Category 1 ("Not Applicable") is
// never drawn or listed; with "Ignore blank records" category 0 ("Missing") is left out
// too, and both are left out of the share base.
class CPie : public CReport
{
    JOV_DECLARE_SERIAL(CPie)
public:
    // More categories than this and the smallest share a "remaining" slice.
    static constexpr int kMaxSlices = 9;

    CPie();
    ~CPie() override;

    BOOL SetVariable(int column);

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override;
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 1; }
    QString GetTypeName() const override { return QStringLiteral("Pie Chart"); }
    int GetTypeCode() const override { return RT_PIE; }
    // The frame's own progress display is not advanced; the record walk has its own.
    int GetProgressStepCount() const override { return 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- Drawing steps
    BOOL DrawSlices(CRect rect, CDC *pDC);
    BOOL DrawLegend(CRect rect, CDC *pDC);
    BOOL DrawSubtitle(CRect rect, CDC *pDC);
    static COLORREF GetSliceColor(int category);
    // The point of an accumulated share on a circle of radius R, relative to its centre:
    // share 0 at 12 o'clock, growing clockwise on the screen.
    static CPoint GetSharePoint(float share, int radius);
    // Rebuilds the hidden flags from the shares and order (every drawing does).
    void UpdateHiddenFlags();

    // The number of categories the stored arrays agree on.
    int GetCategoryCount() const;
    // Positions without slice or legend row: 1 always, 0 when ignoring blank records.
    BOOL IsSkippedPosition(int position) const;
    // The category shown at a position; -1 for a position or stored entry out of range.
    int CategoryAt(int position) const;
    float GetShare(int category) const;
    int GetCount(int category) const;
    BOOL IsHidden(int category) const;

    int m_nDataYear = 0;
    BOOL m_bIgnoreBlank = FALSE;
    BOOL m_bShowCounts = TRUE;
    QString m_strVariableName;
    BOOL m_bNoData = TRUE;
    int m_nColumn = -1;
    std::vector<float> m_aPercents;
    std::vector<int> m_aCounts;
    std::vector<int> m_aOrder;
    std::vector<int> m_aHidden;

private:
    QString GetCategoryName(int category) const;
    QString GetMainGroupName();
    void SortPositions();
    // Share and count of the non-skipped categories, hidden or not.
    float GetShownShareTotal() const;
};
