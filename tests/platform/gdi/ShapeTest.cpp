/*
 * Draws shapes, regions and bitmaps through a device context and checks the result pixel by pixel.
 * Each test sets up pen, brush, mapping or clipping on a fresh Canvas, draws, then compares single
 * pixels or the box around all ink. Boxes leave out their right and bottom edges, so a box ending
 * at 20 has its last ink in pixel 19. Later tests cover state that outlives one drawing call: the
 * clipping, the stack of saved states and the bitmap selected into a memory context.
 */
#include "Canvas.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Neither the black of the default pen nor the white of the page, so a fill can be told from an
// outline and from bare paper.
constexpr COLORREF kGrey = RGB(128, 128, 128);

TEST(Shapes, FillRectLeavesOutTheRightAndBottomEdges)
{
    Canvas canvas;
    CBrush brush(kBlack);
    canvas.dc().FillRect(CRect(10, 10, 20, 30), &brush);
    EXPECT_EQ(canvas.inked(), CRect(10, 10, 20, 30));
}

TEST(Shapes, RectangleOutlinesItsLastInnerPixelsAndFillsInside)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    CBrush brush(kGrey);
    CBrush *oldBrush = dc.SelectObject(&brush);
    // Selecting returns the object that was selected before, which here shows what a new context
    // starts with.
    EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
    dc.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(canvas.inked(), CRect(10, 10, 20, 20));
    EXPECT_EQ(canvas.at(10, 15), kBlack);
    // The box ends at 20, so the right outline lies in column 19 and the bottom one in row 19.
    EXPECT_EQ(canvas.at(19, 15), kBlack);
    EXPECT_EQ(canvas.at(15, 19), kBlack);
    EXPECT_EQ(canvas.at(15, 15), kGrey);
}

// The row and column the outline would have taken stay empty: the fill covers 10 to 18, where a
// black pen would also have inked 19.
TEST(Shapes, RectangleWithTheNullPenFillsOnePixelLess)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(CRect(10, 10, 20, 20));
    EXPECT_EQ(canvas.inked(), CRect(10, 10, 19, 19));
}

// The frame is drawn with the brush passed in; the selected pen plays no part in its colour.
TEST(Shapes, FrameRectDrawsOnePixelJustInside)
{
    Canvas canvas;
    CBrush brush(kRed);
    canvas.dc().FrameRect(CRect(10, 10, 20, 20), &brush);
    EXPECT_EQ(canvas.inked(), CRect(10, 10, 20, 20));
    EXPECT_EQ(canvas.at(19, 19), kRed);
    EXPECT_EQ(canvas.at(15, 15), kWhite);
}

TEST(Shapes, WidePenScalesWithTheMapping)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(4, 4);
    CPen pen(PS_SOLID | PS_GEOMETRIC | PS_ENDCAP_FLAT, 2, kBlack);
    dc.SelectObject(&pen);
    dc.MoveTo(5, 10);
    dc.LineTo(30, 10);
    // The pen is 2 * 4 = 8 pixels wide, centred on y = 10 * 4 = 40, hence rows 36 to 43. Flat caps
    // add nothing to the length, so x runs from 5 * 4 = 20 to 30 * 4 = 120.
    EXPECT_EQ(canvas.inked(), CRect(20, 36, 120, 44));
}

TEST(Shapes, EllipseFillsItsInsideOnly)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Ellipse(0, 0, 100, 60);
    EXPECT_EQ(canvas.inked(), CRect(0, 0, 100, 60));
    EXPECT_EQ(canvas.at(50, 30), kBlack);
    // Inside the bounding box but outside the curve: (47/50)² + (27/30)² is about 1.69, above 1.
    EXPECT_EQ(canvas.at(3, 3), kWhite);
}

// start and end only give the directions of two rays from the centre and need not lie on the
// ellipse. The flags tell which quarters, as seen on the screen, should be filled.
struct PieCase
{
    const char *name;
    CPoint start;
    CPoint end;
    bool upperRight, upperLeft, lowerLeft, lowerRight;
    friend void PrintTo(const PieCase &c, std::ostream *os) { *os << c.name; }
};

class Pies : public testing::TestWithParam<PieCase>
{};

TEST_P(Pies, FillTheSectorCounterClockwiseFromStartToEnd)
{
    const PieCase c = GetParam();
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Pie(CRect(0, 0, 101, 101), c.start, c.end);
    // The box is centred close to (50, 50), so the four points probed lie well inside one quarter
    // each.
    const auto filled = [&](int x, int y) { return canvas.at(x, y) == kBlack; };
    EXPECT_EQ(filled(75, 25), c.upperRight) << c.name;
    EXPECT_EQ(filled(25, 25), c.upperLeft) << c.name;
    EXPECT_EQ(filled(25, 75), c.lowerLeft) << c.name;
    EXPECT_EQ(filled(75, 75), c.lowerRight) << c.name;
}

// Swapping the two points gives the rest of the disc, as the first two rows show. In the fourth
// row the sweep goes from 3 o'clock over 12 and 9 to 6, which leaves only the lower right empty.
INSTANTIATE_TEST_SUITE_P(
    Gdi, Pies,
    testing::Values(PieCase{"3 to 12 o'clock", {100, 50}, {50, 0}, true, false, false, false},
                    PieCase{"12 to 3 o'clock", {50, 0}, {100, 50}, false, true, true, true},
                    PieCase{"half disc - right to left", {99, 50}, {0, 50}, true, true, false, false},
                    PieCase{"radial points far outside", {500, 50}, {50, 500}, true, true, true, false},
                    PieCase{"one ray twice - whole ellipse", {50, 0}, {50, 0}, true, true, true, true}),
    [](const testing::TestParamInfo<PieCase> &info) { return TestName(info.param.name); });

TEST(Shapes, PolygonFillsWithTheBrushAndOutlinesWithThePen)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    CBrush brush(kRed);
    dc.SelectObject(&brush);
    // The first corner is not repeated at the end; Polygon draws the closing edge itself.
    const CPoint triangle[] = {{10, 90}, {90, 90}, {50, 10}};
    dc.Polygon(triangle, 3);
    EXPECT_EQ(canvas.at(50, 60), kRed);
    EXPECT_EQ(canvas.at(50, 90), kBlack);
    EXPECT_EQ(canvas.at(15, 20), kWhite);
}

TEST(Shapes, StrokeAndFillPathClosesTheCurve)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SelectStockObject(BLACK_BRUSH);
    // One starting point and two groups of three make two joined curves. They end at (158, 24),
    // away from the start at (135, 8), so the fill and the outline depend on the path being
    // closed.
    const CPoint tag[] = {{135, 8}, {150, -3}, {170, -3}, {175, 4}, {176, 16}, {165, 20}, {158, 24}};
    dc.SetViewportOrg(-100, 20);
    dc.BeginPath();
    dc.PolyBezier(tag, 7);
    dc.EndPath();
    dc.StrokeAndFillPath();
    // With the viewport origin at (-100, 20) this pixel is logical (160, 10), inside the shape.
    EXPECT_EQ(canvas.at(60, 30), kBlack);
    EXPECT_EQ(canvas.at(20, 20), kWhite);
}

TEST(Objects, SelectingAnObjectWithoutContentChangesNothing)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    // Default-constructed, so no pen has been created in it. The null result tells the caller that
    // the current pen was kept.
    CPen empty;
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));

    CPen red(PS_SOLID, 1, kRed);
    CGdiObject *old = dc.SelectObject(&red);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(old), &red);
    EXPECT_FALSE(GetStockObject(BLACK_PEN)->DeleteObject()) << "stock objects stay";
}

TEST(Clipping, RegionsClipInDeviceUnitsWhateverTheMapping)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    CRgn region;
    region.CreateRectRgn(0, 0, 50, 50);
    EXPECT_EQ(dc.SelectClipRgn(&region), SIMPLEREGION);
    region.CreateRectRgn(0, 0, 10, 10); // the context keeps its own copy
    dc.SetViewportOrg(20, 20);
    dc.FillSolidRect(CRect(0, 0, 100, 100), kBlack);
    // The fill reaches from 20 to 120 and the clipping stops it at 50. Had the region moved with
    // the origin, ink would reach 70; had the later 10 by 10 region counted, there would be none.
    EXPECT_EQ(canvas.inked(), CRect(20, 20, 50, 50));
}

TEST(Clipping, FillRgnFillsTheRegionInsideTheClipping)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(37, 37); // the mapping plays no part: regions are device units
    CRgn clip;
    clip.CreateRectRgn(0, 0, 100, 30);
    dc.SelectClipRgn(&clip);
    CRgn disc;
    disc.CreateEllipticRgn(10, 10, 60, 60);
    CBrush black;
    black.CreateSolidBrush(kBlack);
    EXPECT_TRUE(dc.FillRgn(&disc, &black));
    EXPECT_FALSE(dc.FillRgn(nullptr, &black));
    const QImage &image = canvas.image();
    // The mask drops the alpha byte that QImage keeps above red, green and blue.
    EXPECT_EQ(image.pixel(35, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(35, 40) & 0xFFFFFF, 0xFFFFFFu) << "outside the clipping";
    EXPECT_EQ(image.pixel(11, 11) & 0xFFFFFF, 0xFFFFFFu) << "outside the disc";
}

// A region of many rectangles keeps clipping after other complex regions were used on the
// same painter.
TEST(Clipping, ComplexRegionsClipAfterOneAnother)
{
    Canvas canvas(300, 300);
    CDC &dc = canvas.dc();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(96, 96);
    dc.SelectStockObject(BLACK_BRUSH);
    for (int i = 0; i < 3; ++i) {
        CRgn round;
        round.CreateRoundRectRgn(10 + 90 * i, 10, 80 + 90 * i, 80, 20, 20);
        // The old clipping must go first: the three regions lie apart, so RGN_AND with the
        // previous one would leave nothing to draw on.
        dc.SelectClipRgn(nullptr);
        dc.ExtSelectClipRgn(&round, RGN_AND);
        // 400 * 0.96 = 384 pixels, more than the canvas, so the clipping alone decides where ink
        // lands.
        dc.Rectangle(0, 0, 400, 400);
    }
    const QImage &image = canvas.image();
    EXPECT_EQ(image.pixel(45, 45) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(225, 45) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(150, 200) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(11, 11) & 0xFFFFFF, 0xFFFFFFu) << "the rounded corner";
}

TEST(Clipping, CombinesIntersectsAndRemoves)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    CRgn band;
    band.CreateRectRgn(0, 0, 100, 20);
    CRgn hole;
    hole.CreateRectRgn(40, 0, 60, 20);
    EXPECT_EQ(dc.ExtSelectClipRgn(&band, RGN_AND), SIMPLEREGION) << "no clipping yet: the whole device";
    // Cutting out the middle leaves two rectangles, columns 0 to 39 and 60 to 99.
    EXPECT_EQ(dc.ExtSelectClipRgn(&hole, RGN_DIFF), COMPLEXREGION);
    // Narrows the clipping to columns 10 to 39 and 60 to 89, still rows 0 to 19. The pixels probed
    // below sit on both sides of these edges.
    dc.IntersectClipRect(10, 0, 90, 200);
    dc.FillSolidRect(CRect(0, 0, 200, 200), kBlack);
    EXPECT_EQ(canvas.dc().GetDeviceCaps(HORZRES), 200);
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect(CRect(150, 150, 160, 160), kBlack);
    const QImage &image = canvas.image();
    EXPECT_EQ(image.pixel(9, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(10, 5) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(39, 5) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(50, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(89, 19) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(89, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(155, 155) & 0xFFFFFF, 0u) << "clipping removed";
}

TEST(Clipping, RoundRectRegionCutsTheCorners)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    CRgn rounded;
    // The last two numbers are the full width and height of the corner ellipse, so the radius is
    // 20. Point (1, 1) is 19 away from the corner's centre on both axes, and 19² + 19² = 722
    // exceeds 20² = 400.
    rounded.CreateRoundRectRgn(0, 0, 100, 100, 40, 40);
    EXPECT_TRUE(rounded.PtInRegion(50, 1));
    EXPECT_FALSE(rounded.PtInRegion(1, 1));
    CRgn circle;
    circle.CreateEllipticRgn(0, 0, 40, 40);
    CRgn bar;
    bar.CreateRectRgn(20, 0, 100, 40);
    CRgn both;
    // The circle and the bar overlap in columns 20 to 39, so their joint box runs without a gap
    // from 0 to 100.
    EXPECT_EQ(both.CombineRgn(&circle, &bar, RGN_OR), COMPLEXREGION);
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 100, 40));

    dc.SelectClipRgn(&rounded);
    dc.FillSolidRect(CRect(0, 0, 200, 200), kBlack);
    EXPECT_EQ(canvas.at(2, 2), kWhite);
    EXPECT_EQ(canvas.at(50, 50), kBlack);
    EXPECT_EQ(canvas.at(100, 50), kWhite);
}

TEST(SavedStates, RestoreBringsBackObjectsMappingAndClipping)
{
    Canvas canvas;
    CDC &dc = canvas.dc();
    CBrush red(kRed);
    CBrush blue(kBlue);
    dc.SelectObject(&red);
    const int first = dc.SaveDC();

    dc.SelectObject(&blue);
    dc.SetMapMode(MM_LOENGLISH);
    CRgn small;
    small.CreateRectRgn(0, 0, 5, 5);
    dc.SelectClipRgn(&small);
    const int second = dc.SaveDC();
    EXPECT_EQ(second, first + 1);
    dc.SetBkMode(TRANSPARENT);

    // A negative number counts back from the newest state, a positive one is a level that SaveDC
    // returned. This call takes off the second state, saved before the background mode changed,
    // and leaves the first for the next restore.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetCurrentBrush(), &red);
    EXPECT_FALSE(dc.RestoreDC(-1)) << "nothing saved any more";

    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(0, 0, 51, 51);
    // The null pen takes one pixel off 51, and the 5 by 5 clipping would have shown as a much
    // smaller box.
    EXPECT_EQ(canvas.inked(), CRect(0, 0, 50, 50)) << "clipping gone with the restore";
    EXPECT_EQ(canvas.at(25, 25), kRed);
}

TEST(MemoryContext, DrawsIntoTheSelectedBitmapAtTheReferenceResolution)
{
    Canvas screen(10, 10, 120);
    CDC memory;
    memory.CreateCompatibleDC(&screen.dc());
    EXPECT_EQ(memory.GetDeviceCaps(LOGPIXELSX), 120);
    memory.FillSolidRect(CRect(0, 0, 1, 1), kRed); // no bitmap yet: nothing to draw on

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen.dc(), 40, 30));
    EXPECT_EQ(memory.SelectObject(&bitmap), nullptr);
    EXPECT_EQ(memory.GetDeviceCaps(LOGPIXELSY), 120);
    // Paints the whole bitmap first, so the white checked at (10, 10) does not depend on what a
    // new bitmap holds.
    memory.FillSolidRect(CRect(0, 0, 40, 30), kWhite);
    memory.FillSolidRect(CRect(5, 5, 10, 10), kRed);
    // A null bitmap takes the current one out of the context and returns it. The cast picks the
    // overload for bitmaps.
    EXPECT_EQ(memory.SelectObject(static_cast<CBitmap *>(nullptr)), &bitmap);

    BITMAP info;
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 40);
    EXPECT_EQ(info.bmHeight, 30);
    // QImage has red in the high byte, so this is pure red; a COLORREF has it in the low byte.
    EXPECT_EQ(bitmap.Image().pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bitmap.Image().pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
