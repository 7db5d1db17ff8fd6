/*
 * Keeps a list of labelled percentages, loads and saves it through DAO tables and paints one row
 * per entry. Labels act as keys: Add and SetLabel both refuse one that another row holds, and
 * loading goes through Add, so the list stays free of duplicates. OnLoad takes the definition
 * first and lets the job's instance override it, while OnSave writes the definition row and the
 * list inside one transaction. The objects share one label font, which the first of them creates
 * and the last deletes.
 */
#include "rctrllib/RCtrlPctBarGroup.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"
#include "rctrllib/SaveTransaction.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"
#include "rdatalib/DSPctBarGroup.h"
#include "rdatalib/DSPctBarGroupContents.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/RSPctBarGroup.h"
#include "rdatalib/RSPctBarGroupContents.h"

#include <algorithm>

JOV_IMPLEMENT_DYNCREATE(CRCtrlPctBarGroup, CRCtrl)

CFont CRCtrlPctBarGroup::m_foLabel;
// Counts the living objects of this class, which decides when m_foLabel is created and deleted.
unsigned CRCtrlPctBarGroup::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlPctBarGroup");
const QString kTable = QStringLiteral("[_CTRL_PctBarGroup]");
const QString kContents = QStringLiteral("[_CTRL_PctBarGroup Contents]");
} // namespace

CRCtrlPctBarGroup::CRCtrlPctBarGroup()
{
    if (m_nRefCount++ == 0)
        m_foLabel.CreateFont(15, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    // A virtual call in a constructor runs this class's version, even while a derived object is
    // being built.
    SetDefaultValues();
}

CRCtrlPctBarGroup::~CRCtrlPctBarGroup()
{
    RemoveAll();
    if (--m_nRefCount == 0)
        m_foLabel.DeleteObject();
}

// Resets colour and name; the rows are not touched here. The base defaults come first so that the
// values set below win. Without a parent there is nobody to suggest a name, so the plain one is
// used.
void CRCtrlPctBarGroup::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_crBar = RGB(128, 128, 128);
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("PctBarGroup")) : QStringLiteral("PctBarGroup");
}

// Any index that is not an existing row's, such as -1 or the count itself, appends. With three
// rows, index 1 puts the new row second, and index 3 puts it last.
BOOL CRCtrlPctBarGroup::Add(QString label, int value, int index)
{
    if (GetIndex(label) >= 0)
        return FALSE;
    auto item = std::make_unique<PctBarItem>(PctBarItem{std::move(label), value});
    if (ValidIndex(index))
        m_arrBars.insert(m_arrBars.begin() + index, std::move(item));
    else
        m_arrBars.push_back(std::move(item));
    return TRUE;
}

// Linear search by exact, case-sensitive comparison; -1 means no row has the label. Add and
// SetLabel rely on it to keep labels unique.
int CRCtrlPctBarGroup::GetIndex(QString label) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrBars[std::size_t(i)]->strLabel == label)
            return i;
    }
    return -1;
}

// The target counts positions in the list after the row has been taken out. With A, B, C, D,
// Move(0, 2) first leaves B, C, D and then inserts at 2, giving B, C, A, D.
BOOL CRCtrlPctBarGroup::Move(int from, int to)
{
    if (!ValidIndex(from))
        return FALSE;
    auto item = std::move(m_arrBars[std::size_t(from)]);
    m_arrBars.erase(m_arrBars.begin() + from);
    // A target past the last row moves it to the end.
    if (to >= 0 && to <= GetCount())
        m_arrBars.insert(m_arrBars.begin() + to, std::move(item));
    else
        m_arrBars.push_back(std::move(item));
    return TRUE;
}

// On a bad index the caller's variable keeps its value, as it does in GetValue.
BOOL CRCtrlPctBarGroup::GetLabel(int index, QString &label) const
{
    if (!ValidIndex(index))
        return FALSE;
    label = m_arrBars[std::size_t(index)]->strLabel;
    return TRUE;
}

BOOL CRCtrlPctBarGroup::GetValue(int index, int &value) const
{
    if (!ValidIndex(index))
        return FALSE;
    value = m_arrBars[std::size_t(index)]->nValue;
    return TRUE;
}

BOOL CRCtrlPctBarGroup::SetValue(int index, int value)
{
    if (!ValidIndex(index))
        return FALSE;
    m_arrBars[std::size_t(index)]->nValue = value;
    return TRUE;
}

BOOL CRCtrlPctBarGroup::SetLabel(int index, QString label)
{
    if (!ValidIndex(index))
        return FALSE;
    // Setting a row's own label again must succeed. Without this test GetIndex would find the row
    // itself and the call would be refused as a duplicate.
    if (m_arrBars[std::size_t(index)]->strLabel == label)
        return TRUE;
    if (GetIndex(label) >= 0)
        return FALSE;
    m_arrBars[std::size_t(index)]->strLabel = std::move(label);
    return TRUE;
}

BOOL CRCtrlPctBarGroup::Remove(int index)
{
    if (!ValidIndex(index))
        return FALSE;
    m_arrBars.erase(m_arrBars.begin() + index);
    return TRUE;
}

void CRCtrlPctBarGroup::RemoveAll()
{
    m_arrBars.clear();
}

// Each value is scaled by total / sum and truncated, and the last row takes the difference. Values
// 1, 1, 1 with a total of 100 become 33, 33, 33, and the last is then raised to 34. An empty list
// is left alone, since there is no last row to correct.
void CRCtrlPctBarGroup::NormalizeBarSizes(int total)
{
    if (m_arrBars.empty())
        return;
    int sum = 0;
    for (const auto &item : m_arrBars)
        sum += item->nValue;
    int newSum = 0;
    for (const auto &item : m_arrBars) {
        // When the values sum to zero there are no proportions to keep, so each row gets an equal
        // share. The 64-bit product keeps value times total from overflowing an int before the
        // division.
        item->nValue = sum == 0 ? total / GetCount() : int(qint64(item->nValue) * total / sum);
        newSum += item->nValue;
    }
    m_arrBars.back()->nValue += total - newSum;
}

// The old rows go first, so a load that stops early leaves an empty list and not the previous
// control's rows.
long CRCtrlPctBarGroup::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    RemoveAll();
    CRSPctBarGroup definition(pDatabase);
    CDSPctBarGroup instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    m_crBar = COLORREF(definition.m_lBarColor);
    definition.Close();
    // The instance's colour replaces the definition's only when its own flag says so; otherwise
    // the definition's stays.
    if (instance.IsOpen()) {
        if (instance.m_bUseBarColor)
            m_crBar = COLORREF(instance.m_lBarColor);
        instance.Close();
    }
    return ListLoadStatus(pDatabase, kSource, __LINE__, kTable, controlID,
                          LoadContents(pDatabase, controlID, instanceID), r);
}

// The job's rows, if there are any, replace the definition's list as a whole; the two are never
// merged. The definition's rows are read only when the instance has none. Rows arrive in [Sort]
// order and are appended, so the list order follows that column, and a row repeating an earlier
// label is dropped because Add refuses it.
long CRCtrlPctBarGroup::LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    RemoveAll();
    CDSPctBarGroupContents instanceRows(pDatabase);
    // Opened on this instance's rows alone, as every list of a queued job is.
    instanceRows.m_strFilter = QStringLiteral("[PctBarGroup ID] = ") + QuoteSqlText(controlID) +
                               QStringLiteral(" AND [Instance ID] = ") + QuoteSqlText(instanceID);
    instanceRows.m_strSort = QStringLiteral("[Sort]");
    try {
        instanceRows.Open();
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_OPEN_INSTANCE_LOAD, instanceRows.GetDefaultSQL(), controlID, instanceID,
                            GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    if (!instanceRows.IsEOF()) {
        for (; !instanceRows.IsEOF(); instanceRows.MoveNext())
            Add(instanceRows.m_strLabel, instanceRows.m_byValue, -1);
        instanceRows.Close();
        return RC_OK;
    }
    instanceRows.Close();
    CRSPctBarGroupContents rows(pDatabase);
    try {
        rows.Open();
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_OPEN_LOAD, rows.GetDefaultSQL(), controlID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    rows.m_strFilter = QStringLiteral("[PctBarGroup ID] = ") + QuoteSqlText(controlID);
    rows.m_strSort = QStringLiteral("[Sort]");
    // The recordset was opened before its filter and sort were set, so it has to be queried again
    // for them to take effect.
    rows.Requery();
    for (; !rows.IsEOF(); rows.MoveNext())
        Add(rows.m_strLabel, rows.m_byValue, -1);
    rows.Close();
    return RC_OK;
}

// Commit is reached only when both the definition row and the list have been written; each failure
// returns before it.
long CRCtrlPctBarGroup::OnSave(CDaoDatabase *pDatabase) const
{
    CSaveTransaction transaction(pDatabase);
    CRSPctBarGroup row(pDatabase);
    const long r = SaveDefinitionRow(row, kSource, kTable, [&] { row.m_lBarColor = long(m_crBar); });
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

// Replaces the stored list: the control's old rows are deleted, then the current ones are added.
// That way rows removed or reordered in memory leave nothing behind. It relies on the transaction
// OnSave has opened around it.
long CRCtrlPctBarGroup::SaveContents(CDaoDatabase *pDatabase) const
{
    const QString sql =
        QStringLiteral("DELETE FROM [_CTRL_PctBarGroup Contents] WHERE [PctBarGroup ID] = ") + QuoteSqlText(m_strID);
    try {
        pDatabase->Execute(sql, dbFailOnError);
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_EXECUTE, sql, GetExceptionText(e)));
        return E_FAIL;
    }
    CRSPctBarGroupContents rows(pDatabase);
    try {
        rows.Open();
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_OPEN_SAVE, kContents, m_strID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    try {
        for (int i = 0; i < GetCount(); ++i) {
            rows.AddNew();
            rows.m_strLabel = m_arrBars[std::size_t(i)]->strLabel;
            // Value and position are each stored in one byte, so values from 0 to 255 come back
            // unchanged.
            rows.m_byValue = static_cast<unsigned char>(m_arrBars[std::size_t(i)]->nValue & 0xFF);
            // The row's position becomes its sort key, which is what LoadContents orders by.
            rows.m_bySort = static_cast<unsigned char>(i & 0xFF);
            rows.m_strPctBarGroupID = m_strID;
            rows.Update();
        }
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_SAVE_CONTROL, kContents, m_strID, GetExceptionText(e)));
        rows.Close();
        return E_FAIL;
    }
    rows.Close();
    return RC_OK;
}

void CRCtrlPctBarGroup::OnBeforeDraw(CDC *pDC)
{
    const CSize size = FitAspect(150, 20, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, size.cx, size.cy);
    CRCtrl::OnBeforeDraw(pDC);
}

// Each row takes 20 logical units: text from its top and a bar in the lowest 5. Row 2 therefore
// has its text at 40 and its bar from 55 to 60.
void CRCtrlPctBarGroup::OnDraw(CDC *pDC)
{
    const int W = m_rcLogical.Width();
    CBrush bar;
    bar.CreateSolidBrush(m_crBar);
    pDC->SelectObject(&m_foLabel);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectObject(&bar);
    pDC->SelectStockObject(NULL_PEN);
    for (int i = 0; i < GetCount(); ++i) {
        const PctBarItem &item = *m_arrBars[std::size_t(i)];
        const int y = 20 * i;
        // The label ends clear of the value at the right.
        const QString value = QString::asprintf("%d%%", item.nValue);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        FitTextOut(pDC, W / 2, W, y, value);
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        // The label may run up to 5 units before the value's ink. The value's width differs
        // between rows, so this limit is worked out for each one, and it never drops below zero.
        FitTextOut(pDC, 0, std::max(0, W - TextInkWidth(pDC, value) - 5), y, item.strLabel);
        // 100 percent spans the full width: with W = 150, a value of 40 gives a bar 60 units long.
        pDC->FillRect(CRect(0, y + 15, int(qint64(W) * item.nValue / 100), y + 20), &bar);
    }
}
