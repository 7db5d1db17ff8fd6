#pragma once

#include "app/document/ui/ListVariables.h"
#include "app/groups/FilterList.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "platform/base/Types.h"

#include <vector>

class CJOVDoc;
class CListGroups;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The "Table" options: main group, statistic, row groups, column variables with their
// years, cross-sectional or longitudinal analysis, "Show %", "Show Count", "Print
// Descriptions" and the title. Every choice is made on the dialog's own copies; they reach
// the table only through EditTable after OK.
class CDlgTable : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kQuestionMask = 0x23;
    static constexpr unsigned int kMaxRowGroups = 8;
    static constexpr unsigned int kMaxVariables = 9;

    explicit CDlgTable(QWidget *parent = nullptr);
    ~CDlgTable() override;

    void OnInitDialog() override;
    BOOL UpdateOkButton();
    void OnQuestionChanged(int index);
    void OnCrossSectional();
    void OnLongitudinal();
    void OnGroupChanged(int index);
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    QString m_strCaption;
    int m_nQuestion = 1; // operator type: 1 average, 8 middle value, 13 total
    BOOL m_bLongitudinal = FALSE;
    BOOL m_bShowPercent = FALSE;
    BOOL m_bShowCount = FALSE;
    BOOL m_bPrintDescriptions = FALSE;
    CFilterList m_globalGroups;
    CFilterList m_rowGroups;
    std::vector<int> m_anRowGroups;
    std::vector<CListVariables::Triple> m_aMeasures;

    QComboBox *GroupCombo() const { return m_pGroup; }
    QComboBox *QuestionCombo() const { return m_pQuestion; }
    CListGroups *RowList() const { return m_pRows; }
    CListVariables *VariableList() const { return m_pVariables; }
    QPushButton *AddRowsButton() const { return m_pAddRows; }
    QPushButton *AddVariablesButton() const { return m_pAddVariables; }
    QRadioButton *CrossSectionalButton() const { return m_pCross; }
    QRadioButton *LongitudinalButton() const { return m_pLongitudinal; }
    QCheckBox *ShowPercent() const { return m_pShowPercent; }
    QCheckBox *ShowCount() const { return m_pShowCount; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }
    QLineEdit *TitleEdit() const { return m_pTitle; }

private:
    // Averages of percentile ranks mean nothing: the list is emptied when one is listed.
    void DropPercentileRanks();

    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QLabel *m_pQuestionLabel;
    QComboBox *m_pQuestion;
    QLabel *m_pRowsLabel;
    CListGroups *m_pRows;
    QPushButton *m_pAddRows;
    QPushButton *m_pRemoveRows;
    QPushButton *m_pRowUp;
    QPushButton *m_pRowDown;
    QLabel *m_pVariablesLabel;
    CListVariables *m_pVariables;
    QPushButton *m_pAddVariables;
    QPushButton *m_pRemoveVariables;
    QPushButton *m_pVariableUp;
    QPushButton *m_pVariableDown;
    QRadioButton *m_pCross;
    QRadioButton *m_pLongitudinal;
    QCheckBox *m_pShowPercent;
    QCheckBox *m_pShowCount;
    QCheckBox *m_pPrint;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
    QLineEdit *m_pCaption;
};
