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

// The "Question Table" set-up: group, year, up to ten row groups in the user's order, the
// score variable, the optional questions, the title and "Print Descriptions". The row
// groups are picked into the dialog's own list; everything reaches the report only through
// EditQuestionsTable after OK.
class CDlgQuestionsTable : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr unsigned int kMaxGroups = 10;

    explicit CDlgQuestionsTable(QWidget *parent = nullptr);
    ~CDlgQuestionsTable() override;

    void OnInitDialog() override;
    void OnSelchangeGroup(int index);
    void OnSelchangeVariable();
    BOOL UpdateOKButton();
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    int m_nYear = 0;
    int m_nVariable = -1;
    BOOL m_bPercent = FALSE;
    BOOL m_bMiddleScore = FALSE;
    BOOL m_bAverage = FALSE;
    BOOL m_bPrintDescriptions = FALSE;
    CFilterList m_globalGroups;
    // In: the row groups in row order. Out: a copy of the listed groups and their
    // positions there in the list's order.
    CFilterList m_groups;
    std::vector<int> m_aGroupIndexes;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *Years() const { return m_pYears; }
    CListGroups *GroupList() const { return m_pGroups; }
    QPushButton *AddButton() const { return m_pAdd; }
    QPushButton *RemoveButton() const { return m_pRemove; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    QCheckBox *Percent() const { return m_pPercent; }
    QCheckBox *MiddleScore() const { return m_pMiddle; }
    QCheckBox *Average() const { return m_pAverage; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }

private:
    // An average of percentile ranks means nothing: that question is taken away for them.
    void ApplyVariable(int column, bool onlyNumbers);

    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QCheckBox *m_pPrint;
    QLabel *m_pGroupsLabel;
    CListGroups *m_pGroups;
    QPushButton *m_pAdd;
    QPushButton *m_pRemove;
    QPushButton *m_pUp;
    QPushButton *m_pDown;
    QLabel *m_pQuestionsLabel;
    QLabel *m_pVariableLabel;
    QComboBox *m_pVariable;
    QCheckBox *m_pPercent;
    QCheckBox *m_pMiddle;
    QCheckBox *m_pAverage;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
};
