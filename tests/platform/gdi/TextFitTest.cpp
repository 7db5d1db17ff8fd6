#include "Canvas.h"

#include "platform/gdi/TextFit.h"

#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("Students of the first kind in every school of the district");

// The character height of the context's current font.
int CharacterHeight(CDC &dc)
{
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    return tm.tmHeight - tm.tmInternalLeading;
}

// A text that fits keeps its font; a wider one shrinks, whole, while the floor allows; below
// the floor it is cut at the floor's size; a font already under the floor is only cut. The
// font's own width, when it has one, shrinks with its height.
TEST(TextFit, ShrinksDownToTheFloorThenCuts)
{
    REQUIRE_FONTS();
    struct Case
    {
        const char *what;
        int height, width, italic;
        QString text;
        int room, floor;
        bool shrunk, cut;
    };
    const Case cases[] = {
        {"fits", 20, 0, 0, QStringLiteral("Grade 4"), 200, 8, false, false},
        {"a little too wide", 20, 0, 0, QStringLiteral("Mathematics and reading"), 200, 8, true, false},
        {"a little too wide, italic", 20, 0, 1, QStringLiteral("Mathematics and reading"), 200, 8, true, false},
        {"a little too wide, own width", 20, 9, 0, QStringLiteral("Mathematics and reading"), 180, 8, true, false},
        {"far too wide", 20, 0, 0, kLong, 200, 8, true, true},
        {"font under the floor", 12, 0, 0, kLong, 200, 16, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(600, 100);
        CDC &dc = canvas.dc();
        CFont font;
        font.CreateFont(c.height, c.width, 0, 0, FW_NORMAL, c.italic, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        dc.SelectObject(&font);
        const int own = CharacterHeight(dc);
        const LOGFONT before = dc.GetCurrentFont()->LogFont();

        const FittedText fit = FitText(&dc, c.text, c.room, c.floor);
        EXPECT_EQ(dc.GetCurrentFont()->LogFont(), before) << "the context keeps its font";
        CFont fitted;
        fitted.CreateFontIndirect(&fit.font);
        dc.SelectObject(&fitted);
        const int height = CharacterHeight(dc);
        EXPECT_LE(TextInkWidth(&dc, fit.text), c.room);
        EXPECT_EQ(height < own, c.shrunk) << height << " from " << own;
        EXPECT_GE(height, std::min(own, c.floor));
        if (c.width && c.shrunk) {
            EXPECT_LT(fit.font.lfWidth, c.width);
        }
        if (c.cut) {
            ASSERT_TRUE(fit.text.endsWith(QStringLiteral("...")));
            EXPECT_TRUE(c.text.startsWith(fit.text.chopped(3).trimmed()));
            EXPECT_NEAR(height, std::min(own, c.floor), 1) << "cut at the floor's size";
        } else {
            EXPECT_EQ(fit.text, c.text);
        }
    }
}

// Drawn between two edges, the ink stays inside them whatever the alignment, an italic's
// slanted end included; a text that fits is drawn at its place, the right-aligned one ending
// at the right edge.
TEST(TextFit, DrawnTextKeepsItsInkBetweenTheEdges)
{
    REQUIRE_FONTS();
    struct Case
    {
        const char *what;
        unsigned align;
        int italic;
        QString text;
    };
    const Case cases[] = {
        {"left", TA_LEFT, 0, kLong},
        {"right", TA_RIGHT, 0, kLong},
        {"centre", TA_CENTER, 0, kLong},
        {"right, italic", TA_RIGHT, 1, QStringLiteral("RIGHT 100%")},
        {"left, italic, long", TA_LEFT, 1, kLong},
        {"centre, italic", TA_CENTER, 1, QStringLiteral("WAVE")},
    };
    constexpr int left = 100;
    constexpr int right = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(400, 100);
        CDC &dc = canvas.dc();
        CFont font;
        font.CreateFont(30, 0, 0, 0, FW_BOLD, c.italic, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        dc.SelectObject(&font);
        dc.SetTextAlign(c.align | TA_TOP);
        ASSERT_TRUE(FitTextOut(&dc, left, right, 30, c.text, 10));
        EXPECT_EQ(dc.GetTextAlign(), c.align | TA_TOP);
        const CRect ink = canvas.inked();
        ASSERT_FALSE(ink.IsRectEmpty());
        EXPECT_GE(ink.left, left);
        EXPECT_LE(ink.right, right);
        if (c.align == TA_RIGHT) {
            // An italic leaves room for the slant of its tallest letter, whichever it ends with.
            EXPECT_GE(ink.right, right - (c.italic ? 8 : 3)) << "a right-aligned text ends at the edge";
        }
    }
}

// Not even the dots fit: nothing is drawn.
TEST(TextFit, RoomForNothingDrawsNothing)
{
    REQUIRE_FONTS();
    Canvas canvas(200, 60);
    CDC &dc = canvas.dc();
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    dc.SelectObject(&font);
    EXPECT_EQ(FitText(&dc, kLong, 3, 12).text, QString());
    FitTextOut(&dc, 50, 53, 10, kLong, 12);
    EXPECT_TRUE(canvas.inked().IsRectEmpty());
}

} // namespace
