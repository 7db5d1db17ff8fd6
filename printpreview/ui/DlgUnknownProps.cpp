/*
 * Shows a control's name and its stored type name without letting either be edited, so WriteFields
 * has nothing to store and simply succeeds.
 */
#include "printpreview/ui/DlgUnknownProps.h"

#include "rctrllib/RCtrlUnknown.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

CDlgUnknownProps::CDlgUnknownProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("Unknown Object"), parent)
{
    HideTitle();
    m_editName->setReadOnly(true);
    m_editType = AddEdit(QStringLiteral("Type:"), QStringLiteral("type"));
    m_editType->setReadOnly(true);
    // The button box comes from the base dialog, so it is looked up among the children. With
    // nothing to edit, one closing button is enough.
    if (auto *buttons = findChild<QDialogButtonBox *>())
        buttons->button(QDialogButtonBox::Cancel)->hide();
}

void CDlgUnknownProps::OnInitDialog()
{
    m_editType->setText(static_cast<CRCtrlUnknown *>(m_pCtrl)->m_strTypeName);
}

bool CDlgUnknownProps::WriteFields()
{
    return true;
}
