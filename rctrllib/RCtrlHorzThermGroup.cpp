/*
 * Draws a group of horizontal thermometers, one row per item, that share a single range, and loads
 * and saves that group. OnLoad applies the definition row, then the overrides of an open instance
 * row, then the items; OnSave checks that all numbers fit their columns before it writes the
 * definition and the items. Items are held in a list whose order sets the rows in OnDraw. The four
 * fonts are static and live as long as at least one group does.
 */
#include "rctrllib/RCtrlHorzThermGroup.h"

#include "rctrllib/ListRows.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/gdi/DC.h"
#include "rdatalib/DSHorzThermGroup.h"
#include "rdatalib/DSHorzThermGroupContents.h"
#include "rdatalib/RSHorzThermGroup.h"
#include "rdatalib/RSHorzThermGroupContents.h"

#include <limits>

JOV_IMPLEMENT_DYNCREATE(CRCtrlHorzThermGroup, CRCtrl)

CFont CRCtrlHorzThermGroup::m_foLabel;
CFont CRCtrlHorzThermGroup::m_foMinMax;
CFont CRCtrlHorzThermGroup::m_foTitle;
CFont CRCtrlHorzThermGroup::m_foValue;
// Number of live groups using the static fonts. It is not locked, so groups must be created and
// destroyed on one thread.
unsigned CRCtrlHorzThermGroup::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlHorzThermGroup");
const QString kTable = QStringLiteral("[_CTRL_HorzThermGroup]");
const QString kOwner = QStringLiteral("HorzThermGroup ID");

bool FitsShort(int v)
{
    return v >= std::numeric_limits<short>::min() && v <= std::numeric_limits<short>::max();
}
} // namespace

CRCtrlHorzThermGroup::CRCtrlHorzThermGroup()
{
    // Zero before the increment means that no other live group has made the fonts yet. The TRUE
    // after the weight makes the value font italic.
    if (m_nRefCount++ == 0) {
        const QString face = QStringLiteral("Verdana");
        m_foLabel.CreateFont(15, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foMinMax.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foTitle.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foValue.CreateFont(15, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, face);
    }
    SetDefaultValues();
}

CRCtrlHorzThermGroup::~CRCtrlHorzThermGroup()
{
    if (--m_nRefCount == 0) {
        m_foLabel.DeleteObject();
        m_foMinMax.DeleteObject();
        m_foTitle.DeleteObject();
        m_foValue.DeleteObject();
    }
    RemoveAll();
}

// Resets the range, the switches, the name and the title; the items stay. With a parent, the name
// comes from SuggestName, so it does not repeat that of another child.
void CRCtrlHorzThermGroup::SetDefaultValues()
{
    m_nMin = 0;
    m_nMax = 100;
    m_bShowAvg = TRUE;
    m_bShowMinMax = TRUE;
    m_strName = QStringLiteral("HorzThermGroup");
    if (GetParent())
        m_strName = GetParent()->SuggestName(m_strName);
    m_strTitle = m_strName;
}

// Colours are codes from 0 to CLR_GREY, not RGB values. A higher code returns 0 and adds nothing.
int CRCtrlHorzThermGroup::AddTherm(const QString &label, int value, unsigned colour, int index)
{
    if (colour > CLR_GREY)
        return 0;
    return m_aTherms.Add({label, Clamp(value), colour}, index);
}

int CRCtrlHorzThermGroup::GetThermLabel(int index, QString &label) const
{
    return m_aTherms.Get(index, &CHorzThermItem::m_strLabel, label);
}

int CRCtrlHorzThermGroup::GetThermValue(int index, int &value) const
{
    return m_aTherms.Get(index, &CHorzThermItem::m_nValue, value);
}

int CRCtrlHorzThermGroup::GetThermColor(int index, unsigned &colour) const
{
    return m_aTherms.Get(index, &CHorzThermItem::m_nColor, colour);
}

// Passes the value through Clamp just as AddTherm does. The index is tested first because At is
// called on it directly; a bad one returns 0 and changes nothing.
int CRCtrlHorzThermGroup::SetThermValue(int index, int value)
{
    if (m_aTherms.IsBad(index))
        return 0;
    m_aTherms.At(index).m_nValue = Clamp(value);
    return 1;
}

int CRCtrlHorzThermGroup::SetThermColor(int index, unsigned colour)
{
    if (m_aTherms.IsBad(index) || colour > CLR_GREY)
        return 0;
    m_aTherms.At(index).m_nColor = colour;
    return 1;
}

// Returns early with the fields untouched when the row is missing or the tables fail to open. The
// maximum is set before the minimum for both rows, and the instance replaces only fields whose use
// flag is set.
long CRCtrlHorzThermGroup::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSHorzThermGroup definition(pDatabase);
    CDSHorzThermGroup instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    SetMax(definition.m_nMax);
    SetMin(definition.m_nMin);
    m_bShowAvg = definition.m_bShowAvg;
    m_bShowMinMax = definition.m_bShowMinMax;
    m_strTitle = definition.m_strTitle;
    definition.Close();
    if (instance.IsOpen()) {
        if (instance.m_bUseMax)
            SetMax(instance.m_nMax);
        if (instance.m_bUseMin)
            SetMin(instance.m_nMin);
        if (instance.m_bUseShowAvg)
            m_bShowAvg = instance.m_bShowAvg;
        if (instance.m_bUseShowMinMax)
            m_bShowMinMax = instance.m_bShowMinMax;
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        instance.Close();
    }
    // The items load last, once the final range is in place, because AddTherm runs each value
    // through Clamp. The status of opening the tables goes in with that of the items, so one
    // result covers both.
    return ListLoadStatus(pDatabase, kSource, __LINE__, kTable, controlID,
                          LoadContents(pDatabase, controlID, instanceID), r);
}

long CRCtrlHorzThermGroup::LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    RemoveAll();
    // The colour is tested as a signed long before it becomes unsigned; after the conversion, a
    // large code could wrap round to a valid one where long is wider than int.
    return LoadListRows<CDSHorzThermGroupContents, CRSHorzThermGroupContents>(
        pDatabase, kSource, kOwner, controlID, instanceID, [this](const auto &row) {
            // A stored code outside the four colours drops its row.
            if (row.m_lColor >= 0 && row.m_lColor <= long(CLR_GREY))
                AddTherm(row.m_strLabel, row.m_nValue, unsigned(row.m_lColor), -1);
        });
}

// Looks at the minimum, the maximum and then the items in order, and describes the first number
// that a short cannot hold, for example "[Max] = 40000". An empty result means that everything
// fits, and OnSave tests for just that.
QString CRCtrlHorzThermGroup::ValueOutsideColumns() const
{
    if (!FitsShort(m_nMin))
        return QStringLiteral("[Min] = %1").arg(m_nMin);
    if (!FitsShort(m_nMax))
        return QStringLiteral("[Max] = %1").arg(m_nMax);
    for (int i = 0; i < m_aTherms.Count(); ++i)
        if (!FitsShort(m_aTherms.At(i).m_nValue))
            return QStringLiteral("[Value] = %1").arg(m_aTherms.At(i).m_nValue);
    return QString();
}

long CRCtrlHorzThermGroup::OnSave(CDaoDatabase *pDatabase) const
{
    // The range and the values live in 16-bit columns: one that does not fit is refused
    // before anything is written, rather than stored wrapped.
    const QString outside = ValueOutsideColumns();
    if (!outside.isEmpty()) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_SAVE_CONTROL, kTable, m_strID, outside + QStringLiteral(" is outside -32768..32767")));
        return E_FAIL;
    }
    CRSHorzThermGroup row(pDatabase);
    const long saved = SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        // The casts lose nothing here, because OnSave has already returned if either end of the
        // range did not fit.
        row.m_nMax = static_cast<short>(m_nMax);
        row.m_nMin = static_cast<short>(m_nMin);
        row.m_bShowMinMax = m_bShowMinMax;
        row.m_bShowAvg = m_bShowAvg;
        row.m_strTitle = m_strTitle;
    });
    if (saved < 0)
        return saved;
    // The definition row has been saved by now, so a failure here concerns the items alone and
    // gets its own code, RC_CHILD_SAVE_FAILED.
    const long r = SaveContents(pDatabase);
    if (r < 0) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_CONTENTS_SAVE, StatusBits(r), kTable, m_strID));
        return RC_CHILD_SAVE_FAILED;
    }
    return RC_OK;
}

// Relies on the check in OnSave: the cast to short below would wrap a larger value without notice,
// so do not call this on its own.
long CRCtrlHorzThermGroup::SaveContents(CDaoDatabase *pDatabase) const
{
    return SaveListRows<CRSHorzThermGroupContents>(pDatabase, kSource, kOwner, m_strID, m_aTherms.Count(),
                                                   [this](CRSHorzThermGroupContents &row, int i) {
                                                       const CHorzThermItem &therm = m_aTherms.At(i);
                                                       row.m_strHorzThermGroupID = m_strID;
                                                       row.m_lColor = long(therm.m_nColor);
                                                       row.m_strLabel = therm.m_strLabel;
                                                       row.m_nValue = static_cast<short>(therm.m_nValue);
                                                   });
}

// Makes the drawing space as large as the placement, with its origin at the top left; OnDraw takes
// its width and height from here.
void CRCtrlHorzThermGroup::OnBeforeDraw(CDC *pDC)
{
    m_rcLogical = CRect(0, 0, m_rcDraw.Width(), m_rcDraw.Height());
    CRCtrl::OnBeforeDraw(pDC);
}

void CRCtrlHorzThermGroup::OnDraw(CDC *pDC)
{
    const int w = m_rcLogical.Width();
    const int h = m_rcLogical.Height();
    CFont *oldFont = pDC->GetCurrentFont();
    CPen *oldPen = pDC->SelectObject(&m_penBlack1);
    CBrush *oldBrush = pDC->SelectObject(GetWhiteBrush());
    pDC->SetTextColor(RGB(0, 0, 0));

    // Without a title the rows move up by the 40 units that it would have taken.
    int y0 = 0;
    if (!m_strTitle.isEmpty()) {
        y0 = 40;
        pDC->SetTextAlign(TA_TOP | TA_CENTER);
        pDC->SelectObject(&m_foTitle);
        pDC->TextOut(w / 2, 0, m_strTitle);
    }
    // The tubes run from 130 to w - 35, so (w + 95) / 2 is their middle. The line is drawn before
    // them and their white fill covers it, which leaves it visible only between the rows.
    if (m_bShowAvg) {
        pDC->MoveTo((w + 95) / 2, y0);
        pDC->LineTo((w + 95) / 2, h - 15);
    }
    const long long span = (long long)m_nMax - m_nMin;
    for (int i = 0; i < m_aTherms.Count(); ++i) {
        const CHorzThermItem &therm = m_aTherms.At(i);
        // Rows are 25 units apart and 15 high; under a title they start at 55, 80, 105 and so on.
        const int y = y0 + 15 + 25 * i;
        pDC->SetTextAlign(TA_TOP | TA_RIGHT);
        pDC->SelectObject(&m_foLabel);
        pDC->TextOut(115, y, therm.m_strLabel);
        pDC->RoundRect(130, y, w - 35, y + 15, 20, 20);

        // The fill area lies just inside the tube's outline, with slightly smaller corners, so the
        // coloured bar follows the rounded ends and does not paint over the border.
        CRect inside(132, y + 2, w - 37, y + 14);
        CSize corner(18, 18);
        // Clip regions are measured in device units while the drawing uses logical ones, so both
        // the rectangle and the corner size are converted first.
        pDC->LPtoDP(&inside);
        pDC->LPtoDP(&corner);
        CRgn clip;
        clip.CreateRoundRectRgn(inside.left, inside.top, inside.right, inside.bottom, corner.cx, corner.cy);
        // Within whatever clipping the caller set (a layout's outline), which comes back after.
        const int saved = pDC->SaveDC();
        pDC->ExtSelectClipRgn(&clip, RGN_AND);
        // An empty or reversed range has no scale to place the value on: such a bar stays
        // empty rather than dividing by zero.
        long long width = 0;
        if (span > 0)
            width = (long long)(w - 165) * ((long long)therm.m_nValue - m_nMin) / span;
        // The tube is w - 165 units long. With w = 465 and a range of 0 to 100, a value of 25
        // gives 300 * 25 / 100 = 75, a bar from 130 to 205. No brush for the colour, or no width,
        // leaves the tube empty.
        CBrush *fill = StatusBrush(therm.m_nColor);
        if (fill && width != 0) {
            CRect bar(130, y, int(130 + width), y + 15);
            // A value below the minimum gives a negative width and so a reversed rectangle. Once
            // put in order it lies left of the tube, where the clip region hides it; a value above
            // the maximum is cut off at the right end in the same way.
            bar.NormalizeRect();
            pDC->FillRect(bar, fill);
        }
        pDC->RestoreDC(saved);

        pDC->SetTextAlign(TA_TOP | TA_LEFT);
        pDC->SelectObject(&m_foValue);
        pDC->TextOut(w - 25, y, QString::number(therm.m_nValue));
    }
    // The marks stand 5 units in from either end of the tubes, at 135 and w - 40, with the limits
    // centred below them.
    if (m_bShowMinMax) {
        pDC->SelectObject(&m_foMinMax);
        pDC->SetTextAlign(TA_TOP | TA_CENTER);
        pDC->MoveTo(135, h - 20);
        pDC->LineTo(135, h - 15);
        pDC->MoveTo(w - 40, h - 20);
        pDC->LineTo(w - 40, h - 15);
        pDC->TextOut(135, h - 15, QString::number(m_nMin));
        pDC->TextOut(w - 40, h - 15, QString::number(m_nMax));
    }
    if (oldFont)
        pDC->SelectObject(oldFont);
    // If the context had no pen or brush before, the stock ones go in, so that the control's own
    // pen does not stay selected after drawing.
    pDC->SelectObject(oldPen ? oldPen : GetBlackPen());
    pDC->SelectObject(oldBrush ? oldBrush : GetWhiteBrush());
}
