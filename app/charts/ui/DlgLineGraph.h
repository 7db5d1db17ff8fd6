#pragma once

#include "app/groups/FilterList.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "platform/base/Types.h"

#include <vector>

class CComboYears;
class CJOVDoc;
class CListGroups;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The line graph's set-up: main group, year range, style (lines or bars), mode (one
// variable for several groups, or several variables), question, cross-sectional or
// longitudinal analysis, the value range and the title. It works on its own copies of the
// group lists, so Cancel leaves the report as it was.
class CDlgLineGraph : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxItems = 8;
    // Questions offered: average, median and count; average and median.
    static constexpr int kMaskWithCount = 7;
    static constexpr int kMaskWithoutCount = 3;

    explicit CDlgLineGraph(QWidget *parent = nullptr);
    ~CDlgLineGraph() override;

    void OnInitDialog() override;
    void OnGroupsMode();
    void OnVariablesMode();
    void OnCrossSectional();
    void OnLongitudinal();
    void OnQuestionChanged();
    void OnGroupChanged(int index);
    void OnStyleChanged();
    void OnAddGroups();
    void OnRemoveGroups();
    void OnAddVariable();
    void OnRemoveVariables();
    // Appends a picked variable unless it is the student ID or the list is full.
    BOOL AddVariable(int column);
    BOOL UpdateOkButton();
    void UpdateModeControls();
    int GetQuestionType() const;
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    int m_nStartYear = 0;
    int m_nEndYear = 0;
    QString m_strTitle;
    QString m_strCaption;
    int m_nQuestion = 0;
    BOOL m_bVariablesMode = TRUE;
    BOOL m_bLineStyle = TRUE;
    BOOL m_bLongitudinal = FALSE;
    BOOL m_bShowPercent = FALSE;
    BOOL m_bPrintDescriptions = FALSE;
    BOOL m_bUseVariableRange = FALSE;
    std::vector<int> m_aVariables;
    CFilterList m_globalGroups;
    CFilterList m_groups;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *StartYears() const { return m_pStart; }
    CComboYears *EndYears() const { return m_pEnd; }
    QRadioButton *LinesButton() const { return m_pLines; }
    QRadioButton *BarsButton() const { return m_pBars; }
    QRadioButton *GroupsButton() const { return m_pGroupsMode; }
    QRadioButton *VariablesButton() const { return m_pVariablesMode; }
    QComboBox *QuestionCombo() const { return m_pQuestion; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    QRadioButton *CrossButton() const { return m_pCross; }
    QRadioButton *LongitudinalButton() const { return m_pLong; }
    QCheckBox *ShowPercent() const { return m_pShowPercent; }
    QGroupBox *RangeBox() const { return m_pRangeBox; }
    QRadioButton *VariableRangeButton() const { return m_pVariableRange; }
    CListGroups *GroupsList() const { return m_pGroupsList; }
    QListWidget *VariablesList() const { return m_pVariablesList; }
    QPushButton *AddVariableButton() const { return m_pAddVariable; }
    QPushButton *RemoveVariableButton() const { return m_pRemoveVariable; }
    QLineEdit *TitleEdit() const { return m_pTitle; }

private:
    void ApplyMode(BOOL variablesMode);
    void FillQuestions(int mask);
    int QuestionMask() const;
    void ShowMessage(const QString &text);

    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QLabel *m_pYearsLabel;
    CComboYears *m_pStart;
    CComboYears *m_pEnd;
    QLabel *m_pStyleLabel;
    QRadioButton *m_pLines;
    QRadioButton *m_pBars;
    QLabel *m_pStylePicture;
    QRadioButton *m_pGroupsMode;
    QRadioButton *m_pVariablesMode;
    QLabel *m_pQuestionLabel;
    QComboBox *m_pQuestion;
    QLabel *m_pVariableLabel;
    QComboBox *m_pVariable;
    QLabel *m_pTypeLabel;
    QRadioButton *m_pCross;
    QRadioButton *m_pLong;
    QCheckBox *m_pShowPercent;
    QGroupBox *m_pRangeBox;
    QRadioButton *m_pCalculatedRange;
    QRadioButton *m_pVariableRange;
    QLabel *m_pGroupsLabel;
    CListGroups *m_pGroupsList;
    QPushButton *m_pAddGroups;
    QPushButton *m_pRemoveGroups;
    QLabel *m_pVariablesLabel;
    QListWidget *m_pVariablesList;
    QPushButton *m_pAddVariable;
    QPushButton *m_pRemoveVariable;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
    QCheckBox *m_pPrint;
};
