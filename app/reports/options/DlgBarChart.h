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
class QPushButton;
class QRadioButton;
class QToolButton;

// The bar chart's settings: title, caption, main group, year, question, variable, cut
// score, value-axis range, the bar groups, "Print Descriptions" and "3D Charts". Everything
// it changes is its own until the caller reads it back after OK, the question and the main
// group included.
class CDlgBarChart : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr unsigned int kMaxBarGroups = 8;
    static constexpr int kQuestionMask = 63;

    explicit CDlgBarChart(QWidget *parent = nullptr);
    ~CDlgBarChart() override;

    void OnInitDialog() override;
    void OnQuestionChanged(int index);
    void OnGroupChanged(int index);
    void OnAddGroups();
    void OnRemoveGroups();
    void OnMoveGroup(bool up);
    // Whether OK may be pressed; enables it accordingly.
    BOOL UpdateOkButton();
    void accept() override;

    // Set before the dialog runs and read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    QString m_strCaption;
    BOOL m_bPrintDescriptions = FALSE;
    BOOL m_b3D = TRUE;
    float m_fCutScore = 0;
    // A column number on entry; the chosen column (-1 none) after OK.
    int m_nVariable = -1;
    // 0 "Use Calculated Ranges", 1 "Use Variable's Range"; -1 after OK when neither is chosen.
    int m_nRangeMode = 0;
    // The year to select (0: the latest); after OK the chosen one is Years()->GetSelectedYear().
    int m_nYear = 0;
    // The question's operator type; 0 none.
    int m_nQuestion = 0;
    // A copy of the chart's main-group list; its current group is the main group.
    CFilterList m_mainGroups;
    // In: a copy of the chart's groups of interest. Out: the bar groups, with the positions
    // of the visible ones in name order.
    CFilterList m_barGroups;
    std::vector<int> m_aGroupIndexes;

    // The controls, for the caller and tests.
    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *Years() const { return m_pYears; }
    QComboBox *QuestionCombo() const { return m_pQuestion; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    QLineEdit *ScoreEdit() const { return m_pScore; }
    QGroupBox *RangeBox() const { return m_pRangeBox; }
    QRadioButton *CalculatedRange() const { return m_pCalculated; }
    QRadioButton *VariableRange() const { return m_pVariableRange; }
    CListGroups *BarGroups() const { return m_pBarGroups; }
    QPushButton *AddButton() const { return m_pAdd; }
    QPushButton *RemoveButton() const { return m_pRemove; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QLineEdit *CaptionEdit() const { return m_pCaption; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }
    QCheckBox *ThreeD() const { return m_pThreeD; }

private:
    // The control states of a question; the cut score goes back to 0 unless resetCut is off
    // or the question takes one.
    void ApplyQuestionState(int type, bool resetCut);
    void RefillVariables();
    void ShowMembers();
    void ReadVariable();

    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QLabel *m_pQuestionLabel;
    QComboBox *m_pQuestion;
    QLabel *m_pVariableLabel;
    QComboBox *m_pVariable;
    QLabel *m_pScoreLabel;
    QLineEdit *m_pScore;
    QGroupBox *m_pRangeBox;
    QRadioButton *m_pCalculated;
    QRadioButton *m_pVariableRange;
    QLabel *m_pBarGroupsLabel;
    CListGroups *m_pBarGroups;
    QPushButton *m_pAdd;
    QPushButton *m_pRemove;
    QToolButton *m_pUp;
    QToolButton *m_pDown;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
    QLabel *m_pCaptionLabel;
    QLineEdit *m_pCaption;
    QCheckBox *m_pPrint;
    QCheckBox *m_pThreeD;
};
