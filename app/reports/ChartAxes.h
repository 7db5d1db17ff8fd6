#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObject.h"

#include <QStringList>

#include <vector>

class CDC;

// The geometry of one drawing of a vertical bar chart with a value axis: the front and back
// planes of the plot, the value range with its rows, the grid step, the 3-D depth and the bar
// slots. A chart embeds one, clears it before each drawing and fills it with its own axes
// calculation; everything it then draws reads the record. Nothing of it is stored.
//
// Coordinates are logical units of the device context; y grows downward. Integer divisions
// truncate toward zero.
class CChartAxes
{
public:
    CChartAxes() = default;

    // Every field zero, as before each drawing.
    void Clear() { *this = CChartAxes(); }

    // The depth (a twentieth of the rectangle's height), the front plane (the rectangle less
    // the depth at the top and on the right) and the back plane (less the depth on the left
    // and at the bottom).
    void SetPlanes(const CRect &rect);
    // Moves the top of both planes down so that the plot height is a whole number of grid
    // steps. Needs the value range and tick step.
    void TrimToWholeSteps();
    // The value rows from the front plane; marks the axes calculated.
    void FinishAxes();

    // Cuts the front width into 2n + 1 equal slots: gap, bar, gap, ..., gap. FALSE (width and
    // gap unchanged) until the axes are calculated; the count is kept either way.
    BOOL SetBarGeometry(int n);

    int GetPlotHeight() const { return m_rectPlot.Height(); }
    // Logical units between two grid lines; 0 for an empty value range.
    int GetGridStep() const;
    // Whole tick steps in the value range; 0 without a step.
    int GetStepCount() const;
    // Height in logical units of a bar of value v standing on the minimum; 0 for an empty range.
    int GetValueHeight(double v) const;
    // y of value v measured from the origin (the value 0 line).
    int GetValueY(double v) const { return m_nOriginY - GetValueHeight(v); }
    int GetBarLeft(int i) const { return m_rectPlot.left + (i + 1) * m_nBarGap + i * m_nBarWidth; }
    int GetBarCentre(int i) const { return GetBarLeft(i) + m_nBarWidth / 2; }

    int m_nOriginY = 0;
    int m_nOriginX = 0;
    float m_fMinValue = 0;
    int m_nMinY = 0;
    float m_fMaxValue = 0;
    int m_nMaxY = 0;
    int m_nDepthX = 0;
    int m_nDepthY = 0;
    CRect m_rectPlot;
    CRect m_rectBack;
    float m_fTickStep = 0;
    int m_bAxesCalculated = 0;
    int m_bScaleSet = 0;
    int m_bBarsSet = 0;
    int m_nBarWidth = 0;
    int m_nBarGap = 0;
    int m_nBarCount = 0;
};

// The 10:6 frame a chart draws in, centred in rect: the width is trimmed when the rectangle
// is wider than 10:6, else the height. On a printer the bottom 300 units stay free first.
CRect FitChartFrame(const CRect &rect, BOOL printing);

// Draws the frame of the axes: in 3-D the left wall (in the brush the context holds), the grey
// floor and the back edges; in 2-D the four sides of the front plane; then a grid line at
// every tick step above the minimum. The context's pen, brush and background mode are kept.
void DrawChartAxes(CDC &dc, const CChartAxes &axes, BOOL b3D, COLORREF floor = RGB(128, 128, 128));

// Labels slanted at 35 degrees under the bars, each ending at its bar's centre (x in
// centres): the name above that point and the second text (value and count; may be empty)
// below it, with the font lf (its escapement is used as given). Where a label would leave
// strip the font is made smaller, down to the legible size, and what is still too long is
// cut with an ellipsis. The context's font and text alignment are kept.
void DrawSlantedLabels(CDC &dc, const LOGFONT &lf, const CRect &strip, const std::vector<int> &centres,
                       const QStringList &names, const QStringList &seconds);
