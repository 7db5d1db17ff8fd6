#include "app/reports/ChartAxes.h"

#include "platform/gdi/DC.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The floating bar's range: -100 to 100 in steps of 20, on planes set from rect.
CChartAxes SymmetricAxes(const CRect &rect)
{
    CChartAxes axes;
    axes.SetPlanes(rect);
    axes.m_fMaxValue = 100;
    axes.m_fMinValue = -100;
    axes.m_fTickStep = 20;
    axes.TrimToWholeSteps();
    axes.FinishAxes();
    return axes;
}

TEST(ChartAxesTest, PlanesStepsAndBarsOfAWorkedExample)
{
    const CChartAxes axes = [] {
        CChartAxes a = SymmetricAxes(CRect(0, 0, 400, 300));
        EXPECT_TRUE(a.SetBarGeometry(3));
        return a;
    }();
    EXPECT_EQ(axes.m_nDepthX, 15);
    EXPECT_EQ(axes.m_nDepthY, 15);
    EXPECT_EQ(axes.m_rectPlot, CRect(0, 20, 385, 300)); // 285 high, trimmed by 285 mod 28 = 5
    EXPECT_EQ(axes.m_rectBack, CRect(15, 5, 400, 285));
    EXPECT_EQ(axes.GetGridStep(), 28);
    EXPECT_EQ(axes.GetStepCount(), 10);
    EXPECT_EQ(axes.m_nMaxY, 20);
    EXPECT_EQ(axes.m_nMinY, 299);
    EXPECT_EQ(axes.m_nBarWidth, 55);
    EXPECT_EQ(axes.m_nBarGap, 55);
    EXPECT_EQ(axes.GetBarLeft(0), 55);
    EXPECT_EQ(axes.GetBarLeft(2), 275);
    EXPECT_EQ(axes.GetBarCentre(1), 165 + 27);
    EXPECT_LE((2 * axes.m_nBarCount + 1) * axes.m_nBarWidth, axes.m_rectPlot.Width());
}

TEST(ChartAxesTest, EdgeCases)
{
    // Too low for any depth: both planes are the rectangle.
    CChartAxes flat = SymmetricAxes(CRect(0, 0, 100, 19));
    EXPECT_EQ(flat.m_nDepthX, 0);
    EXPECT_EQ(flat.m_rectPlot, CRect(0, 0, 100, 19));
    EXPECT_EQ(flat.m_rectBack, flat.m_rectPlot);

    // A grid step of 0 leaves the top alone.
    CChartAxes tiny = SymmetricAxes(CRect(0, 0, 100, 9));
    EXPECT_EQ(tiny.GetGridStep(), 0);
    EXPECT_EQ(tiny.m_rectPlot.top, 0);

    // Whole steps already: no trim (200 high gives a plot of 190 = 10 steps of 19).
    CChartAxes whole = SymmetricAxes(CRect(0, 0, 100, 200));
    EXPECT_EQ(whole.m_rectPlot.top, 10);

    // An empty value range divides nothing by zero.
    CChartAxes empty;
    empty.SetPlanes(CRect(0, 0, 100, 100));
    EXPECT_EQ(empty.GetGridStep(), 0);
    EXPECT_EQ(empty.GetStepCount(), 0);
    EXPECT_EQ(empty.GetValueHeight(5), 0);
}

TEST(ChartAxesTest, BarGeometryNeedsCalculatedAxes)
{
    CChartAxes axes;
    axes.m_nBarWidth = 7;
    EXPECT_FALSE(axes.SetBarGeometry(4));
    EXPECT_EQ(axes.m_nBarCount, 4);
    EXPECT_EQ(axes.m_nBarWidth, 7);

    axes = SymmetricAxes(CRect(0, 0, 400, 300));
    EXPECT_TRUE(axes.SetBarGeometry(0));
    EXPECT_EQ(axes.m_nBarWidth, axes.m_rectPlot.Width());
    EXPECT_FALSE(axes.SetBarGeometry(-1));

    axes.Clear();
    EXPECT_EQ(axes.m_bAxesCalculated, 0);
    EXPECT_EQ(axes.m_rectPlot, CRect());
}

TEST(ChartAxesTest, ChartFrameIsTenBySixCentred)
{
    struct Case
    {
        CRect rect;
        BOOL printing;
        CRect frame;
    } cases[] = {
        {CRect(0, 0, 1000, 600), FALSE, CRect(0, 0, 1000, 600)},
        {CRect(0, 0, 1000, 400), FALSE, CRect(167, 0, 833, 400)}, // 666 wide
        {CRect(0, 0, 500, 600), FALSE, CRect(0, 150, 500, 450)},
        {CRect(0, 0, 1000, 900), TRUE, CRect(0, 0, 1000, 600)}, // 600 high after the band
        {CRect(10, 10, 10, 10), FALSE, CRect(10, 10, 10, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitChartFrame(c.rect, c.printing), c.frame) << c.rect.Width() << "x" << c.rect.Height();
}

TEST(ChartAxesTest, DrawsWallFloorAndGridIn3D)
{
    QImage image(420, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    const CChartAxes axes = SymmetricAxes(CRect(10, 10, 410, 310));
    {
        CDC dc(image);
        DrawChartAxes(dc, axes, TRUE);
    }
    // The floor is grey between the front and back bottom edges.
    EXPECT_EQ(image.pixel(200, axes.m_nMinY - axes.m_nDepthY / 2) & 0xFFFFFF, 0x808080u);
    // A grid line runs along the back plane one grid step above the floor.
    const int y = axes.m_nMinY - axes.GetGridStep() - axes.m_nDepthY;
    EXPECT_EQ(image.pixel(300, y) & 0xFFFFFF, 0u);
    // Above the plot nothing is drawn.
    EXPECT_EQ(image.pixel(200, 2) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
