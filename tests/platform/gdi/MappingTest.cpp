/*
 * Checks how a device context turns logical coordinates into device pixels and back. Each test
 * makes its own Canvas and works through its dc(), so no mapping carries over from one test to the
 * next. The mapping is set first, then points and sizes are converted in place, or something is
 * drawn and the canvas is asked which pixels took ink. The last test reads the device's own
 * figures instead.
 */
#include "Canvas.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct FixedModeCase
{
    int mode;
    CPoint logical;
    CPoint device; // at 100 pixels per inch
    friend void PrintTo(const FixedModeCase &c, std::ostream *os) { *os << "mode " << c.mode; }
};

class FixedModes : public testing::TestWithParam<FixedModeCase>
{};

// One conversion overwrites p, so the way back starts from the device point just checked and not
// from the table.
TEST_P(FixedModes, MapOneUnitOfTheModeToItsShareOfAnInchWithYUp)
{
    Canvas canvas;
    const FixedModeCase c = GetParam();
    canvas.dc().SetMapMode(c.mode);
    CPoint p = c.logical;
    canvas.dc().LPtoDP(&p);
    EXPECT_EQ(p, c.device);
    canvas.dc().DPtoLP(&p);
    EXPECT_EQ(p, c.logical);
}

// The scaled rows are one inch across and half an inch up, so they land on whole pixels: in twips
// 1440 * 100 / 1440 = 100 and 720 * 100 / 1440 = 50. MM_TEXT is the exception, with one unit per
// pixel and y running down.
INSTANTIATE_TEST_SUITE_P(Gdi, FixedModes,
                         testing::Values(FixedModeCase{MM_TEXT, {5, 7}, {5, 7}},
                                         FixedModeCase{MM_LOENGLISH, {100, -50}, {100, 50}},
                                         FixedModeCase{MM_HIENGLISH, {1000, -500}, {100, 50}},
                                         FixedModeCase{MM_LOMETRIC, {254, -127}, {100, 50}},
                                         FixedModeCase{MM_HIMETRIC, {2540, -1270}, {100, 50}},
                                         FixedModeCase{MM_TWIPS, {1440, -720}, {100, 50}}));

TEST(Mapping, AnInchLongLineInLoEnglishIsAsManyPixelsAsTheResolution)
{
    Canvas canvas;
    canvas.dc().SetMapMode(MM_LOENGLISH);
    canvas.dc().MoveTo(0, -50);
    canvas.dc().LineTo(100, -50);
    EXPECT_EQ(canvas.at(0, 50), kBlack);
    EXPECT_EQ(canvas.at(99, 50), kBlack);
    EXPECT_EQ(canvas.at(100, 50), kWhite) << "a line leaves out its end point";
    EXPECT_EQ(canvas.inked(), CRect(0, 50, 100, 51));
}

TEST(Mapping, AnisotropicMapsTheWindowOntoTheViewport)
{
    // A control's set-up: logical (-2, -2) on the device rectangle's corner, the logical
    // size spanning the device size.
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(-2, -2);
    dc.SetViewportOrg(10, 20);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(100, 50);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(-2, -2));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(10, 20));
    EXPECT_EQ(dc.GetWindowExt(), CSize(10, 10));
    EXPECT_EQ(dc.GetViewportExt(), CSize(100, 50));

    // Window origin off, scale, viewport origin on: x is (8 + 2) * 100 / 10 + 10 = 110, y is (8 +
    // 2) * 50 / 10 + 20 = 70.
    CPoint points[] = {{-2, -2}, {8, 8}, {3, 0}};
    dc.LPtoDP(points, 3);
    EXPECT_EQ(points[0], CPoint(10, 20));
    EXPECT_EQ(points[1], CPoint(110, 70));
    EXPECT_EQ(points[2], CPoint(60, 30));

    // A size takes the scale but neither origin: 4 * 10 = 40 across, 4 * 5 = 20 down.
    CSize size(4, 4);
    dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(40, 20));
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(4, 4));

    dc.FillSolidRect(CRect(-2, -2, 8, 8), kBlue);
    EXPECT_EQ(canvas.inked(), CRect(10, 20, 110, 70));
}

TEST(Mapping, NegativeViewportExtentTurnsYUpAndSizesStayPositive)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, -200);
    dc.SetViewportOrg(0, 150);
    // x is 10 * 2 = 20; y counts upward from the origin, 150 - 20 * 2 = 110.
    CPoint p(10, 20);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(20, 110));
    CSize s(10, 20);
    dc.LPtoDP(&s);
    EXPECT_EQ(s, CSize(20, 40));

    // The rectangle's edges swap on the device; it still leaves out its right and bottom.
    dc.FillSolidRect(CRect(0, 0, 10, 10), kBlack);
    // Logical y 0 lands on 150 and y 10 on 130, so top and bottom trade places.
    EXPECT_EQ(canvas.inked(), CRect(0, 130, 20, 150));
}

TEST(Mapping, IsotropicKeepsOneScaleForBothAxes)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, 100);
    // The axis with the smaller scale wins: 2 across and 1 down give 1 for both.
    EXPECT_EQ(dc.GetViewportExt(), CSize(100, 100));
    dc.SetViewportExt(50, -300);
    // Scales of 0.5 and 3 give 0.5 for both, and the y extent keeps its minus sign.
    EXPECT_EQ(dc.GetViewportExt(), CSize(50, -50));
}

TEST(Mapping, ExtentsBelongToTheScalableModesOnly)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    // A new context is in MM_TEXT, where the call has no effect.
    dc.SetWindowExt(10, 10);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));

    // Leaving a fixed mode for anisotropic keeps its scale until extents are set.
    dc.SetMapMode(MM_LOENGLISH);
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_LOENGLISH);
    CPoint p(100, -100);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(100, 100));

    // The setter returns the extents that were in force before the call; one zero is enough to
    // turn down the pair.
    EXPECT_EQ(dc.SetWindowExt(0, 5), CSize(100, 100));
    EXPECT_EQ(dc.GetWindowExt(), CSize(100, 100)) << "a zero extent is refused";

    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
}

TEST(Device, ImageReportsItsResolutionAndSize)
{
    Canvas canvas(300, 150, 120);
    CDC &dc = canvas.dc();
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 120);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 120);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 300);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 150);
    // 300 / 120 * 25.4 = 63.5 mm, rounded up.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 64); // 2.5 inches
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_FALSE(dc.IsPrinting());
}

} // namespace
