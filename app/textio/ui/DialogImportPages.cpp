/*
 * Puts the questions and messages of a text file import on screen as dialogs and message boxes.
 * Apart from the progress dialog, a page is a local dialog object: it is filled from the
 * arguments, run through Run, and read back only when it was accepted. A false result therefore
 * means the user backed out, and the values this code would have copied to the caller's arguments
 * stay untouched. The match and review pages also receive this object, so they can ask further
 * questions through the same interface while they are open.
 */
#include "app/textio/ui/DialogImportPages.h"

#include "app/dataentry/ui/DlgVariableDefine.h"
#include "app/dataentry/ui/FieldPropertiesDlg.h"
#include "app/document/JOVDoc.h"
#include "app/textio/TextParser.h"
#include "app/textio/ui/DlgImportColumnItems.h"
#include "app/textio/ui/DlgImportMatch.h"
#include "app/textio/ui/DlgImportProblems.h"
#include "app/textio/ui/DlgImportProgress.h"
#include "app/textio/ui/ImportDialogs.h"
#include "platform/ui/MessageBox.h"

CDialogImportPages::CDialogImportPages(CJOVDoc &doc, QWidget *parent) : m_doc(doc), m_pParent(parent) {}

void CDialogImportPages::ShowError(const QString &text)
{
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, m_pParent);
}

void CDialogImportPages::ShowProblems(const CImportProblems &problems, const QString &importPath)
{
    CDlgImportProblems dialog(problems, importPath, m_pParent);
    Run(dialog);
}

// Offers the items of row 0, the file's first row, so the user can judge whether they are names or
// data. The header argument is written only on acceptance.
bool CDialogImportPages::AskHeaderRow(TextParser &parser, int &header)
{
    CDlgImportHeaderRow dialog(parser.FillItemList(TRUE, 0), m_pParent);
    if (Run(dialog) != QDialog::Accepted)
        return false;
    header = dialog.m_bHeader;
    return true;
}

bool CDialogImportPages::RunMatch(TextParser &parser, CImportMatchState &state)
{
    CDlgImportMatch dialog(parser, state, *this, m_pParent);
    return Run(dialog) == QDialog::Accepted;
}

// Unlike the other pages this one has three outcomes, so the dialog's own kBack code is tested
// first; without that test, going back would be reported as a cancel.
CImportPages::ReviewResult CDialogImportPages::RunReview(TextParser &parser, CImportColumnArray &columns)
{
    CDlgImportColumnItems dialog(parser, columns, *this, m_pParent);
    const int result = Run(dialog);
    if (result == CDlgImportColumnItems::kBack)
        return kReviewBack;
    return result == QDialog::Accepted ? kReviewOK : kReviewCancel;
}

bool CDialogImportPages::AskVariableNames(int &choice, bool &showNew)
{
    CDlgImportVariableNames dialog(m_pParent);
    if (Run(dialog) != QDialog::Accepted)
        return false;
    choice = dialog.m_nChoice;
    showNew = dialog.m_bShowNew;
    return true;
}

std::unique_ptr<CImportProgress> CDialogImportPages::MakeProgress()
{
    auto progress = std::make_unique<CDlgImportProgress>(m_pParent);
    // Qt applies a change of modality only when a dialog is shown, so it is set here, before the
    // caller gets the dialog. The caller owns the result and ends the dialog by destroying it.
    progress->setModal(true);
    return progress;
}

void CDialogImportPages::Inform(const QString &text)
{
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, m_pParent);
}

void CDialogImportPages::Stop(const QString &text)
{
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, m_pParent);
}

// Only an explicit Yes gives true; any other result counts as a no.
bool CDialogImportPages::AskYesNo(const QString &question)
{
    return CMessageBox::Show(question, CMessageBox::Buttons::YesNo, CMessageBox::Icon::Question, m_pParent) ==
           CMessageBox::Result::Yes;
}

// The index works both ways: on entry it is the format selected at first, and on acceptance it
// becomes the user's choice. After a cancel it still holds the proposal.
bool CDialogImportPages::AskDateFormat(const QString &column, const QStringList &unreadDates, int &index)
{
    CDlgDateFormat dialog(m_pParent);
    dialog.SetColumn(column);
    dialog.SetUnreadDates(unreadDates);
    dialog.m_nIndex = index;
    if (Run(dialog) != QDialog::Accepted)
        return false;
    index = dialog.m_nIndex;
    return true;
}

bool CDialogImportPages::EditProperties(int column, CColumnDesc &desc)
{
    CFieldPropertiesDlg dialog(m_pParent);
    dialog.SetVariable(m_doc, column, desc);
    dialog.m_bImportMode = TRUE;
    dialog.m_bNameEditable = FALSE;
    dialog.m_bAllowMerge = FALSE;
    dialog.SetDialogRunner(m_runner);
    if (Run(dialog) != QDialog::Accepted)
        return false;
    const int type = desc.GetType();
    // Bounds, decimal places and subtype are copied back for these three types only; for any other
    // type an accepted dialog returns true without this method writing to the description.
    if (type == CT_NUMBER || type == CT_CATEGORY || type == CT_DECIMAL) {
        const bool decimal = type == CT_DECIMAL;
        // The dialog holds bounds as whole numbers in shown units. A Decimal variable keeps them
        // in stored units, so they pass through ToStoredValue, while the other two types take the
        // number as it is.
        desc.SetLowerBound(decimal ? desc.ToStoredValue(static_cast<float>(dialog.m_nMin)) : dialog.m_nMin);
        desc.SetUpperBound(decimal ? desc.ToStoredValue(static_cast<float>(dialog.m_nMax)) : dialog.m_nMax);
        desc.SetDecimalPlaces(dialog.m_nDecimalPlaces);
        desc.SetSubTypeID(dialog.m_nSubtypeID);
    }
    return true;
}

// Works on copies held by the dialog, so a cancel leaves both the description and the new
// categories as they were. The column number is not used.
bool CDialogImportPages::EditDefinition(int, CColumnDesc &desc, CCategoryArray &newCategories)
{
    CDlgVariableDefine dialog(m_pParent);
    dialog.SetDialogRunner(m_runner);
    const bool decimal = desc.GetType() == CT_DECIMAL;
    dialog.m_strName = desc.GetColName();
    dialog.m_nType = desc.GetType();
    dialog.m_nDecimalPlaces = desc.GetDecimalPlaces();
    dialog.m_nMin = decimal ? static_cast<int>(desc.ToDisplayValue(desc.GetLowerBound())) : desc.GetLowerBound();
    dialog.m_nMax = decimal ? static_cast<int>(desc.ToDisplayValue(desc.GetUpperBound())) : desc.GetUpperBound();
    dialog.m_currentCategories = desc.GetCategoryArray();
    dialog.m_newCategories = newCategories;
    if (Run(dialog) != QDialog::Accepted)
        return false;
    desc.SetType(dialog.m_nType);
    desc.SetColName(dialog.m_strName);
    desc.SetDecimalPlaces(dialog.m_nDecimalPlaces);
    if (dialog.m_nType == CT_NUMBER || dialog.m_nType == CT_CATEGORY || dialog.m_nType == CT_DECIMAL) {
        desc.SetCategoryArray(dialog.m_currentCategories);
        // The type is read again from the dialog because the user may have changed it: a variable
        // that came in as Number and leaves as Decimal needs its bounds converted, although the
        // earlier flag is false.
        const bool isDecimal = dialog.m_nType == CT_DECIMAL;
        desc.SetLowerBound(isDecimal ? desc.ToStoredValue(static_cast<float>(dialog.m_nMin)) : dialog.m_nMin);
        desc.SetUpperBound(isDecimal ? desc.ToStoredValue(static_cast<float>(dialog.m_nMax)) : dialog.m_nMax);
    }
    // Handed back whatever the type, unlike the category array above, which is replaced only for
    // the three types with bounds.
    newCategories = dialog.m_newCategories;
    return true;
}
