/*
 * Lays a table of texts out over pages and draws them. BeginPrinting measures the texts in the
 * printing font and derives column widths, rows per page, page count and bands; PrintPage only
 * reads those results, so it must come later, on a device context with that font selected.
 * PrintStudentList runs the pair over every page of a device, and RenderStudentListPage runs it
 * for one page on an image.
 */
#include "app/document/ui/StudentListPrint.h"

#include "platform/gdi/DC.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kFirstTextX = CStudentListPrint::kMargin;
// Rows start 3 * 600 = 1800 pixels down each page, with the headings beginning at 600.
constexpr int kFirstRowY = 3 * CStudentListPrint::kMargin;

// Headings wrap at blanks, so the widest single word is the least width a heading needs. A blank
// heading gives 0.
int WidestWord(CDC *pDC, const QString &name)
{
    int widest = 0;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(word).cx));
    return widest;
}

} // namespace

// The table is held by reference and must outlive this object.
CStudentListPrint::CStudentListPrint(const CStudentListTable &table, QDate today) : m_table(table), m_today(today) {}

// With widths 300, 400 and 500, firstX 100, rightLimit 1000 and gap 50, the first two columns end
// at 850. The third would end at 1400, so the bands are 0-1 and 2-2.
std::vector<CStudentListPrint::Band> CStudentListPrint::SplitIntoBands(const std::vector<int> &widths, int firstX,
                                                                       int rightLimit, int gap)
{
    std::vector<Band> bands;
    if (widths.empty())
        return bands;
    int first = 0;
    int sum = firstX;
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
        // The gap is added only after the test, so the last column of a band may end exactly at
        // the limit.
        sum += widths[i];
        // A column that alone passes the limit still needs a band: never close an empty one.
        if (sum > rightLimit && i > first) {
            bands.push_back({first, i - 1});
            first = i;
            sum = firstX + widths[i] + gap;
        } else {
            sum += gap;
        }
    }
    bands.push_back({first, static_cast<int>(widths.size()) - 1});
    return bands;
}

BOOL CStudentListPrint::BeginPrinting(CDC *pDC)
{
    m_fontPrint.CreatePointFont(100, QStringLiteral("Times New Roman"), pDC);
    pDC->SelectObject(&m_fontPrint);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    // Kept at 1 or more because the rows per page are found by dividing by it.
    m_nLineHeight = std::max(1, tm.tmHeight + tm.tmExternalLeading);

    const int columns = static_cast<int>(m_table.headings.size());
    m_anValueWidths.assign(columns, 0);
    m_anNameWidths.assign(columns, 0);
    m_anColumnWidths.assign(columns, 0);
    for (const QStringList &row : m_table.rows) {
        for (int i = 0; i < columns && i < row.size(); ++i)
            m_anValueWidths[i] = std::max(m_anValueWidths[i], static_cast<int>(pDC->GetTextExtent(row[i]).cx));
    }
    for (int i = 0; i < columns; ++i) {
        m_anNameWidths[i] = WidestWord(pDC, m_table.headings[i]);
        m_anColumnWidths[i] = std::max(m_anValueWidths[i], m_anNameWidths[i]);
    }

    m_nPageWidth = pDC->GetDeviceCaps(HORZRES);
    m_nPageHeight = pDC->GetDeviceCaps(VERTRES);
    m_nRightLimit = m_nPageWidth - kMargin;
    // With a page height of 6600 and a line height of 100 this is 5900, and (5900 - 1800) / 100
    // gives 41 rows a page.
    m_nBottomLimit = m_nPageHeight - kMargin - m_nLineHeight;
    // A page too small for one row still prints one row a page rather than dividing by 0.
    m_nRowsPerPage = std::max(1, (m_nBottomLimit - kFirstRowY) / m_nLineHeight);
    const int records = static_cast<int>(m_table.rows.size());
    // At 41 rows a page, 100 records give 2 full pages and 18 rows over, so 3 pages. With 82
    // records nothing is left over, and the last page counts as full with 41 rows.
    m_nPageCount = records / m_nRowsPerPage;
    m_nLastPageRows = records % m_nRowsPerPage;
    if (m_nLastPageRows != 0)
        ++m_nPageCount;
    else
        m_nLastPageRows = m_nRowsPerPage;
    m_bands = SplitIntoBands(m_anColumnWidths, kFirstTextX, m_nRightLimit);
    return records > 0 && columns > 0 ? TRUE : FALSE;
}

int CStudentListPrint::PrintHeadings(CDC *pDC, const Band &band)
{
    const int blank = pDC->GetTextExtent(QStringLiteral(" ")).cx;
    int lowest = kMargin;
    int x = kFirstTextX;
    for (int column = band.first; column <= band.last; ++column) {
        const int width = m_anColumnWidths[column];
        int y = kMargin;
        int used = 0;
        for (const QString &word : m_table.headings[column].trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int wordWidth = pDC->GetTextExtent(word).cx;
            // The first word of a line is drawn even if it is too wide. With width 500 and a blank
            // of 50, a word of 300 leaves used at 350, so a word of 250 goes to the next line.
            if (used > 0 && used + wordWidth > width) {
                y += m_nLineHeight;
                used = 0;
            }
            pDC->TextOut(x + used, y, word);
            used += wordWidth + blank;
        }
        lowest = std::max(lowest, y);
        x += width + kColumnGap;
    }
    // lowest is the top of the deepest heading line, so one line height more puts the rule beneath
    // it.
    const int ruleY = lowest + m_nLineHeight;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    // The pen is a local object, so the former one is selected again before the method ends.
    CPen *oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(kFirstTextX, ruleY);
    pDC->LineTo(m_nRightLimit, ruleY);
    if (oldPen)
        pDC->SelectObject(oldPen);
    return ruleY;
}

void CStudentListPrint::PrintFooter(CDC *pDC, int page, int band)
{
    // This lies inside the bottom margin: at page height 6600 and line height 100 it is 6100,
    // below the row limit of 5900.
    const int baseline = m_nPageHeight - kMargin + m_nLineHeight;
    const unsigned oldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
    pDC->TextOut(m_nPageWidth / 2, baseline,
                 m_table.groupName.isEmpty() ? QStringLiteral("All Students") : m_table.groupName);
    // Page 2-1 of 3-2 reads as page 2, band 1, of 3 pages with 2 bands each.
    pDC->SetTextAlign(TA_LEFT | TA_BASELINE);
    pDC->TextOut(kFirstTextX, baseline,
                 QStringLiteral("Page %1-%2 of %3-%4").arg(page).arg(band).arg(m_nPageCount).arg(GetBandCount()));
    pDC->SetTextAlign(TA_RIGHT | TA_BASELINE);
    pDC->TextOut(m_nPageWidth - kMargin, baseline,
                 QStringLiteral("%1/%2/%3").arg(m_today.month()).arg(m_today.day()).arg(m_today.year()));
    // PrintPage draws the rows after the footer, and they would be placed by the right-hand
    // baseline if the alignment were not put back.
    pDC->SetTextAlign(oldAlign);
}

void CStudentListPrint::PrintPage(CDC *pDC, int page, int band)
{
    if (page < 1 || page > m_nPageCount || band < 1 || band > GetBandCount())
        return;
    const Band &columns = m_bands[band - 1];
    PrintHeadings(pDC, columns);
    PrintFooter(pDC, page, band);
    // For page 3 of 100 records at 41 rows a page, this is 82, and the 18 last rows run to index
    // 99.
    const int firstRow = (page - 1) * m_nRowsPerPage;
    const int rows = page == m_nPageCount ? m_nLastPageRows : m_nRowsPerPage;
    int y = kFirstRowY;
    for (int r = firstRow; r < firstRow + rows; ++r) {
        const QStringList &row = m_table.rows[r];
        int x = kFirstTextX;
        for (int column = columns.first; column <= columns.last; ++column) {
            if (column < row.size())
                pDC->TextOut(x, y, row[column]);
            // The same step as in PrintHeadings, which keeps the values under their headings.
            x += m_anColumnWidths[column] + kColumnGap;
        }
        y += m_nLineHeight;
    }
}

int PrintStudentList(QPagedPaintDevice &device, const CStudentListTable &table, QDate today)
{
    CDC dc(device);
    dc.SetBkMode(TRANSPARENT);
    CStudentListPrint layout(table, today);
    if (!layout.BeginPrinting(&dc))
        return 0;
    int printed = 0;
    for (int page = 1; page <= layout.GetPageCount(); ++page) {
        for (int band = 1; band <= layout.GetBandCount(); ++band) {
            // A new page is begun before each page but the first, so no blank one follows the
            // last.
            if (printed > 0)
                device.newPage();
            layout.PrintPage(&dc, page, band);
            ++printed;
        }
    }
    return printed;
}

BOOL RenderStudentListPage(QImage &image, const CStudentListTable &table, int physicalPage, QDate today)
{
    // Done before anything can fail, so a FALSE return leaves a white image.
    image.fill(Qt::white);
    CDC dc(image);
    dc.SetBkMode(TRANSPARENT);
    CStudentListPrint layout(table, today);
    if (!layout.BeginPrinting(&dc))
        return FALSE;
    const int bands = layout.GetBandCount();
    // With 2 bands, physical page 5 is logical page 3, band 1. Page 0 would also come out as
    // logical page 1, since -1 / 2 is 0, so physicalPage itself is tested as well. TRUE from
    // BeginPrinting means there is a column and thus a band to divide by.
    const int page = (physicalPage - 1) / bands + 1;
    if (physicalPage < 1 || page > layout.GetPageCount())
        return FALSE;
    layout.PrintPage(&dc, page, (physicalPage - 1) % bands + 1);
    return TRUE;
}
