/*
 * Edits the two column labels of a compare list: they are copied from the control when the dialog
 * is filled and back to it on OK, while the items have a dialog of their own.
 */
#include "printpreview/ui/DlgCompareListProps.h"

#include "printpreview/ui/ItemLists.h"
#include "rctrllib/RCtrlCompareList.h"

#include <QLineEdit>

CDlgCompareListProps::CDlgCompareListProps(QWidget *parent)
    : CDlgCtrlProps(QStringLiteral("CompareList properties"), parent)
{
    HideTitle();
    m_editPriLabel = AddEdit(QStringLiteral("&Primary Label:"), QStringLiteral("priLabel"));
    m_editCmpLabel = AddEdit(QStringLiteral("&Comparison Label:"), QStringLiteral("cmpLabel"));
    // The control is not set yet while the constructor runs, so the lambda reads m_pCtrl at the
    // click.
    AddButton(QStringLiteral("Items..."), QStringLiteral("items"),
              [this] { RunCompareListContents(static_cast<CRCtrlCompareList *>(m_pCtrl), this, m_runner); });
}

void CDlgCompareListProps::OnInitDialog()
{
    auto *list = static_cast<CRCtrlCompareList *>(m_pCtrl);
    m_editPriLabel->setText(list->m_strPriValLabel);
    m_editCmpLabel->setText(list->m_strCmpValLabel);
}

bool CDlgCompareListProps::WriteFields()
{
    auto *list = static_cast<CRCtrlCompareList *>(m_pCtrl);
    list->m_strPriValLabel = m_editPriLabel->text();
    list->m_strCmpValLabel = m_editCmpLabel->text();
    return true;
}
