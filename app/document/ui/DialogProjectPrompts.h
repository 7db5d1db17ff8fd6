#pragma once

#include "app/document/ProjectPrompts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class CDatabaseDesc;
class QDialog;

// The project questions asked with the program's dialogs: the password prompts, the user
// information, the new name and password, the chooser and Save As. Every dialog goes through
// one runner, so that tests can answer it without an event loop; ending the program goes
// through a replaceable action.
class CDialogProjectPrompts : public CProjectPrompts
{
public:
    // Shows the dialog modally and gives its result code.
    using DialogRunner = std::function<int(QDialog &)>;

    explicit CDialogProjectPrompts(QWidget *parent = nullptr);

    void SetParent(QWidget *parent) { m_pParent = parent; }
    void SetDialogRunner(DialogRunner runner);
    // What Quit does; by default the event loop is told to end with code 0 once it runs.
    void SetQuitAction(std::function<void()> action) { m_quitAction = std::move(action); }
    bool IsQuitRequested() const { return m_bQuitRequested; }

    QString EnterPassword() override;
    InvalidPasswordChoice InvalidPassword() override;
    bool EditUserInfo(QStringList &fields) override;
    bool AskProjectName(QString &name) override;
    bool AskNewPassword(QString &password, QString &confirmation) override;
    void ShowCurrentData(const QStringList &lines) override;
    SaveChoice AskSaveChanges() override;
    void Quit() override;

    // The project chooser: what the user chose (CDlgProjectOpen's result codes), the chosen
    // project left in name.
    enum ChooserResult { kOpen = 1, kQuit = 2, kNew = 3 };
    ChooserResult ChooseProject(const QString &baseDirectory, QString &name);
    // The new name of the open project; FALSE when cancelled.
    bool AskSaveAsName(const QString &baseDirectory, const QString &currentName, QString &newName);
    // Change Password on the dictionary; TRUE when the password was changed.
    bool ChangePassword(CDatabaseDesc &dictionary);

private:
    int Run(QDialog &dialog) const;

    QPointer<QWidget> m_pParent;
    DialogRunner m_runner;
    std::function<void()> m_quitAction;
    bool m_bQuitRequested = false;
};
