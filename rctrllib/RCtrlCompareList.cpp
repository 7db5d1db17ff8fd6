/*
 * Keeps labelled pairs of integers, stores them and draws them as a table with one line per item.
 * Loading takes the headings from the definition, lets an instance override them, and then
 * replaces the items; saving writes the heading row before the items. For drawing, OnBeforeDraw
 * may widen the logical rectangle to fit the comparison heading, and OnDraw then relies on that
 * width while placing columns at fixed positions. The three fonts are shared by the live lists
 * through a counter.
 */
#include "rctrllib/RCtrlCompareList.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ListRows.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"
#include "rdatalib/DSCompareList.h"
#include "rdatalib/DSCompareListContents.h"
#include "rdatalib/RSCompareList.h"
#include "rdatalib/RSCompareListContents.h"
#include "rdatalib/ValueDecimals.h"

#include <algorithm>
#include <type_traits>

JOV_IMPLEMENT_DYNCREATE(CRCtrlCompareList, CRCtrl)

CFont CRCtrlCompareList::m_foColLabel;
CFont CRCtrlCompareList::m_foLabel;
CFont CRCtrlCompareList::m_foValue;
unsigned CRCtrlCompareList::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlCompareList");
const QString kTable = QStringLiteral("[_CTRL_CompareList]");
} // namespace

CRCtrlCompareList::CRCtrlCompareList()
{
    // The first list creates the fonts for those that follow; the destructor deletes them when the
    // count returns to 0.
    if (m_nRefCount++ == 0) {
        m_foColLabel.CreateFont(12, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        m_foLabel.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        m_foValue.CreateFont(15, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    }
    SetDefaultValues();
}

CRCtrlCompareList::~CRCtrlCompareList()
{
    RemoveAll();
    if (--m_nRefCount == 0) {
        m_foColLabel.DeleteObject();
        m_foLabel.DeleteObject();
        m_foValue.DeleteObject();
    }
}

// Resets the name and the headings; this override does not touch m_aItems.
void CRCtrlCompareList::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_strName = QStringLiteral("CompareList");
    m_strPriValLabel = QStringLiteral("primary");
    m_strCmpValLabel = QStringLiteral("compare");
    if (GetParent())
        m_strName = GetParent()->SuggestName(m_strName);
}

// A new item starts with 0 decimals, to be changed through SetItemDecimals. An index of -1
// appends, which LoadContents relies on when it then addresses the last item.
int CRCtrlCompareList::AddItem(const QString &label, int priVal, int cmpVal, int index)
{
    return m_aItems.Add({label, priVal, cmpVal}, index);
}

int CRCtrlCompareList::GetItemIndex(const QString &label) const
{
    return m_aItems.IndexOf(label);
}

int CRCtrlCompareList::GetItemLabel(int index, QString &label) const
{
    return m_aItems.Get(index, &CCompareListItem::m_strLabel, label);
}

// The numeric getters and setters differ in the member pointer they pass; the list deals with the
// index and its result is returned unchanged. Indexes start at 0.
int CRCtrlCompareList::GetItemPriVal(int index, int &value) const
{
    return m_aItems.Get(index, &CCompareListItem::m_nPriVal, value);
}

int CRCtrlCompareList::GetItemCmpVal(int index, int &value) const
{
    return m_aItems.Get(index, &CCompareListItem::m_nCmpVal, value);
}

int CRCtrlCompareList::SetItemLabel(int index, const QString &label)
{
    return m_aItems.SetLabel(index, label);
}

int CRCtrlCompareList::SetItemPriVal(int index, int value)
{
    return m_aItems.Set(index, &CCompareListItem::m_nPriVal, value);
}

int CRCtrlCompareList::SetItemCmpVal(int index, int value)
{
    return m_aItems.Set(index, &CCompareListItem::m_nCmpVal, value);
}

int CRCtrlCompareList::GetItemDecimals(int index, int &decimals) const
{
    return m_aItems.Get(index, &CCompareListItem::m_nDecimals, decimals);
}

int CRCtrlCompareList::SetItemDecimals(int index, int decimals)
{
    // A value out of range is adjusted, not refused: -2 is stored as 0, and one above
    // kMaxValueDecimals as that limit.
    return m_aItems.Set(index, &CCompareListItem::m_nDecimals, std::clamp(decimals, 0, kMaxValueDecimals));
}

int CRCtrlCompareList::MoveItem(int from, int to)
{
    return m_aItems.Move(from, to);
}
int CRCtrlCompareList::RemoveItem(int index)
{
    return m_aItems.Remove(index);
}
void CRCtrlCompareList::RemoveAll()
{
    m_aItems.Clear();
}

long CRCtrlCompareList::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSCompareList definition(pDatabase);
    CDSCompareList instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    m_strCmpValLabel = definition.m_strCmpValLabel;
    m_strPriValLabel = definition.m_strPriValLabel;
    definition.Close();
    // The definition's headings are in place by now, so a heading whose use flag is off keeps the
    // definition's text.
    if (instance.IsOpen()) {
        if (instance.m_bUseCmpValLabel)
            m_strCmpValLabel = instance.m_strCmpValLabel;
        if (instance.m_bUsePriValLabel)
            m_strPriValLabel = instance.m_strPriValLabel;
        instance.Close();
    }
    // The items are read after both heading records are closed. If that succeeds, r from
    // OpenTables remains the result.
    return ListLoadStatus(pDatabase, kSource, __LINE__, kTable, controlID,
                          LoadContents(pDatabase, controlID, instanceID), r);
}

long CRCtrlCompareList::LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    // Clearing first makes a reload replace the items instead of appending to them; a failed read
    // does not bring the old ones back.
    RemoveAll();
    // The generic lambda is compiled for both row types. The decay strips const and reference from
    // the row's type for the comparison, and if constexpr drops the decimals call for definition
    // rows.
    return LoadListRows<CDSCompareListContents, CRSCompareListContents>(
        pDatabase, kSource, QStringLiteral("CompareList ID"), controlID, instanceID, [this](const auto &row) {
            // Only an instance's rows carry decimals; a definition's values are whole.
            if (AddItem(row.m_strLabel, int(row.m_lPriVal), int(row.m_lCmpVal), -1))
                if constexpr (std::is_same_v<std::decay_t<decltype(row)>, CDSCompareListContents>)
                    SetItemDecimals(GetItemCount() - 1, row.m_byDecimals);
        });
}

// Reads from the current row to the end of a record set that is already open. It neither clears
// the list first nor closes the rows, so both are up to the caller.
long CRCtrlCompareList::LoadContents(CDSCompareListContents &rows)
{
    for (; !rows.IsEOF(); rows.MoveNext())
        if (AddItem(rows.m_strLabel, int(rows.m_lPriVal), int(rows.m_lCmpVal), -1))
            SetItemDecimals(GetItemCount() - 1, rows.m_byDecimals);
    return RC_OK;
}

// Works like the overload above, but the items keep 0 decimals.
long CRCtrlCompareList::LoadContents(CRSCompareListContents &rows)
{
    for (; !rows.IsEOF(); rows.MoveNext())
        AddItem(rows.m_strLabel, int(rows.m_lPriVal), int(rows.m_lCmpVal), -1);
    return RC_OK;
}

long CRCtrlCompareList::OnSave(CDaoDatabase *pDatabase) const
{
    CRSCompareList row(pDatabase);
    const long saved = SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        row.m_strPriValLabel = m_strPriValLabel;
        row.m_strCmpValLabel = m_strCmpValLabel;
    });
    // Items are not written when the heading row could not be saved.
    if (saved < 0)
        return saved;
    const long r = SaveContents(pDatabase);
    // The original status goes to the log; the caller gets the general child failure instead.
    if (r < 0) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_CONTENTS_SAVE, StatusBits(r), kTable, m_strID));
        return RC_CHILD_SAVE_FAILED;
    }
    return RC_OK;
}

long CRCtrlCompareList::SaveContents(CDaoDatabase *pDatabase) const
{
    // The lambda copies item i into a row. The list ID it stores is the field by which
    // LoadContents finds the rows again.
    return SaveListRows<CRSCompareListContents>(pDatabase, kSource, QStringLiteral("CompareList ID"), m_strID,
                                                GetItemCount(), [this](CRSCompareListContents &row, int i) {
                                                    const CCompareListItem &item = m_aItems.At(i);
                                                    row.m_strCompareListID = m_strID;
                                                    row.m_strLabel = item.m_strLabel;
                                                    row.m_lPriVal = item.m_nPriVal;
                                                    row.m_lCmpVal = item.m_nCmpVal;
                                                });
}

void CRCtrlCompareList::OnBeforeDraw(CDC *pDC)
{
    const CSize extent = FitExtent(250, 20, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, extent.cx, extent.cy);
    CRCtrl::OnBeforeDraw(pDC);
    // The comparison column ends where its heading does: a heading too long for the design
    // box widens the box, so that the column stays inside the placement (whose right edge is
    // two units short of the logical width).
    CFont *old = pDC->SelectObject(&m_foColLabel);
    // A few units more for the anti-aliased edge.
    const int needed = 215 + TextInkWidth(pDC, m_strCmpValLabel) + 5;
    pDC->SelectObject(old);
    // 215 is where OnDraw starts the comparison heading. An ink width of 60 needs 215 + 60 + 5 =
    // 280 units, so an extent 250 wide is replaced by a wider one.
    if (needed > m_rcLogical.Width()) {
        const CSize wider = FitExtent(needed, 20, m_rcDevice.Width(), m_rcDevice.Height());
        m_rcLogical = CRect(0, 0, wider.cx, wider.cy);
        // The base step has to run again because the logical rectangle it works from has changed.
        CRCtrl::OnBeforeDraw(pDC);
    }
}

void CRCtrlCompareList::OnDraw(CDC *pDC)
{
    // Turns a value into text, with the given placeholder for a missing one. The same lambda
    // serves measuring and drawing, so the widths found below match what is drawn.
    auto value = [](const CCompareListItem &item, int v, const char *missing) {
        return v == CCompareListItem::kMissing ? QString::fromLatin1(missing) : ScaledValueText(v, item.m_nDecimals);
    };
    // The placement's right edge lies two units inside the logical extent.
    const int right = m_rcLogical.right - 2;
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectObject(&m_foColLabel);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    FitTextOut(pDC, 0, 185, 5, m_strPriValLabel);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    FitTextOut(pDC, 215, right, 5, m_strCmpValLabel);
    // Comparison values are right-aligned to the end of their heading, measured while the heading
    // font is still selected. An ink width of 60 puts that edge at 275, or at the right edge if
    // that is nearer.
    const int xc = std::min(right, 215 + TextInkWidth(pDC, m_strCmpValLabel));
    // The labels end clear of the widest primary value.
    pDC->SelectObject(&m_foValue);
    int widest = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        widest = std::max(widest, TextInkWidth(pDC, value(m_aItems.At(i), m_aItems.At(i).m_nPriVal, "-- ")));
    // If the widest primary value takes 40 units, labels end at 185 - 40 - 5 = 140. Labels keep at
    // least 20 units, which matters once a value is wider than 160.
    const int labelEnd = std::max(20, 185 - widest - 5);
    for (int i = 0; i < GetItemCount(); ++i) {
        const CCompareListItem &item = m_aItems.At(i);
        // Rows start below the headings and are 20 units apart, so the third one is at 65.
        const int y = 25 + 20 * i;
        pDC->SelectObject(&m_foLabel);
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        FitTextOut(pDC, 0, labelEnd, y, item.m_strLabel);
        pDC->SelectObject(&m_foValue);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        FitTextOut(pDC, 0, 185, y, value(item, item.m_nPriVal, "-- "));
        FitTextOut(pDC, 203, xc, y, value(item, item.m_nCmpVal, " --"));
    }
    // The rule runs between the columns, which end at 185 and begin at 203. Three items make it 85
    // long; an empty list leaves 25, beside the headings.
    pDC->SelectObject(&m_penBlack1);
    pDC->MoveTo(200, 0);
    pDC->LineTo(200, 25 + 20 * GetItemCount());
}
