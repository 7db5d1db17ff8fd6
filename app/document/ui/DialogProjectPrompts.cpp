/*
 * Asks the project questions with modal dialogs and turns their result codes into the choices the
 * document understands. Each dialog goes through Run, and most methods write to the caller's
 * variables only after acceptance, so a cancelled question leaves them as they were. The save
 * question is a message box and does not pass through the runner. Quit records the request and
 * starts a replaceable action; it returns to its caller, which must stop its own work.
 */
#include "app/document/ui/DialogProjectPrompts.h"

#include "app/document/ui/DlgChangePassword.h"
#include "app/document/ui/DlgCurrentData.h"
#include "app/document/ui/DlgInvalidPassword.h"
#include "app/document/ui/DlgPasswordEnter.h"
#include "app/document/ui/DlgPasswordNew.h"
#include "app/document/ui/DlgProjectName.h"
#include "app/document/ui/DlgProjectOpen.h"
#include "app/document/ui/DlgSaveProjectAs.h"
#include "app/document/ui/DlgUserInfo.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMetaObject>

namespace {

int ExecDialog(QDialog &dialog)
{
    return dialog.exec();
}

} // namespace

// The default quit action looks up the application object when Quit is called, not here, so this
// object may be constructed before the application exists.
CDialogProjectPrompts::CDialogProjectPrompts(QWidget *parent)
    : m_pParent(parent), m_runner(ExecDialog), m_quitAction([] {
          // Queued: at start-up the loop is not running yet, and the caller unwinds first.
          QMetaObject::invokeMethod(
              QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
      })
{}

// An empty runner brings back the modal default, which keeps Run from calling an empty function.
void CDialogProjectPrompts::SetDialogRunner(DialogRunner runner)
{
    m_runner = runner ? std::move(runner) : DialogRunner(ExecDialog);
}

int CDialogProjectPrompts::Run(QDialog &dialog) const
{
    return m_runner(dialog);
}

// The result code is dropped, so the caller cannot tell a cancelled prompt from an accepted one;
// an untouched edit field gives whatever text it started with.
QString CDialogProjectPrompts::EnterPassword()
{
    CDlgPasswordEnter dialog(m_pParent);
    Run(dialog);
    // However the prompt was closed, what was typed counts.
    return dialog.PasswordEdit()->text();
}

// The dialog's choice is read only after acceptance; closing it, or a choice not listed here,
// becomes kCancel.
CProjectPrompts::InvalidPasswordChoice CDialogProjectPrompts::InvalidPassword()
{
    CDlgInvalidPassword dialog(m_pParent);
    if (Run(dialog) != QDialog::Accepted)
        return kCancel;
    switch (dialog.m_nChoice) {
    case CDlgInvalidPassword::RetryPassword: return kRetryPassword;
    case CDlgInvalidPassword::CreateNewProject: return kCreateNewProject;
    case CDlgInvalidPassword::Backdoor: return kBackdoor;
    default: return kCancel;
    }
}

// The fields fill the dialog at construction and are replaced as a whole on acceptance.
bool CDialogProjectPrompts::EditUserInfo(QStringList &fields)
{
    CDlgUserInfo dialog(fields, m_pParent);
    if (Run(dialog) != QDialog::Accepted)
        return false;
    fields = dialog.Fields();
    return true;
}

bool CDialogProjectPrompts::AskProjectName(QString &name)
{
    CDlgProjectName dialog(m_pParent);
    if (Run(dialog) != QDialog::Accepted)
        return false;
    name = dialog.m_strProjectName;
    return true;
}

bool CDialogProjectPrompts::AskNewPassword(QString &password, QString &confirmation)
{
    CDlgPasswordNew dialog(m_pParent);
    // The document ends the program on Cancel through Quit, so the dialog must not exit itself.
    dialog.SetCancelAction({});
    // Both texts go back to the caller as the dialog holds them; they are not compared here.
    if (Run(dialog) != QDialog::Accepted)
        return false;
    password = dialog.m_strPassword;
    confirmation = dialog.m_strConfirmation;
    return true;
}

void CDialogProjectPrompts::ShowCurrentData(const QStringList &lines)
{
    CDlgCurrentData dialog(lines, m_pParent);
    Run(dialog);
}

// A box closed without Yes or No counts as cancel, so the caller can keep the modified project
// open.
CProjectPrompts::SaveChoice CDialogProjectPrompts::AskSaveChanges()
{
    switch (CMessageBox::Show(QStringLiteral("Project has been modified.\nDo you want to save?"),
                              CMessageBox::Buttons::YesNoCancel, CMessageBox::Icon::Question, m_pParent)) {
    case CMessageBox::Result::Yes: return kSaveYes;
    case CMessageBox::Result::No: return kSaveNo;
    default: return kSaveCancel;
    }
}

void CDialogProjectPrompts::Quit()
{
    // Set before the action runs, so code called from the action already sees IsQuitRequested as
    // true. It is recorded even when the action is empty, and nothing here resets it.
    m_bQuitRequested = true;
    if (m_quitAction)
        m_quitAction();
}

// Switches on the dialog's own codes instead of Accepted. A code other than Open or New, such as
// the 0 of a rejected QDialog, means quit. The name changes only for Open; New leaves the caller's
// value in place.
CDialogProjectPrompts::ChooserResult CDialogProjectPrompts::ChooseProject(const QString &baseDirectory, QString &name)
{
    CDlgProjectOpen dialog(baseDirectory, name, m_pParent);
    switch (Run(dialog)) {
    case CDlgProjectOpen::Open: name = dialog.m_strProjectName; return kOpen;
    case CDlgProjectOpen::New: return kNew;
    default: return kQuit;
    }
}

bool CDialogProjectPrompts::AskSaveAsName(const QString &baseDirectory, const QString &currentName, QString &newName)
{
    CDlgSaveProjectAs dialog(baseDirectory, currentName, m_pParent);
    if (Run(dialog) != QDialog::Accepted)
        return false;
    newName = dialog.m_strNewName;
    return true;
}

bool CDialogProjectPrompts::ChangePassword(CDatabaseDesc &dictionary)
{
    CDlgChangePassword dialog(m_pParent);
    // Must be set before Run, since the dialog has no other access to the dictionary. It is a
    // plain pointer to the caller's object, which must outlive the dialog.
    dialog.m_pDictionary = &dictionary;
    return Run(dialog) == QDialog::Accepted;
}
