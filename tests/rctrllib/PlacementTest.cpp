#include "SheetControls.h"

#include "rctrllib/DrawHelpers.h"

#include "platform/gdi/DC.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kOutside = 0xFFFF00FFu; // a colour no control draws in

// The box of the pixels outside the placement that the control changed; empty when none.
QRect InkOutside(CRCtrl &ctrl, const CRect &rect, int dpi)
{
    // The placement with a margin of half an inch around it.
    const CRect placement(50, 50, 50 + rect.Width(), 50 + rect.Height());
    QImage image((rect.Width() + 100) * dpi / 100, (rect.Height() + 100) * dpi / 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(kOutside);
    const CRect device = PageToDeviceRect(placement, dpi, dpi);
    const QRect inside(device.left, device.top, device.Width(), device.Height());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            image.setPixel(x, y, 0xFFFFFFFFu);
    {
        CDC dc(image);
        ctrl.Draw(&dc, placement);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && image.pixel(x, y) != kOutside)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(Placement, EveryControlDrawsInsideItsPlacement)
{
    for (const SheetControl &control : SheetControls()) {
        for (int dpi : {96, 100, 300}) {
            std::unique_ptr<CRCtrl> ctrl = control.make();
            const QRect ink = InkOutside(*ctrl, control.rect, dpi);
            EXPECT_TRUE(ink.isEmpty()) << control.className << " at " << dpi << " dpi: ink outside at " << ink.left()
                                       << "," << ink.top() << " - " << ink.right() << "," << ink.bottom();
        }
    }
}

} // namespace
