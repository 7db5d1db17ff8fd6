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

// The scatter plot's set-up: main group, optional comparison group, the X and Y variables
// each with its year, the title. The groups are chosen into the dialog's own copies.
class CDlgScatterPlot : public CReportOptionsDialog
{
    Q_OBJECT
public:
    explicit CDlgScatterPlot(QWidget *parent = nullptr);
    ~CDlgScatterPlot() override;

    void OnInitDialog() override;
    void OnSelchangeGroup(int index);
    void OnSelchangeComparisonGroup(int index);
    void OnComparisonGroup();
    void OnSelchangeVariableX();
    void OnSelchangeVariableY();
    BOOL UpdateOKButton();
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    QString m_strCaption;
    int m_nVariableX = -1;
    int m_nVariableY = -1;
    int m_nYearX = 0;
    int m_nYearY = 0;
    BOOL m_bComparison = TRUE;
    BOOL m_bPrintDescriptions = FALSE;
    CFilterList m_globalGroups;
    CFilterList m_comparisonGroups;

    QComboBox *GroupCombo() const { return m_pGroup; }
    QCheckBox *ComparisonCheck() const { return m_pComparison; }
    QComboBox *ComparisonCombo() const { return m_pComparisonGroup; }
    QComboBox *VariableXCombo() const { return m_pVariableX; }
    QComboBox *VariableYCombo() const { return m_pVariableY; }
    CComboYears *YearsX() const { return m_pYearX; }
    CComboYears *YearsY() const { return m_pYearY; }
    QLineEdit *TitleEdit() const { return m_pTitle; }

private:
    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QCheckBox *m_pComparison;
    QComboBox *m_pComparisonGroup;
    QLabel *m_pVariableXLabel;
    QComboBox *m_pVariableX;
    QLabel *m_pYearXLabel;
    CComboYears *m_pYearX;
    QLabel *m_pVariableYLabel;
    QComboBox *m_pVariableY;
    QLabel *m_pYearYLabel;
    CComboYears *m_pYearY;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
    QCheckBox *m_pPrint;
};
