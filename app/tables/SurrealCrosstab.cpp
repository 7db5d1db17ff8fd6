// The "Crosstab" report: counts of students in each pair of two variables' categories.

#include "app/tables/SurrealCrosstab.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/StatisticPlanner.h"
#include "app/groups/Filter.h"
#include "app/groups/StatisticDisplay.h"
#include "app/tables/TableCommon.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

#include <cmath>

// Counts students for each pair of categories of two variables, with a total row and a total
// column, and writes counts and shares as texts. CollectSide turns each variable into names and
// conditions with the total last; Compute hands the pairs to one planner run and fills the label
// lists and m_aCells, g lines for each pair. Storing, copying and drawing then work from those
// texts. Draw has to call SetRect before the drawing methods, since they take their places and
// sizes from the rectangles and the cell size set there.
JOV_IMPLEMENT_SERIAL(CSurrealCrosstab, CReport, 0)

using namespace TableCommon;

namespace {

const QString kSource = QStringLiteral("SurrealCrosstab");

// A share of a count in the one form every cell uses; the mark when there is no whole.
QString Share(int count, int whole)
{
    if (whole == 0)
        return QString(TableCommon::kTooSmall);
    // Multiplying by 100.0 makes this a division of doubles: 5 of 40 gives 12.5.
    return CStatisticDisplay::Format(count * 100.0 / whole, 1);
}

BOOL NoFont()
{
    CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
    return FALSE;
}

} // namespace

CSurrealCrosstab::CSurrealCrosstab()
{
    // Inside a constructor the virtual call resolves to this class's own version, not to one of a
    // derived class.
    m_nStoredVersion = GetClassDataVersion();
}

CSurrealCrosstab::~CSurrealCrosstab() = default;

QString CSurrealCrosstab::GetCell(int r, int c, int k) const
{
    const int C = GetColumnCount();
    const int g = GetValueLineCount();
    // Column and line are tested against their sizes because one too large would fall into a
    // neighbouring cell; a row too large runs past the list, for which value gives an empty text.
    if (r < 0 || c < 0 || k < 0 || c >= C || k >= g)
        return {};
    return m_aCells.value((static_cast<qsizetype>(r) * C + c) * g + k);
}

// ---------------------------------------------------------------- stored record

void CSurrealCrosstab::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nYear << m_bColumnMissing << m_bColumnNotApplicable << m_bRowMissing << m_bRowNotApplicable
           << m_bPercentInColumn << m_bPercentInRow << m_nColumnVariable << m_nRowVariable;
        ar << m_strNonValidCases << m_strCaption;
        WriteStrings(ar, m_aCells);
        WriteStrings(ar, m_aColumnLabels);
        WriteStrings(ar, m_aRowLabels);
        WriteStrings(ar, m_aValueLabels);
    } else {
        ar >> m_nYear >> m_bColumnMissing >> m_bColumnNotApplicable >> m_bRowMissing >> m_bRowNotApplicable >>
            m_bPercentInColumn >> m_bPercentInRow >> m_nColumnVariable >> m_nRowVariable;
        ar >> m_strNonValidCases >> m_strCaption;
        ReadStrings(ar, m_aCells);
        ReadStrings(ar, m_aColumnLabels);
        ReadStrings(ar, m_aRowLabels);
        // An empty cell list would equal a table size of zero, so the check that follows asks for
        // it separately.
        ReadStrings(ar, m_aValueLabels);
        // Texts that do not fill their table are computed again before they are shown.
        if (m_aCells.size() != static_cast<qsizetype>(GetRowCount()) * GetColumnCount() * GetValueLineCount() ||
            m_aCells.isEmpty())
            m_bComputed = FALSE;
    }
}

// ---------------------------------------------------------------- report interface

void CSurrealCrosstab::FillHeaderInfo()
{
    const CDatabaseDesc *pDictionary = GetDictionary();
    m_headerInfo.m_aVariables.clear();
    if (pDictionary) {
        m_headerInfo.m_aVariables << pDictionary->GetColName(m_nColumnVariable)
                                  << pDictionary->GetColName(m_nRowVariable);
    }
    m_headerInfo.m_strQuestion = QStringLiteral("What is?");
    m_headerInfo.m_strYear = QString::number(m_nYear);
    CReport::FillHeaderInfo();
}

// The copy is tied to no year and computed afresh; the source keeps its own settings.
std::unique_ptr<CReport> CSurrealCrosstab::Duplicate()
{
    auto pCopy = std::make_unique<CSurrealCrosstab>();
    CopyTo(pCopy.get());
    pCopy->CReport::m_bSingleYear = FALSE;
    // The base class and this class each have an m_nYear; the base one is set to 0 here while the
    // copy keeps the report's year in its own.
    pCopy->CReport::m_nYear = 0;
    pCopy->m_strCaption = m_strCaption;
    pCopy->m_aRowLabels = m_aRowLabels;
    pCopy->m_aColumnLabels = m_aColumnLabels;
    pCopy->m_aValueLabels = m_aValueLabels;
    pCopy->m_aCells = m_aCells;
    pCopy->m_strNonValidCases = m_strNonValidCases;
    pCopy->m_nYear = m_nYear;
    pCopy->m_bPercentInRow = m_bPercentInRow;
    pCopy->m_bPercentInColumn = m_bPercentInColumn;
    pCopy->m_bRowNotApplicable = m_bRowNotApplicable;
    pCopy->m_bRowMissing = m_bRowMissing;
    pCopy->m_bColumnNotApplicable = m_bColumnNotApplicable;
    pCopy->m_bColumnMissing = m_bColumnMissing;
    pCopy->m_nRowVariable = m_nRowVariable;
    pCopy->m_nColumnVariable = m_nColumnVariable;
    pCopy->m_bComputed = FALSE;
    return pCopy;
}

BOOL CSurrealCrosstab::UsesVariable(int column)
{
    if (column == m_nRowVariable || column == m_nColumnVariable)
        return TRUE;
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    return pGlobal && pGlobal->UsesColumn(column) ? TRUE : FALSE;
}

QString CSurrealCrosstab::GetClipboardText() const
{
    const int R = GetRowCount();
    const int C = GetColumnCount();
    const int g = GetValueLineCount();
    QString text = GetTitle();
    if (!m_strCaption.isEmpty())
        text += QStringLiteral("\n") + m_strCaption;
    // Three tabs skip the columns for the row variable, its categories and the value labels, so
    // the column names stand over their values.
    text += QStringLiteral("\n\t\t\t") + m_aColumnLabels.value(0) + QStringLiteral("\n\t\t\t");
    for (int c = 1; c <= C; ++c)
        text += m_aColumnLabels.value(c) + QStringLiteral("\t");
    text += QStringLiteral("\n") + m_aRowLabels.value(0) + QStringLiteral("\t");
    for (int r = 0; r < R; ++r) {
        text += m_aRowLabels.value(r + 1) + QStringLiteral("\t");
        for (int k = 0; k < g; ++k) {
            text += m_aValueLabels.value(k) + QStringLiteral("\t");
            for (int c = 0; c < C; ++c)
                text += GetCell(r, c, k) + QStringLiteral("\t");
            // Begins the next line two tabs in, at the value labels, since the category is named
            // only once.
            text += QStringLiteral("\t\n\t\t");
        }
        // Takes back one of these tabs, so the next category starts in the second column, under
        // the first one.
        text.chop(1);
    }
    // Takes back the other tab, which puts the count of non-valid cases at the start of its line.
    text.chop(1);
    return text + m_strNonValidCases;
}

void CSurrealCrosstab::CopyToClipboard(QSize clientSize)
{
    CopyPictureAndText(RenderImage(clientSize), GetClipboardText());
}

// ---------------------------------------------------------------- computation

BOOL CSurrealCrosstab::CollectSide(int column, BOOL missing, BOOL notApplicable, bool rows, Side &side)
{
    side = Side();
    CDatabaseDesc *pDictionary = GetDictionary();
    if (!m_pDoc || !pDictionary)
        return FALSE;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> groups;
    m_pDoc->m_filters.GetVariableFilters(groups, visible, column, TRUE);
    for (const CFilter *pGroup : groups) {
        const int state = static_cast<const CVariableFilter *>(pGroup)->GetState();
        // Categories are taken in any case, the missing and not-applicable groups only on request,
        // and groups in another state not at all.
        const bool taken = state == VS_CATEGORY || (state == VS_CATEGORY_MISSING && missing) ||
                           (state == VS_CATEGORY_NA && notApplicable);
        if (!taken)
            continue;
        side.names << pGroup->GetName();
        side.conditions << pGroup->GetWhereClause(pDictionary);
    }
    // The variable's name, the groups taken and "Total": so many labels, whichever state
    // groups the list holds.
    if (side.names.size() + 2 > kMaxLabels) {
        // A variable with 10 groups needs 12 labels. The flag rows only picks the word for the
        // message.
        ShowUserMessage(QStringLiteral("The %1 variable you have selected contains too many categories.\nYou can not "
                                       "have more than %2 categories.\nData can not be fully computed.")
                            .arg(rows ? QStringLiteral("row") : QStringLiteral("column"))
                            .arg(kMaxLabels),
                        kSource, __LINE__);
        return FALSE;
    }
    // A variable without categories has nothing to count; its total would be everybody.
    if (side.names.isEmpty()) {
        ShowNoValidDataError();
        return FALSE;
    }
    side.names << QStringLiteral("Total");
    // The total is the OR of the taken conditions and not a sum of counts: a student in two of the
    // groups meets it once, and one whose only group was not taken is left out. The join is made
    // before the append, so the total does not contain itself.
    side.conditions << JoinConditions(side.conditions, QStringLiteral(" OR "));
    return TRUE;
}

BOOL CSurrealCrosstab::FailCompute()
{
    EndCompute();
    m_bComputed = FALSE;
    return FALSE;
}

BOOL CSurrealCrosstab::Compute()
{
    // Having no data is not reported as a failure; Draw tests IsComputed for itself afterwards.
    if (!CheckDataAvailable())
        return TRUE;
    m_aCells.clear();
    if (!BeginCompute())
        return FailCompute();
    const QString global = GetGlobalWhereClause();
    const CDatabaseDesc *pDictionary = GetDictionary();
    if (!pDictionary)
        return FailCompute();

    // Count and share of the total are present in each table, so there are 2 to 4 lines; with both
    // other shares it is 4.
    const int g = 2 + (m_bPercentInColumn ? 1 : 0) + (m_bPercentInRow ? 1 : 0);
    Side rows;
    Side columns;
    if (!CollectSide(m_nRowVariable, m_bRowMissing, m_bRowNotApplicable, true, rows))
        return FailCompute();
    if (!CollectSide(m_nColumnVariable, m_bColumnMissing, m_bColumnNotApplicable, false, columns))
        return FailCompute();
    const QString rowName = pDictionary->GetColName(m_nRowVariable);
    const QString columnName = pDictionary->GetColName(m_nColumnVariable);
    // Entry 0 is the variable's name, the categories follow from entry 1 and Total is last; the
    // drawing and copying methods count on this.
    m_aRowLabels = QStringList{rowName} + rows.names;
    m_aColumnLabels = QStringList{columnName} + columns.names;
    // The lines of each cell are appended below in this same order: count, share of the row, share
    // of the column, share of the total.
    m_aValueLabels = QStringList{QStringLiteral("Count")};
    if (m_bPercentInRow)
        m_aValueLabels << QStringLiteral("% of %1").arg(rowName);
    if (m_bPercentInColumn)
        m_aValueLabels << QStringLiteral("% of %1").arg(columnName);
    m_aValueLabels << QStringLiteral("% of Total");

    // Every count in one pass: the students of the group in the year, then each pair of a
    // row and a column (the totals among them).
    const int R = static_cast<int>(rows.names.size());
    const int C = static_cast<int>(columns.names.size());
    CStatisticPlanner planner(m_pDoc->GetDatabase());
    planner.SetScope(global);
    CStatVariable students;
    students.field = QStringLiteral("Student ID");
    students.year = m_nYear;
    const int v = planner.AddVariable(students);
    std::vector<int> rowGroups, columnGroups;
    for (const QString &condition : rows.conditions)
        rowGroups.push_back(planner.AddGroup(condition));
    for (const QString &condition : columns.conditions)
        columnGroups.push_back(planner.AddGroup(condition));
    // Cell 0 has no group and counts all students in scope for the year, which gives the non-valid
    // cases later.
    planner.AddCell({EStatistic::Count, v});
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j)
            planner.AddCell(
                {EStatistic::Count, v, rowGroups[static_cast<size_t>(i)], columnGroups[static_cast<size_t>(j)]});
    if (!planner.Compute()) {
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FailCompute();
    }
    const auto value = [&](int cell) { return static_cast<int>(planner.GetResult(cell).count); };
    // The 1 steps over cell 0. With 3 rows and 4 columns the last pair, i = 2 and j = 3, is cell 1
    // + 2 * 4 + 3 = 12.
    const auto count = [&](int i, int j) { return value(1 + i * C + j); };

    const int all = value(0);
    const int N = count(R - 1, C - 1);
    // Whoever is missing from the total of either variable is non-valid: of 120 students with 110
    // in both totals, 10 remain.
    m_strNonValidCases = QStringLiteral("Non-valid cases:  %1").arg(all - N);

    CReportProgress *pProgress = GetProgress();
    if (pProgress)
        pProgress->BeginStep(R * C, QString());
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) {
            if (pProgress)
                pProgress->Advance(QStringLiteral("Calculating %1 for %2.").arg(columns.names[j], rows.names[i]), 1);
            // The row share divides by the last column, the column share by the last row. With a
            // count of 12, a row total of 48, a column total of 60 and 96 in all, the cell holds
            // 12 and the shares 25, 20 and 12.5.
            const int c = count(i, j);
            m_aCells << QString::number(c);
            if (m_bPercentInRow)
                m_aCells << Share(c, count(i, C - 1));
            if (m_bPercentInColumn)
                m_aCells << Share(c, count(R - 1, j));
            m_aCells << Share(c, N);
        }
    Q_ASSERT(m_aCells.size() == static_cast<qsizetype>(R) * C * g);
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    m_bComputed = TRUE;
    EndCompute();
    return TRUE;
}

// ---------------------------------------------------------------- page

CRect CSurrealCrosstab::FitCrosstabPage(const CRect &rect, BOOL printing)
{
    // The page is cut to a width of 19 to a height of 14 and centred. An area of 1000 by 600 keeps
    // its height and becomes 814 wide, moved in by 93; one of 600 by 700 becomes 442 high, moved
    // down by 129.
    CRect page = rect;
    if (printing)
        page.bottom -= 300;
    const int W = page.Width();
    const int H = page.Height();
    if (H == 0)
        return page;
    constexpr double kRatio = 19.0 / 14.0;
    if (W > H * kRatio) {
        const int w = Trunc(H * kRatio);
        page.left += (W - w) / 2;
        page.right = page.left + w;
    } else {
        const int h = Trunc(W / kRatio);
        page.top += (H - h) / 2;
        page.bottom = page.top + h;
    }
    return page;
}

void CSurrealCrosstab::ComputeRegions(const CRect &page)
{
    const int W = page.Width();
    const int H = page.Height();
    // Each region starts as the whole page and is then trimmed. On a page of 780 by 650 the title
    // ends at 26, the heading at 40 and the column captions at 120; the cells reach from 168 to
    // 631 across, with the row captions to their left and the value labels to their right.
    m_rectTitle = m_rectHeading = m_rectColumnCaptions = m_rectRowCaptions = m_rectCells = m_rectValueLabels = page;
    m_rectTitle.bottom -= H * 24 / 25;
    m_rectHeading.top += H / 25;
    m_rectHeading.bottom -= H * 61 / 65;
    m_rectColumnCaptions.top += H * 4 / 65;
    m_rectColumnCaptions.right -= W / 12;
    m_rectColumnCaptions.bottom -= H * 53 / 65;
    m_rectRowCaptions.top += H * 12 / 65;
    m_rectRowCaptions.right -= W * 102 / 130;
    m_rectCells.left += W * 28 / 130;
    m_rectCells.top += H * 12 / 65;
    m_rectCells.right -= W * 149 / 780;
    m_rectValueLabels.left += W * 631 / 780;
    m_rectValueLabels.top += H * 12 / 65;
    m_rectFooter = CRect();
}

void CSurrealCrosstab::SetRect(const CRect &page, int rows, int columns)
{
    // At least 1, because the remainders below divide by these numbers. Here rows means text
    // lines, the categories times the lines of each.
    m_nRows = std::max(rows, 1);
    m_nColumns = std::max(columns, 1);
    ComputeRegions(page);
    ComputeCellSize(m_nRows, m_nColumns);
    // The leftover pixels go, so the cells fill the area evenly: 530 over 12 lines leaves 2, and
    // 528 is 12 times 44.
    if (const int rest = m_rectCells.Height() % m_nRows; rest > 0)
        m_rectCells.bottom -= rest;
    if (const int rest = m_rectCells.Width() % m_nColumns; rest > 0)
        m_rectCells.right -= rest;
    const int g = std::max(GetValueLineCount(), 1);
    // The row captions stop above the total row, g lines high, and the column captions before the
    // total column; Total is written in the room left over.
    m_rectRowCaptions.bottom = m_rectCells.bottom - g * m_sizeCell.cy;
    m_rectColumnCaptions.left = m_rectCells.left;
    m_rectColumnCaptions.right = m_rectCells.right - m_sizeCell.cx;
    m_rectValueLabels.bottom = m_rectCells.bottom;
}

// ---------------------------------------------------------------- drawing

BOOL CSurrealCrosstab::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (!ComputeBeforeDrawing(*this, pDC, rect, QStringLiteral("Please wait - generating crosstab ..."), kSource))
        return FALSE;
    // A failed computation leaves no table to draw.
    if (!IsComputed() || GetRowCount() == 0 || GetColumnCount() == 0 || GetValueLineCount() == 0)
        return FALSE;
    const CRect page = FitCrosstabPage(rect, pDC->IsPrinting());
    pDC->FillSolidRect(rect, kWhite);
    SetRect(page, GetRowCount() * GetValueLineCount(), GetColumnCount());
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    // Each step runs only if the one before succeeded. The cells paint their shading, so the grid
    // comes after them.
    return DrawTitle(m_rectTitle, pDC) && DrawHeading(m_rectHeading, pDC) && DrawCells(m_rectCells, pDC) &&
                   DrawValueLabels(pDC) && DrawAxisCaptions(pDC) && DrawGrid(pDC)
               ? TRUE
               : FALSE;
}

BOOL CSurrealCrosstab::DrawTitle(CRect rect, CDC *pDC)
{
    return CReport::DrawTitle(rect, pDC, QStringLiteral("%1, %2").arg(GetName()).arg(m_nYear));
}

BOOL CSurrealCrosstab::DrawHeading(CRect rect, CDC *pDC)
{
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    if (!DrawHeadingText(rect, pGroup ? pGroup->GetName() : QString(), rect.Height(), rect.Height() * 100 / 225, pDC))
        return NoFont();
    return TRUE;
}

BOOL CSurrealCrosstab::DrawCells(CRect rect, CDC *pDC)
{
    const int g = GetValueLineCount();
    const int R = GetRowCount();
    const int C = GetColumnCount();
    const int L = std::max(CReport::GetLongestTextLength(m_aCells), 1);
    const int Hc = rect.Height();
    // A character is reckoned as 1.3 font widths. With a cell of 120 by 44, texts of 6 characters
    // and an area 528 high, the width is 13 and the height 39, cut to 35; as 13 is below 35 * 100
    // / 225 = 15, the height becomes 29.
    int fw = Trunc(0.9 * m_sizeCell.cx / (L * 1.3));
    int fh = Trunc(0.9 * m_sizeCell.cy);
    if (Hc / 15 < fh)
        fh = Hc / 15;
    if (const int limit = Trunc(Hc * 0.9 / 15 * 100 / 225); limit < fw)
        fw = limit;
    if (fw < fh * 100 / 225)
        fh = fw * 225 / 100;
    else
        fw = fh * 100 / 225;

    CDCStateGuard saved(pDC);
    pDC->SetTextColor(kBlack);
    CBrush shade(kShade);
    if (!shade.HasHandle())
        return FALSE;
    // Only the first line of each category, the count, is shaded; this has to come before the
    // texts, which it would cover.
    for (int p = 0; p < R; ++p)
        for (int c = 0; c < C; ++c)
            pDC->FillRect(GetCellRect(p * g, c), &shade);
    for (int p = 0; p < R; ++p)
        for (int k = 0; k < g; ++k)
            for (int c = 0; c < C; ++c)
                DrawCellText(GetCell(p, c, k), fw, fh, p * g + k, c, pDC);
    return TRUE;
}

BOOL CSurrealCrosstab::DrawValueLabels(CDC *pDC)
{
    const CRect &V = m_rectValueLabels;
    const int g = GetValueLineCount();
    const int L = std::max(CReport::GetLongestTextLength(m_aValueLabels), 1);
    int fw = Trunc(Trunc(V.Width() * (1 - 0.1 * 2)) / (L * 1.3));
    int fh = Trunc(GetCellRect(0, 0).Height() * 0.9);
    if (fh <= fw * 225 / 100)
        fw = fh * 100 / 225;
    else
        fh = fw * 225 / 100;
    CFont font;
    if (!font.CreateFont(fh, fw, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return NoFont();
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetTextColor(kBlack);
    // The labels repeat for each category, which q % g gives; half the font height is taken off
    // because the text hangs from its top.
    for (int q = 0; q < GetRowCount() * g; ++q)
        pDC->TextOut(V.left + Trunc(V.Width() * 0.1), GetCellRect(q, 0).CenterPoint().y - fh / 2,
                     m_aValueLabels.value(q % g));
    return TRUE;
}

BOOL CSurrealCrosstab::DrawAxisCaptions(CDC *pDC)
{
    const int R = GetRowCount();
    const int C = GetColumnCount();
    const int g = GetValueLineCount();
    const CRect &cc = m_rectColumnCaptions;
    const CRect &rc = m_rectRowCaptions;
    CRect barColumn = cc;
    barColumn.top += cc.Height() * 31 / 40;
    // Taken before the bar is widened below, so the total column starts at the edge of the caption
    // area.
    const CRect totalColumn(barColumn.right, barColumn.top, m_rectCells.right, barColumn.bottom);
    CRect columnArea(cc.left, cc.top, cc.right, barColumn.top);
    columnArea.bottom -= columnArea.Height() / 20;
    CRect barRow = rc;
    barRow.left += rc.Width() * 72 / 80;
    const CRect totalRow(rc.left, barRow.bottom, barRow.right, m_rectCells.bottom);
    CRect rowArea(rc.left, rc.top, barRow.left, rc.bottom);
    rowArea.OffsetRect(-rowArea.Width() / 20, 0);

    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    CBrush black(kBlack);
    if (!black.HasHandle())
        return FALSE;
    pDC->SelectStockObject(NULL_PEN);

    // The black bars with the variables' names in white.
    barColumn.right += pDC->GetDeviceCaps(LOGPIXELSX) * 2 / 96;
    pDC->FillRect(barColumn, &black);
    barRow.bottom += pDC->GetDeviceCaps(LOGPIXELSY) * 2 / 96;
    pDC->FillRect(barRow, &black);
    pDC->SetTextColor(kWhite);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    {
        CFont font;
        if (!font.CreateFont(barColumn.Height() * 9 / 10, barColumn.Height() * 900 / 2250, 0, 0, FW_BOLD, 0, 0, 0, 0, 0,
                             0, 0, 0, kFace))
            return NoFont();
        pDC->SelectObject(&font);
        pDC->TextOut(barColumn.CenterPoint().x, barColumn.top, m_aColumnLabels.value(0));
        // This font lives in its own block and has to be out of the device context before it is
        // destroyed at the block's end.
        pDC->SelectStockObject(SYSTEM_FONT);
    }
    {
        CFont font;
        if (!font.CreateFont(barRow.Width() * 9 / 10, barRow.Width() * 900 / 2250, 900, 900, FW_BOLD, 0, 0, 0, 0, 0, 0,
                             0, 0, kFace))
            return NoFont();
        pDC->SelectObject(&font);
        pDC->TextOut(barRow.left, barRow.CenterPoint().y, m_aRowLabels.value(0));
        pDC->SelectStockObject(SYSTEM_FONT);
    }

    // "Total" upright over the total column and beside the total row.
    pDC->SetTextColor(kBlack);
    {
        // 5 is the length of the word Total. The smaller of the two areas decides, so one font
        // fits both: a width of 100 gives 15, a height of 18 gives 16, and 16 * 100 / 225 brings
        // the width down to 7.
        int w = Trunc(std::min(totalRow.Width(), totalColumn.Width()) / 5 / 1.3);
        int h = Trunc(std::min(totalRow.Height(), totalColumn.Height()) * 0.9);
        if (h < w * 225 / 100)
            w = h * 100 / 225;
        else
            h = w * 225 / 100;
        CFont font;
        if (!font.CreateFont(h, w, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
            return NoFont();
        pDC->SelectObject(&font);
        const QString total = QStringLiteral("Total");
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(totalColumn.CenterPoint().x, totalColumn.CenterPoint().y - h / 2, total);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(totalRow.left + Trunc(totalRow.Width() * 9.0 / 10.0), totalRow.CenterPoint().y - h / 2, total);
        pDC->SelectStockObject(SYSTEM_FONT);
    }

    // The categories: column captions rising at 20 degrees, row captions level.
    const int S = Trunc(columnArea.Height() / std::sin(20.0 * M_PI / 180.0));
    // Starts at 1 and takes C - 1 entries, which leaves out the variable's name and Total.
    const int Lc = std::max(GetLongestTextLength(m_aColumnLabels.mid(1, C - 1)), 1);
    const int Lr = std::max(GetLongestTextLength(m_aRowLabels.mid(1, R - 1)), 1);
    int fw = std::min(Trunc(S / (Lc * 1.3)), Trunc(rowArea.Width() / (Lr * 1.3)));
    int fh = rowArea.Height() / 15;
    if (fh < fw * 225 / 100)
        fw = fh * 100 / 225;
    else
        fh = fw * 225 / 100;
    CFont slanted;
    CFont level;
    if (!slanted.CreateFont(fh, fw, 200, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace) ||
        !level.CreateFont(fh, fw, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return NoFont();
    std::vector<int> starts;
    QStringList columnNames;
    for (int c = 0; c < C - 1; ++c) {
        starts.push_back(GetCellRect(0, c).CenterPoint().x);
        columnNames << m_aColumnLabels.value(c + 1);
    }
    pDC->SelectObject(&slanted);
    if (!DrawRisingCaptionTexts(columnNames, QStringList(), starts, columnArea.bottom, Trunc(S / 1.3), m_sizeCell.cx,
                                rowArea.Height() / 15 * 4 / 5, pDC))
        return NoFont();
    pDC->SelectObject(&level);
    std::vector<CCaptionRoom> rooms;
    QStringList rowNames;
    for (int p = 0; p < R - 1; ++p) {
        // The first of the category's g lines; the room reaches down over all of them, so the name
        // is placed for the whole block.
        const int top = GetCellRect(p * g, 0).top;
        rooms.push_back({CRect(rc.left, top, rowArea.right, top + m_sizeCell.cy * g), FALSE});
        rowNames << m_aRowLabels.value(p + 1);
    }
    if (!DrawRowCaptionTexts(rowNames, rooms, fh, rowArea.Height() / 15 * 4 / 5, pDC))
        return NoFont();
    // The fonts were declared after the guard and are destroyed before it, so they cannot wait for
    // the guard to take them out of the device context.
    pDC->SelectStockObject(SYSTEM_FONT);
    return TRUE;
}

BOOL CSurrealCrosstab::DrawGrid(CDC *pDC)
{
    const int R = GetRowCount();
    const int C = GetColumnCount();
    const int g = GetValueLineCount();
    const int n = R * g;
    CPen thin(PS_SOLID, 1, kBlack);
    // Both thick lines are 3/96 inch wide, reckoned with the resolution across for the upright one
    // and down for the level one, so they match on a device whose resolutions differ.
    CPen thickVertical(PS_SOLID, pDC->GetDeviceCaps(LOGPIXELSX) * 3 / 96, kBlack);
    CPen thickHorizontal(PS_SOLID, pDC->GetDeviceCaps(LOGPIXELSY) * 3 / 96, kBlack);
    if (!thin.HasHandle() || !thickVertical.HasHandle() || !thickHorizontal.HasHandle())
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&thin);
    for (int p = 0; p < R - 1; ++p) {
        const CRect first = GetCellRect(p * g, 0);
        pDC->MoveTo(first.left, first.top);
        pDC->LineTo(GetCellRect(p * g, C - 1).right - 2, first.top);
    }
    for (int c = 0; c < C - 1; ++c) {
        const CRect top = GetCellRect(0, c);
        pDC->MoveTo(top.left, top.top);
        pDC->LineTo(top.left, GetCellRect(n - 1, c).bottom);
    }
    // The thick lines come last, over the ends of the thin ones, and set off the total column and
    // the total row.
    pDC->SelectObject(&thickVertical);
    const CRect totalTop = GetCellRect(0, C - 1);
    pDC->MoveTo(totalTop.left, totalTop.top);
    pDC->LineTo(totalTop.left, GetCellRect(n - 1, C - 1).bottom - 2);
    pDC->SelectObject(&thickHorizontal);
    const CRect totalLeft = GetCellRect((R - 1) * g, 0);
    pDC->MoveTo(totalLeft.left, totalLeft.top);
    pDC->LineTo(GetCellRect((R - 1) * g, C - 1).right - 1, totalLeft.top);
    return TRUE;
}
