#pragma once

#include "app/groups/FilterList.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "platform/base/Types.h"

class CComboYears;
class CJOVDoc;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The gauge's options: main group, sub group and year, the redline value and the label of
// its row, the title and "Print Descriptions", with the question the gauge answers. Both
// groups are chosen into the dialog's own lists; they reach the gauge only after OK.
class CDlgGauge : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxLabel = 75;

    explicit CDlgGauge(QWidget *parent = nullptr);
    ~CDlgGauge() override;

    void OnInitDialog() override;
    void OnMainGroupChanged(int index);
    void OnSubGroupChanged(int index);
    void OnLabelClicked();
    BOOL UpdateOkButton();
    void accept() override;

    // "What percent of %s are %s?" with the two groups' names.
    QString BuildQuestion();

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    CFilterList m_globalGroups;
    CFilterList m_groupsOfInterest;
    int m_nYear = 0;
    QString m_strQuestion;
    QString m_strTitle;
    QString m_strCaption;
    BOOL m_bUseLabel = FALSE;
    unsigned int m_nRedlinePercent = 0;
    QString m_strRedlineLabel;
    BOOL m_bPrintDescriptions = FALSE;

    QComboBox *MainGroupCombo() const { return m_pMain; }
    QComboBox *SubGroupCombo() const { return m_pSub; }
    CComboYears *Years() const { return m_pYears; }
    QLineEdit *QuestionEdit() const { return m_pQuestion; }
    QLineEdit *RedlineEdit() const { return m_pRedline; }
    QCheckBox *LabelCheck() const { return m_pUseLabel; }
    QLineEdit *LabelEdit() const { return m_pLabel; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QLineEdit *CaptionEdit() const { return m_pCaption; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }

private:
    void OnGroupChanged(QComboBox *combo, CFilterList &groups, int index);

    QLabel *m_pMainLabel;
    QComboBox *m_pMain;
    QLabel *m_pSubLabel;
    QComboBox *m_pSub;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QLabel *m_pPointerLabel;
    QGroupBox *m_pPointerBox;
    QLineEdit *m_pQuestion;
    QLabel *m_pRedlineLabel;
    QGroupBox *m_pRedlineBox;
    QLabel *m_pValueLabel;
    QLineEdit *m_pRedline;
    QCheckBox *m_pUseLabel;
    QLineEdit *m_pLabel;
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
    QLabel *m_pCaptionLabel;
    QLineEdit *m_pCaption;
    QCheckBox *m_pPrint;
};
