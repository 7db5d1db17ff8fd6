#pragma once

#include "app/groups/FilterList.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "platform/base/Types.h"

class CComboYears;
class CJOVDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The pie chart's options: group, year, the Category variable, "Ignore blank records",
// "Show counts", "Print Descriptions" and the title. The group is chosen into a list of the
// dialog's own; it reaches the report only after OK.
class CDlgPie : public CReportOptionsDialog
{
    Q_OBJECT
public:
    explicit CDlgPie(QWidget *parent = nullptr);
    ~CDlgPie() override;

    void OnInitDialog() override;
    void OnGroupChanged(int index);
    BOOL UpdateOkButton();
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    BOOL m_bYearEnabled = TRUE;
    int m_nYear = 0;
    QString m_strTitle;
    QString m_strCaption;
    BOOL m_bIgnoreBlank = FALSE;
    BOOL m_bShowCounts = FALSE;
    BOOL m_bPrintDescriptions = FALSE;
    // The pie's column on entry; the chosen column (-1 none) after OK.
    int m_nVariable = -1;
    // In: a copy of the report's current group. Out: its current group is the chosen one.
    CFilterList m_groups;
    // A group was chosen through "Set Group".
    BOOL m_bGroupChosen = FALSE;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *Years() const { return m_pYears; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QCheckBox *IgnoreBlank() const { return m_pIgnoreBlank; }
    QCheckBox *ShowCounts() const { return m_pShowCounts; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }

private:
    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QLabel *m_pVariableLabel;
    QComboBox *m_pVariable;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
    QLabel *m_pCaptionLabel;
    QLineEdit *m_pCaption;
    QLabel *m_pOptionsLabel;
    QCheckBox *m_pIgnoreBlank;
    QCheckBox *m_pShowCounts;
    QCheckBox *m_pPrint;
};
