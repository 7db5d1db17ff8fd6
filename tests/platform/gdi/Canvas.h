#pragma once

#include "platform/gdi/DC.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <cctype>
#include <memory>
#include <string>

// A white image at 100 pixels per inch with a device context drawing on it.
class Canvas
{
public:
    explicit Canvas(int width = 200, int height = 200, int dpi = 100) : m_image(width, height, QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        m_image.setDotsPerMeterX(qRound(dpi / 0.0254));
        m_image.setDotsPerMeterY(qRound(dpi / 0.0254));
        m_dc = std::make_unique<CDC>(m_image);
    }

    CDC &dc() { return *m_dc; }

    // Ends drawing; the picture as drawn.
    const QImage &image()
    {
        m_dc.reset();
        return m_image;
    }

    COLORREF at(int x, int y)
    {
        const QRgb p = image().pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }

    // The box of every pixel that is not white; empty when there is none.
    CRect inked()
    {
        const QImage &img = image();
        CRect box(img.width(), img.height(), -1, -1);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    box = CRect(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                std::max(box.bottom, y + 1));
        return box.right < 0 ? CRect() : box;
    }

private:
    QImage m_image;
    std::unique_ptr<CDC> m_dc;
};

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

// A test name made of the letters and digits of a case's description.
inline std::string TestName(const char *description)
{
    std::string name;
    for (const char *c = description; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

// Fonts need a GUI application object; a test program without one skips the text cases.
#define REQUIRE_FONTS()                                                                                                \
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))                                                \
        GTEST_SKIP() << "text drawing needs a QGuiApplication in the test program";
