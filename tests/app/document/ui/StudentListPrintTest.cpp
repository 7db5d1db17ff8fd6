/*
 * Checks the printed student list at three levels: the arithmetic that splits columns into bands,
 * the pages of a real PDF, and the pixels of a rendered image. Row height and column widths depend
 * on the fonts of the machine, so ProbeLayout first measures how many rows and bands fit, and the
 * PDF test derives its expected page counts from that. A list needs its row pages multiplied by
 * its bands.
 */
#include "app/document/ui/StudentListPrint.h"

#include "platform/gdi/DC.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Positions below are in pixels at this resolution: a letter page of 8.5 by 11 inches is 5100 by
// 6600, and 600 is one inch.
constexpr int kDpi = 600;
// A fixed date keeps the output independent of the day the tests run.
const QDate kToday(2026, 3, 7);

void SetUpWriter(QPdfWriter &writer)
{
    // Resolution and page layout must be set before a CDC or print call starts painting on the
    // writer, as the first page takes its size from them.
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
}

// Twelve columns of long texts: wider than a letter page, so the list takes more than one band.
CStudentListTable MakeTable(int rows)
{
    CStudentListTable table;
    table.headings = {QStringLiteral("Student ID"), QStringLiteral("Year")};
    for (int c = 0; c < 10; ++c)
        table.headings.append(QStringLiteral("Reading Score Spring %1").arg(c));
    // The row number is padded to four digits, so row 7 column 3 reads "value 0007-3". Equal text
    // lengths let ProbeLayout measure one row and stand for longer tables. With zero rows only the
    // headings remain.
    for (int r = 0; r < rows; ++r) {
        QStringList row = {QString::number(1000 + r), QStringLiteral("2025")};
        for (int c = 0; c < 10; ++c)
            row.append(QStringLiteral("value %1-%2").arg(r, 4, 10, QLatin1Char('0')).arg(c));
        table.rows.push_back(row);
    }
    table.groupName = QStringLiteral("Third Grade");
    return table;
}

int CountPdfPages(const QByteArray &pdf)
{
    // The [^s] keeps the page tree node, "/Type /Pages", out of the count, so only single page
    // objects match.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// Rows and bands one page holds for MakeTable's columns on a letter page at kDpi.
void ProbeLayout(int *rowsPerPage, int *bands)
{
    // Declared before the writer and the CDC so that it is destroyed after them, once the file is
    // no longer in use.
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("probe.pdf")));
    SetUpWriter(writer);
    CDC dc(writer);
    const CStudentListTable table = MakeTable(1);
    CStudentListPrint layout(table, kToday);
    // The row and band counts are read only after BeginPrinting, which measures the table on this
    // device.
    EXPECT_TRUE(layout.BeginPrinting(&dc));
    *rowsPerPage = layout.GetRowsPerPage();
    *bands = layout.GetBandCount();
}

} // namespace

TEST(StudentListPrintTest, SplitsColumnsIntoBandsThatFitThePage)
{
    struct Case
    {
        std::vector<int> widths;
        // First and last column of each band, both inclusive.
        std::vector<std::pair<int, int>> bands;
    };
    // First x 600, right limit 4500, gap 200.
    const Case cases[] = {
        {{}, {}},
        {{1000, 1000, 1000}, {{0, 2}}},
        {{1000, 1000, 1000, 1000}, {{0, 2}, {3, 3}}},
        {{3900}, {{0, 0}}}, // exactly fills the page
        {{5000, 100}, {{0, 0}, {1, 1}}}, // wider than the page: a band of its own
        {{100, 5000, 100}, {{0, 0}, {1, 1}, {2, 2}}},
        {{1800, 1800, 1800, 1800}, {{0, 1}, {2, 3}}},
    };
    for (const Case &c : cases) {
        // With widths of 1000, columns span 600-1600, 1800-2800 and 3000-4000; a fourth would end
        // at 5200, past 4500, so it opens a new band back at 600. Ending exactly on the limit
        // still fits: 600 + 3900 = 4500. No gap is counted after the last column.
        const auto bands = CStudentListPrint::SplitIntoBands(c.widths, 600, 4500, 200);
        std::vector<std::pair<int, int>> got;
        for (const auto &band : bands)
            got.emplace_back(band.first, band.last);
        EXPECT_EQ(got, c.bands) << "first width " << (c.widths.empty() ? 0 : c.widths.front());
    }
}

TEST(StudentListPrintTest, PrintsEveryBandOfEveryPageToAPdf)
{
    int rowsPerPage = 0;
    int bands = 0;
    ProbeLayout(&rowsPerPage, &bands);
    // These guard the cases below: 2 * rowsPerPage + 5 rows reach exactly three pages only if five
    // rows fit on one, and a single band would leave the multiplication by bands untested.
    ASSERT_GT(rowsPerPage, 10);
    ASSERT_GE(bands, 2);

    struct Case
    {
        int rows;
        int pages;
    };
    // Covers both sides of the page break. If 50 rows fit, 50 rows take one page, 51 take two and
    // 105 take three; with two bands the last case prints six sheets.
    const Case cases[] = {{1, 1}, {rowsPerPage, 1}, {rowsPerPage + 1, 2}, {2 * rowsPerPage + 5, 3}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("students.pdf"));
        {
            // The writer lives in its own block because the PDF is finished when it is destroyed;
            // reading the file earlier could find it incomplete.
            QPdfWriter writer(path);
            SetUpWriter(writer);
            EXPECT_EQ(PrintStudentList(writer, MakeTable(c.rows), kToday), c.pages * bands) << c.rows;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF")) << c.rows;
        // Counts pages in the file itself, so the returned number is not the only evidence.
        EXPECT_EQ(CountPdfPages(pdf), c.pages * bands) << c.rows;
    }
}

TEST(StudentListPrintTest, AnEmptyListPrintsNoPage)
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("empty.pdf")));
    SetUpWriter(writer);
    // Headings alone do not cause a page, although the table has all twelve of them.
    EXPECT_EQ(PrintStudentList(writer, MakeTable(0), kToday), 0);
}

TEST(StudentListPrintTest, ColumnsAreAsWideAsTheirWidestValueOrHeadingWord)
{
    QImage image(5100, 6600, QImage::Format_Grayscale8);
    // Qt stores image resolution per metre, and 600 / 0.0254 rounds to 23622. It is set before the
    // CDC is created so that text is measured at the printing resolution.
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    CDC dc(image);
    CStudentListTable table;
    table.headings = {QStringLiteral("Student ID"), QStringLiteral("  Extraordinarily   Long  ")};
    table.rows = {{QStringLiteral("1"), QStringLiteral("x")},
                  {QStringLiteral("12345678901234567890"), QStringLiteral("")}};
    CStudentListPrint layout(table, kToday);
    ASSERT_TRUE(layout.BeginPrinting(&dc));
    // The 20-digit value is wider than either word of its heading and sets the width. In the
    // second column the heading wins, but only through its longest word: headings may break at
    // blanks, and extra blanks add nothing.
    EXPECT_EQ(layout.GetColumnWidths()[0], dc.GetTextExtent(QStringLiteral("12345678901234567890")).cx);
    EXPECT_EQ(layout.GetColumnWidths()[1], dc.GetTextExtent(QStringLiteral("Extraordinarily")).cx);
}

TEST(StudentListPrintTest, RendersAPageToAnImage)
{
    QImage image(5100, 6600, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    const CStudentListTable table = MakeTable(40);
    ASSERT_TRUE(RenderStudentListPage(image, table, 1, kToday));
    EXPECT_FALSE(RenderStudentListPage(image, table, 99, kToday));
    // Renders again so that the pixels examined below come from a successful call, whatever the
    // refused page left in the image.
    ASSERT_TRUE(RenderStudentListPage(image, table, 1, kToday));
    // Ink in the headings, the rows and the footer; nothing in the left margin.
    auto inked = [&image](int top, int bottom, int left, int right) {
        for (int y = top; y < bottom; ++y) {
            // Grayscale8 uses one byte per pixel, so line[x] is the pixel at x; values under 128
            // count as ink, and bottom and right are excluded.
            const uchar *line = image.constScanLine(y);
            for (int x = left; x < right; ++x) {
                if (line[x] < 128)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(600, 1800, 600, 4500));
    EXPECT_TRUE(inked(1800, 5800, 600, 4500));
    EXPECT_TRUE(inked(6000, 6200, 600, 4500));
    // The strip runs the full height but stops ten pixels short of x = 600, where the text area
    // begins.
    EXPECT_FALSE(inked(0, 6600, 0, 590));
    // Saves a preview only when the variable names a file. Both sides shrink by four, 5100 to 1275
    // and 6600 to 1650, so the proportions hold.
    if (const QByteArray out = qgetenv("JOV_PRINT_PREVIEW_PNG"); !out.isEmpty())
        image.scaled(1275, 1650, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(QString::fromLocal8Bit(out));
}
