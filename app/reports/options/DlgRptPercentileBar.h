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
class QRadioButton;
class QToolButton;

// The percentile bar chart's set-up: main group, year, variable, the number of sections,
// the chart groups, the title and "Show Count", "Print Descriptions" and "3D Charts". The
// main group is chosen into the dialog's own copy of the list; the caller takes it over
// only after OK.
class CDlgRptPercentileBar : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr unsigned int kMaxGroups = 8;
    static constexpr int kMaxTitle = 50;

    explicit CDlgRptPercentileBar(QWidget *parent = nullptr);
    ~CDlgRptPercentileBar() override;

    void OnInitDialog() override;
    void OnGroupChanged(int index);
    void OnAddGroups();
    void OnRemoveGroups();
    void OnMoveGroup(bool up);
    void OnGroupSelected();
    BOOL UpdateOkButton();
    void accept() override;

    // Set before the dialog runs and read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    QString m_strCaption;
    // -1 none, 0 "4", 1 "5".
    int m_nSections = -1;
    int m_nYear = 0;
    BOOL m_bAllYears = FALSE;
    BOOL m_bShowCount = FALSE;
    BOOL m_bPrintDescriptions = FALSE;
    BOOL m_b3D = FALSE;
    int m_nVariable = -1;
    CFilterList m_mainGroups;
    // In: a copy of the chart's groups. Out: the chosen groups and their positions.
    CFilterList m_chartGroups;
    std::vector<int> m_aGroupIndexes;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *Years() const { return m_pYears; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    QRadioButton *FourSections() const { return m_pFour; }
    QRadioButton *FiveSections() const { return m_pFive; }
    CListGroups *Groups() const { return m_pGroups; }
    QPushButton *AddButton() const { return m_pAdd; }
    QPushButton *RemoveButton() const { return m_pRemove; }
    QToolButton *UpButton() const { return m_pUp; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QCheckBox *ShowCount() const { return m_pShowCount; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }
    QCheckBox *ThreeD() const { return m_pThreeD; }

private:
    QLabel *m_pGroupLabel;
    QComboBox *m_pGroup;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QCheckBox *m_pShowCount;
    QCheckBox *m_pPrint;
    QCheckBox *m_pThreeD;
    QLabel *m_pVariableLabel;
    QComboBox *m_pVariable;
    QLabel *m_pDistributionLabel;
    QRadioButton *m_pFour;
    QRadioButton *m_pFive;
    QLabel *m_pGroupsLabel;
    CListGroups *m_pGroups;
    QPushButton *m_pAdd;
    QPushButton *m_pRemove;
    QToolButton *m_pUp;
    QToolButton *m_pDown;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
    QLabel *m_pCaptionLabel;
    QLineEdit *m_pCaption;
};
