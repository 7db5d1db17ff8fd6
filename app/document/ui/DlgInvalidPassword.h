#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// After a wrong project password: create a new project, retry or reset the password. OK stays
// disabled until one of the three is chosen.
class CDlgInvalidPassword : public QDialog
{
    Q_OBJECT
public:
    enum Choice { Backdoor = 0, CreateNewProject = 1, RetryPassword = 2 };

    explicit CDlgInvalidPassword(QWidget *parent = nullptr);

    int m_nChoice = -1;

    QRadioButton *ChoiceButton(Choice choice) const { return m_pChoices[choice]; }
    QPushButton *OkButton() const { return m_pOk; }

private:
    QRadioButton *m_pChoices[3];
    QPushButton *m_pOk;
};
