#pragma once

#include "app/groups/FilterList.h"
#include "app/groups/ui/GoalSheet.h"
#include "platform/base/Types.h"

#include <array>
#include <memory>

class CJOVDoc;
class CPropPageGoalNewSummary;
class CPropPageGoalNewTarget;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The goal page of the goal sheet: name, group, priority, area, years, texts and, for a new
// goal, the number of targets. In a new goal it makes the target pages when it is left
// forward. It owns the target pages it holds.
class CPropPageGoalNew1 : public CGoalSheetPage
{
    Q_OBJECT
public:
    explicit CPropPageGoalNew1(QWidget *parent = nullptr);
    ~CPropPageGoalNew1() override;

    void OnInitDialog() override;
    void OnSetActive() override;
    void OnKillActive() override;
    bool OnWizardNext() override;
    bool CheckTexts() override;

    // Fields and controls: save reads the controls, else the controls show the fields.
    void UpdateData(bool save);

    // Handlers, also for tests.
    void OnGroupChosen(int index);
    void OnStartYearChosen(int index);
    void OnTargetCountClicked(int index);

    // Takes over the target page for slot index (0-2), for editing; the summary page is given
    // the same page.
    void SetTargetPage(int index, std::unique_ptr<CPropPageGoalNewTarget> page);
    CPropPageGoalNewTarget *GetTargetPage(int index) const;

    BOOL m_bRebuildTargets = TRUE;
    BOOL m_bEditMode = FALSE;
    CPropPageGoalNewSummary *m_pSummaryPage = nullptr;
    CGoalSheet *m_pSheet = nullptr;
    CFilterList m_groups;
    CJOVDoc *m_pDoc = nullptr;
    int m_nEndYear = 0;
    int m_nStartYear = 0;
    int m_nMaxYear = 0;
    int m_nTargetCountIndex = 0;
    QString m_strMonitor;
    QString m_strName;
    QString m_strPlan;
    int m_nArea = -1;
    int m_nPriority = -1;
    int m_nGroup = -1;

    QLineEdit *NameEdit() const { return m_pName; }
    QComboBox *GroupCombo() const { return m_pGroup; }
    QComboBox *PriorityCombo() const { return m_pPriority; }
    QComboBox *AreaCombo() const { return m_pArea; }
    QComboBox *StartCombo() const { return m_pStart; }
    QComboBox *EndCombo() const { return m_pEnd; }
    QLineEdit *MonitorEdit() const { return m_pMonitor; }
    QPlainTextEdit *PlanEdit() const { return m_pPlan; }
    QRadioButton *TargetRadio(int index) const { return m_apRadios[static_cast<size_t>(index)]; }

private:
    void FillGroupCombo(const QString &noGroupText);
    void FillYears(QComboBox *combo, int first, int keepYear);
    void HandToSummary();
    void KeepYears();

    std::array<std::unique_ptr<CPropPageGoalNewTarget>, 3> m_apTargetPages;

    QLineEdit *m_pName;
    QComboBox *m_pGroup;
    QComboBox *m_pPriority;
    QComboBox *m_pArea;
    QComboBox *m_pStart;
    QComboBox *m_pEnd;
    QLineEdit *m_pMonitor;
    QPlainTextEdit *m_pPlan;
    std::array<QRadioButton *, 3> m_apRadios{};
};
