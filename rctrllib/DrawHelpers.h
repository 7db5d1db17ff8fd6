#pragma once

#include "rctrllib/RCtrlLib.h"

#include "platform/gdi/Geometry.h"

#include <QStringList>

class CDC;

// The logical extent of a control that keeps the device rectangle's proportions and is at
// least the design box wide or high (a by b design units, w by h device pixels).
JOVRCTRLLIB_EXPORT CSize FitExtent(int a, int b, int w, int h);
// The extent into which a design space of baseW by baseH fits whole, the spare room to the
// right or below.
JOVRCTRLLIB_EXPORT CSize FitAspect(int baseW, int baseH, int devW, int devH);

// The point at angle (radians, counter-clockwise, y down) on the ellipse inscribed in rc.
JOVRCTRLLIB_EXPORT CPoint GetEllipsePoint(const CRect &rc, double angle);
JOVRCTRLLIB_EXPORT CPoint GetPolarPoint(int cx, int cy, int radius, double angle);

// Between device pixels, the context's logical units and hundredths of an inch of the page.
JOVRCTRLLIB_EXPORT void DeviceToPage(const CDC *pDC, CPoint &point);
JOVRCTRLLIB_EXPORT void DeviceToPage(const CDC *pDC, CSize &size);
JOVRCTRLLIB_EXPORT void LogicalToPage(const CDC *pDC, CRect &rect);
JOVRCTRLLIB_EXPORT void PageToDevice(const CDC *pDC, CRect &rect);
// The device rectangle of a placement in hundredths of an inch at px by py pixels per inch;
// the size converts apart from the corner, each division truncating toward zero.
JOVRCTRLLIB_EXPORT CRect PageToDeviceRect(const CRect &rect, int px, int py);

// A value that is not there (a student with no score): drawn as dashes, never as a number.
inline constexpr int kNoValue = static_cast<int>(0x80000000);
// A stored value as the page shows it: value / 10^decimals written with that many decimals
// ("2.50", "-0.05", "300"); exact, for the integer already carries the rounding.
JOVRCTRLLIB_EXPORT QString ScaledValueText(int value, int decimals);

// Where a value scale with an interval above 0 puts its ticks: the first at first, then every
// step, in the scale's stored units, while below the maximum.
struct CScaleTicks
{
    long long first = 0;
    long long step = 1;
};
// A scale of whole numbers ticks from its minimum every interval. A scale that shows decimals
// stores hundredths (or tenths...), where an interval meant for whole numbers would crowd it:
// it ticks at round values every 1, 2 or 5 times a power of ten, as many ticks as near as they
// come to those the interval gives the scale the control was designed with (designRange wide),
// so that it reads as a scale of whole numbers of the same height does.
JOVRCTRLLIB_EXPORT CScaleTicks PositiveIntervalTicks(int min, int max, int interval, int decimals,
                                                     long long designRange);

// The pieces between separators, each trimmed; n separators give n + 1 pieces.
JOVRCTRLLIB_EXPORT int SplitString(QString text, QStringList &pieces, QChar separator);
JOVRCTRLLIB_EXPORT QString TrimString(const QString &text);
