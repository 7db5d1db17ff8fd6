#include "app/reports/ChartAxes.h"
#include "platform/base/Numeric.h"

#include "app/reports/Report.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

void DrawSlantedLabels(CDC &dc, const LOGFONT &lf, const CRect &strip, const std::vector<int> &centres,
                       const QStringList &names, const QStringList &seconds)
{
    const double angle = lf.lfEscapement / 10.0 * std::numbers::pi / 180.0;
    const double sine = std::max(std::sin(angle), 0.01), cosine = std::max(std::cos(angle), 0.01);
    const size_t n = std::min({centres.size(), size_t(names.size()), size_t(seconds.size())});
    const bool withNames = std::any_of(names.begin(), names.end(), [](const QString &t) { return !t.isEmpty(); });
    const int lines = withNames ? 2 : 1;

    CDCStateGuard saved(&dc);
    LOGFONT sized = lf;
    CFont font;
    // Long names give a tiny font: never smaller than the legible size to begin with.
    font.CreateFontIndirect(&sized);
    dc.SelectObject(&font);
    TEXTMETRIC first;
    dc.GetTextMetrics(&first);
    const int legibleHeight = CReport::GetLegibleFontHeight(&dc);
    const int characterHeight = first.tmHeight - first.tmInternalLeading;
    // Sized from here on as a cell height: a height of 0 (the font's default) scales too.
    sized.lfHeight = std::max(1, static_cast<int>(first.tmHeight));
    if (characterHeight > 0 && characterHeight < legibleHeight) {
        const double grow = double(legibleHeight) / characterHeight;
        sized.lfHeight = static_cast<int>(std::ceil(sized.lfHeight * grow));
        sized.lfWidth = static_cast<int>(std::ceil(sized.lfWidth * grow));
    }
    std::vector<double> nameRoom(n), secondRoom(n);
    int drop = 0;
    for (int attempt = 0;; ++attempt) {
        font.DeleteObject();
        font.CreateFontIndirect(&sized);
        dc.SelectObject(&font);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        const double cell = tm.tmHeight;
        // The name's upper corner touches the strip's top.
        drop = withNames ? static_cast<int>(std::ceil(cell * cosine)) : 0;
        // How far along its slant each text may reach before it leaves the strip at the
        // bottom or on the left, and the share of that the widest text of all needs.
        double need = 0;
        for (size_t i = 0; i < n; ++i) {
            const double left = centres[i] - strip.left;
            const double below = (strip.Height() - lines * cell * cosine) / sine;
            nameRoom[i] = std::min(below, (left - cell * sine) / cosine);
            secondRoom[i] = std::min(below, left / cosine);
            need = std::max({need, dc.GetTextExtent(names[i]).cx / std::max(nameRoom[i], 1.0),
                             dc.GetTextExtent(seconds[i]).cx / std::max(secondRoom[i], 1.0)});
        }
        // The lines themselves must fit the strip's height at any size.
        const double tallest = strip.Height() / (lines * cell * cosine + 1.0);
        const double characters = std::max(1, tm.tmHeight - tm.tmInternalLeading);
        const double legible = legibleHeight / characters;
        double scale = std::min(need > 0 ? 1.0 / need : 1.0, tallest);
        if (scale >= 1.0)
            break;
        if (tallest >= 1.0)
            scale = std::max(scale, legible);
        if (attempt == 3 || scale >= 1.0)
            break;
        // A little more than asked: the size is rounded and a rounded font may be wider.
        scale *= 0.97;
        sized.lfHeight = std::max(1, static_cast<int>(sized.lfHeight * scale));
        sized.lfWidth = static_cast<int>(sized.lfWidth * scale);
    }

    for (size_t i = 0; i < n; ++i) {
        const CPoint at(centres[i], strip.top + drop);
        if (withNames) {
            dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
            dc.TextOut(at.x, at.y, ElideText(&dc, names[i], static_cast<int>(nameRoom[i])));
        }
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(at.x, at.y, ElideText(&dc, seconds[i], static_cast<int>(secondRoom[i])));
    }
}
