#pragma once

#include <QDialog>

class CGoalList;
class QComboBox;
class QLabel;

// Chooses one goal of a list by name; none is preselected.
class CDlgSelectGoal : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSelectGoal(QWidget *parent = nullptr);

    // Fills the combo with the goals' names in list order.
    void SetGoalList(CGoalList *pGoals);

    // After OK: the chosen entry, -1 for none.
    int m_nIndex = -1;

    QComboBox *GoalCombo() const { return m_pCombo; }

    void accept() override;

private:
    QLabel *m_pLabel;
    QComboBox *m_pCombo;
    CGoalList *m_pGoals = nullptr;
};
