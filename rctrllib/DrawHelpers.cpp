/*
 * Holds the arithmetic shared by drawing code: fitting a design space to a device rectangle,
 * finding points on curves, converting units, and choosing and writing scale values. Page units
 * are hundredths of an inch, and logical units reach them by way of device pixels. The unit
 * conversions work in integers and truncate, so the order of their steps affects the result.
 */
#include "rctrllib/DrawHelpers.h"

#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A side of a fitted extent, rounded; sides beyond what an int holds (a design box and a
// placement of wildly different proportions) stop at the largest.
int ExtentSide(double side)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined. Adding 0.5 before the cut rounds: 16.7 becomes 17.2, then 17.
    return int(std::clamp(side + 0.5, lowest, highest));
}

// Device height over width; an empty placement draws in one pixel, as the control base maps
// it, so that no side is divided by zero.
double Proportion(int w, int h)
{
    return double(std::max(h, 1)) / double(std::max(w, 1));
}

} // namespace

CSize FitExtent(int a, int b, int w, int h)
{
    // A 100 by 50 box on 200 by 200 pixels has r = 1, above 0.5, so the width stays 100 and the
    // height grows to 100.
    const double r = Proportion(w, h);
    if (r >= double(b) / double(a))
        return {a, ExtentSide(a * r)};
    return {ExtentSide(b / r), b};
}

CSize FitAspect(int baseW, int baseH, int devW, int devH)
{
    const double r = Proportion(devW, devH);
    // A 100 by 50 space on 400 by 100 pixels has r = 0.25, below 0.5, so the height stays 50 and
    // the width grows to 200.
    if (r < double(baseH) / double(baseW))
        return {ExtentSide(baseH / r), baseH};
    return {baseW, ExtentSide(baseW * r)};
}

CPoint GetEllipsePoint(const CRect &rc, double angle)
{
    const int cx = (rc.left + rc.right) / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    const int ax = std::abs(rc.right - rc.left) / 2;
    const int ay = std::abs(rc.bottom - rc.top) / 2;
    // The sine is negated because y grows downward. In a rectangle from (0, 0) to (100, 50), angle
    // 0 gives (100, 25) and a quarter turn gives (50, 0).
    return {cx + int(ax * std::cos(angle)), cy + int(-ay * std::sin(angle))};
}

CPoint GetPolarPoint(int cx, int cy, int radius, double angle)
{
    return {cx + int(std::cos(angle) * radius), cy - int(std::sin(angle) * radius)};
}

void DeviceToPage(const CDC *pDC, CPoint &point)
{
    // Multiplied first to keep the fraction: at 96 pixels per inch, 48 pixels give 4800 / 96 = 50,
    // where dividing first would give 0.
    point.x = point.x * 100 / pDC->GetDeviceCaps(LOGPIXELSX);
    point.y = point.y * 100 / pDC->GetDeviceCaps(LOGPIXELSY);
}

void DeviceToPage(const CDC *pDC, CSize &size)
{
    size.cx = size.cx * 100 / pDC->GetDeviceCaps(LOGPIXELSX);
    size.cy = size.cy * 100 / pDC->GetDeviceCaps(LOGPIXELSY);
}

void LogicalToPage(const CDC *pDC, CRect &rect)
{
    CPoint topLeft = rect.TopLeft();
    pDC->LPtoDP(&topLeft);
    CSize size = rect.Size();
    pDC->LPtoDP(&size);
    DeviceToPage(pDC, topLeft);
    DeviceToPage(pDC, size);
    rect = CRect(topLeft, size);
}

CRect PageToDeviceRect(const CRect &rect, int px, int py)
{
    const int left = rect.left * px / 100;
    const int top = rect.top * py / 100;
    // Equal widths stay equal wherever they lie. At 96 pixels per inch, a width of 10 from left 1
    // gives 9 pixels; converting the edges 1 and 11 would give 0 and 10.
    return {left, top, left + rect.Width() * px / 100, top + rect.Height() * py / 100};
}

void PageToDevice(const CDC *pDC, CRect &rect)
{
    rect = PageToDeviceRect(rect, pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

QString TrimString(const QString &text)
{
    return text.trimmed();
}

CScaleTicks PositiveIntervalTicks(int min, int max, int interval, int decimals, long long designRange)
{
    const long long range = (long long)max - min;
    // The whole-number scale, and the answer for an empty range; the step is at least 1 so that a
    // loop over the ticks advances.
    if (decimals <= 0 || interval <= 0 || range <= 0)
        return {min, std::max(interval, 1)};
    // The number of intervals on the designed scale. For 130 to 430 with interval 10 and
    // designRange 100 it is 10, so the wanted step is 30; by ratio 20 is nearer than 50, and the
    // first tick is 140.
    const double parts = std::max(double(designRange) / interval, 1.0);
    // The 1, 2 or 5 times a power of ten nearest to range / parts, on a logarithmic scale.
    const double wanted = double(range) / parts;
    long long best = 1;
    double bestDistance = std::abs(std::log(wanted));
    for (long long power = 1; power <= range; power *= 10) {
        for (const long long m : {1, 2, 5}) {
            const long long step = m * power;
            const double distance = std::abs(std::log(wanted / double(step)));
            if (distance < bestDistance) {
                best = step;
                bestDistance = distance;
            }
        }
    }
    // The first multiple of the step at or above the minimum.
    long long first = min / best * best;
    // Division truncates toward zero, so a negative minimum is already rounded up: -130 with step
    // 20 gives -120.
    if (first < min)
        first += best;
    return {first, best};
}

QString ScaledValueText(int value, int decimals)
{
    if (decimals <= 0)
        return QString::number(value);
    long long unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    // Widened before negation, since the lowest int has no positive counterpart in int.
    const long long magnitude = value < 0 ? -(long long)value : (long long)value;
    // Kept apart because the whole part can be 0: -5 with 2 decimals gives "-", 0 and the padded
    // "05", hence "-0.05".
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(magnitude / unit) + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % unit, decimals, 10, QLatin1Char('0'));
}

int SplitString(QString text, QStringList &pieces, QChar separator)
{
    pieces.clear();
    qsizetype at;
    while ((at = text.indexOf(separator)) >= 0) {
        pieces.append(TrimString(text.left(at)));
        text = text.mid(at + 1);
    }
    // The rest after the last separator is a piece even when empty, so "a, b," split at commas
    // gives "a", "b" and "", and empty text gives one piece.
    pieces.append(TrimString(text));
    return int(pieces.size());
}
