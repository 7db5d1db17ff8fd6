/*
 * Answers the document commands' questions by showing dialogs and message boxes, or by passing
 * them to actions installed from outside. A dialog is built on the stack, loaded with the caller's
 * values, shown through Run, and read back once it is accepted. Message boxes bypass the runner,
 * so replacing it does not answer them. An action that is not installed gives the cancelled, empty
 * or do-nothing result. State kept between calls is limited to the installed actions, the parent,
 * the last edited students and the progress window.
 */
#include "app/document/ui/DialogCommandPrompts.h"

#include "app/document/ui/DlgAddStudent.h"
#include "app/document/ui/DlgDeleteGoal.h"
#include "app/document/ui/DlgDeleteReport.h"
#include "app/document/ui/DlgDeleteStudent.h"
#include "app/document/ui/DlgProgress.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/DlgSelectGoal.h"
#include "app/groups/Goal.h"
#include "platform/ui/MessageBox.h"

namespace {

int ExecDialog(QDialog &dialog)
{
    return dialog.exec();
}

// Lets the view updates run with no action installed; calling an empty std::function would throw.
void Call(const std::function<void()> &action)
{
    if (action)
        action();
}

} // namespace

// The parent is held in a QPointer, which turns null when that widget is destroyed, so later
// dialogs open without a parent and not with a dangling one.
CDialogCommandPrompts::CDialogCommandPrompts(QWidget *parent) : m_pParent(parent), m_runner(ExecDialog) {}

// Defined here because the header only forward-declares CDlgProgress, and the unique_ptr needs the
// complete type to delete it.
CDialogCommandPrompts::~CDialogCommandPrompts() = default;

// An empty runner restores the modal default, so Run can call m_runner without a check.
void CDialogCommandPrompts::SetDialogRunner(DialogRunner runner)
{
    m_runner = runner ? std::move(runner) : DialogRunner(ExecDialog);
}

int CDialogCommandPrompts::Run(QDialog &dialog) const
{
    return m_runner(dialog);
}

// studentID and year carry values both ways: they prefill the dialog, and they are overwritten
// only when it is accepted.
bool CDialogCommandPrompts::AskNewStudent(QString &studentID, int &year, bool yearLocked)
{
    CDlgAddStudent dialog(m_pParent);
    dialog.m_bYearLocked = yearLocked ? 1 : 0;
    dialog.m_nYear = year;
    // Shown again after a conflict, the dialog keeps what was entered.
    dialog.m_strStudentID = studentID;
    dialog.UpdateControls();
    if (Run(dialog) != QDialog::Accepted)
        return false;
    studentID = dialog.m_strStudentID;
    year = dialog.m_nYear;
    return true;
}

bool CDialogCommandPrompts::ConfirmExistingStudent(const QString &question)
{
    return CMessageBox::Show(question, CMessageBox::Buttons::OkCancel, CMessageBox::Icon::Question, m_pParent) ==
           CMessageBox::Result::Ok;
}

// Any result other than Yes or No counts as cancel.
CCommandPrompts::EditChoice CDialogCommandPrompts::AskEditExistingYear(const QString &question)
{
    switch (CMessageBox::Show(question, CMessageBox::Buttons::YesNoCancel, CMessageBox::Icon::Question, m_pParent)) {
    case CMessageBox::Result::Yes: return kEditYes;
    case CMessageBox::Result::No: return kEditNo;
    default: return kEditCancel;
    }
}

bool CDialogCommandPrompts::EditStudentRecords(const QStringList &ids, const std::vector<int> &years, int index)
{
    // Cleared first, so LastEditedStudents cannot return names from an earlier edit when no action
    // is installed. The action fills the list through the pointer.
    m_aLastEdited.clear();
    return m_editRecords && m_editRecords(ids, years, index, &m_aLastEdited);
}

bool CDialogCommandPrompts::ConfirmDeleteStudent(const QString &question)
{
    CDlgDeleteStudent dialog(m_pParent);
    dialog.m_strQuestion = question;
    dialog.UpdateControls();
    return Run(dialog) == QDialog::Accepted;
}

bool CDialogCommandPrompts::AskYesNo(const QString &question)
{
    CMessageBox::Request request;
    request.text = question;
    request.buttons = CMessageBox::Buttons::YesNo;
    request.icon = CMessageBox::Icon::Question;
    // No is preselected, so confirming the box without choosing does not agree to the question.
    request.defaultButton = CMessageBox::Result::No;
    // No owner window, as a system box.
    return CMessageBox::Show(request) == CMessageBox::Result::Yes;
}

bool CDialogCommandPrompts::AskSortKeys(CSortKeys &keys)
{
    return m_askSortKeys && m_askSortKeys(keys);
}

bool CDialogCommandPrompts::AskSummaryExtract(CFilterList &groups, CSummaryExtractChoice &choice)
{
    // The Summary Extract dialog lives in a library above this one.
    return m_askSummaryExtract ? m_askSummaryExtract(groups, choice) : false;
}

// The first call creates the window and later calls reuse it until EndProgress destroys it; the
// next call after that starts a new one.
void CDialogCommandPrompts::SetProgress(int percent)
{
    if (!m_pProgress) {
        m_pProgress = std::make_unique<CDlgProgress>(m_pParent.data());
        m_pProgress->SetRange(0, 100);
    }
    // Set before the events are let through, so that the repaint shows the new value. Those events
    // are handled inside this call, so other handlers can run in the middle of the caller's work.
    m_pProgress->SetPosition(percent);
    // One thread: the window repaints only when waiting events are let through.
    CJOVApplication::PumpWaitingMessages();
}

void CDialogCommandPrompts::EndProgress()
{
    m_pProgress.reset();
}

void CDialogCommandPrompts::PickVariableToEdit()
{
    if (m_variables.pickToEdit)
        m_variables.pickToEdit();
}

bool CDialogCommandPrompts::AskVariableProperties(int column, CColumnDesc &desc, CVariableProperties &props)
{
    return m_variables.specify && m_variables.specify(column, desc, props);
}

bool CDialogCommandPrompts::AskNewGoal(CGoal &goal)
{
    return m_askNewGoal && m_askNewGoal(goal);
}

// The dialog works on the caller's list through a pointer. The result is its chosen index, or -1
// when it was not accepted.
int CDialogCommandPrompts::ChooseGoal(CGoalList &goals)
{
    CDlgSelectGoal dialog(m_pParent);
    dialog.SetGoalList(&goals);
    if (Run(dialog) != QDialog::Accepted)
        return -1;
    return dialog.m_nIndex;
}

bool CDialogCommandPrompts::ConfirmDeleteGoal(const CGoal &goal)
{
    CDlgDeleteGoal dialog(m_pParent);
    dialog.SetGoal(&goal);
    return Run(dialog) == QDialog::Accepted;
}

// Null means that no action is installed or that the action itself returned null, so the caller
// must check.
CReport *CDialogCommandPrompts::GetSelectedReport()
{
    return m_reports.selectedReport ? m_reports.selectedReport() : nullptr;
}

bool CDialogCommandPrompts::IsReportViewShown()
{
    return m_reports.isReportViewShown && m_reports.isReportViewShown();
}

bool CDialogCommandPrompts::ConfirmDeleteReport(const CReport &report)
{
    CDlgDeleteReport dialog(m_pParent);
    // Without a title action the dialog gets an empty title, and the question is still asked.
    dialog.SetReportTitle(m_reportTitle ? m_reportTitle(report) : QString());
    const int result = Run(dialog);
    // Two conditions must hold: any non-zero result code, and the dialog's own cancel flag unset.
    // A result of 1 with m_bCancelled set is therefore a refusal.
    return result != 0 && !dialog.m_bCancelled;
}

void CDialogCommandPrompts::DetachReport(const CReport &report)
{
    if (m_reports.detach)
        m_reports.detach(report);
}

void CDialogCommandPrompts::UpdateAllViews()
{
    Call(m_views.updateAllViews);
}

void CDialogCommandPrompts::UpdateYearPane()
{
    Call(m_views.updateYearPane);
}

void CDialogCommandPrompts::UpdateGroupPane()
{
    Call(m_views.updateGroupPane);
}
