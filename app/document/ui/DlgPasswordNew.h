#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

// A new project password with its confirmation; the callers check the two. Cancel ends the
// program: without a password the project cannot be used.
class CDlgPasswordNew : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgPasswordNew(QWidget *parent = nullptr);

    QString m_strPassword;
    QString m_strConfirmation;

    QLineEdit *PasswordEdit() const { return m_pPassword; }
    QLineEdit *ConfirmationEdit() const { return m_pConfirmation; }

    // What Cancel does after closing the dialog; by default the process ends with code 0.
    void SetCancelAction(std::function<void()> action) { m_cancelAction = std::move(action); }

    void accept() override;
    void reject() override;

private:
    QLineEdit *m_pPassword;
    QLineEdit *m_pConfirmation;
    std::function<void()> m_cancelAction;
};
