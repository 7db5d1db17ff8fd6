#pragma once

#include <QImage>

// Pictures drawn at 100 dpi into a placement at the page's origin map one logical unit onto
// one pixel, shifted by the controls' two-unit margin.
inline QPoint LogicalPixel(int x, int y) { return {x + 2, y + 2}; }

// Whether any pixel of the logical rectangle x0..x1, y0..y1 (ends excluded) is dark.
inline bool Inked(const QImage &image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(image.pixel(LogicalPixel(x, y))) < 128)
                return true;
    return false;
}

inline QRgb LogicalColour(const QImage &image, int x, int y) { return image.pixel(LogicalPixel(x, y)) & 0xFFFFFF; }
