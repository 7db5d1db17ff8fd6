// Drawing services: title font sizes, number texts, text measures, the clipboard copy,
// bitmap files and the printed header block.

#include "ReportTestFixture.h"

#include "app/reports/ReportInfoBlock.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/TextFit.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

namespace {

// Builds the number from the highest byte down, so the result does not depend on the byte order of
// the machine. The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended into the
// upper bits. The caller must make sure that four bytes exist from offset on.
uint32_t LittleEndian32(const QByteArray &bytes, int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

TEST(ReportFormatFloat, RoundsHalfUpDigitByDigit)
{
    const struct
    {
        float value;
        int decimals;
        const char *text;
    } cases[] = {
        {2.5f, 0, "3"},       {0.999f, 2, "1.00"},       {3.05f, 2, "3.05"},  {7.0f, 1, "7.0"},
        {0.0f, 2, "0.00"},    {12.345f, 0, "12"},        {0.05f, 1, "0.1"},   {1.005f, 3, "1.005"},
        {-2.25f, 1, "-2.3"},  {0.5f, 15, "0.500000000"}, {2.675f, 2, "2.68"}, {123.455f, 2, "123.46"},
        {9.995f, 2, "10.00"}, {99.5f, 0, "100"},         {0.125f, 2, "0.13"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CReport::FormatFloat(c.value, c.decimals), QString::fromLatin1(c.text))
            << c.value << " with " << c.decimals;
}

TEST(ReportTextMeasures, LongestTextAndLargestExtent)
{
    // An empty list has length 0, and further down an empty list of texts has an empty extent, so
    // callers need no check of their own.
    EXPECT_EQ(CReport::GetLongestTextLength({}), 0);
    EXPECT_EQ(
        CReport::GetLongestTextLength({QStringLiteral("abc"), QStringLiteral("abcdefg"), QStringLiteral("abcde")}), 7);

    QImage image(200, 100, QImage::Format_ARGB32);
    CDC dc(image);
    CFont font;
    font.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    const QStringList texts{QStringLiteral("i"), QStringLiteral("WWWW"), QStringLiteral("ab")};
    const CSize largest = CReport::GetMaxTextExtent(texts, &font, &dc);
    // The font is selected only after the measurement, so GetMaxTextExtent has to measure with the
    // font it is given and not with the one the device context happens to hold.
    dc.SelectObject(&font);
    EXPECT_EQ(largest.cx, dc.GetTextExtent(QStringLiteral("WWWW")).cx);
    EXPECT_EQ(largest.cy, dc.GetTextExtent(QStringLiteral("i")).cy);
    EXPECT_EQ(CReport::GetMaxTextExtent({}, &font, &dc), CSize());
}

TEST(ReportTitle, FontFollowsTheTitleArea)
{
    // 10 characters in 400 x 100: area 60 high, 30 * 2.25 = 67 is too high.
    EXPECT_EQ(CReport::GetTitleFontSize(CRect(0, 0, 400, 100), 10), CSize(0, 60));
    // In the higher area 30 * 2.25 = 67.5 fits and is cut to 67, so width and height are both set.
    // In the case above the height was limited instead, and the width of 0 leaves the choice of
    // width to the font.
    EXPECT_EQ(CReport::GetTitleFontSize(CRect(0, 0, 400, 200), 10), CSize(30, 67));
    // A title without characters gives an empty size, so no width is worked out from a length of
    // 0.
    EXPECT_EQ(CReport::GetTitleFontSize(CRect(0, 0, 400, 200), 0), CSize());

    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    CDC dc(image);
    CReportTestKind report;
    EXPECT_TRUE(report.DrawTitle(CRect(0, 0, 400, 200), &dc, QString()));
    EXPECT_TRUE(report.DrawTitle(CRect(0, 0, 400, 200), &dc, QStringLiteral("Title text")));
}

// A title longer than its band holds at a readable size keeps that size: it is wrapped onto
// the lines the band holds and the rest is cut with dots, all of it inside the band.
TEST(ReportTitle, LongTitleWrapsAndIsCutAtALegibleSize)
{
    // Twelve repeats give a title of about 500 characters, too long for each of the bands below.
    QString title;
    for (int i = 0; i < 12; ++i)
        title += QStringLiteral("Average scores of group %1 in every school ").arg(i);
    struct Case
    {
        // The bands differ in points as well as in pixels: 22 pixels at 96 dpi are 16.5 points, 12
        // pixels are 9, and 124 pixels at 300 dpi are about 30. The number of lines follows from
        // that height.
        int dpi;
        CRect band;
        int lines;
    } cases[] = {
        {96, CRect(20, 20, 460, 42), 2}, // a small window's band: two lines
        {96, CRect(20, 20, 460, 32), 1}, // one line
        {300, CRect(100, 100, 2800, 224), 3}, // a printed page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        // The image reaches 20 pixels beyond the band to the right and below, so text that spills
        // over leaves ink where the scan can find it.
        QImage image(c.band.right + 20, c.band.bottom + 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        // An inch is 0.0254 metres, so 96 dpi become 3780 dots per metre. The resolution is set
        // before the device context is created, because the readable font height depends on it.
        image.setDotsPerMeterX(qRound(c.dpi / 0.0254));
        image.setDotsPerMeterY(qRound(c.dpi / 0.0254));
        CReportTestKind report;
        {
            // The inner block ends the device context before the pixels are read.
            CDC dc(image);
            EXPECT_TRUE(report.DrawTitle(c.band, &dc, title));
        }
        // Rows with ink, all inside the band; runs of them are the lines.
        int lines = 0, tallest = 0, run = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool inked = false;
            for (int x = 0; x < image.width(); ++x) {
                // Only fairly dark pixels count as ink. The faint edges of smoothed letters are
                // ignored.
                if (qGray(image.pixel(x, y)) < 160) {
                    inked = true;
                    EXPECT_TRUE(c.band.PtInRect(CPoint(x, y))) << x << "," << y;
                }
            }
            // A line is counted when a run of inked rows starts. Rows of ink, ink, blank, ink give
            // two lines and a tallest run of 2, so the count relies on a blank row between the
            // lines of text.
            run = inked ? run + 1 : 0;
            lines += run == 1;
            tallest = std::max(tallest, run);
        }
        EXPECT_EQ(lines, c.lines);
        // Capitals and descenders of a 7 point font are at least 5 points high.
        EXPECT_GE(tallest, 5 * c.dpi / 72);

        // The lines' text: the last one ends in dots.
        CDC dc(image);
        CFont font;
        // A negative height asks for the height of the characters rather than of the whole cell.
        // The font has to match the one used for the title, or the lines would break at other
        // words.
        font.CreateFont(-CReport::GetLegibleFontHeight(&dc), 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0,
                        QStringLiteral("Verdana"));
        dc.SelectObject(&font);
        // BreakTitle does not shorten the text: its last line carries the remainder, wider than
        // the band, and ElideText then cuts it.
        const QStringList broken = CReport::BreakTitle(title, &dc, c.band.Width(), c.lines);
        ASSERT_EQ(broken.size(), c.lines);
        // Only the first 20 characters are compared, so the test does not depend on how blanks at
        // the line breaks are treated.
        EXPECT_TRUE(title.startsWith(broken.join(QLatin1Char(' ')).left(20)));
        EXPECT_TRUE(ElideText(&dc, broken.back(), c.band.Width()).endsWith(QStringLiteral("...")));
    }
}

// A text too wide for its room keeps its longest start (trailing blanks dropped) that fits with
// the dots: one more character would not fit. Texts that fit stay whole; a room too narrow for
// the dots gives nothing.
TEST(ReportTitle, ElideKeepsTheLongestStartThatFits)
{
    QImage image(400, 40, QImage::Format_RGB32);
    CDC dc(image);
    const QString dots = QStringLiteral("...");
    // The texts cover ordinary words, a single word of 305 characters with very uneven widths,
    // runs of blanks, and a text far longer than each width.
    const QString texts[] = {QStringLiteral("Average Reading Score of Grade 4 Hispanic Girls in 2003"),
                             QStringLiteral("W") + QString(300, QLatin1Char('i')) + QStringLiteral("WWWW"),
                             QStringLiteral("  lead    and   many    blanks     between   words  "),
                             QString(2000, QLatin1Char('m'))};
    for (const QString &text : texts) {
        for (int width : {1, 12, 40, 97, 150, 333}) {
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(text.left(12)).arg(width).toStdString());
            const QString cut = ElideText(&dc, text, width);
            // The expected result is worked out by measuring in the same device context, in this
            // order: the whole text fits, not even the dots fit, or the text is cut.
            if (dc.GetTextExtent(text).cx <= width) {
                EXPECT_EQ(cut, text);
                continue;
            }
            if (dc.GetTextExtent(dots).cx > width) {
                EXPECT_TRUE(cut.isEmpty());
                continue;
            }
            ASSERT_TRUE(cut.endsWith(dots));
            EXPECT_LE(dc.GetTextExtent(cut).cx, width);
            // Taking off the three dots leaves the part of the text that was kept.
            const QString kept = cut.chopped(3);
            EXPECT_TRUE(text.trimmed().startsWith(kept)) << cut.toStdString();
            // The next longer start does not fit.
            const qsizetype at = text.indexOf(kept) + kept.size();
            qsizetype next = at;
            // Blanks are skipped because trailing ones are dropped anyway. After "ab" in "ab cd"
            // the next longer start is "ab c", not "ab ".
            while (next < text.size() && text[next].isSpace())
                ++next;
            // When the next visible character is the last one, the longer start would be the whole
            // text, so there is nothing left to compare.
            if (next + 1 < text.size()) {
                EXPECT_GT(dc.GetTextExtent(text.left(next + 1).trimmed() + dots).cx, width) << cut.toStdString();
            }
        }
    }
}

class ReportExportTest : public ReportProjectTest
{
protected:
    CReportTestKind m_report;
};

TEST_F(ReportExportTest, SavedBitmapOpensInQt)
{
    const QString path = m_dir.filePath(QStringLiteral("chart.bmp"));
    ASSERT_TRUE(m_report.SaveAsBitmap(QSize(120, 80), path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A bitmap file starts with a 14 byte file header and a 40 byte info header, so a file with
    // pixels must be longer than 54 bytes.
    ASSERT_GT(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // The field at offset 2 holds the size of the whole file, the one at offset 10 the start of
    // the pixels. A start of 54 means that no colour table lies in between.
    EXPECT_EQ(LittleEndian32(bytes, 2), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(LittleEndian32(bytes, 10), 14u + 40u);

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(120, 80));
    // A pixel near the corner must have the fill colour of the test report, so the drawing itself
    // reached the file and not just a valid header.
    EXPECT_EQ(image.pixelColor(2, 2), ToQColor(CReportTestKind::kFill));
}

TEST_F(ReportExportTest, FailuresAreReported)
{
    // The folder "missing" does not exist, so the file cannot be created.
    EXPECT_FALSE(m_report.SaveAsBitmap(QSize(120, 80), m_dir.filePath(QStringLiteral("missing/chart.bmp"))));
    // An empty size is refused without leaving a file behind.
    EXPECT_FALSE(m_report.SaveAsBitmap(QSize(0, 0), m_dir.filePath(QStringLiteral("empty.bmp"))));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("empty.bmp"))));
}

TEST_F(ReportExportTest, ClipboardGetsPictureAndText)
{
    QClipboard *pClipboard = QGuiApplication::clipboard();
    m_report.m_strTextVersion = QStringLiteral("Scores\t12");
    m_report.CopyToClipboard(QSize(90, 60));
    const QMimeData *pData = pClipboard->mimeData();
    ASSERT_NE(pData, nullptr);
    ASSERT_TRUE(pData->hasImage());
    const QImage image = qvariant_cast<QImage>(pData->imageData());
    EXPECT_EQ(image.size(), QSize(90, 60));
    EXPECT_EQ(pData->text(), QStringLiteral("Scores\t12"));

    // An empty window gives no picture, and no failure.
    m_report.CopyToClipboard(QSize(0, 0));
    // The clipboard owns its data and may have replaced it during the second copy, so it is asked
    // again instead of using pData.
    EXPECT_EQ(pClipboard->mimeData()->text(), QStringLiteral("Scores\t12"));
}

TEST(ReportInfoBlock, FontHeightSharesTheBlockAmongItsLines)
{
    ReportHeaderInfo info;
    info.m_strSchool = QStringLiteral("North School");
    info.m_aVariables = QStringList{QStringLiteral("Math"), QStringLiteral("Reading"), QStringLiteral("Science")};
    CReportInfoBlock block;
    block.Fill(info);
    ASSERT_EQ(block.GetItemCount(), 6);
    EXPECT_EQ(block.GetItem(2)->m_strLabel, QStringLiteral("Variable(s)"));
    // The three variables share one item but take a line each: five items with one line and one
    // with three make 8.
    EXPECT_EQ(block.GetLineCount(), 8);

    const struct
    {
        int limit;
        // 400 pixels over 8 lines give 50. A limit of 100 does not matter, 20 lowers the height,
        // and 0 means no limit.
        int height;
    } cases[] = {{100, 50}, {20, 20}, {0, 50}};
    for (const auto &c : cases) {
        block.SetRect(CRect(0, 0, 600, 400));
        block.SetFontHeight(c.limit);
        EXPECT_EQ(block.GetFontHeight(), c.height) << "limit " << c.limit;
    }

    // An item without values still takes a line; a block without items divides by nothing.
    block.RemoveAllValues(2);
    // The item with three values shrinks to a single line, so 8 lines become 6.
    EXPECT_EQ(block.GetLineCount(), 6);
    CReportInfoBlock empty;
    empty.SetRect(CRect(0, 0, 600, 400));
    EXPECT_EQ(empty.GetFontHeight(), 400);

    QImage image(600, 400, QImage::Format_ARGB32);
    // The image starts black, so the grey and white found below can only come from Draw.
    image.fill(Qt::black);
    {
        CDC dc(image);
        EXPECT_TRUE(block.Draw(&dc));
        EXPECT_TRUE(empty.Draw(&dc));
    }
    // Label column grey, value column white.
    EXPECT_EQ(image.pixelColor(5, 390), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(590, 390), QColor(Qt::white));
}

TEST(ReportInfoBlock, ItemAndValueIndexesAreChecked)
{
    CReportInfoBlock block;
    // Unknown indexes are answered with -1, FALSE or a null pointer, depending on the method, so
    // callers have to check the result.
    EXPECT_EQ(block.AddValue(0, QStringLiteral("x")), -1);
    EXPECT_FALSE(block.RemoveItem(0));
    EXPECT_EQ(block.GetItem(3), nullptr);
    const int item = block.AddItem(QStringLiteral("Label"));
    EXPECT_EQ(block.AddValue(item, QStringLiteral("b")), 0);
    // Inserting at 0 moves "b" to index 1. With two values, inserting at 5 and removing at 2 are
    // both out of range and change nothing.
    EXPECT_TRUE(block.InsertValue(item, 0, QStringLiteral("a")));
    EXPECT_FALSE(block.InsertValue(item, 5, QStringLiteral("z")));
    EXPECT_FALSE(block.RemoveValue(item, 2));
    EXPECT_EQ(block.GetItem(item)->m_aValues, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(block.GetLastValueIndex(item), 1);
}

} // namespace
