/*
 * Checks the geometry and the drawing of a table page against fixed numbers. A small subclass
 * stubs the three drawing methods, so only the lines, bars and text of the base class reach the
 * picture. Geometry tests call SetRect and compare the regions it leaves in the members; drawing
 * tests paint through a CDC onto a white QImage and then read its pixels. SetRect has to come
 * before drawing and before GetCellRect, since both work from the regions and the cell size it
 * stores.
 */
#include "app/tables/TablePageLayout.h"

#include "platform/gdi/DC.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A layout that draws nothing of its own.
class PlainLayout : public CTablePageLayout
{
public:
    BOOL DrawHeading(CRect, CDC *) override { return TRUE; }
    BOOL DrawTitle(CRect, CDC *) override { return TRUE; }
    BOOL DrawCells(CRect, CDC *) override { return TRUE; }
};

// Right and bottom are exclusive edges, so right - left is the width. Each edge has its own
// EXPECT, so one run reports all the wrong edges, and the text names the region.
void ExpectRect(const CRect &r, int left, int top, int right, int bottom, const char *what)
{
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right, right) << what;
    EXPECT_EQ(r.bottom, bottom) << what;
}

QImage Blank(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage keeps its resolution in dots per metre, so dpi is divided by the 0.0254 m of an inch:
    // 96 dpi gives 3780 after rounding.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

bool IsBlack(const QImage &image, int x, int y)
{
    // The mask drops the alpha byte, which an RGB32 picture holds as 0xFF; without it black would
    // read 0xFF000000 and not compare equal to 0.
    return (image.pixel(x, y) & 0xFFFFFF) == 0;
}

// The run of black pixels through (x, y) along a row or a column.
int BlackRun(const QImage &image, int x, int y, bool horizontal)
{
    // Both ends start at the given point and grow outwards until a pixel that is not black or the
    // edge of the image. With black at 3, 4 and 5 and a start at 4 they stop at 3 and 5, a run of
    // 3.
    int from = horizontal ? x : y;
    int to = from;
    const auto black = [&](int v) { return horizontal ? IsBlack(image, v, y) : IsBlack(image, x, v); };
    if (!black(from))
        return 0;
    while (from > 0 && black(from - 1))
        --from;
    while (to + 1 < (horizontal ? image.width() : image.height()) && black(to + 1))
        ++to;
    return to - from + 1;
}

TEST(TablePageLayoutTest, PageOfFourRowsAndFiveColumns)
{
    PlainLayout layout;
    // Five columns of 182 fill the 910 pixels from 280 to 1190. Four rows of 102 fill 408 from 300
    // to 708, two short of the footer at 710, because cell sizes are whole pixels.
    layout.SetRect(CRect(0, 0, 1300, 780), 4, 5);
    EXPECT_EQ(layout.m_sizeCell.cx, 182);
    EXPECT_EQ(layout.m_sizeCell.cy, 102);
    ExpectRect(layout.m_rectCells, 280, 300, 1190, 708, "cells");
    ExpectRect(layout.m_rectTitle, 243, 0, 1192, 60, "title");
    ExpectRect(layout.m_rectHeading, 243, 60, 1192, 120, "heading");
    ExpectRect(layout.m_rectColumnCaptions, 280, 120, 1190, 300, "column captions");
    ExpectRect(layout.GetColumnAxisBar(), 280, 264, 1190, 300, "column axis bar");
    ExpectRect(layout.m_rectRowCaptions, 0, 300, 280, 708, "row captions");
    ExpectRect(layout.GetRowAxisBar(), 243, 300, 280, 708, "row axis bar");
    ExpectRect(layout.m_rectFooter, 280, 710, 1190, 780, "footer");
    ExpectRect(layout.GetCellRect(3, 4), 280 + 4 * 182, 300 + 3 * 102, 280 + 5 * 182, 300 + 4 * 102, "last cell");
}

TEST(TablePageLayoutTest, EmptyPageAndCellsOutsideTheGrid)
{
    PlainLayout layout;
    layout.SetRect(CRect(0, 0, 1300, 780), 4, 5);
    const CRect cells = layout.m_rectCells;
    layout.SetRect(CRect(0, 0, 0, 0), 2, 2);
    // The empty rectangle changes nothing: the count stays at 4 rows, not the 2 just passed.
    EXPECT_EQ(layout.m_nRows, 4);
    ExpectRect(layout.m_rectCells, cells.left, cells.top, cells.right, cells.bottom, "kept");
    // Rows run from 0 to 3 and columns from 0 to 4, so 4 and 5 are the first indexes past the end.
    for (const auto &[row, column] : {std::pair{4, 0}, std::pair{0, 5}, std::pair{-1, 0}, std::pair{0, -1}})
        EXPECT_TRUE(layout.GetCellRect(row, column).IsRectEmpty()) << row << "," << column;
    // A region too small for the counts keeps the cell size.
    EXPECT_EQ(layout.ComputeCellSize(10000, 1).cx, 0);
    EXPECT_EQ(layout.m_sizeCell.cx, 182);
}

TEST(TablePageLayoutTest, LinesAndBarsFollowTheDeviceResolution)
{
    // One cell: no inner line, the thick bottom and right lines and the two bars frame it.
    for (const auto &[dpi, thick, enlarged] : {std::tuple{96, 2, 1}, std::tuple{600, 12, 6}}) {
        // The expected widths grow with the resolution: 600 / 96 is 6.25, so 2 pixels become 12
        // and 1 becomes 6, fractions dropped.
        QImage image = Blank(1300, 780, dpi);
        PlainLayout layout;
        {
            CDC dc(image);
            layout.SetRect(CRect(0, 0, 1300, 780), 1, 1);
            EXPECT_TRUE(layout.DrawFrame(&dc));
            EXPECT_TRUE(layout.DrawGrid(&dc));
        }
        const CRect c = layout.m_rectCells;
        const CPoint middle = c.CenterPoint();
        EXPECT_FALSE(IsBlack(image, middle.x, middle.y)) << dpi;
        EXPECT_EQ(BlackRun(image, middle.x, c.bottom - 1, false), thick) << dpi;
        EXPECT_EQ(BlackRun(image, c.right - 1, middle.y, true), thick) << dpi;
        // The column bar reaches past the column caption region by the enlargement.
        const CRect bar = layout.GetColumnAxisBar();
        // The right edge is exclusive, so at 96 dpi the pixel at bar.right is the last black one
        // and the next is white.
        EXPECT_TRUE(IsBlack(image, bar.right + enlarged - 1, bar.top + 1)) << dpi;
        EXPECT_FALSE(IsBlack(image, bar.right + enlarged, bar.top + 1)) << dpi;
    }
}

TEST(TablePageLayoutTest, CellTextEndsInsideTheCell)
{
    QImage image = Blank(1300, 780, 96);
    PlainLayout layout;
    layout.SetRect(CRect(0, 0, 1300, 780), 4, 5);
    {
        CDC dc(image);
        EXPECT_TRUE(layout.DrawCellText(QStringLiteral("88.25"), 10, 22, 1, 2, &dc));
    }
    const CRect cell = layout.GetCellRect(1, 2);
    // Row 1, column 2 spans x from 644 to 826. Five percent of 182 is 9.1, which leaves 816.9, cut
    // to 816; the last ink must then lie between 811 and 816.
    const int limit = static_cast<int>(cell.right - cell.Width() * 0.05);
    // Stays -1 when nothing was drawn, which the ASSERT below catches before the limits are
    // compared.
    int rightmost = -1;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                rightmost = std::max(rightmost, x);
    ASSERT_GE(rightmost, 0);
    EXPECT_LE(rightmost, limit);
    EXPECT_GT(rightmost, limit - 6);
}

TEST(TablePageLayoutTest, PageIsFittedToTenBySix)
{
    // A height of 400 allows a width of 400 * 10 / 6 = 666; the other 334 pixels are split evenly,
    // so the page starts at 167.
    const CRect wide = CTablePageLayout::FitTablePage(CRect(0, 0, 1000, 400), FALSE);
    ExpectRect(wide, 167, 0, 833, 400, "wide");
    // Here the width is the limit: 600 * 6 / 10 = 360 high, with 120 left above and below.
    const CRect square = CTablePageLayout::FitTablePage(CRect(0, 0, 600, 600), FALSE);
    ExpectRect(square, 0, 120, 600, 480, "square");
    const CRect printed = CTablePageLayout::FitTablePage(CRect(0, 0, 1000, 900), TRUE);
    EXPECT_EQ(printed.Height(), 600);
}

} // namespace
