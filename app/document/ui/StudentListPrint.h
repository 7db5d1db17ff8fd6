#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/Font.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class CDC;
class QImage;
class QPagedPaintDevice;

// What a printed student list shows: the headings of the shown columns, one row of value
// texts per record, and the name of the group the list is narrowed to (empty: none).
struct CStudentListTable
{
    QStringList headings;
    std::vector<QStringList> rows;
    QString groupName;
};

// The page layout of a printed student list, in printer pixels. Rows run down the pages; when
// the columns are wider than a page they are split into bands, each band printed on a
// physical page of its own, so logical page P of band B is physical page
// (P - 1) * band count + B.
class CStudentListPrint
{
public:
    static constexpr int kMargin = 600;
    static constexpr int kColumnGap = 200;

    explicit CStudentListPrint(const CStudentListTable &table, QDate today = QDate::currentDate());

    // Selects the printing font into pDC and lays the table out for pDC's page size; the font
    // stays selected for PrintPage. Logs nothing; FALSE when there is no row to print.
    BOOL BeginPrinting(CDC *pDC);
    // Draws band (from 1) of logical page (from 1): headings, the rule, the rows, the footer.
    void PrintPage(CDC *pDC, int page, int band);

    int GetPageCount() const { return m_nPageCount; }
    int GetBandCount() const { return static_cast<int>(m_bands.size()); }
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetLineHeight() const { return m_nLineHeight; }
    const std::vector<int> &GetColumnWidths() const { return m_anColumnWidths; }

    // First and last column of each band.
    struct Band
    {
        int first;
        int last;
    };
    const std::vector<Band> &GetBands() const { return m_bands; }

    // Splits columns of the given widths into bands that fit between firstX and rightLimit;
    // a column wider than the page gets a band of its own.
    static std::vector<Band> SplitIntoBands(const std::vector<int> &widths, int firstX, int rightLimit,
                                            int gap = kColumnGap);

private:
    int PrintHeadings(CDC *pDC, const Band &band);
    void PrintFooter(CDC *pDC, int page, int band);

    const CStudentListTable &m_table;
    CFont m_fontPrint;
    QDate m_today;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nRightLimit = 0;
    int m_nBottomLimit = 0;
    int m_nLineHeight = 0;
    int m_nRowsPerPage = 0;
    int m_nPageCount = 0;
    int m_nLastPageRows = 0;
    std::vector<int> m_anValueWidths;
    std::vector<int> m_anNameWidths;
    std::vector<int> m_anColumnWidths;
    std::vector<Band> m_bands;
};

// Prints every page of the table to device (a printer or a PDF writer), band after band;
// returns the number of physical pages, 0 when there was nothing to print.
int PrintStudentList(QPagedPaintDevice &device, const CStudentListTable &table, QDate today = QDate::currentDate());

// Draws one physical page (from 1) of the table into image through the same drawing as
// printing, for a preview; FALSE when there is no such page.
BOOL RenderStudentListPage(QImage &image, const CStudentListTable &table, int physicalPage,
                           QDate today = QDate::currentDate());
