/*
 * Declares a goal sheet page that holds its target twice: in public data members, which other code
 * can preset or read, and in controls behind private pointers, which the accessors hand out. It
 * overrides the sheet's dialog, activation, Next and text-check steps. The handlers for variable,
 * operator, value and start year are public too, so they can be called without a user at the
 * controls. Choices not yet made start at -1, which leaves 0 free as a real position or code.
 */
#pragma once

#include "app/database/ColumnDesc.h"
#include "app/groups/Filter.h"
#include "app/groups/ui/GoalSheet.h"
#include "platform/base/Types.h"

// Pointers are all this header needs of these classes. CCompareOperator and CColumnDesc are
// members by value further down, so they need their full definitions.
class CComboVariablesAll;
class CJOVDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A target page of the goal sheet: the variable, comparison and value of one target, with
// its name, texts, codes and years.
class CPropPageGoalNewTarget : public CGoalSheetPage
{
    Q_OBJECT
public:
    // Has the same value as CSimpleGroupForm::kBetween but is declared separately, so a change to
    // the comparison codes has to reach both.
    static constexpr int kBetween = 6;

    explicit CPropPageGoalNewTarget(QWidget *parent = nullptr);

    void OnInitDialog() override;
    void OnSetActive() override;
    void OnKillActive() override;
    bool OnWizardNext() override;
    bool CheckTexts() override;

    void UpdateData(bool save);

    // Handlers, also for tests.
    void OnVariableChosen();
    void OnOperatorChosen();
    void OnValueChanged();
    void OnStartYearChosen(int index);
    // Sets the wizard buttons by whether the target is complete (not in edit mode).
    void CheckPage();
    bool IsComplete() const;

    int m_nNumber = 1;
    BOOL m_bEditMode = FALSE;
    // Starts outside the valid codes, which run from 0 to CCompareOperator::GetCount() - 1.
    CCompareOperator m_operator{-1};
    int m_nEndYear = 0;
    int m_nStartYear = 0;
    QString m_strDescription;
    int m_nColumn = -1;
    // Null until set. The class declares no destructor, so neither this document nor the sheet
    // below is freed with the page.
    CJOVDoc *m_pDoc = nullptr;
    CGoalSheet *m_pSheet = nullptr;
    int m_nGoalStartYear = 0;
    int m_nGoalEndYear = 0;
    QString m_strPriorityText;
    QString m_strAreaText;
    QString m_strStartYearText;
    QString m_strEndYearText;
    QString m_strMonitor;
    QString m_strName;
    QString m_strPlan;
    int m_nArea = -1;
    int m_nPriority = -1;
    QString m_strValue;
    QString m_strSecondValue;
    int m_nOperator = -1;
    QString m_strTitle;
    CColumnDesc m_colDesc;

    CComboVariablesAll *VariableCombo() const { return m_pVariable; }
    QComboBox *OperatorCombo() const { return m_pOperator; }
    QLineEdit *ValueEdit() const { return m_pValue; }
    QComboBox *CategoryCombo() const { return m_pCategory; }
    QLabel *AndLabel() const { return m_pAnd; }
    QLineEdit *SecondValueEdit() const { return m_pSecondValue; }
    QLabel *RangeLabel() const { return m_pRangeLabel; }
    QLabel *RangeText() const { return m_pRangeText; }
    QLineEdit *NameEdit() const { return m_pName; }
    QComboBox *PriorityCombo() const { return m_pPriority; }
    QComboBox *AreaCombo() const { return m_pArea; }
    QComboBox *StartCombo() const { return m_pStart; }
    QComboBox *EndCombo() const { return m_pEnd; }
    QLineEdit *MonitorEdit() const { return m_pMonitor; }
    QPlainTextEdit *PlanEdit() const { return m_pPlan; }

private:
    bool IsCategory() const;
    void FillOperators();
    void SwitchValueControls();
    void ShowSecondValue(bool show);
    void ShowRange(bool show);
    void BuildAutoName();
    void FillYears(QComboBox *combo, int first, int last, int keepYear);
    void TakeValues();

    // Unlike the data members above, the control pointers have no default value: the constructor
    // has to set each one before an accessor or handler reads it.
    CComboVariablesAll *m_pVariable;
    QComboBox *m_pOperator;
    QLineEdit *m_pValue;
    QComboBox *m_pCategory;
    QLabel *m_pAnd;
    QLineEdit *m_pSecondValue;
    QLabel *m_pRangeLabel;
    QLabel *m_pRangeIcon;
    QLabel *m_pRangeText;
    QLineEdit *m_pName;
    QComboBox *m_pPriority;
    QComboBox *m_pArea;
    QComboBox *m_pStart;
    QComboBox *m_pEnd;
    QLineEdit *m_pMonitor;
    QPlainTextEdit *m_pPlan;
};
