#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Geometry.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDC;

// Where a row caption goes: its rectangle (the rows it labels) and whether it is bold.
struct CCaptionRoom
{
    CRect rect;
    BOOL bBold = FALSE;
};

// The page of a table report: a title band, a heading band, the column caption region with
// its black axis bar, the row caption region with its axis bar, a grid of equal cells and a
// footer under the cells. The table kinds derive from it (after CReport), say how many rows
// and columns they have and draw their own title, heading and cells into the regions.
//
// Coordinates are logical units of the device context drawn on; the widths of lines that
// must look alike on screen and paper follow the device's pixels per inch.
class CTablePageLayout
{
public:
    // The light blue of the shaded rows.
    static constexpr COLORREF kShade = RGB(193, 224, 255);
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static inline const QString kFace = QStringLiteral("Verdana");
    // A floating-point size cut toward zero, as every fitted size is.
    static int Trunc(double value) { return static_cast<int>(value); }

    CTablePageLayout() = default;
    virtual ~CTablePageLayout() = default;
    CTablePageLayout(const CTablePageLayout &) = default;
    CTablePageLayout &operator=(const CTablePageLayout &) = default;

    // A right-aligned text in a cell, its right end 5 % of the cell width inside the cell.
    virtual BOOL DrawCellText(const QString &text, int fontWidth, int fontHeight, int row, int column, CDC *pDC);
    virtual BOOL DrawGrid(CDC *pDC);
    // The two black axis bars.
    virtual BOOL DrawFrame(CDC *pDC);
    // Lays the page out for that many rows and columns (each at least 1); an empty page
    // keeps the previous layout.
    virtual void SetRect(const CRect &page, int rows, int columns);
    virtual BOOL DrawHeading(CRect rect, CDC *pDC) = 0;
    virtual BOOL DrawTitle(CRect rect, CDC *pDC) = 0;
    virtual BOOL DrawCells(CRect rect, CDC *pDC) = 0;
    virtual void ComputeRegions(const CRect &page);

    // Cells' width and height for the counts; (0, 0), keeping the stored size, when the
    // region is too small.
    CSize ComputeCellSize(int rows, int columns);
    // The empty rectangle for an index outside the grid.
    CRect GetCellRect(int row, int column) const;
    CRect GetColumnAxisBar() const;
    CRect GetRowAxisBar() const;
    BOOL DrawColumnAxisLabel(const QString &text, CDC *pDC);
    BOOL DrawRowAxisLabel(const QString &text, CDC *pDC);

    // ---- What the table kinds draw alike

    // The page of a table inside the rectangle a report's Draw receives: 300 units off the
    // bottom on a printer, then cut, centred, to 10:6.
    static CRect FitTablePage(const CRect &rect, BOOL printing);
    // The steps every table page takes, stopping at the first that fails: the page fitted
    // into the rectangle (which is filled white), laid out for the counts, then the title,
    // heading, cells, axis bars with their labels and the grid.
    BOOL DrawTablePage(CDC *pDC, const CRect &rect, int rows, int columns, const QString &rowAxis,
                       const QString &columnAxis);
    // The result cells, row by row: the even rows shaded, each value right-aligned and,
    // when counts are given, followed by its count; the value then ends countGap (share of
    // the cell width) left of the widest count. One column puts the texts at 60 % of the
    // cell. FALSE when a shading brush cannot be made.
    BOOL DrawValueCells(const QStringList &values, const QStringList &counts, double countGap, CDC *pDC);
    // Row names right-aligned left of the rows; column names rising at 45 degrees from the
    // centre of each column, each with its year part (may be empty) on a parallel line.
    BOOL DrawAxisCaptions(const QStringList &rowNames, const QStringList &columnNames, const QStringList &columnYears,
                          CDC *pDC);
    // Captions right-aligned in their rooms. In the context's current font (fontHeight high)
    // when its character height is legible: each on one line centred in its room. Otherwise
    // in a readable font of their own, the largest up to a font largest high at which every
    // caption fits its room, wrapped at blanks onto the lines the room holds; at the legible
    // floor a caption too long for its room is cut with "...". FALSE when a font cannot be
    // made.
    static BOOL DrawRowCaptionTexts(const QStringList &names, const std::vector<CCaptionRoom> &rooms, int fontHeight,
                                    int largest, CDC *pDC);
    // Captions rising in the context's current font from their starts along the baseline,
    // each at most length long, the columns spacing apart, each with its year part (may be
    // empty) on a parallel line after it. When that font is below the legible height, the
    // row captions' rule: a readable font of their own (up to a font largest high), the
    // names wrapped onto as many lines as half the room to the next column holds, cut only
    // at the floor. FALSE when a font cannot be made.
    static BOOL DrawRisingCaptionTexts(const QStringList &names, const QStringList &years,
                                       const std::vector<int> &starts, int baseline, int length, int spacing,
                                       int largest, CDC *pDC);
    // One line centred at the top of the band in a normal "Verdana" of that size (width 0:
    // the font's own). FALSE when the font cannot be made.
    static BOOL DrawHeadingText(const CRect &band, const QString &text, int height, int width, CDC *pDC);

    int m_nColumns = 0;
    int m_nRows = 0;
    CSize m_sizeCell;
    CRect m_rectTitle;
    CRect m_rectHeading;
    CRect m_rectColumnCaptions;
    CRect m_rectRowCaptions;
    CRect m_rectFooter;
    CRect m_rectCells;
    // The widths of the widest value and count texts of the last drawing.
    int m_nValueWidth = 0;
    int m_nCountWidth = 0;

private:
    BOOL DrawAxisLabel(const QString &text, int height, int escapement, CPoint at, CDC *pDC);
    BOOL DrawValueCell(const QString &value, const QString &count, int fontWidth, int fontHeight, int row, int column,
                       double countGap, CDC *pDC);
};
