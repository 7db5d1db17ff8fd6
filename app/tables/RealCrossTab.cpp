// The older crosstab: counts of students in both of a row group and a column group.

#include "app/tables/RealCrossTab.h"

#include "app/base/JOVApp.h"
#include "app/groups/StatisticDisplay.h"
#include "app/tables/TableCommon.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

// Counts students for each pair of a row group and a column group and keeps the result as one list
// of texts, which Draw paints without reading the counts again. Attach binds the count operator to
// the host, so it has to come before Compute; Compute loads the groups into the operator, runs it
// and copies the results out. The list goes row by row with C + 1 entries to a row: the title in
// entry 0, the column names in the rest of the first row, and a row name at the start of each
// later row.
JOV_IMPLEMENT_SERIAL(CRealCrossTab, CReport, 0)

using namespace TableCommon;

CRealCrossTab::CRealCrossTab() = default;

CRealCrossTab::~CRealCrossTab() = default;

void CRealCrossTab::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nYear;
        // The index lists hold positions within the group lists, so each list is stored next to
        // its positions, in the same order as they are read.
        m_columnGroups.Serialize(ar);
        WriteInts(ar, m_aColumnIndexes);
        m_rowGroups.Serialize(ar);
        WriteInts(ar, m_aRowIndexes);
        WriteStrings(ar, m_astrCells);
    } else {
        ar >> m_nYear;
        m_columnGroups.Serialize(ar);
        ReadInts(ar, m_aColumnIndexes);
        m_rowGroups.Serialize(ar);
        ReadInts(ar, m_aRowIndexes);
        ReadStrings(ar, m_astrCells);
    }
}

BOOL CRealCrossTab::Attach(CJOVDoc *pDoc)
{
    if (!CReport::Attach(pDoc))
        return FALSE;
    m_count.SetDocument(GetHost());
    m_count.SetUseYear(m_bSingleYear);
    return TRUE;
}

BOOL CRealCrossTab::Compute()
{
    COperatorHost *pHost = GetHost();
    // In a single-year report the host's selected year replaces the stored one, unless the host
    // shows all years.
    if (m_bSingleYear && pHost && !pHost->ShowsAllYears())
        m_nYear = pHost->GetSelectedYear();
    const int R = GetRowCount();
    const int C = GetColumnCount();
    // The sizes come before the year and the filters. A refusal here returns without EndCompute,
    // as BeginCompute has not run yet.
    if (!m_count.SetRowCount(R) || !m_count.SetColumnCount(C) || !m_count.SetVariableCount(1))
        return FALSE;
    m_count.SetYear(m_nYear, 0);
    if (!BeginCompute()) {
        EndCompute();
        return FALSE;
    }

    m_astrCells = QStringList();
    // With 2 rows and 3 columns this makes 12 entries, and the last pair, r = 1 and c = 2, goes to
    // 4 * 2 + 2 + 1 = 11.
    for (int i = 0; i < (R + 1) * (C + 1); ++i)
        m_astrCells << QString();
    m_astrCells[0] = GetTitle();
    // A position the list no longer holds leaves its row or column without a group, which
    // counts nobody rather than everybody.
    const std::vector<CFilter *> rows = GroupsAt(m_rowGroups, m_aRowIndexes);
    const std::vector<CFilter *> columns = GroupsAt(m_columnGroups, m_aColumnIndexes);
    for (int r = 0; r < R; ++r) {
        const CFilter *pGroup = rows[static_cast<size_t>(r)];
        if (!pGroup) {
            EndCompute();
            return FALSE;
        }
        m_astrCells[(C + 1) * (r + 1)] = pGroup->GetName();
        m_count.SetRowFilter(pGroup, r);
    }
    for (int c = 0; c < C; ++c) {
        const CFilter *pGroup = columns[static_cast<size_t>(c)];
        if (!pGroup) {
            EndCompute();
            return FALSE;
        }
        m_count.SetColumnFilter(pGroup, c);
        m_astrCells[c + 1] = pGroup->GetName();
    }
    if (!m_count.ComputeForReport(GetProgress(), this)) {
        EndCompute();
        return FALSE;
    }
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            m_astrCells[(C + 1) * (r + 1) + c + 1] =
                m_count.GetCellFlag(0, r, c) ? QStringLiteral("%1,   %2%")
                                                   .arg(m_count.GetIntValue(0, r, c))
                                                   .arg(CStatisticDisplay::Format(m_count.GetFloatValue(0, r, c), 1))
                                             : QStringLiteral("N.A.");
    m_count.SetRowCount(0);
    m_count.SetColumnCount(0);
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    m_bComputed = TRUE;
    EndCompute();
    return TRUE;
}

BOOL CRealCrossTab::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (!ComputeBeforeDrawing(*this, pDC, rect, QStringLiteral("Please wait - generating crosstab ..."),
                              QStringLiteral("RealCrossTab")))
        return FALSE;
    // The grid sits at the rectangle's own place, so a printed page keeps its margins.
    const int nR = GetRowCount() + 1;
    const int nC = GetColumnCount() + 1;
    const int W = rect.Width();
    const int H = rect.Height();
    // The row names take two cell widths and the title a line of its own. With 3 column groups and
    // a width of 500, nC is 4 and cw is 100: names from 0 to 200, columns at 200, 300 and 400.
    const int cw = W / (nC + 1);
    const int ch = H / (nR + 1);
    const int x0 = rect.left;
    const int y0 = rect.top;
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    if (!pen.HasHandle())
        return FALSE;
    // Declared after the pen, the guard is destroyed before it, so the pen still exists while the
    // guard ends.
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&pen);
    const unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const auto text = [&](qsizetype entry, int l, int t, int r, int b) {
        CRect box(x0 + l, y0 + t, x0 + r, y0 + b);
        pDC->DrawText(m_astrCells.value(entry), &box, format);
    };
    text(0, 0, 0, W, ch);
    for (int i = 1; i < nC; ++i)
        text(i, (i + 1) * cw, ch, (i + 2) * cw, 2 * ch);
    for (int j = 1; j < nR; ++j) {
        text(static_cast<qsizetype>(j) * nC, 0, (j + 1) * ch, 2 * cw, (j + 2) * ch);
        for (int i = 1; i < nC; ++i)
            text(static_cast<qsizetype>(j) * nC + i, (i + 1) * cw, (j + 1) * ch, (i + 2) * cw, (j + 2) * ch);
    }
    pDC->MoveTo(x0, y0 + ch);
    pDC->LineTo(x0 + W, y0 + ch);
    pDC->MoveTo(x0, y0 + 2 * ch);
    pDC->LineTo(x0 + W, y0 + 2 * ch);
    pDC->MoveTo(x0 + 2 * cw, y0 + ch);
    pDC->LineTo(x0 + 2 * cw, y0 + H);
    return TRUE;
}
