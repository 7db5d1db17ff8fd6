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

// The "Crosstab" options: group, year, the row and the column variable (categorical), which
// of each variable's missing and not-applicable states get a row or column of their own, the
// row and column percentages, the title and "Print Descriptions". The group is chosen into
// the dialog's own list; everything reaches the report only through EditCrosstab after OK.
class CDlgCrosstab : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxTitleLength = 50;

    explicit CDlgCrosstab(QWidget *parent = nullptr);
    ~CDlgCrosstab() override;

    void OnInitDialog() override;
    void OnSelchangeGroup(int index);
    BOOL UpdateOKButton();
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    QString m_strCaption;
    int m_nYear = 0;
    BOOL m_bColumnMissing = FALSE;
    BOOL m_bColumnNotApplicable = FALSE;
    BOOL m_bPercentInColumn = FALSE;
    BOOL m_bRowMissing = FALSE;
    BOOL m_bRowNotApplicable = FALSE;
    BOOL m_bPercentInRow = FALSE;
    int m_nRowVariable = -1;
    int m_nColumnVariable = -1;
    BOOL m_bPrintDescriptions = FALSE;
    CFilterList m_globalGroups;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *Years() const { return m_pYears; }
    QComboBox *RowVariable() const { return m_pRowVariable; }
    QComboBox *ColumnVariable() const { return m_pColumnVariable; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QCheckBox *RowMissing() const { return m_pRowMissing; }
    QCheckBox *RowNotApplicable() const { return m_pRowNotApplicable; }
    QCheckBox *PercentInRow() const { return m_pPercentInRow; }
    QCheckBox *ColumnMissing() const { return m_pColumnMissing; }
    QCheckBox *ColumnNotApplicable() const { return m_pColumnNotApplicable; }
    QCheckBox *PercentInColumn() const { return m_pPercentInColumn; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }

private:
    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QCheckBox *m_pPrint;
    QLabel *m_pRowLabel;
    QComboBox *m_pRowVariable;
    QLabel *m_pColumnLabel;
    QComboBox *m_pColumnVariable;
    QLabel *m_pRowInclude;
    QLabel *m_pColumnInclude;
    QCheckBox *m_pRowNotApplicable;
    QCheckBox *m_pRowMissing;
    QCheckBox *m_pPercentInRow;
    QCheckBox *m_pColumnNotApplicable;
    QCheckBox *m_pColumnMissing;
    QCheckBox *m_pPercentInColumn;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
};
