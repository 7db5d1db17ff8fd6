/*
 * Edits colour, slant and thickness of a line, loading them in OnInitDialog and storing them in
 * WriteFields.
 */
#include "printpreview/ui/DlgLineProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlLine.h"

CDlgLineProps::CDlgLineProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("Line properties"), parent)
{
    HideTitle();
    m_colour = AddColor(QStringLiteral("&Color:"), QStringLiteral("colour"));
    m_slant = AddRadios(QStringLiteral("Slant:"), {QStringLiteral("Up (/)"), QStringLiteral("Down (\\)")},
                        QStringLiteral("slant"));
    m_editThickness = AddNumber(QStringLiteral("&Thickness:"), QStringLiteral("thickness"), false, 1, 99);
}

void CDlgLineProps::OnInitDialog()
{
    auto *line = static_cast<CRCtrlLine *>(m_pCtrl);
    m_colour->SetColor(line->m_crColor);
    // Index 0 is up and 1 is down; a nonzero slant of the control counts as down.
    m_slant->SetIndex(line->GetSlant() != 0 ? 1 : 0);
    m_editThickness->SetValue(line->m_nThickness);
}

bool CDlgLineProps::WriteFields()
{
    // The thickness is checked before the line is touched, so a refused number returns false with
    // colour and slant unchanged too.
    const auto thickness = ExchangeInt(m_editThickness);
    if (!thickness)
        return false;
    auto *line = static_cast<CRCtrlLine *>(m_pCtrl);
    line->m_crColor = m_colour->GetColor();
    line->m_nThickness = *thickness;
    line->SetSlant(m_slant->Index() == 1 ? SLANT_DOWN : SLANT_UP);
    return true;
}
