#pragma once

#include "app/groups/ui/GoalSheet.h"
#include "platform/base/Types.h"

#include <array>

class CPropPageGoalNewTarget;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

// The summary page of the goal sheet: the goal as the goal page handed it over, and one of
// its targets at a time.
class CPropPageGoalNewSummary : public CGoalSheetPage
{
    Q_OBJECT
public:
    explicit CPropPageGoalNewSummary(QWidget *parent = nullptr);

    void OnSetActive() override;
    // Radio "1", "2" or "3" (index 0-2).
    void OnTargetClicked(int index);
    // Shows target k (1-3); nothing for a k outside the target count.
    void ShowTarget(int k);

    BOOL m_bEditMode = FALSE;
    CGoalSheet *m_pSheet = nullptr;
    QString m_strName;
    QString m_strAreaText;
    QString m_strPriorityText;
    QString m_strGroupText;
    QString m_strDatesText;
    QString m_strMonitor;
    QString m_strPlan;
    int m_nTargetCount = 1;
    // The goal page's target pages; not owned.
    std::array<CPropPageGoalNewTarget *, 3> m_apTargetPages{};
    QString m_strGoalText;
    QString m_strTargetText;
    QString m_strTargetTitle = QStringLiteral("Target 1");

    QPlainTextEdit *GoalEdit() const { return m_pGoal; }
    QPlainTextEdit *TargetEdit() const { return m_pTarget; }
    QLabel *TargetTitle() const { return m_pTargetTitle; }
    QRadioButton *TargetRadio(int index) const { return m_apRadios[static_cast<size_t>(index)]; }

private:
    void ShowTexts();

    QPlainTextEdit *m_pGoal;
    QLabel *m_pTargetTitle;
    QPlainTextEdit *m_pTarget;
    std::array<QRadioButton *, 3> m_apRadios{};
};
