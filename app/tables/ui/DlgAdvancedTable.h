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
class QLabel;
class QLineEdit;
class QPushButton;

// The "Advanced Table" options: the question with its variable and year, the row groups
// and the column groups, the main group, the title, "Show Count" and "Print Descriptions".
// The choices are made on the dialog's own copies and reach the table only through
// EditAdvancedTable after OK.
class CDlgAdvancedTable : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kQuestionMask = 0x27;
    static constexpr unsigned int kMaxGroups = 8;

    explicit CDlgAdvancedTable(QWidget *parent = nullptr);
    ~CDlgAdvancedTable() override;

    void OnInitDialog() override;
    BOOL UpdateOkButton();
    // The question list's selection changed.
    void OnQuestionSelected(int index);
    // A question was confirmed: a variable question opens the variable picker.
    void OnQuestionConfirmed(int index);
    void OnGroupChanged(int index);
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    int m_nQuestion = 0; // operator type; 0 none
    int m_nVariable = -1;
    int m_nYear = 0;
    BOOL m_bShowCount = FALSE;
    BOOL m_bPrintDescriptions = FALSE;
    CFilterList m_globalGroups;
    CFilterList m_rowGroups;
    std::vector<int> m_aRowIndexes;
    CFilterList m_columnGroups;
    std::vector<int> m_aColumnIndexes;

    QComboBox *QuestionCombo() const { return m_pQuestion; }
    QLabel *VariableText() const { return m_pVariable; }
    CComboYears *Years() const { return m_pYears; }
    CListGroups *RowList() const { return m_pRows; }
    CListGroups *ColumnList() const { return m_pColumns; }
    QPushButton *AddRowsButton() const { return m_pAddRows; }
    QPushButton *AddColumnsButton() const { return m_pAddColumns; }
    QCheckBox *ShowCount() const { return m_pShowCount; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }
    QLineEdit *TitleEdit() const { return m_pTitle; }

private:
    // The variable, and its year after the gap when it has one.
    void ShowVariable(const QString &gap = QStringLiteral("   "));
    void ApplyQuestion(int type);

    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    CComboYears *m_pYears;
    QCheckBox *m_pShowCount;
    QCheckBox *m_pPrint;
    QLabel *m_pQuestionLabel;
    QComboBox *m_pQuestion;
    QLabel *m_pVariable;
    QLabel *m_pRowsLabel;
    CListGroups *m_pRows;
    QPushButton *m_pAddRows;
    QPushButton *m_pRemoveRows;
    QPushButton *m_pRowUp;
    QPushButton *m_pRowDown;
    QLabel *m_pColumnsLabel;
    CListGroups *m_pColumns;
    QPushButton *m_pAddColumns;
    QPushButton *m_pRemoveColumns;
    QPushButton *m_pColumnUp;
    QPushButton *m_pColumnDown;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
};
