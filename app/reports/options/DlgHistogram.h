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

// The histogram's set-up: group, year, variable, the bar width (an integer part, and for a
// Decimal variable one of the fourteen fractions), the display options and the title. It
// shows the variable's range, proposes a width whenever a variable is picked and checks
// the width against the range on OK. The group is chosen into the dialog's own copy of the
// histogram's group list.
class CDlgHistogram : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 2000000000;

    explicit CDlgHistogram(QWidget *parent = nullptr);
    ~CDlgHistogram() override;

    void OnInitDialog() override;
    void OnVariableChanged();
    void OnGroupChanged(int index);
    void OnWidthChanged();
    BOOL UpdateOkButton();
    void accept() override;

    // The fractions of the width as the range check compares them.
    static double FractionAt(int index);

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    BOOL m_bSingleYear = FALSE;
    int m_nYear = 0;
    QString m_strTitle;
    QString m_strCaption;
    // The histogram's column on entry; the chosen column (-1 none) after OK.
    int m_nVariable = -1;
    BOOL m_bPrintDescriptions = FALSE;
    BOOL m_bShowMeanSD = TRUE;
    BOOL m_bShowNormalCurve = TRUE;
    BOOL m_bDecimal = FALSE;
    float m_fMax = 0;
    float m_fMin = 0;
    int m_nWidth = 1;
    int m_nFractionIndex = 0;
    BOOL m_bWidthChosen = FALSE;
    CFilterList m_globalGroups;

    QComboBox *GroupCombo() const { return m_pGroup; }
    CComboYears *Years() const { return m_pYears; }
    QComboBox *VariableCombo() const { return m_pVariable; }
    QLineEdit *TitleEdit() const { return m_pTitle; }
    QLineEdit *CaptionEdit() const { return m_pCaption; }
    QLineEdit *MaxEdit() const { return m_pMax; }
    QLineEdit *MinEdit() const { return m_pMin; }
    QLineEdit *WidthEdit() const { return m_pWidth; }
    QComboBox *FractionCombo() const { return m_pFraction; }
    QCheckBox *ShowMeanSD() const { return m_pMeanSD; }
    QCheckBox *ShowNormalCurve() const { return m_pNormal; }
    QCheckBox *PrintDescriptions() const { return m_pPrint; }

private:
    // Range and decimal flag of the column, shown in the two range edits.
    void ShowRange(int column);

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
    QGroupBox *m_pOptionsBox;
    QLineEdit *m_pMax;
    QLineEdit *m_pMin;
    QLineEdit *m_pWidth;
    QComboBox *m_pFraction;
    QCheckBox *m_pMeanSD;
    QCheckBox *m_pNormal;
    QCheckBox *m_pPrint;
};
