#pragma once

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/RCtrl.h"

#include "platform/gdi/DC.h"

#include <QImage>

#include <vector>

// Pictures drawn at 100 dpi into a placement at the page's origin map one logical unit onto
// one pixel, shifted by the controls' two-unit margin.
inline QPoint LogicalPixel(int x, int y)
{
    return {x + 2, y + 2};
}

// Whether any pixel of the logical rectangle x0..x1, y0..y1 (ends excluded) is dark.
inline bool Inked(const QImage &image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(image.pixel(LogicalPixel(x, y))) < 128)
                return true;
    return false;
}

inline QRgb LogicalColour(const QImage &image, int x, int y)
{
    return image.pixel(LogicalPixel(x, y)) & 0xFFFFFF;
}

// The box of the pixels outside the placement rect (hundredths of an inch, at least half an
// inch from the page's top left corner) that the control changed when drawn at dpi on a page
// painted in a colour no control draws in; empty when it kept inside.
inline QRect InkOutside(CRCtrl &ctrl, const CRect &rect, int dpi)
{
    constexpr QRgb outside = 0xFFFF00FFu;
    QImage image((rect.right + 50) * dpi / 100, (rect.bottom + 50) * dpi / 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(outside);
    const CRect device = PageToDeviceRect(rect, dpi, dpi);
    const QRect inside(device.left, device.top, device.Width(), device.Height());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            image.setPixel(x, y, 0xFFFFFFFFu);
    {
        CDC dc(image);
        ctrl.Draw(&dc, rect);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && image.pixel(x, y) != outside)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

inline std::string InkText(const QRect &ink)
{
    return QStringLiteral("ink outside at %1,%2 - %3,%4")
        .arg(ink.left())
        .arg(ink.top())
        .arg(ink.right())
        .arg(ink.bottom())
        .toStdString();
}

// The rows of the tick marks left of a value scale's axis at x = 70 (the multi bar's and the
// floating bar's), the end ticks among them: one row per run of ink in the marks' column, at
// the run's middle, so that marks drawn into one another count as one.
inline std::vector<int> TickMarkRows(const QImage &image)
{
    std::vector<int> rows;
    const int height = image.height() - 2;
    for (int y = -2; y < height; ++y) {
        if (!Inked(image, 67, y, 68, y + 1))
            continue;
        int end = y;
        while (end + 1 < height && Inked(image, 67, end + 1, 68, end + 2))
            ++end;
        rows.push_back((y + end) / 2);
        y = end;
    }
    return rows;
}
