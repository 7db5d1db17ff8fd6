/*
 * Holds a pie's labelled, coloured pieces, loads and saves them with the chart's settings, and
 * draws circle, legend and optional title. On load the definition's settings are read first, the
 * job's instance overrides those it flags, and the pieces follow. Drawing takes two steps:
 * OnBeforeDraw picks a logical page large enough for the legend, and OnDraw divides that page
 * between title, legend and pie. The two fonts are shared by the living charts through a reference
 * count.
 */
#include "rctrllib/RCtrlPieChart.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ErrorLog.h"
#include "rctrllib/ListRows.h"
#include "rctrllib/RCtrlContainer.h"
#include "rctrllib/SaveTransaction.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"
#include "rdatalib/DSPieChart.h"
#include "rdatalib/DSPieChartPieces.h"
#include "rdatalib/RSPieChart.h"
#include "rdatalib/RSPieChartPieces.h"

#include <algorithm>
#include <cmath>

JOV_IMPLEMENT_DYNCREATE(CRCtrlPieChart, CRCtrl)

CFont CRCtrlPieChart::m_foLegend;
CFont CRCtrlPieChart::m_foTitle;
// Counts the living charts; the fonts exist while it is above zero.
unsigned CRCtrlPieChart::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlPieChart");
const QString kTable = QStringLiteral("[_CTRL_PieChart]");
const QString kOwner = QStringLiteral("PieChart ID");
// The arc cosine of -1 is pi, which spares a non-standard constant.
const double PI = std::acos(-1.0);
} // namespace

CRCtrlPieChart::CRCtrlPieChart()
{
    // Only the first chart creates the fonts; the destructor of the last one deletes them.
    if (m_nRefCount++ == 0) {
        const QString face = QStringLiteral("Verdana");
        m_foLegend.CreateFont(15, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, face);
        m_foTitle.CreateFont(22, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
    }
    SetDefaultValues();
}

CRCtrlPieChart::~CRCtrlPieChart()
{
    RemoveAll();
    if (--m_nRefCount == 0) {
        m_foLegend.DeleteObject();
        m_foTitle.DeleteObject();
    }
}

// The title starts as a copy of the name, so the name has to be settled first. The pieces are not
// touched here.
void CRCtrlPieChart::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_bDisplaySizes = FALSE;
    m_nLegendPos = LP_RIGHT;
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("PieChart")) : QStringLiteral("PieChart");
    m_strTitle = m_strName;
}

// The argument is unsigned, so one upper bound covers both ends: a negative number converted on
// the way in becomes a huge one and is refused too.
void CRCtrlPieChart::SetLegendPos(unsigned pos)
{
    if (pos > LP_LEFT)
        throw MakeSetterException(
            GetRuntimeClass()->GetClassName(), QStringLiteral("SetLegendPos"),
            QStringLiteral("The LegendPos property must be LP_RIGHT, LP_BOTTOM, LP_LEFT, or LP_TOP."));
    m_nLegendPos = pos;
}

BOOL CRCtrlPieChart::AddPiece(QString label, int size, COLORREF color, int index)
{
    // Unlike the other lists, the last position appends.
    const int at = index >= 0 && index < GetPieceCount() - 1 ? index : -1;
    return m_arrPieces.Add({std::move(label), size, color}, at);
}

// The three getters differ only in the member pointer that tells the list which field to copy out.
BOOL CRCtrlPieChart::GetPieceLabel(int index, QString &label) const
{
    return m_arrPieces.Get(index, &PieItem::m_strLabel, label);
}

BOOL CRCtrlPieChart::GetPieceSize(int index, int &size) const
{
    return m_arrPieces.Get(index, &PieItem::m_nSize, size);
}

BOOL CRCtrlPieChart::GetPieceColor(int index, COLORREF &color) const
{
    return m_arrPieces.Get(index, &PieItem::m_crColor, color);
}

// Sizes are scaled in place and truncated, and the last piece absorbs what is missing. Sizes 1, 2,
// 4 with a total of 100 become 14, 28, 57, which add up to 99, so the last ends at 58. If the
// sizes sum to zero, the total is shared equally instead.
void CRCtrlPieChart::NormalizePieces(int total)
{
    const int n = GetPieceCount();
    if (n == 0)
        return;
    // The sum has to be complete before the second loop starts, because that loop overwrites the
    // sizes it was built from.
    qint64 sum = 0;
    for (int i = 0; i < n; ++i)
        sum += m_arrPieces.At(i).m_nSize;
    int newSum = 0;
    for (int i = 0; i < n; ++i) {
        int &size = m_arrPieces.At(i).m_nSize;
        size = sum == 0 ? total / n : int(qint64(size) * total / sum);
        newSum += size;
    }
    m_arrPieces.At(n - 1).m_nSize += total - newSum;
}

long CRCtrlPieChart::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSPieChart definition(pDatabase);
    CDSPieChart instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    m_strTitle = definition.m_strTitle;
    m_bDisplaySizes = definition.m_bDisplaySizes;
    // Goes through the setter so that a stored position outside the four sides throws rather than
    // reaching the drawing code.
    SetLegendPos(unsigned(definition.m_lLegendPos));
    definition.Close();
    // Each setting has its own flag, so a job can override the title, say, and keep the
    // definition's legend position.
    if (instance.IsOpen()) {
        if (instance.m_bUseDisplaySizes)
            m_bDisplaySizes = instance.m_bDisplaySizes;
        if (instance.m_bUseLegendPos)
            SetLegendPos(unsigned(instance.m_lLegendPos));
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        instance.Close();
    }
    return ListLoadStatus(pDatabase, kSource, __LINE__, kTable, controlID,
                          LoadContents(pDatabase, controlID, instanceID), r);
}

long CRCtrlPieChart::LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    RemoveAll();
    // Without its instance table the control cannot tell a job's pieces from none: it loads
    // no pieces and fails, rather than show the definition's pieces as the job's.
    return LoadListRows<CDSPieChartPieces, CRSPieChartPieces>(
        pDatabase, kSource, kOwner, controlID, instanceID,
        [this](const auto &row) { AddPiece(row.m_strLabel, row.m_bySize, COLORREF(row.m_lColor), -1); },
        ListInstanceTable::Required);
}

// The settings row and the pieces belong together: Commit is reached only after both have been
// written.
long CRCtrlPieChart::OnSave(CDaoDatabase *pDatabase) const
{
    CSaveTransaction transaction(pDatabase);
    CRSPieChart row(pDatabase);
    const long r = SaveDefinitionRow(row, kSource, kTable, [&] {
        row.m_strTitle = m_strTitle;
        row.m_bDisplaySizes = m_bDisplaySizes;
        row.m_lLegendPos = long(m_nLegendPos);
    });
    if (r < 0)
        return r;
    const long contents = SaveContents(pDatabase);
    if (contents < 0) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_CONTENTS_SAVE, StatusBits(contents), kTable, m_strID));
        return RC_CHILD_SAVE_FAILED;
    }
    transaction.Commit();
    return RC_OK;
}

long CRCtrlPieChart::SaveContents(CDaoDatabase *pDatabase) const
{
    return SaveListRows<CRSPieChartPieces>(pDatabase, kSource, kOwner, m_strID, GetPieceCount(),
                                           [this](CRSPieChartPieces &row, int i) {
                                               const PieItem &piece = m_arrPieces.At(i);
                                               row.m_strPieChartID = m_strID;
                                               row.m_strLabel = piece.m_strLabel;
                                               // The size is stored in one byte, so sizes from 0 to
                                               // 255 come back unchanged.
                                               row.m_bySize = static_cast<unsigned char>(piece.m_nSize & 0xFF);
                                               row.m_lColor = long(piece.m_crColor);
                                           });
}

void CRCtrlPieChart::OnBeforeDraw(CDC *pDC)
{
    // An empty placement counts as one unit wide or high rather than dividing by zero.
    int w = std::max(m_rcDraw.Width(), 1);
    int h = std::max(m_rcDraw.Height(), 1);
    const int n = GetPieceCount();
    // A legend above or below adds to the height needed; one at the side shares the height with
    // the pie but needs more width.
    const bool stacked = m_nLegendPos == LP_TOP || m_nLegendPos == LP_BOTTOM;
    const int minW = stacked ? 100 : 200;
    const int minH = stacked ? (n + 6) * 20 : std::max(n * 20, 100);
    // Both sides grow by the same factor, which keeps the placement's proportions. A 100 by 100
    // placement with four pieces and a side legend becomes 200 by 200. The second step can only
    // widen the page further, so the minimum width still holds after it.
    if (w < minW) {
        h = int(qint64(h) * minW / w);
        w = minW;
    }
    if (h < minH) {
        w = int(qint64(w) * minH / h);
        h = minH;
    }
    m_rcLogical = CRect(0, 0, w, h);
    CRCtrl::OnBeforeDraw(pDC);
}

void CRCtrlPieChart::OnDraw(CDC *pDC)
{
    const int W = m_rcLogical.Width();
    const int n = GetPieceCount();
    pDC->SetTextColor(RGB(0, 0, 0));
    CRect pie = m_rcLogical;
    CRect legend = m_rcLogical;
    if (!m_strTitle.isEmpty()) {
        pie.top += 30;
        legend.top += 30;
        pDC->SelectObject(&m_foTitle);
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(W / 2, 0, m_strTitle);
    }
    // Legend rows are 15 units high, with one row's height to spare: four pieces take 75.
    const int k = (n + 1) * 15;
    switch (m_nLegendPos) {
    case LP_TOP:
        legend.bottom = legend.top + k;
        pie.top = legend.bottom + 10;
        break;
    case LP_RIGHT:
        // The height must be read before the next line shortens the legend. It puts the legend
        // beside a square as high as the free area, but leaves it at least 100 units of width.
        legend.left = std::min(legend.Height(), W - 100);
        legend.bottom = legend.top + k;
        pie.right = legend.left - 10;
        break;
    case LP_BOTTOM:
        legend.top = legend.bottom - k;
        pie.bottom = legend.top - 10;
        break;
    default:
        legend.right = std::min(legend.Height(), W - 100);
        legend.bottom = legend.top + k;
        pie.left = legend.right + 10;
        break;
    }
    // Trims the pie's area to a square. Too wide, it loses d on both sides; too high, it stays at
    // the top if it is taller than the legend and is centred otherwise. An area 90 wide and 100
    // high gives d = -5, so beside a 75-unit legend its bottom rises by 10.
    const int d = (pie.Width() - pie.Height()) / 2;
    if (d > 0) {
        pie.left += d;
        pie.right -= d;
    } else if (d < 0) {
        if (pie.Height() > legend.Height()) {
            pie.bottom += 2 * d;
        } else {
            pie.top -= d;
            pie.bottom += d;
        }
    }
    pDC->SelectObject(&m_penBlack1);
    // A chart without pieces shows as an empty white circle, with no legend.
    if (n == 0) {
        pDC->SelectObject(GetWhiteBrush());
        pDC->Ellipse(pie);
        return;
    }
    pDC->SelectObject(&m_foLegend);
    CRect square(legend.left + 2, legend.top + 2, legend.left + 15, legend.top + 15);
    const int cy = (pie.top + pie.bottom) / 2;
    double a = 0.0;
    for (int i = 0; i < n; ++i) {
        const PieItem &piece = m_arrPieces.At(i);
        if (m_bDisplaySizes) {
            pDC->SetTextAlign(TA_RIGHT | TA_TOP);
            FitTextOut(pDC, square.left + 25, legend.right, square.top, QString::asprintf("%d%%", piece.m_nSize));
        }
        CBrush brush(piece.m_crColor);
        auto *previous = pDC->SelectObject(&brush);
        pDC->Rectangle(square);
        // The first piece fills the whole circle, and each later one paints from its start angle
        // round to three o'clock, over what is already there. For 25, 25, 50 the second piece
        // covers the last three quarters and the third then covers the lower half.
        if (i == 0)
            pDC->Ellipse(pie);
        else if (a < 2 * PI) // a piece that starts past the full turn has no room left
            pDC->Pie(pie, GetEllipsePoint(pie, a), CPoint(pie.right, cy));
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        // Room is reserved for the widest usual size text, so that the labels of all rows end at
        // the same column.
        const int sizeRoom = m_bDisplaySizes ? TextInkWidth(pDC, QStringLiteral("100%")) + 4 : 0;
        FitTextOut(pDC, square.left + 25, std::max(square.left + 25, legend.right - sizeRoom), square.top,
                   piece.m_strLabel);
        // The local brush must leave the device context before it is destroyed at the end of the
        // pass.
        pDC->SelectObject(previous);
        // A size of 100 is a full turn: 100 * 0.02 * pi is 2 pi, and 25 is a quarter turn.
        a += piece.m_nSize * PI * 0.02;
        square.OffsetRect(0, 15);
    }
}
