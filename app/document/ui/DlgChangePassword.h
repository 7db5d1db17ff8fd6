#pragma once

#include <QDialog>

class CDatabaseDesc;
class QLineEdit;

// Change Password: the current project password and a new one twice. The dialog stays open
// until the three pass the checks; then the new digest replaces the old one.
class CDlgChangePassword : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgChangePassword(QWidget *parent = nullptr);

    CDatabaseDesc *m_pDictionary = nullptr;

    QLineEdit *CurrentEdit() const { return m_pCurrent; }
    QLineEdit *NewEdit() const { return m_pNew; }
    QLineEdit *ConfirmEdit() const { return m_pConfirm; }

    void accept() override;

private:
    QLineEdit *m_pCurrent;
    QLineEdit *m_pNew;
    QLineEdit *m_pConfirm;
};
