/*
 * Draws one slanted line across the control's placement and carries its colour, slant and
 * thickness to and from the definition table. A load opens the row for the control's ID, copies
 * the values and closes it; a save fills the same three fields in a callback handed to
 * SaveDefinitionRow. For drawing, OnBeforeDraw sizes the logical rectangle from m_rcDraw, and
 * OnDraw then joins two of its corners.
 */
#include "rctrllib/RCtrlLine.h"

#include "rctrllib/ListRows.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/gdi/DC.h"
#include "rdatalib/RSLine.h"

JOV_IMPLEMENT_DYNCREATE(CRCtrlLine, CRCtrl)

namespace {
const QString kSource = QStringLiteral("RCtrlLine");
}

CRCtrlLine::CRCtrlLine()
{
    SetDefaultValues();
}

CRCtrlLine::~CRCtrlLine() = default;

void CRCtrlLine::SetSlant(unsigned slant)
{
    if (slant != SLANT_UP && slant != SLANT_DOWN)
        throw MakeSetterException(GetRuntimeClass()->GetClassName(), QStringLiteral("SetSlant()"),
                                  QStringLiteral("The slant property must be SLANT_UP or SLANT_DOWN."));
    m_nSlant = slant;
}

void CRCtrlLine::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("Line")) : QStringLiteral("Line");
    m_nThickness = 2;
    m_crColor = 0;
    m_nSlant = SLANT_UP;
}

long CRCtrlLine::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString)
{
    CRSLine definition(pDatabase);
    const long r = OpenTable(definition, controlID);
    // A missing row is a success status, so it goes back unchanged and the present values stand.
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    m_crColor = COLORREF(definition.m_lColor);
    SetSlant(definition.m_bSlantUp ? SLANT_UP : SLANT_DOWN);
    m_nThickness = int(definition.m_lThickness);
    definition.Close();
    return r;
}

long CRCtrlLine::OnSave(CDaoDatabase *pDatabase) const
{
    CRSLine row(pDatabase);
    return SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        row.m_lColor = long(m_crColor);
        row.m_bSlantUp = m_nSlant == SLANT_UP ? TRUE : FALSE;
        row.m_lThickness = m_nThickness;
    });
}

void CRCtrlLine::OnBeforeDraw(CDC *pDC)
{
    m_rcLogical = CRect(0, 0, m_rcDraw.Width(), m_rcDraw.Height());
    CRCtrl::OnBeforeDraw(pDC);
}

void CRCtrlLine::OnDraw(CDC *pDC)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, m_nThickness, m_crColor);
    CPen *old = pDC->SelectObject(&pen);
    // Corner to corner of the placement, which lies two units up and left of the logical
    // rectangle; a thick pen's ends stay inside it too.
    const CRect l(m_rcLogical.left - 2, m_rcLogical.top - 2, m_rcLogical.right - 2, m_rcLogical.bottom - 2);
    pDC->IntersectClipRect(l);
    if (m_nSlant == SLANT_UP) {
        pDC->MoveTo(l.left, l.bottom);
        pDC->LineTo(l.right, l.top);
    } else {
        pDC->MoveTo(l.left, l.top);
        pDC->LineTo(l.right, l.bottom);
    }
    // The pen is a local object and must leave the DC before it is destroyed on return; where none
    // was selected before, the shared black pen takes its place.
    pDC->SelectObject(old ? old : GetBlackPen());
}
