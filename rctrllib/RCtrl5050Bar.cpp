/*
 * Loads, saves and draws a bar divided at a whole percentage. Loading copies the definition row
 * first and then lets an instance row replace single fields through its use flags, while saving
 * writes the definition alone. Drawing takes two steps: OnBeforeDraw chooses the logical extent
 * from the device rectangle, and OnDraw places the parts from that extent's width. The fonts and
 * the thick pen are shared by the live bars and go with the last one.
 */
#include "rctrllib/RCtrl5050Bar.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ListRows.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"
#include "rdatalib/DS5050Bar.h"
#include "rdatalib/RS5050Bar.h"

#include <algorithm>

JOV_IMPLEMENT_DYNCREATE(CRCtrl5050Bar, CRCtrl)

CFont CRCtrl5050Bar::m_foLabel;
CFont CRCtrl5050Bar::m_foValue;
CFont CRCtrl5050Bar::m_foTitle;
CPen CRCtrl5050Bar::m_penBlack3;
// Counts the live bars, apart from the base class's private counter of the same name.
unsigned CRCtrl5050Bar::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrl5050Bar");
} // namespace

CRCtrl5050Bar::CRCtrl5050Bar()
{
    // The test sees the count before the increment, so the first bar creates the shared objects.
    // Font heights are in logical units, so the text scales with the bar.
    if (m_nRefCount++ == 0) {
        const QString face = QStringLiteral("Verdana");
        m_foLabel.CreateFont(18, 0, 0, 0, FW_BOLD, TRUE, 0, 0, 0, 0, 0, 0, 0, face);
        m_foValue.CreateFont(18, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, face);
        m_foTitle.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_penBlack3.CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    }
    // The parent is still null during construction, so the name stays "5050Bar" without a number.
    SetDefaultValues();
}

CRCtrl5050Bar::~CRCtrl5050Bar()
{
    if (--m_nRefCount == 0) {
        m_foLabel.DeleteObject();
        m_foValue.DeleteObject();
        m_foTitle.DeleteObject();
        m_penBlack3.DeleteObject();
    }
}

void CRCtrl5050Bar::SetSplitValue(int value)
{
    // The range keeps the dividing line in OnDraw between 15 and W - 15, and lets OnSave narrow
    // the value to one byte without loss.
    if (value < 0 || value > 100)
        throw MakeSetterException(GetRuntimeClass()->GetClassName(), QStringLiteral("SetSplitValue"),
                                  QStringLiteral("The SplitValue must be between 0 and 100."));
    m_nSplitValue = value;
}

void CRCtrl5050Bar::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_nSplitValue = 50;
    m_strTitle.clear();
    m_strLabel1.clear();
    m_strLabel2.clear();
    m_crColor1 = RGB(192, 192, 192);
    m_crColor2 = RGB(128, 128, 128);
    m_strName = QStringLiteral("5050Bar");
    // Inside a container the name gets a free number, such as "5050Bar1". The plain name was
    // assigned just before, so the bar's own former name does not count as taken.
    if (GetParent())
        m_strName = GetParent()->SuggestName(m_strName);
}

long CRCtrl5050Bar::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRS5050Bar definition(pDatabase);
    CDS5050Bar instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    // Without a definition row there is nothing to copy: the fields keep their values and the
    // caller gets the status.
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    m_crColor1 = COLORREF(definition.m_lColor1);
    m_crColor2 = COLORREF(definition.m_lColor2);
    m_strLabel1 = definition.m_strLabel1;
    m_strLabel2 = definition.m_strLabel2;
    // A stored value such as 120 throws here; the colours and labels above have been replaced by
    // then.
    SetSplitValue(definition.m_bySplit);
    m_strTitle = definition.m_strTitle;
    definition.Close();
    if (instance.IsOpen()) {
        if (instance.m_bUseColor1)
            m_crColor1 = COLORREF(instance.m_lColor1);
        if (instance.m_bUseColor2)
            m_crColor2 = COLORREF(instance.m_lColor2);
        if (instance.m_bUseLabel1)
            m_strLabel1 = instance.m_strLabel1;
        if (instance.m_bUseLabel2)
            m_strLabel2 = instance.m_strLabel2;
        if (instance.m_bUseSplit)
            SetSplitValue(instance.m_bySplit);
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        instance.Close();
    }
    return r;
}

long CRCtrl5050Bar::OnSave(CDaoDatabase *pDatabase) const
{
    CRS5050Bar row(pDatabase);
    // The fields are written as they stand, including values that an instance row supplied on
    // load.
    return SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        row.m_bySplit = static_cast<unsigned char>(m_nSplitValue);
        row.m_strTitle = m_strTitle;
        row.m_strLabel1 = m_strLabel1;
        row.m_strLabel2 = m_strLabel2;
        row.m_lColor1 = long(m_crColor1);
        row.m_lColor2 = long(m_crColor2);
    });
}

void CRCtrl5050Bar::OnBeforeDraw(CDC *pDC)
{
    const CSize extent = FitExtent(225, 75, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, extent.cx, extent.cy);
    CRCtrl::OnBeforeDraw(pDC);
}

void CRCtrl5050Bar::OnDraw(CDC *pDC)
{
    const int W = m_rcLogical.right;
    CBrush left, right;
    left.CreateSolidBrush(m_crColor1);
    right.CreateSolidBrush(m_crColor2);
    // With W = 225 and a split of 50 this is 15 + 9750 / 100 = 112; a split of 0 gives 15 and 100
    // gives 210, the two ends of the bar.
    const int xs = 15 + ((W - 30) * m_nSplitValue) / 100;

    CPen *oldPen = pDC->SelectObject(static_cast<CPen *>(GetStockObject(NULL_PEN)));
    CBrush *oldBrush = pDC->SelectObject(&left);
    pDC->Rectangle(15, 13, xs, 38);
    pDC->SelectObject(&right);
    pDC->Rectangle(xs, 13, W - 15, 38);

    // The frame comes after the fills so that they don't cover it, and the hollow brush leaves
    // them visible.
    pDC->SelectObject(&m_penBlack3);
    pDC->SelectObject(static_cast<CBrush *>(GetStockObject(HOLLOW_BRUSH)));
    pDC->Rectangle(15, 13, W - 15, 38);

    pDC->SelectObject(&m_penBlack1);
    pDC->MoveTo(xs, 13);
    pDC->LineTo(xs, 38);
    const int m = W / 2;
    pDC->MoveTo(m, 0);
    pDC->LineTo(m, 13);
    pDC->MoveTo(m, 38);
    pDC->LineTo(m, 51);

    pDC->SetTextColor(RGB(0, 0, 0));
    CFont *oldFont = pDC->SelectObject(&m_foLabel);
    // Each label keeps to its half, clear of the middle mark.
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    FitTextOut(pDC, 10, m - 3, 42, m_strLabel1);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    FitTextOut(pDC, m + 3, W - 10, 42, m_strLabel2);

    // The percentages end on the placement's bottom and right edges, which lie two units
    // inside the logical extent; lower, they would run past the design box.
    pDC->SelectObject(&m_foValue);
    const QString leftValue = QStringLiteral("%1%").arg(m_nSplitValue);
    const QString rightValue = QStringLiteral("%1%").arg(100 - m_nSplitValue);
    const int valueRoom = (W - 2) / 3;
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    FitTextOut(pDC, 0, valueRoom, 58, leftValue);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    FitTextOut(pDC, W - 2 - valueRoom, W - 2, 58, rightValue);

    // The title between the two percentages.
    const int leftEnd = std::min(valueRoom, TextInkWidth(pDC, leftValue)) + 4;
    // Both value widths must be measured while m_foValue is still selected. With W = 225 and ink
    // widths of 30, the title gets the span from 34 to 189.
    const int rightStart = W - 2 - std::min(valueRoom, TextInkWidth(pDC, rightValue)) - 4;
    pDC->SelectObject(&m_foTitle);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    FitTextOut(pDC, leftEnd, rightStart, 56, m_strTitle);

    // The two brushes die here: the context must not keep either.
    pDC->SelectObject(oldPen ? oldPen : GetBlackPen());
    pDC->SelectObject(oldBrush ? oldBrush : GetWhiteBrush());
    pDC->SelectObject(oldFont);
}
