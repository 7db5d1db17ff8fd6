#pragma once

#include "app/reports/Report.h"
#include "platform/gdi/Geometry.h"

#include <QString>

class CDC;

// The report kind "Gauge": what portion of one group is in another. For one year it counts
// the students of the main group (the current group of the global set) and those also in
// the sub group (the current group of the groups of interest), and shows the share as a
// needle on a half-round dial from 0 to 100 percent, with an optional red band up to the
// redline and the two counts as a fraction under the dial.
class CGauge : public CReport
{
    JOV_DECLARE_SERIAL(CGauge)
public:
    CGauge();
    ~CGauge() override;

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    // Its two counts come from its own statement.
    bool ReadsCursor() override { return false; }
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 1; }
    QString GetTypeName() const override { return QStringLiteral("Gauge"); }
    int GetTypeCode() const override { return RT_GAUGE; }
    int GetProgressStepCount() const override { return 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // The title with the gauge's own year when the report does not follow the selected one.
    QString GetGaugeTitle() const;

    // Where the dial goes: the dial area of the 10:6 frame in rect, the black rim's ellipse,
    // and the 2:1 dial rectangle (its height the face's radius, its bottom edge holding the
    // pivot) with the length of the scale marks.
    struct DialLayout
    {
        CRect area;
        CRect rim;
        CRect dial;
        int mark = 0;
        CPoint Pivot() const { return CPoint(dial.CenterPoint().x, dial.bottom - 1); }
    };
    static CRect GetDialArea(CRect rect, BOOL printing);
    static DialLayout LayoutDial(CRect dialArea);

    // ---- Drawing steps, each in logical units of the context
    BOOL DrawDial(CRect area, CDC *pDC);
    BOOL DrawScale(CRect dial, int mark, CDC *pDC);
    BOOL DrawRedline(CRect dial, int mark, CDC *pDC);
    BOOL DrawNeedle(float percent, CRect dial, int length, CDC *pDC);
    BOOL DrawCounts(CRect area, CDC *pDC);
    // The point at angle degrees (0 right, 90 up) and radius from centre.
    static CPoint PointOnArc(double angle, int radius, CPoint centre);
    // The needle's position in percent for a ratio; a ratio outside 0 to 1 (a damaged
    // record) is held at the ends of the scale.
    static float NeedlePercent(float ratio);

    QString m_strQuestion;
    int m_nGaugeYear = 0;
    BOOL m_bUseLabel = FALSE;
    QString m_strGaugeCaption;
    QString m_strRedlineLabel;
    int m_nGroupIndexA = -1;
    int m_nGroupIndexB = -1;
    QString m_strSubGroupName;
    QString m_strMainGroupName;
    int m_nMainCount = 0;
    int m_nBothCount = 0;
    float m_fRatio = 0.0f;
    float m_fRedline = 0.0f;

private:
    QString CurrentGroupName(CFilterList &groups) const;
};
