#pragma once

#include <QString>
#include <QStringList>

// The user's side of the project operations: every question the opening, creation and
// saving of a project asks. The user interface implements it with its dialogs; tests with
// scripted answers. Plain messages go through ShowUserMessage.
class CProjectPrompts
{
public:
    virtual ~CProjectPrompts() = default;

    // The project password prompt; whatever closed it, the text typed is what counts.
    virtual QString EnterPassword() = 0;

    enum InvalidPasswordChoice { kCancel, kRetryPassword, kCreateNewProject, kBackdoor };
    virtual InvalidPasswordChoice InvalidPassword() = 0;

    // The nine user-information fields in the profile's order (Address, Code, Zip, Type,
    // District, School Name, ID#, Position, Your Name): given the texts to show first (the
    // stored ones, or nine empty ones), left with the entries. FALSE when cancelled.
    virtual bool EditUserInfo(QStringList &fields) = 0;

    // A new project name; FALSE when cancelled.
    virtual bool AskProjectName(QString &name) = 0;
    // A new password and its confirmation; FALSE when cancelled (which ends the program).
    virtual bool AskNewPassword(QString &password, QString &confirmation) = 0;
    // The "Current Data" summary of a new project; its answer does not matter.
    virtual void ShowCurrentData(const QStringList &lines) = 0;

    enum SaveChoice { kSaveYes, kSaveNo, kSaveCancel };
    // "Project has been modified.\nDo you want to save?"
    virtual SaveChoice AskSaveChanges() = 0;

    // Ends the program (the quit message, exit code 0) once the current operation returns.
    virtual void Quit() = 0;
};
