#pragma once

#include "app/groups/FilterList.h"
#include "app/reports/SlicedVariable.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "platform/base/Types.h"

#include <QDialog>

#include <functional>
#include <vector>

class CComboYears;
class CJOVDoc;
class CListGroups;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

// The floating bar's set-up: Groups mode (one variable, one bar per group) or Variables mode
// (one bar per variable and year), the chart's group and year, title, caption and options;
// "Next >" cuts the bars into slices with the cut-point dialogs. Everything is edited in the
// dialog's own copies, which the report takes on OK only.
class CDlgRptFloatBarSelect : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxVariables = 6;
    static constexpr int kMaxGroups = 8;

    explicit CDlgRptFloatBarSelect(QWidget *parent = nullptr);
    ~CDlgRptFloatBarSelect() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    QString m_strCaption;
    BOOL m_bVariablesMode = FALSE;
    BOOL m_bNumerical = TRUE;
    BOOL m_bShowCount = FALSE;
    BOOL m_bPrintDescriptions = FALSE;
    BOOL m_b3D = TRUE;
    BOOL m_bTakeGroupsByName = FALSE;
    int m_nYear = 0;
    std::vector<CSlicedVariable> m_aVariables;
    CFilterList m_globalGroups;
    CFilterList m_groups;
    std::vector<int> m_aGroupIndexes;

    // The cut-point dialogs "Next >" runs; the owner may replace them (tests answer them).
    using CutPointRunner = std::function<BOOL(QWidget *parent, QDialog &dialog)>;
    CutPointRunner m_runCutPoints;

    void OnInitDialog() override;
    void OnModeGroups();
    void OnModeVariables();
    void OnKind(BOOL numerical);
    void OnAddVariable();
    // Lists a sliced variable of that column and year, as the picker's OK does.
    BOOL AddVariable(int column, int year);
    void OnRemoveVariables();
    void OnAddGroups();
    void OnRemoveGroups();
    BOOL UpdateNextButton();
    void accept() override;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *YearCombo() const { return m_pYear; }
    QRadioButton *GroupsRadio() const { return m_pGroupsMode; }
    QRadioButton *VariablesRadio() const { return m_pVariablesMode; }
    QRadioButton *NumericalRadio() const { return m_pNumerical; }
    QRadioButton *CategoricalRadio() const { return m_pCategorical; }
    QListWidget *VariablesList() const { return m_pVariables; }
    QPushButton *AddVariableButton() const { return m_pAddVariable; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    CListGroups *GroupsList() const { return m_pGroups; }
    QPushButton *AddGroupsButton() const { return m_pAddGroups; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QPushButton *NextButton() const { return m_pOk; }

private:
    void ShowModeControls();
    void FillVariablesList();
    BOOL RunCutPoints();
    BOOL RunCutPoint(QDialog &dialog);

    QComboBox *m_pGroup;
    CComboYears *m_pYear;
    QLabel *m_pYearLabel;
    QCheckBox *m_pShowCount;
    QCheckBox *m_pPrint;
    QCheckBox *m_p3D;
    QRadioButton *m_pGroupsMode;
    QRadioButton *m_pVariablesMode;
    QWidget *m_pVariablesPage;
    QListWidget *m_pVariables;
    QPushButton *m_pAddVariable;
    QPushButton *m_pRemoveVariable;
    QRadioButton *m_pNumerical;
    QRadioButton *m_pCategorical;
    QWidget *m_pGroupsPage;
    QComboBox *m_pVariable;
    CListGroups *m_pGroups;
    QPushButton *m_pAddGroups;
    QPushButton *m_pRemoveGroups;
    QPushButton *m_pUp;
    QPushButton *m_pDown;
    QLineEdit *m_pTitle;
    QLineEdit *m_pCaption;
};
