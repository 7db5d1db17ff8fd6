// The "Frequency Table" report: how many students are in each category of one variable.

#include "app/tables/FrequencyTable.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/StatisticPlanner.h"
#include "app/groups/Filter.h"
#include "app/groups/StatisticDisplay.h"
#include "app/tables/TableCommon.h"
#include "platform/base/Archive.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

#include <cmath>
#include <limits>

// Counts the students of one year in each category of a variable and shows the counts with plain,
// valid and running percentages. Compute asks a planner for the counts and fills two forms of the
// result: m_aRows, the numbers that the drawing methods use, and m_aTexts, the grid that is stored
// and copied to the clipboard. Loading reads only the grid, so Serialize rebuilds the rows from
// it. Draw makes sure a result exists, lays out the page with SetRect, then runs the drawing
// steps, which depend on that layout and on the four bottom rows coming last.
JOV_IMPLEMENT_SERIAL(CFrequencyTable, CReport, 0)

using namespace TableCommon;

namespace {

const QString kSource = QStringLiteral("FrequencyTable");
// NaN marks a share that has no whole to be measured against. It compares unequal even to itself,
// so it has to be tested with std::isnan.
constexpr double kNoShare = std::numeric_limits<double>::quiet_NaN();

// count × 100 / whole; NaN without a whole.
double Share(int count, int whole)
{
    if (whole == 0)
        return kNoShare;
    // The 100.0 moves the arithmetic to double before the division: 1 of 3 gives 33.33, where
    // whole numbers would give 33.
    return count * 100.0 / whole;
}

// The share as the cell, the drawing and the text version show it: one decimal by the
// display rule; the mark without a whole.
QString ShareText(double share)
{
    return std::isnan(share) ? QString(TableCommon::kTooSmall) : CStatisticDisplay::Format(share, 1);
}

// Goes back from ShareText to a number. Text that is not a number, including an empty cell,
// becomes NaN, so a share without a whole survives storing and loading. Only the displayed decimal
// comes back: 33.333 stored as "33.3" returns as 33.3.
double ParseShare(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : kNoShare;
}

// Logs the failure and returns FALSE, so a drawing method can end with this call as its own
// result.
BOOL NoFont()
{
    CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
    return FALSE;
}

// The drawn captions of the last four rows, in the fixed order valid total, missing, not
// applicable, total. The grid words them differently and spreads them over two columns, so they
// cannot be read back from it.
const QString kBottomLabels[] = {QStringLiteral("Valid Total"), QStringLiteral("Missing"), QStringLiteral("N.A."),
                                 QStringLiteral("Total")};

} // namespace

CFrequencyTable::CFrequencyTable()
{
    // Virtual calls in a constructor stop at the class being constructed, so this takes the
    // version of CFrequencyTable even if a class were derived from it.
    m_nStoredVersion = GetClassDataVersion();
}

CFrequencyTable::~CFrequencyTable() = default;

// Reads the grid, which is held column after column: the cell is at column * M + row, with M the
// number of text rows including the heading row. Positions outside the grid give an empty string.
QString CFrequencyTable::GetText(int column, int row) const
{
    const int M = GetTextRowCount();
    if (column < 0 || column >= kTextColumns || row < 0 || row >= M)
        return {};
    return m_aTexts.value(static_cast<qsizetype>(column) * M + row);
}

// ---------------------------------------------------------------- stored record

void CFrequencyTable::Serialize(CArchive &ar)
{
    // The base record comes first, then year, variable and texts. Loading must read in exactly the
    // order of storing, or all that follows in the archive is misread.
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nYear << m_nVariable;
        WriteStrings(ar, m_aTexts);
    } else {
        ar >> m_nYear >> m_nVariable;
        ReadStrings(ar, m_aTexts);
        // The rows are not stored, so they are derived from the texts just read.
        RowsFromTexts();
    }
}

// Rebuilds the rows from the stored grid. Text row 0 holds the headings, so record q comes from
// text row q + 1. With three categories M is 8 and n is 7: records 0 to 2 are categories and 3 to
// 6 the bottom rows.
void CFrequencyTable::RowsFromTexts()
{
    m_aRows.clear();
    const int M = GetTextRowCount();
    // A grid that cannot hold the four bottom rows and a category is computed again.
    if (M < 6 || m_aTexts.size() != static_cast<qsizetype>(M) * kTextColumns) {
        // Leaves the report without rows and marked as not computed, instead of reading cells at
        // wrong positions.
        m_bComputed = FALSE;
        return;
    }
    const int n = M - 1;
    for (int q = 0; q < n; ++q) {
        CFrequencyRow row;
        const int t = q + 1;
        // Category names come from text column 1; the last four records take the fixed captions,
        // the first of them at q = n - 4.
        row.m_strLabel = q < n - 4 ? GetText(1, t) : kBottomLabels[q - (n - 4)];
        row.m_nCount = GetText(2, t).toInt();
        row.m_dPercent = ParseShare(GetText(3, t));
        row.m_dValidPercent = ParseShare(GetText(4, t));
        row.m_dCumulativePercent = ParseShare(GetText(5, t));
        m_aRows.push_back(row);
    }
    // The valid total's record holds the last running share, as a computation leaves it.
    m_aRows[static_cast<size_t>(n - 4)].m_dValidPercent = m_aRows[static_cast<size_t>(n - 5)].m_dCumulativePercent;
}

// ---------------------------------------------------------------- report interface

void CFrequencyTable::FillHeaderInfo()
{
    // Emptied first, so that a repeated call does not list the variable twice.
    m_headerInfo.m_aVariables.clear();
    m_headerInfo.m_strQuestion = QStringLiteral("How many in each category of this variable?");
    m_headerInfo.m_strYear = QString::number(m_nYear);
    if (const CDatabaseDesc *pDictionary = GetDictionary())
        m_headerInfo.m_aVariables << pDictionary->GetColName(m_nVariable);
    CReport::FillHeaderInfo();
}

std::unique_ptr<CReport> CFrequencyTable::Duplicate()
{
    auto pCopy = std::make_unique<CFrequencyTable>();
    CopyTo(pCopy.get());
    pCopy->m_nVariable = m_nVariable;
    pCopy->m_nYear = m_nYear;
    pCopy->m_aTexts = m_aTexts;
    // The copy gets the texts but not the rows, so it is marked as not computed; Draw refuses to
    // work without rows.
    pCopy->m_bComputed = FALSE;
    return pCopy;
}

// The report depends on a variable in two ways: as the one it tabulates, or through the condition
// of the current global group.
BOOL CFrequencyTable::UsesVariable(int column)
{
    if (column == m_nVariable)
        return TRUE;
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    return pGlobal && pGlobal->UsesColumn(column) ? TRUE : FALSE;
}

QString CFrequencyTable::GetClipboardText() const
{
    // Title line first, then one line per text row, heading row included. A tab follows each cell,
    // the last one too, so the columns stay aligned where cells are empty.
    QString text = GetTitle() + QStringLiteral("\n");
    for (int r = 0; r < GetTextRowCount(); ++r) {
        for (int c = 0; c < kTextColumns; ++c)
            text += GetText(c, r) + QStringLiteral("\t");
        text += QStringLiteral("\n");
    }
    return text;
}

void CFrequencyTable::CopyToClipboard(QSize clientSize)
{
    CopyPictureAndText(RenderImage(clientSize), GetClipboardText());
}

// ---------------------------------------------------------------- computation

BOOL CFrequencyTable::FailCompute()
{
    // Shared exit for a computation that stops early: it closes what BeginCompute opened and
    // leaves the report marked as not computed.
    EndCompute();
    m_bComputed = FALSE;
    return FALSE;
}

BOOL CFrequencyTable::Compute()
{
    // Without available data this reports success and returns before anything is cleared, so an
    // earlier result stays in place.
    if (!CheckDataAvailable())
        return TRUE;
    // From here on the old result is gone; every later failure leaves both forms empty, because
    // they are filled only after the counts have arrived.
    m_aTexts.clear();
    m_aRows.clear();
    CDatabaseDesc *pDictionary = GetDictionary();
    CColumnDesc desc;
    if (!pDictionary || !m_pDoc || !pDictionary->GetColumnDesc(m_nVariable, desc))
        return FALSE;
    if (!BeginCompute())
        return FailCompute();
    const QString global = GetGlobalWhereClause();
    // This class has its own m_nYear, which hides the base class's field of the same name, so the
    // base's copy has to be set explicitly.
    CReport::m_nYear = m_nYear;
    if (desc.GetType() != CT_CATEGORY)
        return FailCompute();

    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> groups;
    // Collects the groups of this variable. Their order becomes the order of the category rows,
    // and so decides the running percentages.
    m_pDoc->m_filters.GetVariableFilters(groups, visible, m_nVariable, TRUE);
    QStringList names;
    QStringList conditions;
    QString missing;
    QString notApplicable;
    bool foundMissing = false;
    bool foundNotApplicable = false;
    for (const CFilter *pGroup : groups) {
        // The cast relies on the call above delivering only CVariableFilter objects. The two state
        // groups are kept apart from the categories, since their rows have fixed places at the
        // bottom; groups in other states are skipped.
        switch (static_cast<const CVariableFilter *>(pGroup)->GetState()) {
        case VS_CATEGORY:
            names << pGroup->GetName();
            conditions << pGroup->GetWhereClause(pDictionary);
            break;
        case VS_CATEGORY_MISSING:
            missing = pGroup->GetWhereClause(pDictionary);
            foundMissing = true;
            break;
        case VS_CATEGORY_NA:
            notApplicable = pGroup->GetWhereClause(pDictionary);
            foundNotApplicable = true;
            break;
        default: break;
        }
    }
    // The categories and the four bottom rows, whichever state groups are shown.
    const int k = static_cast<int>(names.size());
    // Two categories give n = 6 records and M = 7 text rows, the extra one for the headings.
    const int n = k + 4;
    const int M = n + 1;
    // The limit applies to the records including the four bottom rows, so the variable itself may
    // have at most kMaxGroups - 4 categories.
    if (n > kMaxGroups) {
        ShowUserMessage(QStringLiteral("The variable you have selected contains too many categories.\nYou can not "
                                       "have more than %1 categories.\nData can not be fully computed.")
                            .arg(kMaxGroups),
                        kSource, __LINE__);
        return FailCompute();
    }
    // Both conditions are needed for the bottom rows and for the total, so the computation ends
    // here if either group was not found.
    if (!foundMissing || !foundNotApplicable)
        return FailCompute();
    // At least one category is required further down, where the valid total takes its share from
    // record k - 1.
    if (k == 0) {
        EndCompute();
        ShowNoValidDataError();
        return FALSE;
    }

    // Every count in one pass over the group's students of the year.
    CStatisticPlanner planner(m_pDoc->GetDatabase());
    // The global group's condition limits all the counts, so the percentages are shares within
    // that group.
    planner.SetScope(global);
    CStatVariable students;
    students.field = QStringLiteral("Student ID");
    students.year = m_nYear;
    const int v = planner.AddVariable(students);
    // Appending in this order fixes the cell numbers read below: 0 to k - 1 are the categories, k
    // is missing and k + 1 not applicable. Changing it would put counts in the wrong rows.
    conditions << missing << notApplicable;
    for (const QString &condition : conditions)
        planner.AddCell({EStatistic::Count, v, planner.AddGroup(condition)});
    CReportProgress *pProgress = GetProgress();
    if (pProgress)
        pProgress->BeginStep(M, QStringLiteral("Processing ..."));
    if (!planner.Compute()) {
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FailCompute();
    }
    // Reads a finished count by its cell number, so it may be used only after planner.Compute has
    // succeeded.
    const auto count = [&](int cell) { return static_cast<int>(planner.GetResult(cell).count); };

    int V = 0;
    for (int i = 0; i < k; ++i)
        V += count(i);
    const int cm = count(k);
    const int ca = count(k + 1);
    // The total is the sum of the listed groups, not a separate query. With categories of 30 and
    // 50, 15 missing and 5 not applicable, V is 80 and T is 100.
    const int T = V + cm + ca;

    m_aRows.assign(static_cast<size_t>(n), CFrequencyRow());
    int S = 0;
    for (int i = 0; i < k; ++i) {
        if (pProgress)
            pProgress->Advance(QStringLiteral("Calculating %1 ").arg(names[i]), 1);
        const int c = count(i);
        S += c;
        CFrequencyRow &row = m_aRows[static_cast<size_t>(i)];
        row.m_strLabel = names[i];
        row.m_nCount = c;
        // Percent is measured against T, the other two against V. In the example of 30 and 50 out
        // of 80 valid and 100 in total, the first row gets 30, 37.5 and 37.5, the second 50, 62.5
        // and 100. If V is 0, the last two are NaN.
        row.m_dPercent = Share(c, T);
        row.m_dValidPercent = Share(c, V);
        row.m_dCumulativePercent = Share(S, V);
    }
    const int bottomCounts[] = {V, cm, ca, T};
    for (int b = 0; b < 4; ++b) {
        CFrequencyRow &row = m_aRows[static_cast<size_t>(k + b)];
        row.m_strLabel = kBottomLabels[b];
        row.m_nCount = bottomCounts[b];
        // The total row is set to 100 directly, so it shows 100 even when T is 0 and the other
        // shares have no whole.
        row.m_dPercent = b == 3 ? 100.0 : Share(bottomCounts[b], T);
    }
    // The last category's running sum equals V, so this is 100, or NaN when there are no valid
    // students.
    m_aRows[static_cast<size_t>(k)].m_dValidPercent = m_aRows[static_cast<size_t>(k - 1)].m_dCumulativePercent;

    // The grid, column after column.
    for (int i = 0; i < kTextColumns * M; ++i)
        m_aTexts << QString();
    // Writes by position, which is why the list is first filled with empty strings for all cells.
    // With M = 7, column 2 of row 2 is entry 2 * 7 + 2 = 16.
    const auto set = [&](int column, int row, const QString &text) { m_aTexts[column * M + row] = text; };
    set(2, 0, QStringLiteral("Frequency"));
    set(3, 0, QStringLiteral("Percent"));
    set(4, 0, QStringLiteral("Valid (%)"));
    set(5, 0, QStringLiteral("Cumulative (%)"));
    set(0, 1, QStringLiteral("Valid"));
    for (int i = 0; i < k; ++i) {
        const CFrequencyRow &row = m_aRows[static_cast<size_t>(i)];
        set(1, i + 1, row.m_strLabel);
        set(2, i + 1, QString::number(row.m_nCount));
        set(3, i + 1, ShareText(row.m_dPercent));
        set(4, i + 1, ShareText(row.m_dValidPercent));
        set(5, i + 1, ShareText(row.m_dCumulativePercent));
    }
    const QString bottomNames[] = {QStringLiteral("Total"), QStringLiteral("Missing"), QStringLiteral("N. A."),
                                   QStringLiteral("Total")};
    for (int b = 0; b < 4; ++b) {
        // The bottom rows take the last four text rows; with M = 7 these are rows 3 to 6.
        const int t = M - 4 + b;
        set(0, t, bottomNames[b]);
        set(2, t, QString::number(bottomCounts[b]));
        set(3, t, b == 3 ? QStringLiteral("100.0") : ShareText(m_aRows[static_cast<size_t>(k + b)].m_dPercent));
    }
    set(1, M - 4, QStringLiteral("Valid"));
    set(4, M - 4, QStringLiteral("100.0"));

    m_dtLastComputed = COleDateTime::GetCurrentTime();
    // Set only once both the rows and the grid are complete.
    m_bComputed = TRUE;
    EndCompute();
    return TRUE;
}

// ---------------------------------------------------------------- page

void CFrequencyTable::SetRect(const CRect &page, int rows, int columns)
{
    // An all-zero page leaves the previous layout unchanged.
    if (page.left == 0 && page.top == 0 && page.right == 0 && page.bottom == 0)
        return;
    // At least one row and one column, because both numbers are used as divisors below.
    m_nRows = std::max(rows, 1);
    m_nColumns = std::max(columns, 1);
    ComputeRegions(page);
    m_rectCells.bottom = page.bottom;
    // Gives the row captions a third more width at the cells' expense: with a width of 90, the
    // border between them moves 30 to the right.
    const int wr = m_rectRowCaptions.Width();
    m_rectCells.left += wr / 3;
    m_rectRowCaptions.right += wr / 3;
    const int hc = m_rectColumnCaptions.Height();
    // Halves the height of the column captions and moves the cells and row captions up by the same
    // amount, so no gap opens under the headings.
    m_rectCells.OffsetRect(0, -hc / 2);
    m_rectRowCaptions.OffsetRect(0, -hc / 2);
    m_rectColumnCaptions.bottom -= hc / 2;
    ComputeCellSize(m_nRows, m_nColumns);
    // Trims the height to a whole multiple of the rows, and the width below likewise: 205 units
    // for 10 rows become 200. The captions are cut along with the cells so that their edges still
    // meet.
    if (const int rest = m_rectCells.Height() % m_nRows; rest > 0) {
        m_rectCells.bottom -= rest;
        m_rectRowCaptions.bottom = m_rectCells.bottom;
    }
    if (const int rest = m_rectCells.Width() % m_nColumns; rest > 0) {
        m_rectColumnCaptions.right -= rest;
        m_rectCells.right -= rest;
    }
    // The row captions' bar spans the category rows only.
    m_rectRowCaptions.bottom = m_nRows > 4 ? GetCellRect(m_nRows - 5, 0).bottom : m_rectCells.top;
}

// ---------------------------------------------------------------- drawing

BOOL CFrequencyTable::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (!ComputeBeforeDrawing(*this, pDC, rect, QStringLiteral("Please wait - generating frequency table ..."),
                              kSource))
        return FALSE;
    // Four bottom rows and at least one category; the drawing steps address row R - 5 without
    // checking.
    if (m_aRows.size() < 5)
        return FALSE;
    const CRect page = FitTablePage(rect, pDC->IsPrinting());
    pDC->FillSolidRect(rect, kWhite);
    // Must come before the drawing steps, which take their rectangles and the cell size from this
    // layout. The four columns are count, percent, valid percent and cumulative percent.
    SetRect(page, static_cast<int>(m_aRows.size()), 4);
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    // The steps run in this order and stop at the first failure. The grid comes last, so its rules
    // lie on top of the shading and the captions.
    return DrawTitle(m_rectTitle, pDC) && DrawHeading(m_rectHeading, pDC) && DrawCells(m_rectCells, pDC) &&
                   DrawColumnHeadings(pDC) && DrawRowCaptions(pDC) && DrawGrid(pDC)
               ? TRUE
               : FALSE;
}

BOOL CFrequencyTable::DrawTitle(CRect rect, CDC *pDC)
{
    // Uses the middle three fifths of the height: of 50 units, 10 are left free above and below
    // and the font is 30 high.
    const int fifth = rect.Height() / 5;
    rect.top += fifth;
    rect.bottom -= fifth;
    CFont font;
    if (!font.CreateFont(rect.Height(), 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return NoFont();
    // Declared after the font and therefore destroyed before it; the other drawing methods keep
    // the same order for their first fonts, pens and brushes.
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    pDC->TextOut(rect.CenterPoint().x, rect.top + tm.tmHeight + tm.tmInternalLeading,
                 QStringLiteral("%1, %2").arg(GetName()).arg(m_nYear));
    return TRUE;
}

BOOL CFrequencyTable::DrawHeading(CRect rect, CDC *pDC)
{
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    // Without a current global group the heading is drawn with an empty text.
    if (!DrawHeadingText(rect, pGroup ? pGroup->GetName() : QString(), rect.Height() / 3, 0, pDC))
        return NoFont();
    return TRUE;
}

BOOL CFrequencyTable::DrawCells(CRect rect, CDC *pDC)
{
    const int R = static_cast<int>(m_aRows.size());
    int largest = 0;
    for (const CFrequencyRow &row : m_aRows)
        largest = std::max(largest, row.m_nCount);
    // At least five characters, the length of "100.0", so that the percentages fit as well as the
    // largest count.
    const int L = std::max<int>(static_cast<int>(QString::number(largest).size()), 5);
    // Finds one text size for all cells. The height is limited to 90 % of a row and a fifteenth of
    // the cell area, then height and width are brought to the ratio 2.25 to 1 by reducing the
    // larger one. Cells of 140 by 30 in an area 600 high, with L = 5, start at width 19 and height
    // 27 and end at 12 by 27.
    int fw = Trunc((1 - 0.1) * m_sizeCell.cx / (L * 1.3));
    int fh = Trunc(m_sizeCell.cy * 0.9);
    if (rect.Height() / 15 < fh)
        fh = rect.Height() / 15;
    if (fw * 225 / 100 < fh)
        fh = fw * 225 / 100;
    else
        fw = fh * 100 / 225;

    CDCStateGuard saved(pDC);
    pDC->SetTextColor(kBlack);
    CBrush shade(kShade);
    if (!shade.HasHandle())
        return FALSE;
    for (int q = 0; q < R; ++q) {
        // The valid total row is shaded in three columns and the total row in two, matching the
        // columns that hold a value there. The shading is painted before the text, which would
        // otherwise be covered.
        const int shaded = q == R - 4 ? 3 : q == R - 1 ? 2 : 0;
        for (int c = 0; c < shaded; ++c)
            pDC->FillRect(GetCellRect(q, c), &shade);
        const CFrequencyRow &row = m_aRows[static_cast<size_t>(q)];
        DrawCellText(QString::number(row.m_nCount), fw, fh, q, 0, pDC);
        DrawCellText(ShareText(row.m_dPercent), fw, fh, q, 1, pDC);
        // Valid percentages go down to the valid total row, running percentages only to the last
        // category.
        if (q < R - 3)
            DrawCellText(ShareText(row.m_dValidPercent), fw, fh, q, 2, pDC);
        if (q < R - 4)
            DrawCellText(ShareText(row.m_dCumulativePercent), fw, fh, q, 3, pDC);
    }
    return TRUE;
}

BOOL CFrequencyTable::DrawColumnHeadings(CDC *pDC)
{
    const QString first[] = {QStringLiteral("Count"), QStringLiteral("Percent"), QStringLiteral("Valid"),
                             QStringLiteral("Cumulative")};
    const QString second[] = {QString(), QString(), QStringLiteral("Percent"), QStringLiteral("Percent")};
    CRect S = m_rectColumnCaptions;
    S.bottom -= S.Height() / 10;
    // "Cumulative" is the longest heading word, so its length sets the character width for all
    // four columns.
    const int L = static_cast<int>(first[3].size());
    int fw = Trunc(GetCellRect(0, 0).Width() / (L * 1.3));
    // Two lines of 7/24 each take 14/24 of the height, which leaves room above the tenth kept free
    // at the bottom.
    int fh = m_rectColumnCaptions.Height() * 7 / 24;
    if (fw * 225 / 100 < fh)
        fh = fw * 225 / 100;
    else
        fw = fh * 100 / 225;
    CFont font;
    if (!font.CreateFont(fh, fw, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
    pDC->SetTextColor(kBlack);
    for (int c = 0; c < 4; ++c) {
        const int x = GetCellRect(0, c).CenterPoint().x;
        // One-line headings stand on the lower line, level with the second word of the two-line
        // ones.
        if (second[c].isEmpty()) {
            pDC->TextOut(x, S.bottom, first[c]);
        } else {
            pDC->TextOut(x, S.bottom - fh, first[c]);
            pDC->TextOut(x, S.bottom, second[c]);
        }
    }
    return TRUE;
}

BOOL CFrequencyTable::DrawRowCaptions(CDC *pDC)
{
    const int R = static_cast<int>(m_aRows.size());
    const CRect bar = GetRowAxisBar();
    CRect A = m_rectRowCaptions;
    A.right = bar.left;
    A.OffsetRect(-A.Width() / 20, 0);
    QStringList labels;
    for (const CFrequencyRow &row : m_aRows)
        labels << row.m_strLabel;
    const int L = std::max(GetLongestTextLength(labels), 1);
    const int h = m_sizeCell.cy;
    const int Hc = m_rectCells.Height();
    // The character width is the smallest of three limits: the longest label in the caption width,
    // 90 % of the row height, and a fifteenth of the cell area's height. The divisor 3375 is 15 *
    // 225, so an area 600 high allows width 17 and height 38.
    int fw = Trunc(A.Width() / (L * 1.3));
    if (Trunc(h * 0.9) < fw * 225 / 100)
        fw = Trunc(h * 0.9) * 100 / 225;
    if (Hc / 15 < fw * 225 / 100)
        fw = Hc * 100 / 3375;
    const int fh = fw * 225 / 100;

    CFont normal;
    if (!normal.CreateFont(fh, fw, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return NoFont();
    CDCStateGuard saved(pDC);
    pDC->SetTextColor(kBlack);
    std::vector<CCaptionRoom> rooms;
    for (int q = 0; q < R; ++q) {
        const CRect cell = GetCellRect(q, 0);
        // The vertical bar stands beside the category rows only, so the captions of the bottom
        // rows may extend across its width.
        const bool bottom = q >= R - 4;
        rooms.push_back({CRect(m_rectRowCaptions.left, cell.top, bottom ? A.right + bar.Width() : A.right, cell.bottom),
                         q == R - 4 || q == R - 1 ? TRUE : FALSE});
    }
    pDC->SelectObject(&normal);
    // The readable size, where the labels need one, goes no larger than the cells' text.
    if (!DrawRowCaptionTexts(labels, rooms, fh, Hc / 15 * 4 / 5, pDC))
        return NoFont();

    // Three pixels at 96 dots per inch, scaled to the device: 9 at 300. The bar is lengthened by
    // the same halves that DrawGrid uses for its thick rules, so their ends line up. Subtracting t
    // / 2 from t keeps the full thickness when t is odd.
    const int t = pDC->GetDeviceCaps(LOGPIXELSY) * 3 / 96;
    CRect filled = bar;
    filled.top -= t / 2;
    filled.bottom += t - t / 2;
    CBrush black(kBlack);
    if (!black.HasHandle())
        return FALSE;
    pDC->FillRect(filled, &black);

    const QString name =
        QStringLiteral("Valid %1").arg(GetDictionary() ? GetDictionary()->GetColName(m_nVariable) : QString());
    // The name runs up the bar, so the bar's height limits the length of the text and its width
    // limits the letter height.
    int vw = Trunc(bar.Height() / (std::max<int>(static_cast<int>(name.size()), 1) * 1.3));
    int vh = Trunc(bar.Width() * 0.8);
    if (vw * 225 / 100 < vh)
        vh = vw * 225 / 100;
    else
        vw = vh * 100 / 225;
    CFont upward;
    // Font angles are in tenths of a degree, so 900 turns the text upward by 90 degrees.
    if (!upward.CreateFont(vh, vw, 900, 900, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace))
        return NoFont();
    pDC->SelectObject(&upward);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SetTextColor(kWhite);
    // With upward text the top of the letters faces left, so starting half a letter height left of
    // the centre puts the name in the middle of the bar.
    pDC->TextOut(bar.CenterPoint().x - vh / 2, bar.CenterPoint().y, name);
    // This font is declared after the state guard and is destroyed before it, so it has to be
    // taken out of the device context here.
    pDC->SelectStockObject(SYSTEM_FONT);
    return TRUE;
}

BOOL CFrequencyTable::DrawGrid(CDC *pDC)
{
    const int R = static_cast<int>(m_aRows.size());
    const int tx = pDC->GetDeviceCaps(LOGPIXELSX) * 3 / 96;
    const int ty = pDC->GetDeviceCaps(LOGPIXELSY) * 3 / 96;
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush black(kBlack);
    if (!pen.HasHandle() || !black.HasHandle())
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&black);
    for (int c = 0; c < 4; ++c) {
        const CRect top = GetCellRect(0, c);
        pDC->MoveTo(top.left - 1, top.top);
        // The line left of the cumulative column ends at the valid total row, since the rows below
        // have no valid percentage to enclose; the other three run to the bottom.
        pDC->LineTo(top.left - 1, GetCellRect(c == 3 ? R - 4 : R - 1, c).bottom - 1);
    }
    for (int q = 0; q < R; ++q) {
        // The rows below which a thick rule is drawn later: the last category and the not
        // applicable row.
        if (q == R - 5 || q == R - 2)
            continue;
        // The last column the line reaches: all four for categories, three for the valid total,
        // two for the rest. With R = 7, rows 0 and 1 get full lines, row 3 three columns, and rows
        // 4 and 6 two.
        const int b = q < R - 4 ? 3 : q == R - 4 ? 2 : 1;
        const CRect cell = GetCellRect(q, 0);
        pDC->MoveTo(cell.left, cell.bottom - 1);
        pDC->LineTo(GetCellRect(q, b).right - 1, cell.bottom - 1);
    }
    const CRect first = GetCellRect(0, 0);
    const CRect firstLast = GetCellRect(0, 3);
    const CRect lastCategory = GetCellRect(R - 5, 0);
    const CRect lastCategoryEnd = GetCellRect(R - 5, 3);
    const CRect notApplicable = GetCellRect(R - 2, 0);
    const CRect notApplicableEnd = GetCellRect(R - 2, 1);
    // The thick rules are narrow rectangles filled with the black brush: above the first row,
    // under the last category, under the not applicable row, and down the right side of the
    // categories. Each is centred on its cell edge by the split into ty / 2 and ty - ty / 2, or
    // the same with tx.
    pDC->Rectangle(first.left - 1, first.top - ty / 2, firstLast.right - 1, firstLast.top + ty - ty / 2);
    pDC->Rectangle(lastCategory.left - 1, lastCategory.bottom - ty / 2 - 1, lastCategoryEnd.right - 1,
                   lastCategory.bottom + ty - ty / 2 - 1);
    pDC->Rectangle(notApplicable.left - 1, notApplicable.bottom - ty / 2 - 1, notApplicableEnd.right - 1,
                   notApplicable.bottom + ty - ty / 2 - 1);
    pDC->Rectangle(firstLast.right - tx / 2 - 1, firstLast.top - ty / 2, lastCategoryEnd.right + tx - tx / 2,
                   lastCategoryEnd.bottom + ty - ty / 2 - 1);
    return TRUE;
}
