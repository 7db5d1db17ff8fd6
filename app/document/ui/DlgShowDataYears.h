#pragma once

#include "platform/base/Types.h"

#include <QDialog>

class CComboYears;
class CJOVDoc;
class QRadioButton;

// Whether the student grid shows all years or one year, and which. The caller sets the
// document, the all-years flag and the year; after OK it reads the flag and the year combo's
// selected year.
class CDlgShowDataYears : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgShowDataYears(QWidget *parent = nullptr);

    void OnInitDialog();
    void OnOneYear();
    void OnAllYears();

    CJOVDoc *m_pDoc = nullptr; // not owned
    BOOL m_bAllYears = FALSE;
    int m_nYear = 0;

    CComboYears *YearCombo() const { return m_pYears; }
    QRadioButton *OneYearButton() const { return m_pOneYear; }
    QRadioButton *AllYearsButton() const { return m_pAllYears; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CComboYears *m_pYears;
    QRadioButton *m_pOneYear;
    QRadioButton *m_pAllYears;
    bool m_bInitialised = false;
};
