#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// The project password prompt. However it is closed, the caller checks what was typed.
class CDlgPasswordEnter : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgPasswordEnter(QWidget *parent = nullptr);

    QString m_strPassword;

    QLineEdit *PasswordEdit() const { return m_pEdit; }

    void done(int result) override;

private:
    QLineEdit *m_pEdit;
};
