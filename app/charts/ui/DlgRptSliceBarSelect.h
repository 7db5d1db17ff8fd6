#pragma once

#include "app/groups/FilterList.h"
#include "app/reports/SlicedVariable.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "platform/base/Types.h"

#include <QDialog>

#include <functional>

class CComboYears;
class CJOVDoc;
class CListGroups;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The slice bar's set-up: the global group, the year, average or middle value, the variable,
// the main group, up to four comparison groups, title, caption and options; "Next >" cuts the
// variable with the numeric cut-point dialog and ends the dialog when that one ends with OK.
// The groups and the variable are edited in the dialog's own copies.
class CDlgRptSliceBarSelect : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxComparisonGroups = 4;

    explicit CDlgRptSliceBarSelect(QWidget *parent = nullptr);
    ~CDlgRptSliceBarSelect() override;

    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    QString m_strCaption;
    int m_nYear = 0;
    BOOL m_bShowCounts = FALSE;
    BOOL m_bPrintDescriptions = FALSE;
    BOOL m_bAverageMode = TRUE;
    int m_nReserved = 0;
    CFilterList m_globalGroups;
    CFilterList m_groups;
    CFilterList m_mainGroup;
    CSlicedVariable m_variable;

    using CutPointRunner = std::function<BOOL(QWidget *parent, QDialog &dialog)>;
    CutPointRunner m_runCutPoints;

    void OnInitDialog() override;
    void OnQuestionChanged(int index);
    void OnVariableChanged();
    void OnAddGroups();
    void OnRemoveGroups();
    // "All students" as the global, the main and a comparison group at once.
    bool AllStudentsEverywhere();
    BOOL UpdateNextButton();
    void accept() override;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *YearCombo() const { return m_pYear; }
    QComboBox *QuestionCombo() const { return m_pQuestion; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    QComboBox *MainGroupCombo() const { return m_pMainGroup; }
    CListGroups *ComparisonList() const { return m_pComparison; }
    QPushButton *AddButton() const { return m_pAdd; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QPushButton *NextButton() const { return m_pOk; }

private:
    void FillVariables();

    bool m_bVariableChanged = false;
    int m_nColumn = -1;
    QComboBox *m_pGroup;
    CComboYears *m_pYear;
    QComboBox *m_pQuestion;
    QComboBox *m_pVariable;
    QComboBox *m_pMainGroup;
    CListGroups *m_pComparison;
    QPushButton *m_pAdd;
    QPushButton *m_pRemove;
    QCheckBox *m_pShowCounts;
    QCheckBox *m_pPrint;
    QLineEdit *m_pTitle;
    QLineEdit *m_pCaption;
};
