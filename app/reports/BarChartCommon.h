#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Geometry.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

class CChartAxes;
class CDC;
class CFilterList;
class CReport;

// What the two bar chart kinds ("Bar Chart" and "Percentile Bar Chart") share: the layout of
// their page, the drawing of their bar blocks, value and group labels and subject line, and the
// names these show.
namespace BarChartCommon {

// A bar colour with the top and side of its 3-D block, darker by 32 and by 64 in each channel.
struct Shades
{
    COLORREF face, top, side;

    // shade 0 face, 1 top, 2 side.
    COLORREF Get(int shade) const { return shade == 1 ? top : shade == 2 ? side : face; }
};

constexpr Shades Shade(int r, int g, int b)
{
    return {RGB(r, g, b), RGB(std::max(r - 32, 0), std::max(g - 32, 0), std::max(b - 32, 0)),
            RGB(std::max(r - 64, 0), std::max(g - 64, 0), std::max(b - 64, 0))};
}

// A "Verdana" font; angle is its escapement and orientation in tenths of a degree.
BOOL MakeFont(CFont &font, int height, int width = 0, int angle = 0, int weight = FW_DONTCARE);

// ---- The page

// Computes the report under a one-line wait message centred in rect, which is then filled
// white. FALSE (and nothing computed) when the pen or brush cannot be made.
BOOL ComputeUnderMessage(CDC &dc, const CRect &rect, const QString &message, const std::function<void()> &compute);

// The bands of the page: the title (the top thirteenth of the frame), the question line (the
// next) and the chart below both, less parts of the frame's width on its left and right.
struct PageLayout
{
    CRect frame, title, question, chart;
};

// Fills rect white and lays out the 10:6 frame in it (FitChartFrame) with margins of
// left / parts and right / parts of its width beside the chart.
PageLayout BeginPage(CDC &dc, const CRect &rect, int parts, int left, int right);

// The chart's plot, with the value labels on its left (the chart's left tenth) and the group
// labels under both (its bottom fifth).
struct ChartLayout
{
    CRect plot, valueLabels, groupLabels;
};

ChartLayout SplitChart(const CRect &chart);

// ---- Drawing; a failure of the context is logged under source.

void DrawAxes(CDC &dc, const CChartAxes &axes, BOOL b3D, const QString &source);

// A bar block filled without a pen: the face, and in 3-D the side from base up to the face's
// top and, with top, the top face.
void DrawBlock(CDC &dc, const CChartAxes &axes, const CRect &face, int base, const Shades &shades, BOOL b3D, BOOL top,
               const QString &source);

// The value of every grid line, right-aligned beside the plot in strip, with that many
// decimals and the suffix.
BOOL DrawValueLabels(CDC &dc, const CChartAxes &axes, const CRect &strip, int decimals, const QString &suffix);

// The slanted labels under the bars (DrawSlantedLabels), one per name, in a font sized for a
// label of longest characters (at least 13 and the longest name) along the slant, squeezed by
// the factor. FALSE when the font cannot be made.
BOOL DrawGroupLabels(CDC &dc, const CChartAxes &axes, const CRect &strip, const QStringList &names,
                     const QStringList &seconds, int longest, double squeeze);

// The subject centred at the top of the band, a third of its height high.
BOOL DrawSubjectLine(CDC &dc, const CRect &band, const QString &subject);

// ---- Names

// The report's title, followed by ", <year>" for a report of all years.
QString ChartTitle(const CReport &report, int year);
// The column's name in the report's dictionary; empty without one.
QString VariableName(const CReport &report, int column);
// The name of the report's main group; empty without one.
QString MainGroupName(CReport &report);
// "<main group>, <variable>" above the chart; either alone when the other has no name (a
// question that counts students reads no variable).
QString SubjectLine(CReport &report, int column);
// Whether the chart reads the column: its variable, a group of groups at the report's group
// indexes, or the main group.
BOOL UsesColumn(CReport &report, int column, int variable, const CFilterList &groups);

} // namespace BarChartCommon
