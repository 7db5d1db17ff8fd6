/*
 * Lays out and draws the parts that both bar chart kinds have in common, as free functions that
 * keep no state between calls. A page starts with BeginPage, which clears it and cuts the bands;
 * SplitChart then divides the chart band into the plot and its two label strips. The drawing
 * functions read positions and scale from a const CChartAxes, so the caller must have finished its
 * geometry first. The text functions size their fonts from the rectangle they get, so lettering
 * scales with the page, on screen or on paper. The naming functions at the end supply the text for
 * titles and subject lines.
 */
#include "app/reports/BarChartCommon.h"
#include "platform/base/Numeric.h"

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/reports/ChartAxes.h"
#include "app/reports/Report.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace BarChartCommon {

BOOL MakeFont(CFont &font, int height, int width, int angle, int weight)
{
    // The angle goes in twice because GDI's default graphics mode expects escapement and
    // orientation to be equal. A positive height is the cell height, and width 0 lets GDI choose a
    // width that suits it.
    return font.CreateFont(height, width, angle, angle, weight, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
}

BOOL ComputeUnderMessage(CDC &dc, const CRect &rect, const QString &message, const std::function<void()> &compute)
{
    CPen pen;
    CBrush brush;
    if (!pen.CreatePen(PS_SOLID, 2, RGB(0, 0, 0)) || !brush.CreateSolidBrush(RGB(255, 255, 255)))
        return FALSE;
    CPen *pOldPen = dc.SelectObject(&pen);
    CBrush *pOldBrush = dc.SelectObject(&brush);
    dc.FillSolidRect(rect, RGB(255, 255, 255));
    CRect textRect = rect;
    dc.DrawText(message, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The callback returns nothing, so the TRUE below means only that the computation was run, not
    // that it succeeded.
    compute();
    // Wipes the message so that nothing of it shows behind the chart drawn here next.
    dc.FillRect(rect, &brush);
    if (pOldPen)
        dc.SelectObject(pOldPen);
    if (pOldBrush)
        dc.SelectObject(pOldBrush);
    return TRUE;
}

PageLayout BeginPage(CDC &dc, const CRect &rect, int parts, int left, int right)
{
    PageLayout page;
    page.frame = FitChartFrame(rect, dc.IsPrinting());
    // Clears all of rect, not just the frame, so the space left over around the frame is white
    // too.
    dc.FillSolidRect(rect, RGB(255, 255, 255));
    const int W = page.frame.Width();
    const int H = page.frame.Height();
    page.title = page.frame;
    // DeflateRect takes left, top, right and bottom amounts. With a frame 1300 high the title
    // covers 0 to 100, the question 100 to 200 and the chart 200 to 1300.
    page.title.DeflateRect(0, 0, 0, H * 12 / 13);
    page.chart = page.frame;
    page.chart.DeflateRect(W * left / parts, H * 2 / 13, W * right / parts, 0);
    page.question = page.frame;
    page.question.DeflateRect(0, H / 13, 0, H * 11 / 13);
    return page;
}

ChartLayout SplitChart(const CRect &chart)
{
    const int W = chart.Width();
    const int H = chart.Height();
    ChartLayout layout{chart, chart, chart};
    // A chart 1000 by 500 gives a plot 900 by 400, a value strip 100 by 400 beside it and a group
    // strip 1000 by 100 beneath.
    layout.plot.DeflateRect(W / 10, 0, 0, H / 5);
    layout.valueLabels.DeflateRect(0, 0, W * 9 / 10, H / 5);
    layout.groupLabels.DeflateRect(0, H * 4 / 5, 0, 0);
    return layout;
}

void DrawAxes(CDC &dc, const CChartAxes &axes, BOOL b3D, const QString &source)
{
    try {
        DrawChartAxes(dc, axes, b3D);
    } catch (const CException &e) {
        // The exception stops here, so the caller can go on to the bars but is not told that the
        // axes failed.
        CJOVApp::LogException(&e, source, __LINE__);
    }
}

void DrawBlock(CDC &dc, const CChartAxes &axes, const CRect &face, int base, const Shades &shades, BOOL b3D, BOOL top,
               const QString &source)
{
    try {
        CGdiObject *pOldPen = dc.SelectStockObject(NULL_PEN);
        CBrush *pOldBrush = dc.GetCurrentBrush();
        CBrush faceBrush(shades.face);
        dc.SelectObject(&faceBrush);
        dc.Rectangle(face);
        if (b3D) {
            // The face is drawn without a pen: its outline runs one unit outside it.
            const int x = face.left;
            const int yTop = face.top - 1;
            const int h = base - yTop;
            const int w = axes.m_nBarWidth;
            const int m = x + w - 1;
            const int dx = axes.m_nDepthX;
            const int dy = axes.m_nDepthY;
            CBrush side(shades.side);
            dc.SelectObject(&side);
            // With face.left 10, face.top 51, base 100, bar width 20 and both depths 5, yTop is
            // 50, h is 50 and m is 29. The side then runs (29,100), (34,95), (34,45), (29,50).
            const CPoint sidePoints[] = {{m, base}, {m + dx, base - dy}, {m + dx, base - dy - h}, {m, base - h}};
            dc.Polygon(sidePoints, 4);
            if (top) {
                CBrush topBrush(shades.top);
                dc.SelectObject(&topBrush);
                const CPoint topPoints[] = {{x - 1, yTop + 1},
                                            {x - 1 + w, yTop + 1},
                                            {x - 1 + w + dx, yTop - dy + 1},
                                            {x - 1 + dx, yTop - dy + 1}};
                dc.Polygon(topPoints, 4);
                dc.SelectObject(&side);
            }
        }
        if (pOldPen)
            dc.SelectObject(pOldPen);
        if (pOldBrush)
            dc.SelectObject(pOldBrush);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, source, __LINE__);
    }
}

BOOL DrawValueLabels(CDC &dc, const CChartAxes &axes, const CRect &strip, int decimals, const QString &suffix)
{
    // Grid lines bound the steps at both ends, so 5 steps need 6 labels.
    const int labels = axes.GetStepCount() + 1;
    const int x = strip.right - (axes.m_rectPlot.left - strip.left) / 20;
    CFont font;
    // Up to 19 labels share one size, a twentieth of the strip; from 20 on the height shrinks with
    // the count so that they still fit. A strip 400 high gives 20 for 6 labels and 16 for 25.
    if (!MakeFont(font, labels < 20 ? strip.Height() / 20 : strip.Height() / labels))
        return FALSE;
    const unsigned oldAlign = dc.SetTextAlign(TA_RIGHT);
    CFont *pOldFont = dc.SelectObject(&font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const int th = tm.tmHeight + tm.tmInternalLeading;
    const int step = axes.GetGridStep();
    float value = axes.m_fMinValue;
    int y = axes.m_nMinY;
    for (int i = 0; i < labels; ++i) {
        // TA_RIGHT keeps top alignment, so raising y by half the text height centres the label on
        // its grid line.
        dc.TextOut(x, y - th / 2, CReport::FormatFloat(value, decimals) + suffix);
        value += axes.m_fTickStep;
        // Device y grows downwards, so larger values move up by subtracting. The value and y must
        // advance together to stay on the same grid line.
        y -= step;
    }
    dc.SetTextAlign(oldAlign);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    return TRUE;
}

BOOL DrawGroupLabels(CDC &dc, const CChartAxes &axes, const CRect &strip, const QStringList &names,
                     const QStringList &seconds, int longest, double squeeze)
{
    // The text rises at 35 degrees, so it stands 55 degrees off the vertical. Dividing the strip's
    // height by the cosine of that gives the room along the slant: 100 high leaves about 174. The
    // 350 here must match the angle given to MakeFont below.
    const double slant = (900.0 - 350.0) / 3600.0 * 2.0 * std::numbers::pi;
    const int length = static_cast<int>(strip.Height() / std::cos(slant));
    // The floor of 13 stops short names from getting oversized letters, and keeps the divisor
    // below above zero.
    longest = std::max(longest, 13);
    std::vector<int> centres;
    for (int i = 0; i < names.size(); ++i) {
        // Only names are measured; the caller's longest has to allow for the texts in seconds.
        // Names must be in bar order, since index i also picks the bar centre.
        longest = std::max(longest, static_cast<int>(names[i].size()));
        centres.push_back(axes.GetBarCentre(i));
    }
    // The width of one character; a squeeze above 1 makes it narrower, and the font height follows
    // at 2.25 times this width.
    const int c = ClampToInt(length / double(longest) / squeeze);
    CFont font;
    if (!MakeFont(font, c * 225 / 100, c, 350))
        return FALSE;
    LOGFONT lf;
    font.GetLogFont(&lf);
    DrawSlantedLabels(dc, lf, strip, centres, names, seconds);
    return TRUE;
}

BOOL DrawSubjectLine(CDC &dc, const CRect &band, const QString &subject)
{
    CFont font;
    if (!MakeFont(font, band.Height() / 3))
        return FALSE;
    const unsigned oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
    CFont *pOldFont = dc.SelectObject(&font);
    // With TA_CENTER the x given is the middle of the text, not its left edge.
    dc.TextOut(band.CenterPoint().x, band.top, subject);
    dc.SetTextAlign(oldAlign);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    return TRUE;
}

QString ChartTitle(const CReport &report, int year)
{
    const QString title = report.GetTitle();
    return report.IsSingleYear() ? title : QStringLiteral("%1, %2").arg(title).arg(year);
}

QString VariableName(const CReport &report, int column)
{
    const CDatabaseDesc *pDictionary = report.GetDictionary();
    return pDictionary ? pDictionary->GetColName(column) : QString();
}

QString MainGroupName(CReport &report)
{
    const CFilter *pMain = report.m_globalGroups.GetCurrentFilter();
    return pMain ? pMain->GetName() : QString();
}

QString SubjectLine(CReport &report, int column)
{
    QStringList parts{MainGroupName(report), VariableName(report, column)};
    // Null and empty strings compare equal in Qt, so this drops either kind and no stray comma is
    // left by the join.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

BOOL UsesColumn(CReport &report, int column, int variable, const CFilterList &groups)
{
    if (column == variable)
        return TRUE;
    for (int index : report.m_aGroupIndexes)
        if (const CFilter *pGroup = groups.GetFilter(index); pGroup && pGroup->UsesColumn(column))
            return TRUE;
    const CFilter *pMain = report.m_globalGroups.GetCurrentFilter();
    return pMain && pMain->UsesColumn(column) ? TRUE : FALSE;
}

} // namespace BarChartCommon
