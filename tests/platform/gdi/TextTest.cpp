/*
 * Checks which face a font request ends up with, how text is measured, and where TextOut and
 * DrawText put their ink. Each test starts with REQUIRE_FONTS(), then selects a font into a fresh
 * canvas before it measures or draws, since metrics and extents are those of the selected font.
 * Glyph shapes and rounding shift ink by a few pixels, so most positions are compared within a
 * tolerance or against an extent measured in the same test.
 */
#include "Canvas.h"

#include <QRawFont>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A Verdana font as the report code makes them.
struct VerdanaFont : CFont
{
    explicit VerdanaFont(int height, int width = 0, int escapement = 0)
    {
        // The one angle serves as both escapement and orientation, so the letters turn together
        // with their baseline.
        CreateFont(height, width, escapement, escapement, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    }
};

// Every face is drawn in a family the set-up installs, and in its regular or bold face only:
// asked for a slant, a light weight or a narrow width, a font matcher left to itself takes
// whatever oblique, light or condensed face the machine has, and text measures differently.
TEST(Fonts, EveryFaceIsDrawnInTheRegularOrBoldFaceOfAnInstalledFamily)
{
    REQUIRE_FONTS();
    struct Case
    {
        const char *face;
        int weight, italic, width;
        const char *family, *style;
    };
    // Weight alone chooses between the two faces: 300 and 400 give the regular one, 600 and 700
    // the bold one. Italic and width leave the choice as it was, and an empty face name gets the
    // sans family.
    const Case cases[] = {
        {"Verdana", FW_NORMAL, 0, 0, "DejaVu Sans", "Book"},
        {"Verdana", FW_DONTCARE, 1, 0, "DejaVu Sans", "Book"},
        {"Verdana", 300, 0, 0, "DejaVu Sans", "Book"},
        {"Verdana", FW_NORMAL, 0, 6, "DejaVu Sans", "Book"},
        {"Verdana", FW_SEMIBOLD, 0, 0, "DejaVu Sans", "Bold"},
        {"Verdana", FW_BOLD, 1, 6, "DejaVu Sans", "Bold"},
        {"Arial", FW_NORMAL, 0, 0, "DejaVu Sans", "Book"},
        {"MS Sans Serif", FW_NORMAL, 0, 0, "DejaVu Sans", "Book"},
        {"", FW_NORMAL, 0, 0, "DejaVu Sans", "Book"},
        {"Times New Roman", FW_NORMAL, 1, 0, "DejaVu Serif", "Book"},
        {"Times New Roman", FW_BOLD, 0, 0, "DejaVu Serif", "Bold"},
        {"Courier New", FW_NORMAL, 0, 0, "DejaVu Sans Mono", "Book"},
    };
    for (const Case &c : cases) {
        LOGFONT lf;
        lf.lfFaceName = QString::fromLatin1(c.face);
        lf.lfHeight = 20;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfWidth = c.width;
        // QRawFont stands for the physical font that Qt settled on, so the names compared are
        // those of the face really used and not those asked for.
        const QRawFont raw = QRawFont::fromFont(RealizeFont(lf, 20, c.width));
        EXPECT_EQ(raw.familyName(), QString::fromLatin1(c.family)) << c.face << " " << c.weight;
        EXPECT_EQ(raw.styleName(), QString::fromLatin1(c.style))
            << c.face << " weight " << c.weight << " italic " << c.italic << " width " << c.width;
    }
}

TEST(Fonts, PositiveHeightIsTheCellAndNegativeTheCharacterHeight)
{
    REQUIRE_FONTS();
    Canvas canvas;
    CDC &dc = canvas.dc();
    VerdanaFont cell(40);
    dc.SelectObject(&cell);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    // A whole-pixel font size cannot hit every cell height exactly, hence the margin of one.
    EXPECT_NEAR(tm.tmHeight, 40, 1);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmInternalLeading, 0);

    VerdanaFont character(-40);
    dc.SelectObject(&character);
    dc.GetTextMetrics(&tm);
    // The character height is the cell without its internal leading. The same number with a minus
    // sign therefore gives a larger font than cell does.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 40, 1);
}

TEST(Fonts, ExplicitWidthSetsTheAverageCharacterWidth)
{
    REQUIRE_FONTS();
    Canvas canvas;
    CDC &dc = canvas.dc();
    VerdanaFont narrow(45, 8);
    VerdanaFont wide(45, 30);
    TEXTMETRIC tm;
    dc.SelectObject(&narrow);
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmAveCharWidth, 8, 1);
    const int narrowWidth = dc.GetTextExtent(QStringLiteral("Average")).cx;
    dc.SelectObject(&wide);
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmAveCharWidth, 30, 2);
    // The widths asked for are 30 and 8, a ratio of 3.75; a factor of 3 leaves room for rounding
    // in both fonts.
    EXPECT_GT(dc.GetTextExtent(QStringLiteral("Average")).cx, 3 * narrowWidth);
}

TEST(Fonts, HeightsAreLogicalUnits)
{
    REQUIRE_FONTS();
    Canvas canvas;
    CDC &dc = canvas.dc();
    VerdanaFont font(20);
    dc.SelectObject(&font);
    const CSize plain = dc.GetTextExtent(QStringLiteral("Scale"));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(3, 3);
    // The font is now realized about 60 pixels high and the extent divided by 3 again. Rounding at
    // the larger size differs, so the width may be off by a unit or two.
    const CSize mapped = dc.GetTextExtent(QStringLiteral("Scale"));
    EXPECT_NEAR(mapped.cx, plain.cx, 2) << "the extent comes back in logical units";
    EXPECT_NEAR(mapped.cy, 20, 1);
}

TEST(Fonts, PointFontConvertsTenthsOfAPointWithTheDeviceResolution)
{
    REQUIRE_FONTS();
    Canvas canvas(10, 10, 144);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, QStringLiteral("Verdana"), &canvas.dc()));
    // 100 tenths are 10 points, and 10 * 144 / 72 = 20 pixels. The minus sign makes it a character
    // height.
    EXPECT_EQ(font.LogFont().lfHeight, -20);
}

// The expectations speak of ink, while alignment works on the cell around it. The gap between the
// two is why the checks allow a few pixels.
struct AlignCase
{
    const char *name;
    unsigned align;
    // where the point lies on the ink's box: -1 before it, 0 in the middle, 1 after it
    int horizontal;
    int vertical;
    friend void PrintTo(const AlignCase &c, std::ostream *os) { *os << c.name; }
};

class Alignment : public testing::TestWithParam<AlignCase>
{};

TEST_P(Alignment, PutsTheCellsReferencePointOnThePoint)
{
    REQUIRE_FONTS();
    const AlignCase c = GetParam();
    Canvas canvas;
    CDC &dc = canvas.dc();
    VerdanaFont font(30);
    dc.SelectObject(&font);
    // In opaque mode the background of the whole cell is painted too, and the test is about the
    // glyphs alone.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(c.align);
    const CPoint at(100, 100);
    // "H" gives a flat top and stands on the baseline, "g" reaches down into the descent, so both
    // ends of the cell can be judged from one text.
    dc.TextOut(at.x, at.y, QStringLiteral("Hg"));
    const CRect ink = canvas.inked();
    // An empty box would make the comparisons below meaningless, so the test stops here.
    ASSERT_FALSE(ink.IsRectEmpty()) << c.name;
    switch (c.horizontal) {
    case -1: EXPECT_LE(std::abs(ink.left - at.x), 4) << c.name; break;
    case 0: EXPECT_LE(std::abs(ink.CenterPoint().x - at.x), 2) << c.name; break;
    case 1: EXPECT_LE(std::abs(ink.right - at.x), 4) << c.name; break;
    }
    switch (c.vertical) {
    case -1: // the cell's top: the ink starts at most the internal leading below it
        EXPECT_GE(ink.top, at.y) << c.name;
        EXPECT_LE(ink.top, at.y + 10) << c.name;
        break;
    case 0: // the baseline: "H" stands on it, "g" hangs below
        EXPECT_LT(ink.top, at.y - 15) << c.name;
        EXPECT_GT(ink.bottom, at.y + 3) << c.name;
        break;
    case 1: // the cell's bottom: the descender ends at most a pixel or two above it
        EXPECT_LE(ink.bottom, at.y) << c.name;
        EXPECT_GE(ink.bottom, at.y - 3) << c.name;
        break;
    }
}

// A point on the left or top edge comes before the ink and counts as -1, one on the right or
// bottom edge as 1. Among them the rows use each of the three horizontal and three vertical
// alignments.
INSTANTIATE_TEST_SUITE_P(Gdi, Alignment,
                         testing::Values(AlignCase{"left top", TA_LEFT | TA_TOP, -1, -1},
                                         AlignCase{"right bottom", TA_RIGHT | TA_BOTTOM, 1, 1},
                                         AlignCase{"centre bottom", TA_CENTER | TA_BOTTOM, 0, 1},
                                         AlignCase{"right top", TA_RIGHT | TA_TOP, 1, -1},
                                         AlignCase{"centre baseline", TA_CENTER | TA_BASELINE, 0, 0}),
                         [](const testing::TestParamInfo<AlignCase> &info) { return TestName(info.param.name); });

TEST(Text, EscapementOf900RunsUpwardFromThePoint)
{
    REQUIRE_FONTS();
    Canvas canvas;
    CDC &dc = canvas.dc();
    // Angles are in tenths of a degree, counter-clockwise, so 900 is a quarter turn and the text
    // climbs from its starting point.
    VerdanaFont font(20, 0, 900);
    dc.SelectObject(&font);
    dc.TextOut(100, 150, QStringLiteral("Upward text"));
    const CRect ink = canvas.inked();
    EXPECT_GT(ink.Height(), 3 * ink.Width());
    EXPECT_LE(ink.bottom, 151);
    EXPECT_GE(ink.left, 100) << "the cell's top is the line through the point";
    // After the turn the 20-pixel cell height lies across the page, from x = 100 to 120, with one
    // pixel to spare.
    EXPECT_LE(ink.right, 121);
}

TEST(Text, OpaqueModeFillsTheCellWithTheBackgroundColour)
{
    REQUIRE_FONTS();
    Canvas canvas;
    CDC &dc = canvas.dc();
    VerdanaFont font(20);
    dc.SelectObject(&font);
    dc.SetBkColor(kBlue);
    dc.SetTextColor(kRed);
    const CSize extent = dc.GetTextExtent(QStringLiteral("Opaque"));
    // No background mode has been set yet: this first text relies on opaque being the default.
    dc.TextOut(10, 10, QStringLiteral("Opaque"));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 50, QStringLiteral("Opaque"));
    EXPECT_EQ(canvas.at(10, 10), kBlue);
    // The cell starts at pixel 10 and is extent.cx wide, so its last column is 9 + extent.cx; the
    // same holds for the rows.
    EXPECT_EQ(canvas.at(9 + extent.cx, 9 + extent.cy), kBlue);
    EXPECT_EQ(canvas.at(11 + extent.cx, 10), kWhite);
    EXPECT_EQ(canvas.at(10, 50), kWhite);
}

TEST(Text, CalcRectMeasuresWithoutDrawing)
{
    REQUIRE_FONTS();
    Canvas canvas;
    CDC &dc = canvas.dc();
    VerdanaFont font(20);
    dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(QStringLiteral("Title width"));
    CRect rect(10, 10, 190, 190);
    // Left and top stay as given, while right and bottom move to enclose the text. The return
    // value is the text's height.
    EXPECT_EQ(dc.DrawText(QStringLiteral("Title width"), &rect, DT_CALCRECT), extent.cy);
    EXPECT_EQ(rect, CRect(10, 10, 10 + extent.cx, 10 + extent.cy));
    EXPECT_TRUE(canvas.inked().IsRectEmpty());
}

TEST(Text, SingleLineCentresInTheRectangle)
{
    REQUIRE_FONTS();
    Canvas canvas;
    CDC &dc = canvas.dc();
    VerdanaFont font(20);
    dc.SelectObject(&font);
    CRect rect(0, 0, 200, 100);
    dc.DrawText(QStringLiteral("Please wait"), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const CRect ink = canvas.inked();
    EXPECT_LE(std::abs(ink.CenterPoint().x - 100), 2);
    // The cell is what gets centred. Ink does not fill it evenly above and below, so the vertical
    // margin is wider than the horizontal one.
    EXPECT_LE(std::abs(ink.CenterPoint().y - 50), 4);
}

TEST(Text, WordBreakWrapsAndClipsToTheRectangle)
{
    REQUIRE_FONTS();
    Canvas canvas;
    CDC &dc = canvas.dc();
    VerdanaFont font(20);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    // Only 80 pixels wide, too narrow for the four words on one line at this size.
    CRect rect(10, 10, 90, 200);
    const int height = dc.DrawText(QStringLiteral("one two three four"), &rect, DT_WORDBREAK);
    EXPECT_GE(height, 2 * 20);
    const CRect ink = canvas.inked();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 90);
    // A single line of a 20-pixel font cannot be this tall, so the second line was really drawn
    // and not just counted in the height.
    EXPECT_GT(ink.Height(), 30);
}

TEST(Text, DrawTextClipsToItsRectangleUnlessToldNotTo)
{
    REQUIRE_FONTS();
    // Both values in the braces must have the same type for the loop to compile, hence 0u.
    for (const unsigned noclip : {0u, DT_NOCLIP}) {
        Canvas canvas;
        CDC &dc = canvas.dc();
        VerdanaFont font(20);
        dc.SelectObject(&font);
        CRect narrow(100, 150, 120, 170);
        dc.DrawText(QStringLiteral("clipped"), &narrow, DT_SINGLELINE | noclip);
        // One comparison serves both passes: the ink must stop by 120 when clipping is on and must
        // run past it with DT_NOCLIP. The second half also proves that the text is too wide for
        // its 20 pixels, without which the first would show nothing.
        EXPECT_EQ(canvas.inked().right <= 120, noclip == 0);
    }
}

} // namespace
