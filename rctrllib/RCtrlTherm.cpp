/*
 * Loads, saves and paints one value as a filled length of a rounded tube. The value is kept at or
 * below the maximum by cutting it, not by refusing it, so the maximum has to be set before the
 * value. While the thermometer belongs to a group and has no parent, its orientation is read from
 * the group each time, in drawing and in saving alike. OnBeforeDraw also records the tube's centre
 * in device pixels, which the group reads back after drawing.
 */
#include "rctrllib/RCtrlTherm.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"
#include "rctrllib/RCtrlThermGroup.h"

#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "rdatalib/DSTherm.h"
#include "rdatalib/RSTherm.h"

#include <algorithm>

JOV_IMPLEMENT_DYNCREATE(CRCtrlTherm, CRCtrlIndicator)

CFont CRCtrlTherm::m_foTitle;
unsigned CRCtrlTherm::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlTherm");
}

CRCtrlTherm::CRCtrlTherm()
{
    // Only the title font is shared. The value's font depends on the orientation and is made anew
    // in each draw.
    if (m_nRefCount++ == 0)
        m_foTitle.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    SetDefaultValues();
}

CRCtrlTherm::~CRCtrlTherm()
{
    if (--m_nRefCount == 0)
        m_foTitle.DeleteObject();
}

void CRCtrlTherm::SetDefaultValues()
{
    CRCtrlIndicator::SetDefaultValues();
    m_nMax = 100;
    m_nOrientation = VERTICAL;
    const QString base = QStringLiteral("Therm");
    m_strName = GetParent() ? GetParent()->SuggestName(base) : m_pThermGroup ? m_pThermGroup->SuggestName(base) : base;
}

void CRCtrlTherm::SetValue(unsigned value)
{
    // Cuts instead of throwing: 120 against a maximum of 100 is stored as 100.
    CRCtrlIndicator::SetValue(std::min(value, m_nMax));
}

unsigned CRCtrlTherm::GetMax() const
{
    return m_nMax;
}

void CRCtrlTherm::SetMax(unsigned max)
{
    m_nMax = max;
    // With a value of 80, a new maximum of 50 leaves 50. Raising the maximum again does not bring
    // the 80 back.
    if (GetValue() > max)
        CRCtrlIndicator::SetValue(max);
}

unsigned CRCtrlTherm::GetOrientation() const
{
    // The thermometer's own m_nOrientation is kept but has no effect while the group decides.
    return !GetParent() && m_pThermGroup ? m_pThermGroup->GetOrientation() : m_nOrientation;
}

void CRCtrlTherm::SetOrientation(unsigned orientation)
{
    if (orientation != HORIZONTAL && orientation != VERTICAL)
        Refuse("SetOrientation()", "Orientation must be HORIZONTAL or VERTICAL.");
    m_nOrientation = orientation;
}

CPoint CRCtrlTherm::GetCenterPoint()
{
    // Holds (0, 0) until the first draw has run OnBeforeDraw.
    return m_ptCenter;
}

CRect CRCtrlTherm::GetValueBar(unsigned value)
{
    // With no room to fill, the tube stays empty rather than dividing by zero.
    const double f = m_nMax == 0 ? 0.0 : double(value) / double(m_nMax);
    // The lengths are those of the tubes in OnDraw, 220 upright and 210 lying. A value of 50
    // against 200 gives 55 upright, filled upwards from y = 260 to 205, and 52 lying, filled from
    // x = 30 to 82. A value above the maximum is not cut here.
    if (GetOrientation() == VERTICAL) {
        const int length = int(f * 220.0);
        return {0, 260 - length, 20, 260};
    }
    const int length = int(f * 210.0);
    return {30, 0, 30 + length, 20};
}

long CRCtrlTherm::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSTherm definition(pDatabase);
    CDSTherm instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    m_strTitle = definition.m_strTitle;
    SetColor(definition.m_byColor);
    SetOrientation(definition.m_bHorizontal ? HORIZONTAL : VERTICAL);
    // The maximum goes first because SetValue cuts to the current one: a stored 300 of 500 would
    // otherwise end as 100, the default maximum. The overrides below keep the same order.
    SetMax(unsigned(definition.m_lMax));
    SetValue(unsigned(definition.m_lValue));
    definition.Close();
    if (instance.IsOpen()) {
        if (instance.m_bUseColor)
            SetColor(instance.m_byColor);
        if (instance.m_bUseHorizontal)
            SetOrientation(instance.m_bHorizontal ? HORIZONTAL : VERTICAL);
        if (instance.m_bUseMax)
            SetMax(unsigned(instance.m_lMax));
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        if (instance.m_bUseValue)
            SetValue(unsigned(instance.m_lValue));
        instance.Close();
    }
    return r;
}

long CRCtrlTherm::OnSave(CDaoDatabase *pDatabase) const
{
    CRSTherm row(pDatabase);
    return SaveDefinitionRow(row, kSource, QStringLiteral("[_CTRL_Therm]"), [&] {
        row.m_strTitle = m_strTitle;
        row.m_byColor = static_cast<unsigned char>(GetColor());
        row.m_bHorizontal = GetOrientation() == HORIZONTAL ? TRUE : FALSE;
        row.m_lMax = long(GetMax());
        row.m_lValue = long(GetValue());
    });
}

void CRCtrlTherm::OnBeforeDraw(CDC *pDC)
{
    const bool upright = GetOrientation() == VERTICAL;
    const CSize size = upright ? FitAspect(20, 280, m_rcDevice.Width(), m_rcDevice.Height())
                               : FitAspect(280, 20, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, size.cx, size.cy);
    CRCtrlIndicator::OnBeforeDraw(pDC);
    // These are the middles of the tubes, 40 to 260 upright and 30 to 240 lying. They are
    // converted after the base step, so that the mapping used for drawing applies.
    m_ptCenter = upright ? CPoint(10, 150) : CPoint(135, 10);
    pDC->LPtoDP(&m_ptCenter);
}

void CRCtrlTherm::OnDraw(CDC *pDC)
{
    const bool upright = GetOrientation() == VERTICAL;
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectObject(&m_penBlack1);
    pDC->SelectObject(GetWhiteBrush());
    CFont valueFont;
    // An escapement of 900 tenths of a degree turns the value to read upwards, away from the top
    // of the upright tube.
    valueFont.CreateFont(20, 0, upright ? 900 : 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    const QString value = QString::number(GetValue());
    CRect interior;
    pDC->SelectObject(&valueFont);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    if (upright) {
        pDC->TextOut(0, 36, value);
        pDC->SelectObject(&m_foTitle);
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(10, 260, m_strTitle);
        pDC->RoundRect(0, 40, 20, 260, 20, 20);
        interior = CRect(1, 41, 19, 259);
    } else {
        pDC->TextOut(244, -2, value);
        pDC->SelectObject(&m_foTitle);
        pDC->TextOut(0, -2, m_strTitle);
        pDC->RoundRect(30, 0, 240, 20, 20, 20);
        interior = CRect(32, 1, 239, 19);
    }
    // The bar is clipped to the tube's inside, which rounds its ends.
    pDC->LPtoDP(&interior);
    // The region is in device units, so the corner size is converted along with the rectangle.
    CSize corner(18, 18);
    pDC->LPtoDP(&corner);
    CRgn tube;
    tube.CreateRoundRectRgn(interior.left, interior.top, interior.right, interior.bottom, corner.cx, corner.cy);
    // Clipping comes after the texts and the tube's outline, which lie outside this region and
    // would be cut off.
    pDC->ExtSelectClipRgn(&tube, RGN_AND);
    pDC->FillRect(GetValueBar(), StatusBrush(GetColor()));
}
