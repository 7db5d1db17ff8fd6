#include "app/reports/ChartAxes.h"
#include "platform/base/Numeric.h"

#include "platform/gdi/DC.h"

#include <cmath>

void CChartAxes::SetPlanes(const CRect &rect)
{
    const int depth = static_cast<int>(rect.Height() / 20.0);
    m_nDepthX = depth;
    m_nDepthY = depth;
    m_rectPlot = rect;
    m_rectPlot.DeflateRect(0, depth, depth, 0);
    m_rectBack = rect;
    m_rectBack.DeflateRect(depth, 0, 0, depth);
}

int CChartAxes::GetGridStep() const
{
    const double range = double(m_fMaxValue) - double(m_fMinValue);
    if (!(range > 0))
        return 0;
    // The tolerance keeps a whole step whole when the single-precision range and step do
    // not divide exactly (0.11 by 0.01).
    return ClampToInt(GetPlotHeight() * double(m_fTickStep) / range + 1e-4);
}

int CChartAxes::GetStepCount() const
{
    if (!(m_fTickStep > 0))
        return 0;
    const double steps = (double(m_fMaxValue) - double(m_fMinValue)) / double(m_fTickStep) + 0.000001;
    return std::isfinite(steps) && steps > 0 ? ClampToInt(steps) : 0;
}

int CChartAxes::GetValueHeight(double v) const
{
    const double range = double(m_fMaxValue) - double(m_fMinValue);
    if (!(range > 0))
        return 0;
    return ClampToInt(GetPlotHeight() * v / range);
}

void CChartAxes::TrimToWholeSteps()
{
    const int height = GetPlotHeight();
    const int step = GetGridStep();
    if (height != 0 && step != 0 && height % step != 0) {
        const int rest = height % step;
        m_rectPlot.top += rest;
        m_rectBack.top += rest;
    }
}

void CChartAxes::FinishAxes()
{
    m_nMaxY = m_rectPlot.top;
    m_nMinY = m_rectPlot.bottom - 1;
    m_bScaleSet = 1;
    m_bAxesCalculated = 1;
}

BOOL CChartAxes::SetBarGeometry(int n)
{
    m_nBarCount = n;
    // A count no chart holds (from a damaged file) draws nothing rather than overflow.
    constexpr int kMaxBars = 1 << 16;
    if (!m_bAxesCalculated || n < 0 || n > kMaxBars)
        return FALSE;
    const int w = m_rectPlot.Width() / (2 * n + 1);
    m_nBarWidth = w;
    m_nBarGap = w;
    m_bBarsSet = 1;
    return TRUE;
}

CRect FitChartFrame(const CRect &rect, BOOL printing)
{
    CRect r = rect;
    if (printing)
        r.bottom -= 300;
    const int W = r.Width();
    const int H = r.Height();
    if (H == 0)
        return r;
    // The page keeps the proportion's size exactly; an odd excess leaves the spare unit on
    // the right or at the bottom.
    if (float(W) / float(H) > 1.6666666f) {
        const int w = H * 10 / 6;
        r.left += (W - w) / 2;
        r.right = r.left + w;
    } else {
        const int h = W * 6 / 10;
        r.top += (H - h) / 2;
        r.bottom = r.top + h;
    }
    return r;
}

void DrawChartAxes(CDC &dc, const CChartAxes &axes, BOOL b3D, COLORREF floor)
{
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CGdiObject *oldPen = dc.SelectStockObject(BLACK_PEN);
    CBrush *oldBrush = dc.GetCurrentBrush();

    const CRect &f = axes.m_rectPlot;
    const CRect &b = axes.m_rectBack;
    const int L = f.left, T = f.top, R = f.right - 1, B = f.bottom - 1;
    const int L2 = b.left, T2 = b.top, R2 = b.right - 1, B2 = b.bottom - 1;

    if (b3D) {
        const CPoint wall[] = {{L, B}, {L2, B2}, {L2, T2}, {L, T}};
        dc.Polygon(wall, 4);
        CBrush grey(floor);
        dc.SelectObject(&grey);
        const CPoint floor[] = {{L, B}, {L2, B2}, {R2, B2}, {R, B}};
        dc.Polygon(floor, 4);
        if (oldBrush)
            dc.SelectObject(oldBrush);
        dc.MoveTo(L2, T2);
        dc.LineTo(R2, T2);
        dc.LineTo(R2, B2);
    } else {
        dc.MoveTo(L, T);
        dc.LineTo(L, B);
        dc.LineTo(R, B);
        dc.MoveTo(L, T);
        dc.LineTo(R, T);
        dc.LineTo(R, B);
    }

    const int lines = axes.GetStepCount() - 1;
    const int step = axes.GetGridStep();
    int y = axes.m_nMinY;
    for (int i = 0; i < lines && step > 0; ++i) {
        y -= step;
        if (b3D) {
            dc.MoveTo(L, y);
            dc.LineTo(L2, y - axes.m_nDepthY);
            dc.LineTo(R2, y - axes.m_nDepthY);
        } else {
            dc.MoveTo(L, y);
            dc.LineTo(R, y);
        }
    }

    dc.SetBkMode(oldMode);
    if (oldPen)
        dc.SelectObject(oldPen);
    if (oldBrush)
        dc.SelectObject(oldBrush);
}
