/*
 * Edits a thermometer group's orientation, average indicator and descriptions, and opens the
 * dialog for its therms. OnInitDialog loads the fields from the control and WriteFields stores
 * them. Changes made through the therms button go straight to the group and do not wait for
 * WriteFields.
 */
#include "printpreview/ui/DlgThermGroupProps.h"

#include "printpreview/ui/ItemLists.h"
#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlThermGroup.h"

#include <QCheckBox>
#include <QLineEdit>

CDlgThermGroupProps::CDlgThermGroupProps(QWidget *parent)
    : CDlgCtrlProps(QStringLiteral("ThermGroup Properties"), parent)
{
    m_orientation =
        AddRadios(QStringLiteral("Orientation:"), {QStringLiteral("&Horizontal"), QStringLiteral("&Vertical")},
                  QStringLiteral("orientation"));
    m_showAvg = AddCheck(QStringLiteral("Sho&w Average Indicator"), QStringLiteral("showAvg"));
    m_showDesc = AddCheck(QStringLiteral("Show &Descriptions:"), QStringLiteral("showDesc"));
    m_editValueDesc = AddEdit(QStringLiteral("Va&lue:"), QStringLiteral("valueDesc"));
    m_editAvgDesc = AddEdit(QStringLiteral("&Average:"), QStringLiteral("avgDesc"));
    m_editTitleDesc = AddEdit(QStringLiteral("T&itle:"), QStringLiteral("titleDesc"));
    // The clicked signal comes from the user and not from setChecked(), which is why OnInitDialog
    // calls UpdateDescriptions itself after loading the box.
    connect(m_showDesc, &QCheckBox::clicked, this, &CDlgThermGroupProps::UpdateDescriptions);
    // The lambda reads m_pCtrl when the button is pressed, so the control need not be known while
    // the dialog is being built.
    AddButton(QStringLiteral("Ther&ms..."), QStringLiteral("therms"),
              [this] { RunThermGroupContents(static_cast<CRCtrlThermGroup *>(m_pCtrl), this, m_runner); });
}

void CDlgThermGroupProps::OnInitDialog()
{
    auto *group = static_cast<CRCtrlThermGroup *>(m_pCtrl);
    m_orientation->SetIndex(group->GetOrientation() != 0 ? 1 : 0);
    m_showAvg->setChecked(group->m_bShowAvg);
    m_showDesc->setChecked(group->m_bShowDesc);
    m_editValueDesc->setText(group->m_strValueDesc);
    m_editAvgDesc->setText(group->m_strAvgDesc);
    m_editTitleDesc->setText(group->m_strTitleDesc);
    UpdateDescriptions();
}

// Only enables or disables the three edits. Their text stays, and WriteFields stores it even while
// descriptions are switched off.
void CDlgThermGroupProps::UpdateDescriptions()
{
    const bool on = m_showDesc->isChecked();
    for (QLineEdit *edit : {m_editValueDesc, m_editAvgDesc, m_editTitleDesc})
        edit->setEnabled(on);
}

bool CDlgThermGroupProps::WriteFields()
{
    auto *group = static_cast<CRCtrlThermGroup *>(m_pCtrl);
    // Radio 1 is Vertical; any other index is stored as HORIZONTAL.
    group->SetOrientation(m_orientation->Index() == 1 ? VERTICAL : HORIZONTAL);
    group->m_bShowAvg = m_showAvg->isChecked() ? TRUE : FALSE;
    group->m_bShowDesc = m_showDesc->isChecked() ? TRUE : FALSE;
    group->m_strAvgDesc = m_editAvgDesc->text();
    group->m_strTitleDesc = m_editTitleDesc->text();
    group->m_strValueDesc = m_editValueDesc->text();
    return true;
}
