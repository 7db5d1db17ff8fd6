/*
 * Draws a small square in a status colour with a title beside it. OnBeforeDraw derives the logical
 * extent from the device size, and OnDraw works in those units. The label font is shared by the
 * instances: m_nRefCount lets the first one create it and the last one delete it.
 */
#include "rctrllib/RCtrlLegend.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ListRows.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"
#include "rdatalib/RSLegend.h"

#include <algorithm>

JOV_IMPLEMENT_DYNCREATE(CRCtrlLegend, CRCtrl)

CFont CRCtrlLegend::m_foLabel;
unsigned CRCtrlLegend::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlLegend");
} // namespace

CRCtrlLegend::CRCtrlLegend()
{
    // The old count is tested here and the new count in the destructor, so the font is made on
    // going from 0 to 1 and deleted on going from 1 to 0.
    if (m_nRefCount++ == 0)
        m_foLabel.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    SetDefaultValues();
}

CRCtrlLegend::~CRCtrlLegend()
{
    if (--m_nRefCount == 0)
        m_foLabel.DeleteObject();
}

void CRCtrlLegend::SetColor(unsigned colour)
{
    if (colour > CLR_GREY)
        throw MakeSetterException(GetRuntimeClass()->GetClassName(), QStringLiteral("SetColor()"),
                                  QStringLiteral("Value must be CLR_RED, CLR_YELLOW, CLR_GREEN, or CLR_GREY."));
    m_nColor = colour;
}

void CRCtrlLegend::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_nColor = CLR_RED;
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("Legend")) : QStringLiteral("Legend");
}

long CRCtrlLegend::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString)
{
    CRSLegend definition(pDatabase);
    const long r = OpenTable(definition, controlID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    // A stored code above CLR_GREY throws here, before the title is read, and leaves the colour as
    // it was.
    SetColor(definition.m_byColor);
    m_strTitle = definition.m_strTitle;
    definition.Close();
    return RC_OK;
}

long CRCtrlLegend::OnSave(CDaoDatabase *pDatabase) const
{
    CRSLegend row(pDatabase);
    return SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        row.m_byColor = static_cast<unsigned char>(m_nColor);
        row.m_strTitle = m_strTitle;
    });
}

void CRCtrlLegend::OnBeforeDraw(CDC *pDC)
{
    // Starts from 300 by 20 units and depends on the device rectangle, so it is worked out again
    // for each draw.
    const CSize extent = FitAspect(300, 20, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, extent.cx, extent.cy);
    CRCtrl::OnBeforeDraw(pDC);
}

void CRCtrlLegend::OnDraw(CDC *pDC)
{
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectObject(&m_penBlack1);
    pDC->SelectObject(StatusBrush(m_nColor));
    // The square ends at 15 and the title starts at 20, which leaves a gap of 5 units.
    pDC->Rectangle(0, 0, 15, 15);
    // The right limit is kept from falling below the left one: an extent of 15 would give 13, so
    // 20 is used and the text has no width.
    pDC->SelectObject(&m_foLabel);
    // The placement's right edge lies two units inside the logical extent.
    FitTextOut(pDC, 20, std::max(20, m_rcLogical.right - 2), 0, m_strTitle);
}
