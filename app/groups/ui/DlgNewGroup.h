#pragma once

#include <QDialog>

class QRadioButton;

// Asks which kind of group to create: 0 custom group, 1 combo group, -1 none.
class CDlgNewGroup : public QDialog
{
    Q_OBJECT
public:
    enum Choice { kNone = -1, kCustomGroup = 0, kComboGroup = 1 };

    explicit CDlgNewGroup(QWidget *parent = nullptr);

    int GetChoice() const;
    void SetChoice(int choice);

private:
    QRadioButton *m_pCustom;
    QRadioButton *m_pCombo;
};
