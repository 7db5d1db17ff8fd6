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

// The "Frequency Table" options: group, year, the categorical variable, the title and
// "Print Descriptions". The group is chosen into the dialog's own list; everything reaches
// the report only through EditFrequencyTable after OK.
class CDlgFrequencyTable : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxTitleLength = 50;

    explicit CDlgFrequencyTable(QWidget *parent = nullptr);
    ~CDlgFrequencyTable() override;

    void OnInitDialog() override;
    void OnSelchangeGroup(int index);
    BOOL UpdateOKButton();
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    int m_nYear = 0;
    int m_nVariable = -1;
    BOOL m_bPrintDescriptions = FALSE;
    // When not set the year is the document's selected year and cannot be changed.
    BOOL m_bYearSelectable = TRUE;
    CFilterList m_globalGroups;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *Years() const { return m_pYears; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }

private:
    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QCheckBox *m_pPrint;
    QLabel *m_pVariableLabel;
    QComboBox *m_pVariable;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
};
