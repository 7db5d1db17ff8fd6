/*
 * Loads, saves and draws a yes/no indicator made of a title, a value and a colour. Loading applies
 * the definition row first and then lets an instance row replace single fields, while saving
 * writes definition fields only. OnBeforeDraw sets the logical extent from which OnDraw takes the
 * room left for the title. Both fonts are shared between objects through a reference count.
 */
#include "rctrllib/RCtrlYN.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"
#include "rdatalib/DSYN.h"
#include "rdatalib/RSYN.h"

#include <algorithm>

JOV_IMPLEMENT_DYNCREATE(CRCtrlYN, CRCtrlIndicator)

CFont CRCtrlYN::m_foValue;
CFont CRCtrlYN::m_foTitle;
unsigned CRCtrlYN::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlYN");
}

CRCtrlYN::CRCtrlYN()
{
    // The first object creates the fonts and the destructor of the last one deletes them. A
    // further constructor would have to count too, or they would go while still in use.
    if (m_nRefCount++ == 0) {
        m_foValue.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        m_foTitle.CreateFont(19, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    }
    SetDefaultValues();
}

CRCtrlYN::~CRCtrlYN()
{
    if (--m_nRefCount == 0) {
        m_foValue.DeleteObject();
        m_foTitle.DeleteObject();
    }
}

void CRCtrlYN::SetDefaultValues()
{
    CRCtrlIndicator::SetDefaultValues();
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("YN")) : QStringLiteral("YN");
}

long CRCtrlYN::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSYN definition(pDatabase);
    CDSYN instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    // Either table may be open at this point, so each is tested before closing. No title, value or
    // colour is assigned here on this path.
    if (r < 0 || r == RC_ROW_MISSING) {
        if (definition.IsOpen())
            definition.Close();
        if (instance.IsOpen())
            instance.Close();
        return r;
    }
    m_strTitle = definition.m_strTitle;
    SetValue(definition.m_bValue ? 1u : 0u);
    SetColor(definition.m_byColor);
    definition.Close();
    // Each field has its own flag: with only m_bUseValue set, the letter changes but title and
    // colour stay the definition's.
    if (instance.IsOpen()) {
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        if (instance.m_bUseValue)
            SetValue(instance.m_bValue ? 1u : 0u);
        if (instance.m_bUseColor)
            SetColor(instance.m_byColor);
        instance.Close();
    }
    return r;
}

long CRCtrlYN::OnSave(CDaoDatabase *pDatabase) const
{
    CRSYN row(pDatabase);
    return SaveDefinitionRow(row, kSource, QStringLiteral("[_CTRL_YN]"), [&] {
        row.m_strTitle = m_strTitle;
        // Any non-zero value is stored as TRUE, so 5 is loaded again as 1.
        row.m_bValue = GetValue() != 0 ? TRUE : FALSE;
        row.m_byColor = static_cast<unsigned char>(GetColor());
    });
}

void CRCtrlYN::OnBeforeDraw(CDC *pDC)
{
    const CSize size = FitAspect(180, 30, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, size.cx, size.cy);
    CRCtrlIndicator::OnBeforeDraw(pDC);
}

void CRCtrlYN::OnDraw(CDC *pDC)
{
    CBrush *brush = StatusBrush(GetColor());
    pDC->SelectObject(&m_penBlack1);
    pDC->SelectObject(brush);
    pDC->Ellipse(0, 3, 18, 21);
    // Squares off the circle's right half, covering its outline there; the next lines redraw the
    // top and bottom edges from x = 9 to 18.
    pDC->FillRect(CRect(9, 3, 18, 21), brush);
    pDC->MoveTo(9, 3);
    pDC->LineTo(18, 3);
    pDC->MoveTo(9, 21);
    pDC->LineTo(18, 21);
    pDC->MoveTo(18, 0);
    pDC->LineTo(18, 24);
    pDC->SelectObject(&m_foValue);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(6, 4, GetValue() != 0 ? QStringLiteral("Y") : QStringLiteral("N"));
    // The title starts four units right of the bar at 18. With an extent of 20 the limit is
    // max(22, 18) = 22, never left of the start.
    pDC->SelectObject(&m_foTitle);
    // The placement's right edge lies two units inside the logical extent.
    FitTextOut(pDC, 22, std::max(22, m_rcLogical.right - 2), 2, m_strTitle);
}
