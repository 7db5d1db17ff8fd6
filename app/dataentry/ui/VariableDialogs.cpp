/*
 * Wraps the variable dialogs in plain functions: each sets up a dialog on the stack, runs it
 * modally and copies the answer out before the dialog is destroyed. Cancelling yields false or an
 * empty optional.
 */
#include "app/dataentry/ui/VariableDialogs.h"

#include "app/dataentry/ui/DlgVariableSelectNew.h"
#include "app/dataentry/ui/FieldPropertiesDlg.h"
#include "app/document/CommandPrompts.h"
#include "app/document/JOVDoc.h"

bool AskVariableProperties(CJOVDoc &doc, int column, CColumnDesc &desc, CVariableProperties &props, QWidget *parent)
{
    CFieldPropertiesDlg dialog(parent);
    dialog.SetVariable(doc, column, desc);
    dialog.m_bNameEditable = TRUE;
    dialog.m_bAllowMerge = TRUE;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after OK, so a cancelled dialog leaves props as the caller had it.
    props.name = dialog.m_strName;
    props.min = dialog.m_nMin;
    props.max = dialog.m_nMax;
    props.decimalPlaces = dialog.m_nDecimalPlaces;
    props.subtypeID = dialog.m_nSubtypeID;
    props.modified = dialog.m_bModified != FALSE;
    return true;
}

void PickVariableToEdit(CJOVDoc &doc, QWidget *parent)
{
    CDlgVariableSelectNew dialog(parent, &doc, TRUE, TRUE, 3, 63, 0);
    dialog.m_bCloseOnly = TRUE;
    dialog.exec();
}

std::optional<CVariableAnswer> ChooseVariable(const CVariableRequest &request, QWidget *parent)
{
    // Over the dialog whose control asks, never behind it over the main window.
    QWidget *owner = request.pOwner ? request.pOwner->window() : parent;
    CDlgVariableSelectNew dialog(owner, request.pDoc, FALSE, request.includeUnused, static_cast<int>(request.tables),
                                 static_cast<int>(request.typeMask), 0);
    // The dialog's flag has the opposite sense to the request's.
    dialog.m_bExcludeYear = request.includeYear ? FALSE : TRUE;
    dialog.m_bIncludePercentileRank = request.includePercentileRank;
    dialog.m_bShowYear = request.showYear;
    // Called before SelectColumn, so that the dialog is set up when the column is selected. A
    // negative column means no preselection.
    dialog.OnInitDialog();
    if (request.column >= 0)
        dialog.SelectColumn(request.column);
    // OK with no column selected counts as no answer, just like Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.m_nColumn < 0)
        return std::nullopt;
    return CVariableAnswer{dialog.m_nColumn, dialog.GetSelectedYear()};
}
