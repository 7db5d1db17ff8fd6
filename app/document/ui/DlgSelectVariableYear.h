#pragma once

#include "platform/base/Types.h"

#include <QDialog>

class CComboYears;
class CDatabaseDesc;
class CJOVDoc;
class QComboBox;
class QLabel;
class QPushButton;

// Picks one variable and, for an annual variable, a year. The caller sets the public fields,
// shows the dialog and reads column, year, list position and number afterwards.
class CDlgSelectVariableYear : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSelectVariableYear(QWidget *parent = nullptr);
    CDlgSelectVariableYear(QWidget *parent, CJOVDoc *pDoc, CDatabaseDesc *pDictionary, int year, int number,
                           BOOL fixedYear, int defaultYear, BOOL categories, BOOL numbers, BOOL hideYear);

    // Fills the list and sets up the year combo; runs once, when the dialog is first shown.
    void OnInitDialog();
    // The user confirmed an entry of the variable list.
    void OnSelEndOkVariable();
    void accept() override;

    // The type mask the flags give, and whether the Year column may be listed.
    unsigned int TypeMask() const;
    BOOL OffersYearColumn() const;

    CJOVDoc *m_pDoc = nullptr;
    CDatabaseDesc *m_pDictionary = nullptr;
    int m_nDefaultYear = 0;
    BOOL m_bFixedYear = FALSE;
    BOOL m_bHideYear = FALSE;
    int m_nColumn = -1;
    BOOL m_bNumbers = FALSE;
    BOOL m_bCategories = FALSE;
    BOOL m_bSameSubType = FALSE;
    BOOL m_bPercentileRank = TRUE;
    int m_nReferenceColumn = -1;
    int m_nYear = 0;
    int m_nListPosition = -1;
    // Passed through unchanged; callers give 2000000000 for none.
    int m_nNumber = 0;

    QComboBox *VariableList() const { return m_pVariables; }
    CComboYears *YearCombo() const { return m_pYears; }
    QPushButton *OkButton() const { return m_pOk; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildLayout();
    void FillVariableList();

    QLabel *m_pYearLabel;
    QLabel *m_pNameLabel;
    QComboBox *m_pVariables;
    CComboYears *m_pYears;
    QPushButton *m_pOk = nullptr;
    bool m_bInitialised = false;
};
