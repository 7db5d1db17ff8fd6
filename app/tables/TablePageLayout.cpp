// The page of a table report: its regions, the grid and axis bars, and the cell and caption
// texts the table kinds draw alike.

#include "app/tables/TablePageLayout.h"

#include "app/reports/ChartAxes.h"
#include "app/reports/Report.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"
#include "platform/gdi/Font.h"

#include <algorithm>
#include <cmath>

namespace {

using Layout = CTablePageLayout;

// Font width and height kept at 1 : 2.25, within the cell and a fifteenth of the grid.
void FitCellFont(int available, int longest, int cellHeight, int gridHeight, int *pWidth, int *pHeight)
{
    // Counting at least one character avoids a division by zero; the factor 1.2 leaves slack per
    // character. For 120 available, 5 characters, a cell height of 60 and a grid height of 600,
    // the text allows width 20, but the fifteenth of the grid allows height 40 and width 17.
    int w = Layout::Trunc(available / (1.2 * std::max(longest, 1)));
    int h = std::min(cellHeight, gridHeight / 15);
    w = std::min(w, Layout::Trunc(gridHeight / 15.0 * 100.0 / 225.0));
    // Whichever limit is tighter sets the other value. Width 17 asks for height 38: under a limit
    // of 40 the height drops to 38, under a limit of 30 the width drops to 13 instead.
    if (w * 225 / 100 > h)
        w = h * 100 / 225;
    else
        h = w * 225 / 100;
    *pWidth = w;
    *pHeight = h;
}

// The character height and the line height of the context's current font.
int SelectedCharHeight(CDC *pDC)
{
    // Without the internal leading this is the measure CreateFont takes as a negative height, so a
    // height read here can be passed back negated to get the same size.
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    return tm.tmHeight - tm.tmInternalLeading;
}

int SelectedLineHeight(CDC *pDC)
{
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    return tm.tmHeight;
}

// A caption's lines in the current font, broken at blanks to width, at most maxLines of them
// (the last holding the rest); false when a line is still wider than width.
bool BreakCaption(CDC *pDC, const QString &text, int width, int maxLines, QStringList *pLines)
{
    *pLines = CReport::BreakTitle(text, pDC, width, maxLines);
    // A single word wider than width cannot be broken at a blank and makes this false. An empty
    // list of lines counts as fitting.
    return std::all_of(pLines->cbegin(), pLines->cend(),
                       [&](const QString &line) { return TextInkWidth(pDC, line) <= width; });
}

// The caption's lines as BreakCaption gives them, evened out: broken to the narrowest width
// that needs no more lines, so that a name is not left with a short last line.
QStringList EvenCaptionLines(CDC *pDC, const QString &text, int width, int maxLines)
{
    QStringList lines;
    // When even the full width fails there is nothing to even out; the lines go back as they are
    // and the caller has to shorten them while drawing.
    if (!BreakCaption(pDC, text, width, maxLines, &lines))
        return lines;
    const qsizetype count = lines.size();
    int narrow = 0; // too narrow for count lines
    int wide = width; // wide enough
    // Bisection that keeps narrow failing and wide fitting until they are neighbours. From a width
    // of 100 it tries 50 first, then 25 or 75.
    while (wide - narrow > 1) {
        const int mid = narrow + (wide - narrow) / 2;
        QStringList tried;
        if (BreakCaption(pDC, text, mid, maxLines, &tried) && tried.size() <= count)
            wide = mid;
        else
            narrow = mid;
    }
    // Broken once more because the last width tried may have been one that failed.
    BreakCaption(pDC, text, wide, maxLines, &lines);
    return lines;
}

// Makes font the largest caption font, from the character height of the face at the cell
// height largest down to floor (a character height), with which the captions fit, and
// selects it; the floor when none fits. False when no font can be made.
template <class Fits>
bool ChooseCaptionFont(CDC *pDC, CFont &font, int largest, int floor, int escapement, int weight, Fits fits)
{
    // A positive height asks for a cell height, a negative one for a character height. The probe
    // converts largest from the first to the second, the unit that floor and the loop work in.
    CFont probe;
    if (!probe.CreateFont(largest, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Layout::kFace))
        return false;
    pDC->SelectObject(&probe);
    int height = std::max(SelectedCharHeight(pDC), floor);
    for (;;) {
        font.DeleteObject();
        if (!font.CreateFont(-height, 0, escapement, escapement, weight, 0, 0, 0, 0, 0, 0, 0, 0, Layout::kFace))
            return false;
        // The font must be selected before fits runs, because the callers' tests measure with the
        // context's current font. On success it stays selected, and callers go on measuring with
        // it.
        pDC->SelectObject(&font);
        // The floor is accepted without a test, so the loop ends even when no size fits.
        if (height <= floor || fits())
            return true;
        // Shrinks by a twelfth but by at least 1, so small sizes still move: 40, 37, 34, 32 and so
        // on, stopping exactly at floor.
        height = std::max(floor, height - std::max(1, height / 12));
    }
}

} // namespace

// ---------------------------------------------------------------- geometry

void CTablePageLayout::ComputeRegions(const CRect &page)
{
    const int W = page.Width();
    const int H = page.Height();
    // Each region starts as the whole page and has its edges moved in. On a page 1300 wide and 780
    // high from the origin, the title takes 0 to 60 down the page, the heading 60 to 120, the
    // column captions 120 to 300, the cells 300 to 710 and the footer the rest; the row captions
    // end at 280 across.
    m_rectCells = m_rectFooter = m_rectHeading = m_rectTitle = m_rectColumnCaptions = m_rectRowCaptions = page;

    m_rectCells.left += W * 28 / 130;
    m_rectCells.top += H * 30 / 78;
    m_rectCells.bottom -= H * 7 / 78;
    m_rectFooter.left += W * 28 / 130;
    m_rectFooter.top += H * 71 / 78;

    m_rectHeading.top += H * 2 / 26;
    m_rectHeading.bottom -= H * 22 / 26;
    m_rectTitle.bottom -= H * 24 / 26;

    m_rectColumnCaptions.top += H * 4 / 26;
    m_rectColumnCaptions.bottom -= H * 48 / 78;
    m_rectRowCaptions.top += H * 30 / 78;
    m_rectRowCaptions.right -= W * 102 / 130;

    m_rectColumnCaptions.left = m_rectRowCaptions.right;
    m_rectRowCaptions.bottom = m_rectCells.bottom;

    // The cells, the footer and the column captions give up the same right margin, so their right
    // edges stay in line.
    m_rectCells.right -= W / 12;
    m_rectFooter.right -= W / 12;
    m_rectColumnCaptions.right -= W / 12;

    // Has to come last: both bars are derived from the caption regions, whose edges are final only
    // now. Title and heading thus span from the row axis bar to the right end of the column axis
    // bar.
    m_rectTitle.left = m_rectHeading.left = GetRowAxisBar().left;
    m_rectTitle.right = m_rectHeading.right = GetColumnAxisBar().right;
}

void CTablePageLayout::SetRect(const CRect &page, int rows, int columns)
{
    // An all-zero page leaves the previous regions, counts and cell size as they were.
    if (page.left == 0 && page.top == 0 && page.right == 0 && page.bottom == 0)
        return;
    // An empty grid has no cell size; one empty cell frames the page instead.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    m_nColumns = columns;
    m_nRows = rows;
    // The order matters: the cell size is divided out of the regions, and the remainders below are
    // taken from the same regions before they are trimmed.
    ComputeRegions(page);
    ComputeCellSize(rows, columns);
    // Cells have whole-pixel sizes, so the region is cut to an exact multiple. A height of 410
    // with 12 rows gives cells of 34 and a rest of 2, and the region becomes 408 high. The row
    // captions are cut too, to end with the last row.
    const int rowRest = m_rectCells.Height() % rows;
    if (rowRest > 0) {
        m_rectCells.bottom -= rowRest;
        m_rectRowCaptions.bottom -= rowRest;
    }
    const int columnRest = m_rectCells.Width() % columns;
    if (columnRest > 0) {
        m_rectCells.right -= columnRest;
        m_rectFooter.right -= columnRest;
        m_rectColumnCaptions.right -= columnRest;
    }
}

CSize CTablePageLayout::ComputeCellSize(int rows, int columns)
{
    // On a failure here or below, m_sizeCell keeps its earlier value and only the returned size is
    // empty.
    if (rows <= 0 || columns <= 0)
        return {};
    const int width = m_rectCells.Width() / columns;
    const int height = m_rectCells.Height() / rows;
    if (width <= 0 || height <= 0)
        return {};
    m_sizeCell = CSize(width, height);
    return m_sizeCell;
}

CRect CTablePageLayout::GetCellRect(int row, int column) const
{
    // The limits are the counts stored by SetRect, which must therefore have run for the current
    // grid. A position outside gives an empty rectangle.
    if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns)
        return {};
    return CRect(CPoint(m_rectCells.left + column * m_sizeCell.cx, m_rectCells.top + row * m_sizeCell.cy), m_sizeCell);
}

CRect CTablePageLayout::GetColumnAxisBar() const
{
    CRect bar = m_rectColumnCaptions;
    // The bar is the bottom fifth of the caption region and touches the cells: 36 of a height of
    // 180.
    bar.top = bar.bottom - m_rectColumnCaptions.Height() / 5;
    return bar;
}

CRect CTablePageLayout::GetRowAxisBar() const
{
    CRect bar = m_rectRowCaptions;
    // This share makes the bar about as thick as the column bar on a page of usual shape: 280 * 91
    // / 688 is 37, against 36 for the column bar on a page of 1300 by 780.
    bar.left = bar.right - m_rectRowCaptions.Width() * 91 / 688;
    return bar;
}

CRect CTablePageLayout::FitTablePage(const CRect &rect, BOOL printing)
{
    return FitChartFrame(rect, printing);
}

BOOL CTablePageLayout::DrawTablePage(CDC *pDC, const CRect &rect, int rows, int columns, const QString &rowAxis,
                                     const QString &columnAxis)
{
    const CRect page = FitTablePage(rect, pDC->IsPrinting());
    // The whole rectangle is cleared, not just the fitted page, so no old pixels remain in the
    // margins around it.
    pDC->FillSolidRect(rect, kWhite);
    SetRect(page, rows, columns);
    // The first step that fails ends the drawing. The order is also the stacking: the axis labels
    // are white and need the black bars beneath them, and the grid lines come last so that cell
    // shading does not cover them.
    return DrawTitle(m_rectTitle, pDC) && DrawHeading(m_rectHeading, pDC) && DrawCells(m_rectCells, pDC) &&
                   DrawFrame(pDC) && DrawRowAxisLabel(rowAxis, pDC) && DrawColumnAxisLabel(columnAxis, pDC) &&
                   DrawGrid(pDC)
               ? TRUE
               : FALSE;
}

// ---------------------------------------------------------------- frame and grid

BOOL CTablePageLayout::DrawFrame(CDC *pDC)
{
    CDCStateGuard saved(pDC);
    CBrush black(kBlack);
    if (!black.HasHandle())
        return FALSE;
    CRect column = GetColumnAxisBar();
    // Half the width of the thick border that DrawGrid draws, 1 pixel at 96 dpi and 6 at 600, so
    // that the bar also covers the part of the border lying outside the cells.
    column.right += pDC->GetDeviceCaps(LOGPIXELSX) * 2 / 192;
    CRect row = GetRowAxisBar();
    row.bottom += pDC->GetDeviceCaps(LOGPIXELSY) * 2 / 192;
    pDC->FillRect(column, &black);
    pDC->FillRect(row, &black);
    return TRUE;
}

BOOL CTablePageLayout::DrawGrid(CDC *pDC)
{
    CDCStateGuard saved(pDC);
    const CRect &c = m_rectCells;
    CPen thin(PS_SOLID, 1, kBlack);
    // Scaled with the resolution to keep its thickness on paper: 2 pixels at 96 dpi, 12 at 600.
    CPen bottom(PS_SOLID, pDC->GetDeviceCaps(LOGPIXELSY) * 2 / 96, kBlack);
    CPen right(PS_SOLID, pDC->GetDeviceCaps(LOGPIXELSX) * 2 / 96, kBlack);
    if (!thin.HasHandle() || !bottom.HasHandle() || !right.HasHandle())
        return FALSE;

    pDC->SelectObject(&thin);
    // Starts at 1 because the axis bars already close the grid at the top and left. A line takes
    // the last pixel row of the cells above it: with the top at 300 and cells 34 high, the first
    // is at 333.
    for (int i = 1; i < m_nRows; ++i) {
        const int y = c.top + i * m_sizeCell.cy - 1;
        pDC->MoveTo(c.left, y);
        // LineTo leaves out its end point, so the line stops just short of the column where the
        // right border is centred.
        pDC->LineTo(c.right - 1, y);
    }
    for (int i = 1; i < m_nColumns; ++i) {
        const int x = c.left + i * m_sizeCell.cx - 1;
        pDC->MoveTo(x, c.top);
        pDC->LineTo(x, c.bottom);
    }
    pDC->SelectObject(&bottom);
    const int y = c.top + m_nRows * m_sizeCell.cy - 1;
    pDC->MoveTo(c.left, y);
    pDC->LineTo(c.right - 1, y);
    pDC->SelectObject(&right);
    const int x = c.left + m_nColumns * m_sizeCell.cx - 1;
    pDC->MoveTo(x, c.top);
    pDC->LineTo(x, c.bottom - 1);
    return TRUE;
}

BOOL CTablePageLayout::DrawAxisLabel(const QString &text, int height, int escapement, CPoint at, CDC *pDC)
{
    // Declared before the guard, so the font is destroyed after it; a font must not be deleted
    // while a context still has it selected. The other single-font text methods keep this order
    // too.
    CFont font;
    if (!font.CreateFont(height, 0, escapement, escapement, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SetTextColor(kWhite);
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(at.x, at.y, text);
    return TRUE;
}

BOOL CTablePageLayout::DrawColumnAxisLabel(const QString &text, CDC *pDC)
{
    const CRect bar = GetColumnAxisBar();
    // A bar 36 high gets text 28 high, starting 3 below its top edge, which leaves a little black
    // on both sides.
    const CPoint at((bar.left + bar.right) / 2, bar.top + bar.Height() / 10);
    return DrawAxisLabel(text, bar.Height() * 4 / 5, 0, at, pDC);
}

// The text runs from bottom to top.
BOOL CTablePageLayout::DrawRowAxisLabel(const QString &text, CDC *pDC)
{
    const CRect bar = GetRowAxisBar();
    // The escapement of 900 tenths of a degree turns the top of the text to the left. The anchor
    // is therefore near the bar's left edge, and centring works along its height.
    const CPoint at(bar.left + bar.Width() / 10, (bar.top + bar.bottom) / 2);
    return DrawAxisLabel(text, bar.Width() * 4 / 5, 900, at, pDC);
}

BOOL CTablePageLayout::DrawCellText(const QString &text, int fontWidth, int fontHeight, int row, int column, CDC *pDC)
{
    const CRect cell = GetCellRect(row, column);
    CFont font;
    if (!font.CreateFont(fontHeight, fontWidth, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SetBkMode(TRANSPARENT);
    // The text ends a twentieth of the cell width before the right edge.
    pDC->TextOut(Trunc(cell.right - cell.Width() * 0.1 / 2.0), cell.top + (cell.Height() - fontHeight) / 2, text);
    return TRUE;
}

// ---------------------------------------------------------------- shared cell drawing

BOOL CTablePageLayout::DrawValueCells(const QStringList &values, const QStringList &counts, double countGap, CDC *pDC)
{
    const bool withCounts = !counts.isEmpty();
    // One font serves the whole grid, sized for the longest value next to the longest count even
    // if they are in different cells.
    const int Lv = CReport::GetLongestTextLength(values);
    const int Lc = withCounts ? CReport::GetLongestTextLength(counts) : 0;
    const int available = Trunc(0.9 * m_sizeCell.cx);
    int w = 0;
    int h = 0;
    // The second factor of 0.9 keeps room for the gap between value and count: a cell 130 wide
    // offers 117 without counts and 105 with them.
    FitCellFont(withCounts ? Trunc(0.9 * available) : available, Lv + Lc, m_sizeCell.cy, m_rectCells.Height(), &w, &h);
    m_nValueWidth = m_nCountWidth = 0;
    if (withCounts) {
        // DrawValueCell reads this width, so it must be set before the loop. With font width 9 and
        // a longest count of 4 characters, the counts get a column of 36.
        m_nCountWidth = w * Lc;
        m_nValueWidth = w * Lv;
    }

    CDCStateGuard saved(pDC);
    pDC->SetTextColor(kBlack);
    CBrush shade(kShade);
    if (!shade.HasHandle())
        return FALSE;
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            if (r % 2 == 0)
                pDC->FillRect(GetCellRect(r, c), &shade);
            // The texts run row by row: row 2, column 1 of three columns is entry 7. When the
            // texts run out the loop goes on, because later rows still need their shading.
            const qsizetype n = static_cast<qsizetype>(r) * m_nColumns + c;
            if (n >= values.size())
                continue;
            // A cell whose font cannot be made stays empty; the others are still drawn.
            DrawValueCell(values[n], withCounts && n < counts.size() ? counts[n] : QString(), w, h, r, c, countGap,
                          pDC);
        }
    }
    return TRUE;
}

BOOL CTablePageLayout::DrawValueCell(const QString &value, const QString &count, int fontWidth, int fontHeight, int row,
                                     int column, double countGap, CDC *pDC)
{
    const CRect cell = GetCellRect(row, column);
    CFont font;
    if (!font.CreateFont(fontHeight, fontWidth, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SetBkMode(TRANSPARENT);
    // In a single wide column the text ends 40 percent in from the right edge, closer to the
    // middle than the usual 5 percent.
    const int x = m_nColumns == 1 ? Trunc(cell.right - 0.4 * cell.Width()) : Trunc(cell.right - 0.05 * cell.Width());
    const int y = cell.top + (cell.Height() - fontHeight) / 2;
    if (!count.isEmpty()) {
        pDC->TextOut(x, y, count);
        // The offset uses the width of the longest count, not of this one, so the values line up
        // down a column. With 36 for the counts, a gap of 0.05 and a cell 130 wide, the value ends
        // 42 left of the count's end.
        pDC->TextOut(x - m_nCountWidth - Trunc(countGap * cell.Width()), y, value);
    } else {
        pDC->TextOut(x, y, value);
    }
    return TRUE;
}

BOOL CTablePageLayout::DrawAxisCaptions(const QStringList &rowNames, const QStringList &columnNames,
                                        const QStringList &columnYears, CDC *pDC)
{
    CRect columnArea = m_rectColumnCaptions;
    columnArea.bottom = GetColumnAxisBar().top;
    columnArea.bottom -= columnArea.Height() / 15;
    CRect rowArea = m_rectRowCaptions;
    rowArea.right = GetRowAxisBar().left;
    rowArea.right -= rowArea.Width() / 15;

    // The captions rise at 45 degrees, so the room along the slope is the height divided by the
    // sine of 45 degrees: a height of 135 gives 190.
    const int diagonal = Trunc(columnArea.Height() / 0.70710678118654757);
    const int Lmax =
        std::max({CReport::GetLongestTextLength(columnNames), CReport::GetLongestTextLength(columnYears), 1});
    const int Rmax = std::max(CReport::GetLongestTextLength(rowNames), 1);
    // Both kinds of caption share one size, set by the tighter side. With 190 along the slope and
    // 20 characters the columns allow 8, with 227 across and 12 characters the rows allow 17, and
    // the cap is 16: the result is width 8 and height 18.
    int w = std::min(Trunc(diagonal / (Lmax * 1.1)), Trunc(rowArea.Width() / (Rmax * 1.1)));
    w = std::min(w, rowArea.Width() / 14);
    const int h = w * 225 / 100;

    CFont rowFont;
    CFont columnFont;
    // The size short names get, a little below the cells' text: the most a readable size
    // given to long ones may be.
    const int largestFont = std::min(rowArea.Width() / 14 * 225 / 100, m_rectCells.Height() / 15) * 4 / 5;
    if (!rowFont.CreateFont(h, w, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace) ||
        !columnFont.CreateFont(h, w, 450, 450, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return FALSE;
    CDCStateGuard saved(pDC);

    std::vector<CCaptionRoom> rooms;
    for (int r = 0; r < std::min<int>(m_nRows, static_cast<int>(rowNames.size())); ++r) {
        const CRect cell = GetCellRect(r, 0);
        rooms.push_back({CRect(m_rectRowCaptions.left, cell.top, rowArea.right, cell.bottom), FALSE});
    }
    // The caption methods take their starting size, slope and weight from the font selected here.
    pDC->SelectObject(&rowFont);
    if (!DrawRowCaptionTexts(rowNames, rooms, h, largestFont, pDC))
        return FALSE;

    std::vector<int> starts;
    for (int c = 0; c < std::min<int>(m_nColumns, static_cast<int>(columnNames.size())); ++c)
        starts.push_back(GetCellRect(0, c).CenterPoint().x);
    pDC->SelectObject(&columnFont);
    // The margin the one-line size keeps along the slope, kept by a readable size too.
    return DrawRisingCaptionTexts(columnNames, columnYears, starts, columnArea.bottom, Trunc(diagonal / 1.1),
                                  m_sizeCell.cx, largestFont, pDC);
}

BOOL CTablePageLayout::DrawRisingCaptionTexts(const QStringList &names, const QStringList &years,
                                              const std::vector<int> &starts, int baseline, int length, int spacing,
                                              int largest, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
    const int count = std::min<int>(static_cast<int>(names.size()), static_cast<int>(starts.size()));
    const auto yearOf = [&](int c) { return c < years.size() ? years[c] : QString(); };
    const LOGFONT asked = pDC->GetCurrentFont() ? pDC->GetCurrentFont()->LogFont() : LOGFONT{};
    // A further line starts this much further right on the same baseline: one line and its
    // leading at 45 degrees, as far again as the slope makes it at any other.
    const double slope = std::sin(std::clamp(asked.lfEscapement, 100, 900) * M_PI / 1800.0);
    // Measures whichever font is selected at the time of the call, so it must be asked again after
    // a change of font. A height of 18 with leading 3 gives 21 at 45 degrees and 15 at 90.
    const auto step = [&] {
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        return std::max(
            1, static_cast<int>(std::lround((tm.tmHeight + tm.tmInternalLeading) * 0.70710678118654757 / slope)));
    };
    const int legible = LegibleFontHeight(pDC);
    // If the caller's font is already legible, each name is drawn on one line in it. Only a
    // smaller one leads to the search below for a larger font with broken lines.
    if (SelectedCharHeight(pDC) >= legible) {
        const int next = step();
        for (int c = 0; c < count; ++c) {
            const int x = starts[static_cast<size_t>(c)];
            pDC->TextOut(x, baseline, names[c]);
            if (!yearOf(c).isEmpty())
                pDC->TextOut(x + next, baseline, yearOf(c));
        }
        return TRUE;
    }

    // Each further line of a caption starts one step further right, as the year does.
    CFont readable;
    // A caption's lines take at most half the room across the slope to the next column's
    // caption, so that neighbours stay apart.
    const auto nameRoom = [&](int c) {
        const int across = Trunc(spacing * slope / 2);
        return std::max(1, across / std::max(1, SelectedLineHeight(pDC)) - (yearOf(c).isEmpty() ? 0 : 1));
    };
    // The room is worked out anew for each size tried, since a smaller font allows more lines. The
    // year is not broken and must fit on one line.
    const auto fits = [&] {
        QStringList lines;
        for (int c = 0; c < count; ++c)
            if (!BreakCaption(pDC, names[c], length, nameRoom(c), &lines) || TextInkWidth(pDC, yearOf(c)) > length)
                return false;
        return true;
    };
    if (!ChooseCaptionFont(pDC, readable, largest, legible, asked.lfEscapement, asked.lfWeight, fits))
        return FALSE;
    for (int c = 0; c < count; ++c) {
        QStringList lines = EvenCaptionLines(pDC, names[c], length, nameRoom(c));
        if (!yearOf(c).isEmpty())
            lines << yearOf(c);
        int x = starts[static_cast<size_t>(c)];
        for (const QString &line : lines) {
            // Shortening matters when the smallest size was taken without fitting; a line could
            // otherwise run past the length available.
            pDC->TextOut(x, baseline, ElideText(pDC, line, length));
            x += step();
        }
    }
    return TRUE;
}

BOOL CTablePageLayout::DrawRowCaptionTexts(const QStringList &names, const std::vector<CCaptionRoom> &rooms,
                                           int fontHeight, int largest, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    const int count = std::min<int>(static_cast<int>(names.size()), static_cast<int>(rooms.size()));
    const int legible = LegibleFontHeight(pDC);
    const bool anyBold = std::any_of(rooms.cbegin(), rooms.cend(), [](const CCaptionRoom &room) { return room.bBold; });
    if (SelectedCharHeight(pDC) >= legible) {
        CFont bold;
        // The bold font copies the selected one in all but weight, so both kinds of caption keep
        // the size the caller chose.
        LOGFONT lf = pDC->GetCurrentFont() ? pDC->GetCurrentFont()->LogFont() : LOGFONT{};
        lf.lfWeight = FW_BOLD;
        if (anyBold && !bold.CreateFontIndirect(&lf))
            return FALSE;
        // Fetched before the loop, because once bold is selected the current font is no longer the
        // normal one.
        CFont *pNormal = pDC->GetCurrentFont();
        for (int i = 0; i < count; ++i) {
            const CRect &room = rooms[static_cast<size_t>(i)].rect;
            pDC->SelectObject(rooms[static_cast<size_t>(i)].bBold ? &bold : pNormal);
            FitTextOut(pDC, room.left, room.right, room.top + (room.Height() - fontHeight) / 2, names[i]);
        }
        return TRUE;
    }

    CFont normal;
    CFont bold;
    const auto lineRoom = [&](int i) {
        return std::max(1, rooms[static_cast<size_t>(i)].rect.Height() / std::max(1, SelectedLineHeight(pDC)));
    };
    const auto fits = [&] {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            if (!BreakCaption(pDC, names[i], rooms[static_cast<size_t>(i)].rect.Width(), lineRoom(i), &lines))
                return false;
        return true;
    };
    // Rows too low for a legible line take the most they hold rather than run into each other.
    int lowest = 0;
    for (int i = 0; i < count; ++i) {
        const int height = rooms[static_cast<size_t>(i)].rect.Height();
        lowest = i == 0 ? height : std::min(lowest, height);
    }
    // The floor is a character height, so four fifths of the lowest row leave space for the
    // leading: a row 10 high gives 8 if a legible size would be 9. It stays at least 1, also when
    // there are no captions.
    const int floor = std::max(1, std::min(legible, lowest * 4 / 5));
    // A bold caption is the widest: the size is chosen in bold when one is.
    if (!ChooseCaptionFont(pDC, anyBold ? bold : normal, largest, floor, 0, anyBold ? FW_BOLD : 0, fits))
        return FALSE;
    // Read while the chosen font is still selected; the companion font of the other weight is then
    // made with the same character height.
    const int height = SelectedCharHeight(pDC);
    if (!(anyBold ? normal : bold).CreateFont(-height, 0, 0, 0, anyBold ? 0 : FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        const CCaptionRoom &room = rooms[static_cast<size_t>(i)];
        pDC->SelectObject(room.bBold ? &bold : &normal);
        const int lineHeight = SelectedLineHeight(pDC);
        const QStringList lines = EvenCaptionLines(pDC, names[i], room.rect.Width(), lineRoom(i));
        // Centres the block of lines in its row: two lines of 14 in a row of 34 start 3 below its
        // top. The line height is taken after selecting the caption's own font, since normal and
        // bold may differ.
        int y = room.rect.top + (room.rect.Height() - lineHeight * static_cast<int>(lines.size())) / 2;
        for (const QString &line : lines) {
            FitTextOut(pDC, room.rect.left, room.rect.right, y, line, height);
            y += lineHeight;
        }
    }
    return TRUE;
}

BOOL CTablePageLayout::DrawHeadingText(const CRect &band, const QString &text, int height, int width, CDC *pDC)
{
    CFont font;
    if (!font.CreateFont(height, width, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SetBkMode(TRANSPARENT);
    // The text hangs from the top of the band and is not centred vertically, so the caller's
    // height decides how much of the band it fills.
    FitTextOut(pDC, band.left, band.right, band.top, text);
    return TRUE;
}
